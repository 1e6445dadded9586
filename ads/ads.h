#pragma once
#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace engine {
class Object;
}

// Advertisements: rewarded videos for whoever pays for them. Each caller gets a yes/no answer
// and pays its own reward; the service never pays for a video itself.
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
    // A rewarded video could start now (never with "adsoff", never for a minor, never while one
    // plays).
    virtual bool VideoReady() = 0;
    // The same video for a caller that does not wait in a routine: the answer comes once, on a
    // later frame; false when no video could start.
    virtual void StartRewardedVideo(const std::string& placement, std::function<void(bool)> result) = 0;
    // The capsule machine's video: answers true once no video is on screen, also when none
    // could be shown, so the roll is never withheld.
    virtual void ShowAdThen(std::function<void(bool)> result) = 0;
};
