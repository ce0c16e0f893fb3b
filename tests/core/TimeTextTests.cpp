/*
 * Pins the text forms of time spans and local date-times in both directions, with rejected input
 * giving an empty optional instead of a value. Time spans are counted in ticks of a ten-millionth
 * of a second, and local times are compared both as values and as text.
 */
#include "platform/service/LocalDateTime.h"
#include "platform/service/TimeSpan.h"

#include <gtest/gtest.h>

namespace {

using Platform::LocalDateTime;
using Platform::TimeSpan;

TEST(TimeSpan, WritesDaysAndFractionsOnlyWhenPresent) {
    struct Case {
        std::int64_t ticks;
        const char* text;
    };
    // A fraction is written with seven digits, so the 5 ticks of the third row become .0000005,
    // and its 2 days and 61 seconds become 2.00:01:01.
    const Case cases[] = {
        {0, "00:00:00"},
        {TimeSpan::TICKS_PER_SECOND * 3725, "01:02:05"},
        {TimeSpan::TICKS_PER_SECOND * (86400 * 2 + 61) + 5, "2.00:01:01.0000005"},
        {-TimeSpan::TICKS_PER_SECOND * 90, "-00:01:30"},
        {TimeSpan::TICKS_PER_SECOND / 4, "00:00:00.2500000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text);
        EXPECT_EQ(TimeSpan::Parse(c.text), TimeSpan(c.ticks)) << c.text;
    }
}

TEST(TimeSpan, ParsesShortFormsAndRejectsNonsense) {
    // Two fields mean hours and minutes, so 1:02 is 3600 + 120 = 3720 seconds, while a lone number
    // means days.
    EXPECT_EQ(TimeSpan::Parse("1:02"), TimeSpan(TimeSpan::TICKS_PER_SECOND * 3720));
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan(TimeSpan::TICKS_PER_SECOND * 86400 * 3));
    EXPECT_EQ(TimeSpan::Parse("00:00:01.5"), TimeSpan(TimeSpan::TICKS_PER_SECOND * 3 / 2));
    for (const char* bad : {"", "abc", "25:00:00", "00:60:00", "1.", "00:00:00.12345678", "1:2:3:4", "-"}) {
        EXPECT_FALSE(TimeSpan::Parse(bad).has_value()) << bad;
    }
}

TEST(TimeSpan, AddsUp) {
    // 86399 + 1.5 seconds is 86400.5, which has to carry through all fields into one day.
    const TimeSpan total = *TimeSpan::Parse("23:59:59") + TimeSpan::FromSeconds(1.5);
    EXPECT_EQ(total.ToString(), "1.00:00:00.5000000");
}

TEST(LocalDateTime, TextParsesBackAndSortsInTimeOrder) {
    const LocalDateTime now = LocalDateTime::Now();
    // This holds only if the text keeps everything that Now() stores.
    EXPECT_EQ(LocalDateTime::Parse(now.ToString()), now);
    const auto earlier = LocalDateTime::Parse("2026-03-04 05:06:07");
    const auto later = LocalDateTime::Parse("2026-03-04 15:06:07");
    ASSERT_TRUE(earlier && later);
    EXPECT_LT(*earlier, *later);
    EXPECT_EQ(earlier->ToString(), "2026-03-04 05:06:07");
    for (const char* bad : {"", "2026-02-30 00:00:00", "2026-13-01 00:00:00", "2026-01-01T00:00:00",
                            "2026-01-01 24:00:00", "2026-01-01 00:00:00x"}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
    }
}

} // namespace
