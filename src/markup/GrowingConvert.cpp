#include "markup/GrowingConvert.h"

#include <algorithm>
#include <climits>

namespace quorvel::markup {

namespace {

constexpr int64_t kMaxBuffer = INT32_MAX;

// The largest buffer a bounded loop tries. Its output area holds an output
// of maxOutputLength bytes with its NUL and a spare byte, plus room for what
// the engine writes and takes back before the output is complete (blanks
// before a table cell's end, at most the input's length) and a template's
// worth; the other half holds the input.
int64_t CeilingBufferSize(int64_t inputLength, int64_t maxOutputLength)
{
    constexpr int64_t kTemplateRoom = 4096;
    const int64_t half = maxOutputLength + 2 + inputLength + kTemplateRoom;
    return std::min(kMaxBuffer, 2 * half);
}

}  // namespace

int64_t OrdinaryFirstBufferSize(int64_t inputLength)
{
    // Input half: n; output half: 4 n + 4096.
    return std::min(kMaxBuffer, 2 * (4 * inputLength + 4096));
}

int64_t DefaultOutputCeiling(int64_t inputLength)
{
    constexpr int64_t kFloor = int64_t(16) << 20;
    return std::max(kFloor, 32 * inputLength);
}

GrowingConversion GrowingConvert(std::string_view input, uint32_t options, const char* lineEnd,
                                 const OutputFormat* format, int32_t fontSize,
                                 int64_t firstBufferSize, int64_t maxOutputLength)
{
    GrowingConversion conversion;
    if (input.size() > size_t(INT32_MAX)) {
        conversion.result = MarkupNoRoom;
        return conversion;
    }
    const int32_t length = int32_t(input.size());
    const bool bounded = maxOutputLength > 0;
    const int64_t ceiling = bounded ? CeilingBufferSize(length, maxOutputLength) : kMaxBuffer;
    int64_t size = firstBufferSize > 0 ? firstBufferSize : 2 * int64_t(length) + 1024;
    size = std::min(size, ceiling);
    for (;;) {
        // The old buffer goes first: every attempt starts from the beginning,
        // so nothing needs to be carried over, and the peak stays one buffer.
        conversion.buffer.reset();
        // Left uninitialised: the engine writes before it reads, and untouched
        // pages of a large buffer then cost no memory.
        conversion.buffer = std::make_unique_for_overwrite<char[]>(size_t(size));
        conversion.bufferSize = size;
        ++conversion.attempts;
        const char* output = nullptr;
        int32_t outputLength = 0;
        int32_t outputChars = 0;
        conversion.result = RenderMarkup(input.data(), length, conversion.buffer.get(),
                                         int32_t(size), options, lineEnd, format, fontSize,
                                         &output, &outputLength, &outputChars);
        if (conversion.result == MarkupOk) {
            // A long input leaves a large output area: the bound is on the
            // output itself.
            if (bounded && outputLength > maxOutputLength) {
                conversion.result = MarkupOutputTooLarge;
                return conversion;
            }
            conversion.output = output;
            conversion.outputLength = outputLength;
            conversion.outputChars = outputChars;
            return conversion;
        }
        if (conversion.result != MarkupNoRoom)
            return conversion;
        if (size >= ceiling) {
            if (bounded)
                conversion.result = MarkupOutputTooLarge;
            return conversion;
        }
        // By half; at least one byte, so that tiny first sizes still grow.
        size += size / 2 > 0 ? size / 2 : 1;
        size = std::min(size, ceiling);
    }
}

}  // namespace quorvel::markup
