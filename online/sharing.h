#pragma once
#include <string>

#include "engine/core/log.h"

// Sending one of Pilco's moments to friends: the share card of a diary page. The photo and
// sharing services provide it.
class Sharing {
public:
    virtual ~Sharing() = default;
    virtual void ShareDiaryEntry(int diaryNum) = 0;
    // The new-page pop-up was closed: a share made from it may now pay its reward.
    virtual void DiaryPopUpClosed() = 0;
    // A toy just out of its capsule. A provider that shares no toys yet says so once.
    virtual void ShareToy(int toyNum) {
        static bool said = false;
        if (!said) engine::LogWarning("sharing: toy " + std::to_string(toyNum) + " was not shared; this provider shares no toys");
        said = true;
    }
};
