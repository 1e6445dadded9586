#pragma once
#include <vector>

#include "scenes/sleep_time_modifier.h"

// Every listed item owned, or with reverseMod none of them: the bought furniture, the prop that
// goes once the player has it.
class ItemSleepModifier : public SleepTimeModifier {
public:
    bool reverseMod = false;
    std::vector<int> itemsRequired;

    static void Describe(engine::TypeBuilder<ItemSleepModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
