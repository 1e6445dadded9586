#pragma once
// The rules `pilco content check` holds the calendar of the activity table and the scenes to.
#include <string>

#include "core/schedule_types.h"

// Empty when the range can match; the reason otherwise. Activities and sleep-time modifiers
// share it: the end day is excluded, so a range may end on day 32 of a month to take in its 31st.
std::string DateRangeFault(const GameManagerScheduleTypes::DateRange& r);
std::string DateRangeText(const GameManagerScheduleTypes::DateRange& r);
