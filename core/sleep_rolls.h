#pragma once
#include <functional>

// The sleep-time roll pass over the loaded scenes. The game manager provides it.
class SleepRolls {
public:
    virtual ~SleepRolls() = default;
    virtual void Roll() = 0;
    // After a location scene has loaded: calls back when every roll is done.
    virtual void RollThen(std::function<void()> onEnd) = 0;
};
