#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

// A player of one clip on a scene object. Scene files name the clip by its name in the clip
// library; code may hand it a clip directly. Positions are sample frames at kClipRate.
class AudioSource : public Component {
public:
    std::string clipName;     // "clip" in scene files
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the object is switched on
    bool destroyWhenDone = false;

    static void Describe(TypeBuilder<AudioSource>& t);
    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip();
    std::string clipTitle() { return clip() ? clip()->name() : std::string(); }

    // From the position set with SetTimeSamples since the last start, else from the beginning.
    void Play();
    // The same, `seconds` after the call reaches the mix.
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const;

    // The position as of the last block mixed. Setting it while playing moves the play head;
    // before Play it is where Play starts. Either way the value counts as of the last mix the
    // game saw, so a source set to another's position plays in step with it.
    std::int64_t timeSamples() const;
    void SetTimeSamples(std::int64_t position);
    float time() const { return static_cast<float>(timeSamples()) / kClipRate; }

    // Sends volume, pitch and loop to the mix now rather than at this source's next Update.
    void ApplySettings();
    void SetVolume(float value) {
        volume = value;
        ApplySettings();
    }

private:
    Mixer::Voice Voice();
    void Start(double delay);

    std::shared_ptr<const AudioClip> clip_;
    std::string loadedName_;
    Mixer::Voice voice_ = -1;
    std::int64_t startAt_ = 0;
    bool startSet_ = false;
    bool started_ = false;
};

// A clip played once, at full length, by a new object that removes itself when it is done
// (positions do not colour the sound: the game's world is flat). Null when there is no clip.
Object* PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume,
                        Object* parent = nullptr, bool loop = false);

}  // namespace engine
