/*
 * Wraps the markup engine's growing conversion for the window. ConvertMarkup copies the caller's
 * output format so it can attach its own hook list, then converts with CR LF line ends, a first
 * buffer sized by the engine and the ceiling from ConversionOutputCeiling. It hands back the
 * engine's code, with the trimmed HTML on success.
 */
#include "wiki/MarkupConversion.h"

#include "markup/GrowingConvert.h"
#include "markup/MarkupEngine.h"

#include <string_view>

namespace quorvel {

std::int64_t ConversionOutputCeiling(std::int64_t inputLength)
{
    return markup::DefaultOutputCeiling(inputLength);
}

std::int32_t ConvertMarkup(const QByteArray& text, const markup::OutputFormat* format,
                           QByteArray& result, std::uint32_t flags, std::int32_t fontSize,
                           const markup::TextHook* hooks)
{
    result.clear();
    if (!format)
        throw AssertionFailure();
    // A copy, so setting TextHooks here never changes the format that other callers share.
    markup::OutputFormat local = *format;
    local.TextHooks = hooks;
    const std::int64_t length = text.size();
    const markup::GrowingConversion conversion =
        markup::GrowingConvert(std::string_view(text.constData(), size_t(length)), flags, "\r\n",
                               &local, fontSize, markup::OrdinaryFirstBufferSize(length),
                               ConversionOutputCeiling(length));
    if (conversion.result != markup::MarkupOk)
        return conversion.result;
    std::string_view output = conversion.text();
    // Strips trailing spaces, CR, LF and other control bytes, so output "<p>x</p>\r\n" is stored
    // as "<p>x</p>".
    while (!output.empty() && static_cast<unsigned char>(output.back()) <= 32)
        output.remove_suffix(1);
    result = QByteArray(output.data(), qsizetype(output.size()));
    return conversion.result;
}

}  // namespace quorvel
