#pragma once
#include <string>

#include "core/save_record.h"

// Music and sound effects.
class Audio {
public:
    virtual ~Audio() = default;
    // Once a frame: crossfades and the music's volume.
    virtual void Update() = 0;
    // The music of the place the camera shows.
    virtual void SelectMusic(GameManagerTypes::SubLocation place) = 0;
    virtual void PlaySound(const std::string& clip, float volume) = 0;
};
