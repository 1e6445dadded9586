/*
 * Turns calendar dates into a count of 100 ns ticks and back, and that count into OLE Automation
 * day numbers and text. DaysFromCivil and Civil are inverse sums over 400-year eras of 146097
 * days, and the calendar getters, the parser and the formatter rest on them. FromYMD checks
 * nothing, so Parse validates before calling it. ClampToClock holds a moment inside the range that
 * day numbers can carry.
 */
#include "engine/time/date_time.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMs = 10'000;
constexpr std::int64_t kMsPerDay = 86'400'000;
// Ticks at 30 December 1899, the origin of the day numbers.
constexpr std::int64_t kOADateOffset = 599'264'352'000'000'000LL;
constexpr double kOAMin = -657435.0;     // 1 January 100
constexpr double kOAMax = 2958466.0;     // 1 January 10000
constexpr std::int64_t kOAMinTicks = 31'241'376'000'000'000LL;  // 1 January 100

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years run from March here, so a leap day comes last; January and February belong to the year
    // before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: for 1 January the month index is 10, and (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 shifts the 0000-03-01 epoch to 1970-01-01; 719162 more days lie between 0001-01-01 and 1970.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

DateTime DateTime::FromYMD(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    std::int64_t z = ticks_ / TimeSpan::TicksPerDay - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections keep a leap day in its own year: day 1460 gives 1459 / 365 = 3, where a
    // plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DateTime::Year() const { int y, m, d; Civil(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Civil(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Civil(y, m, d); return d; }

int DateTime::DayOfWeek() const {
    // 1 January of year 1 was a Monday.
    return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

double DateTime::ToOADate() const {
    std::int64_t value = ticks_;
    if (value == 0) return 0.0;
    // A bare time of day (year 1) counts as that time on the origin day.
    if (value < TimeSpan::TicksPerDay) value += kOADateOffset;
    // Tested after the shift above, or a bare time of day would be dropped here.
    if (value < kOAMinTicks) return 0.0;
    std::int64_t millis = (value - kOADateOffset) / kTicksPerMs;
    if (millis < 0) {
        const std::int64_t frac = millis % kMsPerDay;
        // Makes the fraction count forward from midnight. 29 December 1899 06:00 is -64,800,000 ms
        // from the origin; taking off (86,400,000 - 64,800,000) * 2 gives -108,000,000, which is
        // -1.25 days.
        if (frac != 0) millis -= (kMsPerDay + frac) * 2;
    }
    return static_cast<double>(millis) / kMsPerDay;
}

DateTime DateTime::FromOADate(double oa) {
    // The negated comparisons also catch NaN, which fails both tests. The limits themselves are
    // excluded.
    if (!(oa < kOAMax) || !(oa > kOAMin)) return DateTime();
    // Half a millisecond away from zero, so that the cast further down rounds instead of cutting.
    double millis = oa * kMsPerDay + (oa >= 0 ? 0.5 : -0.5);
    // Undoes the folding of ToOADate: -1.25 is -108,000,000 ms with a remainder of -21,600,000,
    // and taking that off twice gives -64,800,000, 18 hours before the origin.
    if (millis < 0) millis -= std::fmod(millis, static_cast<double>(kMsPerDay)) * 2;
    millis += static_cast<double>(kOADateOffset / kTicksPerMs);
    const auto ms = static_cast<std::int64_t>(millis);
    if (ms < 0 || ms * kTicksPerMs > MaxTicks) return DateTime();
    return DateTime(ms * kTicksPerMs);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Exactly the written forms: a typo must not quietly become a different moment.
    std::size_t at = 0;
    // Reads a fixed count of digits; the cursor moves only on success.
    auto number = [&](std::size_t digits, int& out) {
        if (at + digits > text.size()) return false;
        out = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const char c = text[at + i];
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        at += digits;
        return true;
    };
    auto literal = [&](char c) {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!number(4, y) || !literal('-') || !number(2, mo) || !literal('-') || !number(2, d)) return std::nullopt;
    if (at < text.size()) {
        if (!literal(' ') && !literal('T')) return std::nullopt;
        if (!number(2, h) || !literal(':') || !number(2, mi)) return std::nullopt;
        if (at < text.size() && (!literal(':') || !number(2, s))) return std::nullopt;
        if (at != text.size()) return std::nullopt;
    }
    // The month is tested before the day, and DaysInMonth knows leap years, so 29 February passes
    // only in one.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromYMD(y, mo, d, h, mi, s);
}

// Not 1 January: FromOADate excludes -657435 itself, and a later hour that day is written as a
// still lower number, such as -657435.25 for 06:00.
DateTime DateTime::EarliestClock() { return FromYMD(100, 1, 2); }
DateTime DateTime::LatestClock() { return FromYMD(9999, 12, 31, 18); }

DateTime DateTime::ClampToClock(DateTime t) {
    if (t < EarliestClock()) return EarliestClock();
    if (t > LatestClock()) return LatestClock();
    return t;
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return out;
}

std::string DateTime::ToShortString() const { return ToString().substr(0, 16); }

}  // namespace engine
