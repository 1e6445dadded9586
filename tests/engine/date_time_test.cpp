/*
 * Checks that a DateTime survives each form it is turned into: calendar fields, 64-bit and 32-bit
 * day numbers, and text. Input that cannot be a date must come back as unset from the day numbers
 * and as no value from the parser. The last test joins these to the clocks, whose limits are set
 * by what a 32-bit day number can still bring back.
 */
#include "engine/time/date_time.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::DateTime;

TEST(DateTime, CalendarFieldsRoundTrip) {
    // Weekdays run from Monday as 1 to Saturday as 6, and the day of the year starts at 1: 29
    // February 2000 is 31 + 29 = 60.
    struct Case { int y, mo, d, h, mi, s, dow, doy; };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1},          // the origin was a Monday
        {1899, 12, 30, 0, 0, 0, 6, 364},
        {1970, 1, 7, 12, 0, 0, 3, 7},
        {2000, 2, 29, 23, 59, 59, 2, 60},
        {2026, 12, 22, 10, 0, 0, 2, 356},
        {9999, 12, 31, 23, 59, 59, 5, 365},
    };
    for (const auto& c : cases) {
        auto t = DateTime::FromYMD(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.ToString());
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dow);
        EXPECT_EQ(t.DayOfYear(), c.doy);
    }
    EXPECT_TRUE(DateTime().IsUnset());
}

TEST(DateTime, OADayNumbersMatchTheAutomationConvention) {
    // Day 0 is 30 December 1899 and the fraction is the time of day, so noon on 1 January 1900 is
    // 2.5. Before day 0 the fraction is still added to the size of the number: six in the morning
    // of day -1 is -1.25, not -0.75.
    struct Case { DateTime t; double oa; };
    const Case cases[] = {
        {DateTime::FromYMD(1899, 12, 30), 0.0},
        {DateTime::FromYMD(1900, 1, 1, 12), 2.5},
        {DateTime::FromYMD(1899, 12, 29, 6), -1.25},  // fraction counts forward before the origin
        {DateTime::FromYMD(2026, 12, 22, 18), 46378.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t.ToString());
        EXPECT_DOUBLE_EQ(c.t.ToOADate(), c.oa);
        EXPECT_EQ(DateTime::FromOADate(c.oa), c.t);
    }
    // Unset does not survive the trip: it is written as 0, and 0 reads back as 30 December 1899.
    EXPECT_DOUBLE_EQ(DateTime().ToOADate(), 0.0);
    // Garbage from a stored record gives "unset", not an exception.
    EXPECT_TRUE(DateTime::FromOADate(std::nan("")).IsUnset());
    // The year 9999 ends near day 2.96 million, so these are far outside the calendar on both
    // sides.
    EXPECT_TRUE(DateTime::FromOADate(1e12).IsUnset());
    EXPECT_TRUE(DateTime::FromOADate(-1e12).IsUnset());
}

// Day 46378 needs 16 of a float's 24 significant bits, which leaves 8 for the fraction of a day:
// steps of 5.625 minutes.
TEST(DateTime, FloatTwinKeepsAboutThreeMinutes) {
    // In the current era a 32-bit day number steps by 2^-8 day, so a restored time is within
    // half a step (2.8125 minutes) of the original.
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        auto t = DateTime::FromYMD(2026, 12, 22).AddMinutes(minute);
        auto back = DateTime::FromOADate(static_cast<double>(t.ToOADateFloat()));
        EXPECT_LE(std::abs((back - t).TotalMinutes()), 2.8125) << t.ToString();
    }
    // The 64-bit twin is exact to the millisecond.
    auto t = DateTime::FromYMD(2026, 12, 22, 10, 0, 0).AddTicks(1234567);
    // A millisecond is 10000 ticks, so of 1234567 ticks the 123 whole milliseconds come back and
    // the last 4567 ticks are lost.
    EXPECT_EQ(DateTime::FromOADate(t.ToOADate()), t.AddTicks(-4567));
}

TEST(DateTime, ParsesTheCommandLineFormsAndNothingElse) {
    const std::pair<const char*, DateTime> accepted[] = {
        {"2026-12-22 10:00", DateTime::FromYMD(2026, 12, 22, 10, 0)},
        {"2026-12-22T10:00:30", DateTime::FromYMD(2026, 12, 22, 10, 0, 30)},
        {"2026-12-22 23:59:59", DateTime::FromYMD(2026, 12, 22, 23, 59, 59)},
        {"2026-02-03", DateTime::FromYMD(2026, 2, 3)},
        {"2028-02-29 00:00", DateTime::FromYMD(2028, 2, 29)},
        {"0001-01-01 00:00", DateTime::FromYMD(1, 1, 1)},
        {"9999-12-31 23:59", DateTime::FromYMD(9999, 12, 31, 23, 59)},
    };
    for (const auto& [text, expected] : accepted) EXPECT_EQ(DateTime::Parse(text), expected) << text;
    // Besides impossible dates and times, this covers fields of the wrong width, signs, other
    // separators, stray spaces and anything left over after a valid form.
    for (const char* bad : {"", "yesterday", "2026-13-01 10:00", "2026-02-30 10:00", "2027-02-29", "2026-12-22 24:00",
                            "2026-12-22 10:60", "2026-12-22 10:00:60", "0000-01-01", "10000-01-01 00:00",
                            "2026-12-22 10:00:00junk", "2026-12-22 10:00junk", "2026-12-22junk", "2026-12-22 ",
                            " 2026-12-22", "2026-12-22  10:00", "2026-12-22 10", "2026-12-22 10:", "2026-12-22 10:00:",
                            "2026-12-22 10:00:0", "2026-1-22", "2026-12-2 10:00", "2026-12-22 9:30", "+026-12-22",
                            "2026-12--2", "2026-12-22 -1:00", "2026/12/22 10:00", "2026-12-22x10:00"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << "'" << bad << "'";
}

TEST(DateTime, WorldClocksStayWithinWhatARecordHolds) {
    // Both ends read back from the 32-bit day numbers the records store.
    for (const DateTime end : {DateTime::EarliestClock(), DateTime::LatestClock()}) {
        EXPECT_FALSE(DateTime::FromOADate(end.ToOADateFloat()).IsUnset()) << end.ToString();
        EXPECT_FALSE(DateTime::FromOADate(end.ToOADate()).IsUnset()) << end.ToString();
    }
    // In the year 9999 a float day number steps by a quarter of a day, six hours. Adding 3.1 hours
    // is just over half a step, enough to round to a number that no longer reads as a date.
    EXPECT_TRUE(DateTime::FromOADate(DateTime::LatestClock().AddHours(3.1).ToOADateFloat()).IsUnset())
        << "the end is where the day numbers stop";
    const std::pair<DateTime, DateTime> cases[] = {
        {DateTime::FromYMD(2026, 12, 22, 10), DateTime::FromYMD(2026, 12, 22, 10)},
        {DateTime::FromYMD(9999, 12, 31, 23, 59), DateTime::LatestClock()},
        {DateTime(DateTime::MaxTicks), DateTime::LatestClock()},
        {DateTime::FromYMD(50, 6, 1), DateTime::EarliestClock()},
        {DateTime(1), DateTime::EarliestClock()},
    };
    // A time outside the limits is moved to the nearer end, not refused, and one inside them is
    // kept exactly.
    for (const auto& [set, expected] : cases) {
        engine::VirtualClock clock;
        clock.Set(set);
        EXPECT_EQ(clock.Now(), expected) << set.ToString();
    }
    // Starts an hour short of the end: the first advance of 3600 seconds reaches it and the other
    // two must leave the clock there.
    engine::VirtualClock clock(DateTime::LatestClock().AddHours(-1));
    for (int i = 0; i < 3; ++i) clock.Advance(3600);
    EXPECT_EQ(clock.Now(), DateTime::LatestClock());
    EXPECT_LE(engine::RealClock().Now(), DateTime::LatestClock());
}
