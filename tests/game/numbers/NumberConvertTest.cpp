#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/numbers/NumberConvert.h"

namespace {

struct Case {
    float number;
    const char* text;
};

// The rounding rules in one place: tenths half to even, never up into the next whole number,
// exact thresholds without a decimal, and no suffix jump just below a threshold.
// clang-format off
const Case kCases[] = {
    {0.f, "0"},
    {999.f, "999"},
    {1000.f, "1K"},
    {1049.f, "1K"},
    {1050.f, "1K"},  // tenths 0.5 -> 0
    {1149.f, "1.1K"},
    {1150.f, "1.2K"},  // 1.5 -> 2
    {1250.f, "1.2K"},  // 2.5 -> 2
    {1350.f, "1.4K"},  // 3.5 -> 4
    {1999.f, "1.9K"},  // 9.99 -> 10, shown as 9
    {2500.f, "2.5K"},
    {2550.f, "2.6K"},  // 5.5 -> 6
    {4999.f, "4.9K"},
    {12345.f, "12.3K"},
    {999999.f, "999.9K"},
    {1000000.f, "1M"},
    {1050000.f, "1M"},
    {1234567.f, "1.2M"},
    {12345678.f, "12.3M"},
    {1000000000.f, "1B"},
    {2147483647.f, "2.1B"},
    {999999999.f, "1B"},  // as a float it already is 1000000000
};
// clang-format on

TEST(NumberConvertTest, FormatKFollowsTheTable) {
    for (const Case& c : kCases) EXPECT_EQ(NumberConvert::FormatK(c.number), c.text) << "input " << c.number;
}

TEST(NumberConvertTest, FractionsBelowAThousandKeepTheirFraction) {
    // The store's counter glides through values like these.
    EXPECT_EQ(NumberConvert::FormatK(512.25f), "512.25");
    EXPECT_EQ(NumberConvert::FormatK(0.5f), "0.5");
    EXPECT_EQ(NumberConvert::FormatK(999.9f), "999.9");
    EXPECT_EQ(NumberConvert::FormatK(-0.f), "0");
}

TEST(NumberConvertTest, OddInputGivesAReadableText) {
    EXPECT_EQ(NumberConvert::FormatK(-1150.f), "-1.2K");
    EXPECT_EQ(NumberConvert::FormatK(-12.f), "-12");
    engine::Log::SetEcho(false);
    engine::Log::TakeRecent();
    EXPECT_EQ(NumberConvert::FormatK(std::numeric_limits<float>::infinity()), "0");
    EXPECT_EQ(NumberConvert::FormatK(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(engine::Log::TakeRecent().size(), 2u);
    engine::Log::SetEcho(true);
}

}  // namespace
