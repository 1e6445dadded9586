#pragma once
#include <string>

#include "core/save_record.h"

// Music and sound effects as the rest of the game uses them. The world's AudioManager
// provides it; until one is there, a null object answers and says once that sound is missing.
class AudioService {
public:
    virtual ~AudioService() = default;
    // Once a frame: crossfades, loops and the music's volume.
    virtual void Update() = 0;
    // The music of the place the camera shows.
    virtual void SelectMusic(GameManagerTypes::SubLocation place) = 0;
    // A clip by its name, once, at `volume` (the effects volume is the caller's to apply).
    virtual void PlaySound(const std::string& clip, float volume) = 0;
    // An effect of the manager's list by its title ("Tap", "PickUp", "PageOpen", ...), at the
    // effects volume.
    virtual void PlayEffect(const std::string& title) = 0;
    virtual void OpenShop() = 0;
    virtual void CloseShop() = 0;
    // The stored volumes, 0 to 1. Setting one takes effect in the same frame and is kept in the
    // record (the caller saves it as it saves any other change).
    virtual float MusicVolume() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float EffectsVolume() = 0;
    virtual void SetEffectsVolume(float volume) = 0;
};

// The provider in use: the one given to ProvideAudio, else the null object.
AudioService& Audio();
void ProvideAudio(AudioService* provider);
