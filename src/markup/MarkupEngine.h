// The markup engine: converts Creole text into output text through an
// OutputFormat. This header is its whole public face; everything is in
// namespace quorvel::markup.
//
//   RenderMarkup       one conversion into the caller's buffer (below)
//   GrowingConvert     the loop that grows that buffer until the output fits
//                      (markup/GrowingConvert.h; it allocates, the engine not)
//   HtmlOutputFormat   ... ManOutputFormat: the nine built-in formats;
//                      FindOutputFormat (markup/FormatTable.h) by name
//   OutputFormat       the record of templates, numbers and functions that
//                      decides every byte written, with the template
//                      language and the helpers a format function may call
//                      (markup/OutputFormat.h)
//   RenderState        what a format function sees of a conversion
//                      (markup/RenderState.h)
//
// How a conversion runs: RenderMarkup copies the input into the first half
// of the buffer and writes into the second; a loop runs the text hooks and
// reads one token at a time (Tokenizer.cpp). "<<" extensions go to
// Extensions.cpp (which also runs the hooks), every other token to the block
// state machine (Blocks.cpp), which passes inline tokens on to Inline.cpp.
// Each transition writes templates of the format (Template.cpp) and text
// characters (Writer.cpp, which also wraps lines). No file calls back into
// one that calls it.
// The engine's own state and caches are in markup/EngineInternal.h, which
// only the engine's files and its tests include.
//
// No allocation, no exceptions and no state kept between calls: all memory
// is the caller's buffer and the conversion's state on the stack (even the
// text of the %L directive), so conversions may run on several threads.
#pragma once

#include <cstdint>

#include "markup/OutputFormat.h"

namespace quorvel::markup {

// Result codes. RenderMarkup returns MarkupOk, MarkupNoRoom or
// MarkupBadToken, or passes on unchanged the non-zero result of a format
// function (writer, notifier, extension, text hook). A format that fails for
// reasons of its own returns a code from MarkupFormatCodes up, so that its
// callers can tell it from the engine's.
enum MarkupResult : int32_t {
    MarkupOutputTooLarge = -1,  // GrowingConvert only: the output would pass its ceiling
    MarkupOk = 0,
    MarkupNoRoom = 1,           // the buffer is too small
    MarkupBadToken = 3,         // a state met a token it cannot take
    MarkupFormatCodes = 16,     // first code left to formats
};

enum MarkupOptions : uint32_t {
    OptNoFrame = 0x1,              // DocumentBegin and DocumentEnd are not written
    OptNoLevel1Headings = 0x4,     // a single '=' gives level 2
    OptNumberLevel1 = 0x8,         // level-1 headings get their number in i
    OptNumberLevel2 = 0x10,        // level-2 headings get their number in i
    OptNoDefinitionLists = 0x20,   // ';' at a line start is text
    OptNoIndent = 0x40,            // ':' runs at a line start are text
    OptLineParagraphs = 0x80,      // text at a continuation line starts a new paragraph
    OptNoEscape = 0x100,           // '~' is text
    OptNoRules = 0x200,            // "----" is text
    OptNoLinks = 0x400,            // "[[" and "]]" are text
    OptNoImages = 0x800,           // "{{" and "}}" are text
    OptNoTables = 0x1000,          // '|' is text
    OptNoUnderline = 0x2000,       // "__" is text
    OptNoMonospace = 0x4000,       // "##" is no style
    OptNoSuperSub = 0x8000,        // "^^" and ",," are text
    OptNoBold = 0x10000,           // "**" is no style
    OptNoItalic = 0x20000,         // "//" is text
    OptNoExtensions = 0x40000,     // "<<" is text and text hooks are not called
    OptNoWikiAsMonospace = 0x100000,  // inline no-wiki is wrapped in MonoBegin/MonoEnd
    OptHeadingAnchors = 0x200000,  // template variable x is 1
};

// Converts inputLength bytes of markup. The input is copied into the first
// half of buffer and the output written into the other half (or, after a
// splice, the first). On result 0, *output points at the NUL-terminated output
// inside buffer, *outputLength holds its length in bytes and, when outputChars
// is not null, *outputChars its character count. format null means
// TextOutputFormat(); fontSize below 1 means the format's DefaultFontSize.
// lineEnd is written wherever a template holds a newline.
int32_t RenderMarkup(const char* input, int32_t inputLength, char* buffer, int32_t bufferSize,
                     uint32_t options, const char* lineEnd, const OutputFormat* format,
                     int32_t fontSize, const char** output, int32_t* outputLength,
                     int32_t* outputChars);

// The built-in formats. Each returns the address of a read-only record.
const OutputFormat* HtmlOutputFormat();
const OutputFormat* TextOutputFormat();
const OutputFormat* CompactTextOutputFormat();
const OutputFormat* XmlOutputFormat();
const OutputFormat* NullOutputFormat();
const OutputFormat* CreoleOutputFormat();
const OutputFormat* RtfOutputFormat();
const OutputFormat* LatexOutputFormat();
const OutputFormat* ManOutputFormat();

}  // namespace quorvel::markup
