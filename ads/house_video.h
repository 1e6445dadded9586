#pragma once
#include <string>

#include "ads/video_service.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

// The game's own rewarded video: a full-screen card of Pilco with a countdown. It counts as
// watched only when the countdown runs out; the close button ends it early and earns nothing.
// It runs on real time, so the game's time scale cannot speed it up or hold it.
class HouseVideo : public engine::Component, public VideoService {
public:
    float duration = 15;
    engine::Ref<engine::Object> card;       // shown while the video plays
    engine::Ref<engine::TextBox> countdown; // the seconds left
    engine::Ref<engine::Image> pilco;       // bobs while the seconds run

    static void Describe(engine::TypeBuilder<HouseVideo>& t);

    void Awake() override;
    void Update() override;

    void Initialise(const AdPrivacy&, VideoEvents* events) override { events_ = events; }
    bool RewardedVideoAvailable() override;
    void ShowRewardedVideo(const std::string& placement) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    const char* Name() const override { return "HouseVideo"; }

    // The close button.
    void Close();
    bool Playing() const { return playing_; }
    float Remaining() const { return remaining_; }
    // Moves the video on by `seconds` of real time (the frame does it with its own).
    void Advance(float seconds);

private:
    void Finish(bool watched);
    void ShowCount();

    VideoEvents* events_ = nullptr;
    bool playing_ = false;
    bool paused_ = false;
    float remaining_ = 0;
    float shownSeconds_ = -1;
    float bob_ = 0;
};
