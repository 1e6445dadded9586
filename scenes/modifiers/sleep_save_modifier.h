#pragma once
#include <string>
#include <vector>

#include "scenes/sleep_time_modifier.h"

// Story flags: every named flag set (INCLUDE) or none of them (EXCLUDE).
class SleepSaveModifier : public SleepTimeModifier {
public:
    enum class CheckType { INCLUDE = 0, EXCLUDE = 1 };

    CheckType checkType = CheckType::INCLUDE;
    std::vector<std::string> sleepSaves;

    static void Describe(engine::TypeBuilder<SleepSaveModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
