#include "wiki/PageLinks.h"

#include "markup/GrowingConvert.h"
#include "markup/MarkupEngine.h"
#include "store/FoldedCase.h"
#include "wiki/LinkTargets.h"
#include "wiki/WikiWordText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace quorvel {

namespace {

using markup::FormatData;
using markup::RenderState;

struct Collector {
    const QByteArray* text = nullptr;
    std::vector<WrittenLink> links;
    bool nextIsPicture = false;
};

Collector& CollectorOf(FormatData data)
{
    return *const_cast<Collector*>(static_cast<const Collector*>(data));
}

int32_t NoteLinkOrPicture(int32_t, int32_t, int32_t open, FormatData data, RenderState*, int32_t,
                          const char* markup)
{
    if (open == 1 && markup && (std::strcmp(markup, "[[") == 0 || std::strcmp(markup, "{{") == 0))
        CollectorOf(data).nextIsPicture = markup[0] == '{';
    return 0;
}

// Records the target in place of writing it.
int32_t RecordTarget(const char* target, int32_t length, RenderState* state, FormatData data)
{
    Collector& collector = CollectorOf(data);
    if (collector.nextIsPicture)
        return 0;
    const QString written = UnwrapLinkTarget(QString::fromUtf8(target, length));
    if (written.startsWith(u'#') || !LinkIsWikiWord(written))
        return 0;
    // The engine reads a copy of the caller's text; the offset in that copy
    // is the offset in the page text unless markup produced the link.
    qsizetype offset = qsizetype(target - state->input) + state->inputBase;
    const QByteArray& text = *collector.text;
    if (offset < 0 || offset + length > text.size() ||
        std::memcmp(text.constData() + offset, target, size_t(length)) != 0)
        offset = -1;
    collector.links.push_back({written, offset, length});
    return 0;
}

// The null format reads the text as every format does and writes nothing;
// the HTML format's link separator makes the engine hand over each target,
// and its heading depth keeps headings as the window reads them.
markup::OutputFormat CollectingFormat(Collector* collector)
{
    const markup::OutputFormat* html = markup::HtmlOutputFormat();
    markup::OutputFormat format = *markup::NullOutputFormat();
    format.MaxHeadingLevel = html->MaxHeadingLevel;
    format.NestListsInItems = html->NestListsInItems;
    format.PlainImageText = html->PlainImageText;
    format.LinkTextSep = html->LinkTextSep;
    format.LinkTargetAtEnd = html->LinkTargetAtEnd;
    format.ImageAltSep = html->ImageAltSep;
    format.ImageTargetAtEnd = html->ImageTargetAtEnd;
    format.VerbatimWriter = RecordTarget;
    format.VerbatimWriterData = collector;
    format.InlineNotify = NoteLinkOrPicture;
    format.NotifyData = collector;
    return format;
}

}  // namespace

std::vector<WrittenLink> PageLinksOf(const QByteArray& text)
{
    Collector collector;
    collector.text = &text;
    const markup::OutputFormat format = CollectingFormat(&collector);
    // GrowingConvert's loop, one buffer at a time, so that the links of an
    // attempt that ran out of room are dropped with it. The format writes
    // next to nothing: room for the input copy and a little more suffices.
    const std::int64_t length = text.size();
    const std::int64_t largest = 2 * (markup::DefaultOutputCeiling(length) + length + 4098);
    std::int64_t size = 2 * length + 4096;
    for (;;) {
        collector.links.clear();
        collector.nextIsPicture = false;
        const std::unique_ptr<char[]> buffer(new char[size_t(size)]);
        const char* output = nullptr;
        std::int32_t outputLength = 0;
        const std::int32_t result =
            markup::RenderMarkup(text.constData(), std::int32_t(length), buffer.get(), std::int32_t(size), 0,
                                 "\r\n", &format, 0, &output, &outputLength, nullptr);
        if (result == markup::MarkupOk)
            return std::move(collector.links);
        if (result != markup::MarkupNoRoom || size >= largest || size >= INT32_MAX)
            return {};
        size = std::min<std::int64_t>({size + size / 2 + 1, largest, INT32_MAX});
    }
}

QString LinkKey(const QString& targetOrTitle)
{
    std::u32string points = TrimWikiWord(UnwrapLinkTarget(targetOrTitle)).toStdU32String();
    for (char32_t& c : points)
        c = FoldedCodePoint(c);
    return QString::fromStdU32String(points);
}

}  // namespace quorvel
