#pragma once
#include <vector>

#include "dialogue/custom_dialogue_condition.h"
#include "scenes/sleep_time_modifier.h"

// Every game-state condition holds (checked outside any conversation).
class ConditionModifier : public SleepTimeModifier {
public:
    std::vector<CustomDialogueCondition> conditions;

    static void Describe(engine::TypeBuilder<ConditionModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
