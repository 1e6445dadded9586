/*
 * Plays a timed card as a rewarded video. ShowRewardedVideo opens it, Update counts it down in
 * unscaled time, and both running out and Close end in Finish, which reports to the events
 * receiver.
 */
#include "ads/house_video.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "ui/ui_text.h"

void HouseVideo::Describe(engine::TypeBuilder<HouseVideo>& t) {
    t.Field("duration", &HouseVideo::duration)
        .Field("card", &HouseVideo::card)
        .Field("countdown", &HouseVideo::countdown)
        .Field("pilco", &HouseVideo::pilco)
        .Method("Close", &HouseVideo::Close);
}

void HouseVideo::Awake() {
    if (card && !playing_) card->SetActive(false);
}

bool HouseVideo::RewardedVideoAvailable() { return !playing_ && card; }

void HouseVideo::ShowRewardedVideo(const std::string& placement) {
    if (!RewardedVideoAvailable()) {
        // The refusal is reported because the manager has already marked the video open and waits
        // for an event.
        if (events_) events_->OnShowFailed("509", "No house video to show");
        return;
    }
    engine::Log("House video for " + (placement.empty() ? std::string("no placement") : placement));
    playing_ = true;
    remaining_ = duration > 0 ? duration : 0;
    // No count is ever -1, so the first ShowCount always writes its text.
    shownSeconds_ = -1;
    bob_ = 0;
    card->SetActive(true);
    ShowCount();
}

void HouseVideo::Update() {
    if (playing_ && !paused_) Advance(engine::Time::Get().unscaledDeltaTime);
}

void HouseVideo::Advance(float seconds) {
    if (!playing_) return;
    remaining_ -= seconds;
    bob_ += seconds;
    if (pilco) {
        if (auto* rt = pilco->GetComponent<engine::RectTransform>())
            rt->anchoredPosition.y = 30 * std::abs(std::sin(bob_ * 3.0f));
    }
    if (remaining_ <= 0) {
        Finish(true);
        return;
    }
    ShowCount();
}

void HouseVideo::ShowCount() {
    // Rounded up, so 4.2 seconds left shows 5 and 0 is not shown early. The text is rebuilt only
    // when this number changes.
    const float whole = std::ceil(remaining_);
    if (whole == shownSeconds_ || !countdown) return;
    shownSeconds_ = whole;
    std::string text = UIString("UI_AD_VIDEO_SECONDS");
    const auto at = text.find("{0}");
    const std::string n = std::to_string(static_cast<int>(whole));
    if (at != std::string::npos) text.replace(at, 3, n);
    else text = n;
    countdown->text = text;
}

void HouseVideo::Close() {
    if (playing_) Finish(false);
}

void HouseVideo::Finish(bool watched) {
    // Cleared before the events go out, so a handler that asks finds the service free again.
    playing_ = false;
    if (card) card->SetActive(false);
    if (!events_) return;
    // The order a mediation service reports in: the reward, then the end, then the close.
    if (watched) {
        events_->OnRewarded("HouseVideo", "Carrots", 0);
        events_->OnVideoEnded();
    }
    events_->OnVideoClosed();
}
