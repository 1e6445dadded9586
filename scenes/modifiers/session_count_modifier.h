#pragma once
#include "scenes/sleep_time_modifier.h"

// By the number of sessions on this device (the "sessionCount" preference).
class SessionCountModifier : public SleepTimeModifier {
public:
    enum class SessionCountCheck { MORETHAN = 0, LESSTHAN = 1 };

    int sessionCount = 0;
    SessionCountCheck check = SessionCountCheck::MORETHAN;

    static void Describe(engine::TypeBuilder<SessionCountModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
};
