#pragma once
#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace engine {
class Object;
}

// Advertisements.
class Ads {
public:
    virtual ~Ads() = default;
    // An advertisement is on screen (the check pass waits for it).
    virtual bool Showing() = 0;
    // A tapped character that offers an advertisement; false when it offers none.
    virtual bool StartAdCharacter(engine::Object& character) = 0;
    // A rewarded video for `placement`; the routine ends when it is over, and `result` has been
    // told whether it earned its reward.
    virtual engine::Routine ShowRewardedVideo(std::function<void(bool)> result, std::string placement) = 0;
};
