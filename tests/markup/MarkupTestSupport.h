// Helpers shared by the markup engine tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "markup/MarkupEngine.h"

namespace markup_test {

using namespace quorvel::markup;

struct Rendered {
    int32_t result = -1;
    std::string text;
    int32_t chars = 0;
};

// Converts with a buffer large enough for anything the tests feed in.
inline Rendered Render(std::string_view input, uint32_t options = OptNoFrame,
                       const OutputFormat* format = HtmlOutputFormat(), const char* lineEnd = "\n",
                       int32_t fontSize = 0)
{
    std::vector<char> buffer(input.size() * 2 + 64 * input.size() + 4096);
    const char* output = nullptr;
    int32_t length = 0;
    Rendered rendered;
    rendered.result = RenderMarkup(input.data(), int32_t(input.size()), buffer.data(),
                                   int32_t(buffer.size()), options, lineEnd, format, fontSize,
                                   &output, &length, &rendered.chars);
    if (rendered.result == MarkupOk)
        rendered.text.assign(output, size_t(length));
    return rendered;
}

// What converting one input into each buffer size of a range showed: the
// smallest size that worked (-1: none did) and the text the working sizes
// gave.
struct BufferSweep {
    int32_t smallest = -1;
    std::string text;
};

// Converts `input` into every buffer size from `from` up to `to` (not
// included), each followed by guard bytes the engine must leave alone. A
// size that is too small must say MarkupNoRoom, no size may fail once a
// smaller one worked, and every size that works must give the same text.
// Stops at the first size that breaks one of these, with a failure.
inline BufferSweep SweepBufferSizes(std::string_view input, int32_t from, int32_t to,
                                    uint32_t options = OptNoFrame,
                                    const OutputFormat* format = HtmlOutputFormat(),
                                    const char* lineEnd = "\n")
{
    constexpr size_t kGuardBytes = 16;
    constexpr char kGuard = '\xC5';
    BufferSweep sweep;
    std::vector<char> buffer;
    for (int32_t size = from; size < to; ++size) {
        buffer.assign(size_t(size) + kGuardBytes, kGuard);
        const char* output = nullptr;
        int32_t length = 0;
        const int32_t result = RenderMarkup(input.data(), int32_t(input.size()), buffer.data(), size,
                                            options, lineEnd, format, 0, &output, &length, nullptr);
        for (size_t k = 0; k < kGuardBytes; ++k) {
            if (buffer[size_t(size) + k] != kGuard) {
                ADD_FAILURE() << "wrote past a buffer of " << size;
                return sweep;
            }
        }
        if (result == MarkupOk) {
            const std::string text(output, size_t(length));
            if (sweep.smallest < 0) {
                sweep.smallest = size;
                sweep.text = text;
            } else if (text != sweep.text) {
                ADD_FAILURE() << "a buffer of " << size << " gave other text:\n"
                              << text << "\nthan " << sweep.smallest << " did:\n" << sweep.text;
                return sweep;
            }
        } else if (result != MarkupNoRoom) {
            ADD_FAILURE() << "a buffer of " << size << " gave result " << result;
            return sweep;
        } else if (sweep.smallest >= 0) {
            ADD_FAILURE() << "a buffer of " << size << " failed after " << sweep.smallest
                          << " worked";
            return sweep;
        }
    }
    return sweep;
}

// One row of a table of cases: markup and the HTML body it gives.
struct Case {
    const char* input;
    const char* html;
};

inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

// The HTML body of input (no frame, "\n" line ends).
inline std::string Html(std::string_view input, uint32_t options = 0)
{
    return Render(input, options | OptNoFrame).text;
}

}  // namespace markup_test
