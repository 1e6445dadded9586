#pragma once
#include <vector>

#include "scenes/sleep_time_modifier.h"

// On only during (INCLUDE) or outside (EXCLUDE) the listed activities.
class ActivitySleepModifier : public SleepTimeModifier {
public:
    enum class CheckType { INCLUDE = 0, EXCLUDE = 1 };

    CheckType checkType = CheckType::INCLUDE;
    std::vector<int> activityNums;

    static void Describe(engine::TypeBuilder<ActivitySleepModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
