#pragma once
#include <vector>

#include "core/schedule_types.h"
#include "scenes/sleep_time_modifier.h"

// Seasonal objects: on while one of the ranges holds today. Unlike an activity's dates, no
// ranges at all means never, so a decoration with a forgotten season stays packed away.
class DateRangeModifier : public SleepTimeModifier {
public:
    std::vector<GameManagerScheduleTypes::DateRange> dateRanges;

    static void Describe(engine::TypeBuilder<DateRangeModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
