// The growing-buffer loop around RenderMarkup: allocates a working buffer,
// converts, and on result 1 (too small) grows the buffer by half and starts
// again. Lives beside the engine because it allocates; the engine does not.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "markup/MarkupEngine.h"

namespace quorvel::markup {

struct GrowingConversion {
    int32_t result = MarkupOk;       // RenderMarkup's result of the last attempt
    std::unique_ptr<char[]> buffer;  // working buffer of the last attempt
    const char* output = nullptr;    // output inside buffer (result 0 only)
    int32_t outputLength = 0;        // bytes of output, untrimmed
    int32_t outputChars = 0;
    int32_t attempts = 0;            // calls of RenderMarkup
    int64_t bufferSize = 0;          // size of the last buffer

    std::string_view text() const { return {output ? output : "", size_t(outputLength)}; }
};

// Converts input with RenderMarkup. The first buffer has firstBufferSize
// bytes, or 2 * n + 1024 when firstBufferSize is 0 or less; each result 1
// grows it by half (integer division, at least 1 byte), any other result
// ends the loop. A buffer cannot grow beyond INT32_MAX bytes: the loop then
// ends with result 1.
//
// maxOutputLength above 0 bounds the output: the buffer never grows beyond
// what an output of that many bytes needs (2 * (maxOutputLength + n + 4098)
// bytes: the engine may write and take back up to the input's length before
// the output is complete), and an output that would be longer ends the loop
// with MarkupOutputTooLarge and no output. Some texts convert to output that grows with the square of
// their length (a paragraph of unclosed links); the bound keeps them from
// taking all memory and time.
GrowingConversion GrowingConvert(std::string_view input, uint32_t options, const char* lineEnd,
                                 const OutputFormat* format, int32_t fontSize,
                                 int64_t firstBufferSize = 0, int64_t maxOutputLength = 0);

// A first buffer from which ordinary pages convert in one attempt: room for
// an output of four times the input (HTML of text rich in links, tables and
// lists runs to two or three times its markup) plus a page's worth for the
// document frame. Only the pages the engine writes are touched, so the
// unused part of a large buffer costs address space, not memory.
int64_t OrdinaryFirstBufferSize(int64_t inputLength);

// The output ceiling the wiki window and the converter use by default:
// 32 times the input, and at least 16 MiB, so that small pages with a modest
// expansion always fit. No page a person writes by hand comes near it; a page
// whose output grows with the square of its length does.
int64_t DefaultOutputCeiling(int64_t inputLength);

}  // namespace quorvel::markup
