// The null format runs the parser and writes nothing.
#include <gtest/gtest.h>

#include "FormatTestSupport.h"

using namespace quorvel::markup;

namespace {

TEST(NullFormat, WritesNothingForAnyInput)
{
    EXPECT_EQ(NullOutputFormat()->WrapColumn, -1);
    EXPECT_EQ(format_test::Convert(NullOutputFormat(), format_test::kFixturePage), "");
    format_test::PageShape shape;
    shape.controlBytes = true;
    // Seeds 1 to 300 give pages of 10 to 129 fragments with control bytes; ASSERT stops at the
    // first seed that writes anything.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const std::string page = format_test::RandomPage(seed, 10 + int(seed % 120), shape);
        ASSERT_EQ(format_test::Convert(NullOutputFormat(), page, OptNumberLevel1), "")
            << "seed " << seed;
    }
}

}  // namespace
