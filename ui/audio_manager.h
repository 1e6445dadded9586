#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/save_record.h"
#include "dialogue/custom_dialogue_condition.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "ui/audio.h"

// The world's music and its effects. Music plays on two sources so that a change of music is
// a crossfade; the incoming piece starts at the outgoing one's sample position, so variants of
// one theme (day and night) carry on from each other.
class AudioManager : public engine::Component {
public:
    // Sample ranges of the outgoing music where a switch may not start plainly.
    struct CrossfadeDeadZone {
        int startDeadZone = 0;
        int endDeadZone = 0;
        std::vector<std::string> specificClips;  // empty: any outgoing clip
        bool deadZoneSkip = false;

        bool InDeadZone(std::int64_t s) const { return startDeadZone < s && s < endDeadZone; }
        std::int64_t GetOffset(std::int64_t s) const { return s + endDeadZone - startDeadZone; }
        float GetOffsetSeconds(std::int64_t s) const {
            return static_cast<float>(endDeadZone - s) / static_cast<float>(engine::kClipRate);
        }

        template <class V>
        void Fields(V& v) {
            v("startDeadZone", startDeadZone);
            v("endDeadZone", endDeadZone);
            v("specificClips", specificClips);
            v("deadZoneSkip", deadZoneSkip);
        }
    };

    struct BGM {
        std::vector<CustomDialogueCondition> conditions;
        std::vector<std::string> restrictedSleepTime;
        std::vector<std::string> requiredSleepTime;
        // Day or night only, or all day (the default).
        GameManagerTypes::Cycle cycle = GameManagerTypes::Cycle::AllDay;
        GameManagerTypes::SubLocation location = GameManagerTypes::SubLocation::None;
        std::string clip;
        std::vector<CrossfadeDeadZone> deadZones;
        int transitionTempo = 0;
        float mainThemeOffset = 0;
        int overExtendSampleOffset = 0;
        bool loopCrossfade = false;
        int loopCrossfadeTime = 0;

        bool Viable() const;

        template <class V>
        void Fields(V& v) {
            v("conditions", conditions);
            v("restrictedSleepTime", restrictedSleepTime);
            v("requiredSleepTime", requiredSleepTime);
            v("cycle", cycle);
            v("location", location);
            v("clip", clip);
            v("deadZones", deadZones);
            v("transitionTempo", transitionTempo);
            v("mainThemeOffset", mainThemeOffset);
            v("overExtendSampleOffset", overExtendSampleOffset);
            v("loopCrossfade", loopCrossfade);
            v("loopCrossfadeTime", loopCrossfadeTime);
        }
    };

    struct Sound {
        std::string title;
        std::string clip;
        float volume = 1;
        float pitch = 1;

        template <class V>
        void Fields(V& v) {
            v("title", title);
            v("clip", clip);
            v("volume", volume);
            v("pitch", pitch);
        }
    };

    static AudioManager* instance;

    std::vector<BGM> music;
    std::vector<Sound> _sounds;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> crossMusicSource;
    bool crossed = false;
    float crossTime = 1;
    float crossFadeSpeed = 1;
    bool loopCrossfade = false;
    int loopCrossfadeTime = 0;
    std::string openShop;
    std::string closeShop;
    bool start = false;

    static void Describe(engine::TypeBuilder<AudioManager>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    engine::AudioSource* CurrentAudio() const;
    engine::AudioSource* CrossAudio() const;

    void SetMusic(GameManagerTypes::SubLocation place);
    void SetMusic(const BGM& bgm);
    void AudioUpdate();
    void OpenShop();
    void CloseShop();
    void SfxPlay();
    void SfxPlay(const std::string& title);
    void PlayClip(const std::string& clip, float volume, float pitch = 1);

    // Where the game's rendered music is looked for ($PILCO_MUSIC_DIR, beside the program, in
    // the content), given to the clip library unless it already has its folders.
    static void UseSoundFolders();

    // The record's volumes, read afresh each call and kept within 0-1.
    static float MusicVolume();
    static float EffectsVolume();

private:
    GameManagerTypes::SubLocation place_ = GameManagerTypes::SubLocation::None;
    GameManagerTypes::Cycle cycle_ = GameManagerTypes::Cycle::AllDay;
};

// The world's AudioManager as the game's audio service.
class AudioManagerService final : public Audio {
public:
    void Update() override;
    void SelectMusic(GameManagerTypes::SubLocation place) override;
    void PlaySound(const std::string& clip, float volume) override;
    void PlayEffect(const std::string& title) override;
    void OpenShop() override;
    void CloseShop() override;
    float MusicVolume() override;
    void SetMusicVolume(float volume) override;
    float EffectsVolume() override;
    void SetEffectsVolume(float volume) override;
};
