#pragma once
#include <string>
#include <vector>

#include "dialogue/convo_condition.h"
#include "scenes/sleep_time_modifier.h"

// Every conversation condition holds for one character: a friend who drops by once close enough.
class FriendshipConditionModifier : public SleepTimeModifier {
public:
    std::string characterName;
    std::vector<ConvoCondition> conditions;

    static void Describe(engine::TypeBuilder<FriendshipConditionModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
