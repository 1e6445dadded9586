#pragma once
#include <string>

#include "core/save_record.h"

// Music and sound effects. The world's AudioManager provides it (ui/audio_manager.h).
class Audio {
public:
    virtual ~Audio() = default;
    // Once a frame: crossfades, loops and the music's volume.
    virtual void Update() = 0;
    // The music of the place the camera shows.
    virtual void SelectMusic(GameManagerTypes::SubLocation place) = 0;
    // A clip by its name, once, at `volume` (the caller applies the effects volume).
    virtual void PlaySound(const std::string& clip, float volume) = 0;
    // An effect of the manager's list by its title ("Tap", "Button", "PickUp", "PageOpen",
    // "PageClose", "DailyPrize", "Capsule", "FishingBite"), at the effects volume.
    virtual void PlayEffect(const std::string& title) = 0;
    // The shop's door bell as a shop page opens and closes.
    virtual void OpenShop() = 0;
    virtual void CloseShop() = 0;
    // The stored volumes, 0 to 1 (a stored value outside is read as its nearest end). Setting
    // one takes effect in the same frame and is kept in the record; the caller saves it as it
    // saves any other change.
    virtual float MusicVolume() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float EffectsVolume() = 0;
    virtual void SetEffectsVolume(float volume) = 0;
};
