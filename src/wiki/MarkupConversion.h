// The conversion call of the main window: page markup (UTF-8) to an HTML
// fragment through an output format, with a buffer that grows until the
// result fits or reaches the output ceiling.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <stdexcept>

namespace quorvel::markup {
struct OutputFormat;
struct TextHook;
}  // namespace quorvel::markup

namespace quorvel {

// Raised for a null format: a programming error, not a user's.
class AssertionFailure : public std::logic_error {
public:
    AssertionFailure() : std::logic_error("Assertion failure") {}
};

// The most HTML bytes ConvertMarkup produces for a page of inputLength bytes:
// 32 times the page, and at least 16 MiB. A page of unclosed links gives
// output that grows with the square of its length (130 KB of them would give
// 650 MB); the ceiling stops the buffer growth long before memory runs out.
std::int64_t ConversionOutputCeiling(std::int64_t inputLength);

// Converts `text` with a private copy of `format` whose text-hook list is
// `hooks` (may be empty), options `flags`, font size `fontSize` and CR LF
// line ends. The first buffer is sized so that ordinary pages convert in one
// attempt. Returns the engine's result code, or markup::MarkupOutputTooLarge for a
// page whose HTML would pass ConversionOutputCeiling: the window reports it
// with PageTooLargeMessage while the page stays in the editor to be mended.
// `result` is emptied first and set only on success (code 0), with trailing
// bytes of value 32 or below removed. Raises AssertionFailure when `format`
// is null.
std::int32_t ConvertMarkup(const QByteArray& text, const markup::OutputFormat* format,
                           QByteArray& result, std::uint32_t flags = 0, std::int32_t fontSize = 0,
                           const markup::TextHook* hooks = nullptr);

}  // namespace quorvel
