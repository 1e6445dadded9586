#pragma once
#include <string>

#include "scenes/sleep_time_modifier.h"

// On one weekday (or, reversed, on the six others): market days, the weekly visitor.
class DayOfTheWeekModifier : public SleepTimeModifier {
public:
    enum class Day { SUNDAY = 0, MONDAY = 1, TUESDAY = 2, WEDNESDAY = 3, THURSDAY = 4, FRIDAY = 5, SATURDAY = 6 };

    Day DayOfTheWeek = Day::MONDAY;
    bool ReverseCheck = false;

    static void Describe(engine::TypeBuilder<DayOfTheWeekModifier>& t);
    bool Check(CubicleSleepTime& sleepTime) override;

private:
    std::string logLine_;
    int loggedSet_ = -1;
    int loggedToday_ = -1;
};
