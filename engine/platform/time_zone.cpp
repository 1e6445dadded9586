/*
 * Reads the system's current offset from UTC, and lets a caller put another zone in its place.
 */
#include "engine/platform/time_zone.h"

#include <ctime>

namespace engine {

namespace {
TimeZone* g_current = nullptr;
}

int SystemTimeZone::UtcOffsetMinutes() {
    ::tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return 0;
    // tm_gmtoff counts seconds, daylight saving included: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

TimeZone& TimeZone::Current() {
    static SystemTimeZone system;
    return g_current ? *g_current : system;
}

void TimeZone::SetCurrent(TimeZone* zone) { g_current = zone; }

}  // namespace engine
