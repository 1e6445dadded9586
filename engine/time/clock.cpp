/*
 * Keeps one shared clock pointer and falls back to the system's local time while it is null. The
 * pointer is not owned, so an installed clock must outlive its use.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
Clock* g_current = nullptr;
}

Clock& Clock::Current() {
    static RealClock real;
    return g_current ? *g_current : real;
}

void Clock::SetCurrent(Clock* clock) { g_current = clock; }

DateTime RealClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // The calendar fields stop at whole seconds, so the rest is added as 100 ns ticks: 250,000,000
    // ns become 2,500,000.
    const auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000LL;
    const int year = local.tm_year + 1900;
    if (year < 1) return DateTime::EarliestClock();
    if (year > 9999) return DateTime::LatestClock();
    return DateTime::ClampToClock(
        DateTime::FromYMD(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec)
            .AddTicks(sub / 100));
}

}  // namespace engine
