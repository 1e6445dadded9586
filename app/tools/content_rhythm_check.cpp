#include "app/tools/content_rhythm.h"

using Types = GameManagerScheduleTypes;

std::string DateRangeText(const Types::DateRange& r) {
    return std::to_string(r.from.day) + "/" + std::to_string(r.from.month) + " to " + std::to_string(r.to.day) + "/" +
           std::to_string(r.to.month);
}

std::string DateRangeFault(const Types::DateRange& r) {
    if (r.from.month < 1 || r.from.month > 12 || r.to.month < 1 || r.to.month > 12 || r.from.day < 1 ||
        r.from.day > 31 || r.to.day < 1 || r.to.day > 32)
        return "has a day or month that does not exist";
    if (r.from.month > r.to.month) return "wraps the year end and never matches; split it in two";
    if (r.from.month == r.to.month && r.from.day >= r.to.day) return "is empty (the end day is not included)";
    return {};
}

