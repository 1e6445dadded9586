#pragma once
#include "core/save_record.h"

namespace engine {
class Object;
}

// Pilco's schedule as the other systems use it. The game manager provides it.
class Schedule {
public:
    virtual ~Schedule() = default;
    // GameManager::SetActivity.
    virtual void SetActivity(int activityNum, bool refreshChars, bool fadeout) = 0;
    // The running activity's content, where Pilco is; null when none is running.
    virtual engine::Object* ActivityContent() = 0;
    // The place of the running activity (None when none is running).
    virtual GameManagerTypes::SubLocation ActivityPlace() = 0;
    // A time-lapse is running: no fades, no camera work.
    virtual bool Timelapse() = 0;
};
