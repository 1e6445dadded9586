#pragma once
#include "scenes/sleep_time_modifier.h"

// Things that appear once the player has been around for a while (or only early on).
class DaysPlayedModifier : public SleepTimeModifier {
public:
    enum class DaysCheckParam { MORETHAN = 0, LESSTHAN = 1 };

    int daysPlayed = 0;
    DaysCheckParam checkParams = DaysCheckParam::MORETHAN;

    static void Describe(engine::TypeBuilder<DaysPlayedModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
