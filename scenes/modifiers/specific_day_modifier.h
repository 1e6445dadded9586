#pragma once
#include "scenes/sleep_time_modifier.h"

// One day of the year (a birthday, a festival), or every day but that one.
class SpecificDayModifier : public SleepTimeModifier {
public:
    int day = 1;
    int month = 1;
    bool ReverseCheck = false;

    static void Describe(engine::TypeBuilder<SpecificDayModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
