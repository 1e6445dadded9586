#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "scenes/sleep_time_modifier.h"

// Shared by several sleep times: at most numToActive of them are on at once, in roll order.
class CubicleSleepGroup : public SleepTimeModifier {
public:
    int numToActive = 1;
    std::vector<engine::Ref<CubicleSleepTime>> cachedSleepTime;

    static void Describe(engine::TypeBuilder<CubicleSleepGroup>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
    int NumActive() const { return static_cast<int>(cachedSleepTime.size()); }
};
