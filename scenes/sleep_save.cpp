#include "scenes/sleep_save.h"

#include <cmath>

#include "persistence/save_hooks.h"

CubicleSleepTimeTypes::SleepSave::SleepSave(std::string _name) : name(std::move(_name)) {
    SetTimeDone(SaveHooks::Now());
}

int CubicleSleepTimeTypes::SleepSave::SleepDuration(engine::DateTime currentTime) const {
    return static_cast<int>(std::floor((currentTime - timeDone).TotalMinutes()));
}

bool CubicleSleepTimeTypes::Timing::Check() const { return Check(SaveHooks::Now().Hour()); }
