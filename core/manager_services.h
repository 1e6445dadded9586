#pragma once
#include "core/schedule.h"
#include "core/sleep_rolls.h"

// The game manager's schedule and roll pass as services, for whichever manager is running.
class ManagerSchedule final : public Schedule {
public:
    void SetActivity(int activityNum, bool refreshChars, bool fadeout) override;
    engine::Object* ActivityContent() override;
    GameManagerTypes::SubLocation ActivityPlace() override;
    bool Timelapse() override;
};

class ManagerSleepRolls final : public SleepRolls {
public:
    void Roll() override;
    void RollThen(std::function<void()> onEnd) override;
};
