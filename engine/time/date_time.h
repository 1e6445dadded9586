#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    static TimeSpan FromDays(double d) { return {static_cast<std::int64_t>(d * TicksPerDay)}; }
    static TimeSpan FromHours(double h) { return {static_cast<std::int64_t>(h * TicksPerHour)}; }
    static TimeSpan FromMinutes(double m) { return {static_cast<std::int64_t>(m * TicksPerMinute)}; }
    static TimeSpan FromSeconds(double s) { return {static_cast<std::int64_t>(s * TicksPerSecond)}; }

    TimeSpan operator-() const { return {-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

// A point in device-local wall-clock time: 100 ns ticks from 1 January of year 1, 00:00.
// Zero ticks means "never set". No time zone is stored, just as the stored records expect.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    static DateTime FromYMD(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    std::int64_t Ticks() const { return ticks_; }
    bool IsUnset() const { return ticks_ == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    // All three from one calendar sum, for rules that ask for month and day together.
    void YearMonthDay(int& year, int& month, int& day) const { Civil(year, month, day); }
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;  // 1-based
    static int DaysInMonth(int year, int month);

    DateTime AddTicks(std::int64_t t) const { return DateTime(ticks_ + t); }
    DateTime AddSeconds(double s) const { return AddTicks(TimeSpan::FromSeconds(s).ticks); }
    DateTime AddMinutes(double m) const { return AddTicks(TimeSpan::FromMinutes(m).ticks); }
    DateTime AddHours(double h) const { return AddTicks(TimeSpan::FromHours(h).ticks); }
    DateTime AddDays(double d) const { return AddTicks(TimeSpan::FromDays(d).ticks); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }

    TimeSpan operator-(DateTime other) const { return {ticks_ - other.ticks_}; }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.ticks); }
    auto operator<=>(const DateTime&) const = default;

    // OLE Automation day numbers: days since 30 December 1899, the time of day as the fraction.
    // Before that day the fraction still counts forward from midnight (-1.25 is 29 December
    // 06:00), as every other reader of these numbers expects. Conversions round to whole
    // milliseconds in both directions.
    double ToOADate() const;
    float ToOADateFloat() const { return static_cast<float>(ToOADate()); }
    // A day number outside the representable range (or NaN) gives an unset date-time rather
    // than an exception: these come from stored records and must never stop a load.
    static DateTime FromOADate(double oa);

    // "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (also with a 'T' between date
    // and time), and nothing else: no other digit counts, signs, spaces or trailing text.
    static std::optional<DateTime> Parse(std::string_view text);

    // The span a world clock may show: the stored records keep their times as 32-bit day
    // numbers, which hold nothing before 1 January 100 and round anything after 18:00 on
    // 31 December 9999 up to the year 10000, which no reader accepts. A clock outside would
    // write a record that reads back unset or not at all.
    static DateTime EarliestClock();
    static DateTime LatestClock();
    static DateTime ClampToClock(DateTime t);
    std::string ToString() const;       // "YYYY-MM-DD HH:MM:SS"
    std::string ToShortString() const;  // "YYYY-MM-DD HH:MM"

private:
    void Civil(int& year, int& month, int& day) const;
    std::int64_t ticks_ = 0;
};

}  // namespace engine
