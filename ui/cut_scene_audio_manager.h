#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// The opening story's music and sounds, by name, for its animation's events.
class CutSceneAudioManager : public engine::Component {
public:
    struct AudioData {
        std::string name;
        std::string clip;  // a clip of the game's library (a rendered score)
        float volume = 1;
        template <class V> void Fields(V& v) {
            v("name", name);
            v("clip", clip);
            v("volume", volume);
        }
    };

    engine::Ref<engine::AudioSource> music;
    std::vector<AudioData> sounds;

    static void Describe(engine::TypeBuilder<CutSceneAudioManager>& t);
    void Start() override;

    // Plays the named entry on the music source, at the music volume.
    void SetBGM(const std::string& name);
    // Plays the named entry once, at its volume and the effects volume.
    void PlaySFX(const std::string& name);
    // The entry of that name; none (and an error in the log) for a name not in the list.
    const AudioData* GetAudio(const std::string& name) const;
    // The player's volumes as the options keep them ("MUSIC_LEVEL"; effects at the record's
    // default until a game is loaded).
    static float MusicLevel();
};
