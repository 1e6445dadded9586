/*
 * Runs one rewarded video at a time and works out which caller earned it. ShowAd marks the video
 * as open and hands it to the service; the service's events come back to the On methods, and
 * CloseVideo records the outcome under the video's number. Waiting routines watch videoclosed,
 * then compare that number with their own. AdManagerAds puts this behind the Ads interface and
 * answers even when the scene has no manager.
 */
#include "ads/ad_manager.h"

#include "ads/ad_bonuses.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/render/camera.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "online/privacy.h"

#include <memory>
#include <optional>

AdManager* AdManager::instance = nullptr;

void AdManager::Describe(engine::TypeBuilder<AdManager>& t) {
    t.Field("videoTimeout", &AdManager::videoTimeout)
        .Field("houseVideo", &AdManager::houseVideo)
        .Field("offerwall", &AdManager::offerwall)
        .Method("ShowAd", &AdManager::ShowAdControl);
}

bool AdManager::IfAdsOff() { return engine::PlayerPrefs::GetInt("adsoff", 0) == 1; }

// A service is initialised on first use, once, and not while ads are off. initialised_ is set
// before the call because InitialiseService works on it.
VideoService* AdManager::Service() {
    VideoService* s = override_ ? override_ : static_cast<VideoService*>(houseVideo.get());
    if (s && s != initialised_ && !IfAdsOff()) {
        initialised_ = s;
        InitialiseService();
    }
    return s;
}

void AdManager::UseService(VideoService* service) {
    override_ = service;
    // Forgetting the last service makes even the same pointer initialise again. The pointer is not
    // owned, so the service must outlive its use here.
    initialised_ = nullptr;
    if (!IfAdsOff()) Service();
}

void AdManager::InitialiseService() {
    AdPrivacy privacy;
    // The desktop has no advertising identifier; a minor's is never passed on in any case.
    if (CCPA::isMinor()) privacy.childDirected = true;
    engine::PlayerPrefs::SetString("ADID", privacy.userId);
    initialised_->Initialise(privacy, this);
    engine::Log(name() + "-version: " + initialised_->Name());
}

void AdManager::Awake() {
    // Set even with ads off, so callers find a manager and get a plain refusal from isAdReady.
    instance = this;
    if (IfAdsOff()) return;
    Service();
}

void AdManager::Start() {
    if (IfAdsOff()) return;
    Service();
}

void AdManager::OnDestroy() {
    // A newer manager may already have taken the place, and it must stay.
    if (instance == this) instance = nullptr;
}

void AdManager::OnApplicationPause(bool paused) {
    if (IfAdsOff()) return;
    if (auto* s = Service()) s->SetPaused(paused);
}

bool AdManager::isAdReady() {
    // A minor is offered no videos at all, even child-directed ones.
    if (IfAdsOff() || CCPA::isMinor() || !videoclosed) return false;
    auto* s = Service();
    return s && s->RewardedVideoAvailable();
}

void AdManager::ShowAd(const std::string& placement) {
    if (!isAdReady()) return;
    // The state and the number are set before the service is called, because it may fail inside
    // that call. OnShowFailed would ignore a video not yet marked open, and waiting callers would
    // then hang.
    videoended = false;
    videoclosed = false;
    onScreen_ = 0;
    ++started_;
    Services().analytics().CustomEvent("AdWatched", {{"AdPlacement", placement}});
    Service()->ShowRewardedVideo(placement);
}

engine::Routine AdManager::ShowRewardedVideo(std::function<void(bool)> result, std::string placement) {
    adResultSuccess = false;
    adPlacement = placement;
    const std::uint64_t before = started_;
    ShowAd(placement);
    // If started_ goes from 4 to 5, this caller owns video 5. If ShowAd refused because video 5
    // was already playing, mine is 0: the caller waits for it to close and is told false.
    const std::uint64_t mine = started_ != before ? started_ : 0;
    while (!videoclosed) co_await engine::NextFrame();
    co_await engine::NextFrame();
    // A caller whose own video never started earns nothing, even while another one played.
    const bool success = mine != 0 && closedVideo_ == mine && closedResult_;
    if (result) result(success);
}

engine::Routine AdManager::ShowAd(std::function<void(bool)> result) {
    ShowAd(std::string());
    while (!videoclosed) {
        engine::Log("WAITING");
        co_await engine::NextFrame();
    }
    if (result) result(true);
}

void AdManager::Update() {
    if (videoclosed) return;
    // Unscaled time keeps the limit running when game time is slowed or stopped. A videoTimeout of
    // 0 or less turns the limit off.
    onScreen_ += engine::Time::Get().unscaledDeltaTime;
    if (videoTimeout > 0 && onScreen_ > videoTimeout) {
        engine::LogWarning("The video did not close in time; it counts as not watched");
        OnShowFailed("timeout", "no close after " + std::to_string(static_cast<int>(videoTimeout)) + " s");
    }
}

// The callers use status 2 for a reward, 1 for a close without one and 0 for a failure.
void AdManager::SendPlacement(const std::string& placement, const std::string& rewardName, const std::string& amount,
                              const std::string& error, int status) {
    Services().analytics().Send("adPlacement", {{"placementName", placement},
                                                {"rewardName", rewardName},
                                                {"rewardAmount", amount},
                                                {"error", error},
                                                {"status", std::to_string(status)}});
}

void AdManager::CloseVideo() {
    closedVideo_ = started_;
    // A copy is kept because waiting callers read it a frame later, when a new request may already
    // have cleared adResultSuccess.
    closedResult_ = adResultSuccess;
    videoclosed = true;
}

// Events that arrive with no video on screen (late, repeated) change nothing: the outcome was
// read when the video closed.
void AdManager::OnRewarded(const std::string& placement, const std::string& rewardName, int rewardAmount) {
    if (videoclosed || videoended) return;
    adResultSuccess = true;
    videoended = true;
    SendPlacement(placement, rewardName, std::to_string(rewardAmount), "null", 2);
}

void AdManager::OnVideoEnded() {
    if (videoclosed) return;
    // Another caller's request during the video clears adResultSuccess, so it is restored from
    // videoended.
    if (videoended) adResultSuccess = true;
    CloseVideo();
}

void AdManager::OnVideoClosed() {
    if (videoclosed) return;
    if (videoended) adResultSuccess = true;
    else SendPlacement(adPlacement, "", "", "", 1);
    CloseVideo();
}

void AdManager::OnShowFailed(const std::string& code, const std::string& description) {
    if (videoclosed) return;
    SendPlacement(adPlacement, "", "", code + " " + description, 0);
    // A failure, the timeout included, cancels a reward already reported.
    adResultSuccess = false;
    CloseVideo();
}

void AdManager::OnClickOfferWall() {
    if (IfAdsOff()) return;
    engine::Log("--- Show Offerwall ---");
    if (offerwall) offerwall->ShowOfferwall();
    engine::PlayerPrefs::SetInt("offerwallView", 1);
}

void AdManager::GiveOfferWallReward() {
    if (IfAdsOff()) return;
    GiveReward(engine::PlayerPrefs::GetInt("totalGemsRewarded", 0));
}

void AdManager::GiveReward(int value) {
    engine::Vector3 at;
    if (auto* cam = engine::Camera::main()) {
        const auto p = cam->gameObject()->transform().position();
        at = {p.x, p.y, p.z + 1};
    }
    if (value > 0 && GameManager::instance) GameManager::instance->SpawnCarrots(value, at, false);
    // Zeroed after the payout so the same credit is not paid on the next call.
    engine::PlayerPrefs::SetInt("totalGemsRewarded", 0);
}

namespace {
void NoManager() {
    static bool said = false;
    if (!said) engine::Log("No advertisement manager in the scene: no videos");
    said = true;
}
}  // namespace

bool AdManagerAds::Showing() { return AdManager::instance && AdManager::instance->AdIsRunning(); }

bool AdManagerAds::VideoReady() { return AdManager::instance && AdManager::instance->isAdReady(); }

engine::Routine AdManagerAds::ShowRewardedVideo(std::function<void(bool)> result, std::string placement) {
    // Waits in the caller's routine, so a manager that goes meanwhile leaves nothing dangling.
    auto answer = std::make_shared<std::optional<bool>>();
    StartRewardedVideo(placement, [answer](bool watched) { *answer = watched; });
    while (!answer->has_value()) {
        // If the manager goes before answering, its routine cannot finish, so the wait ends and
        // counts as not watched.
        if (!AdManager::instance) break;
        co_await engine::NextFrame();
    }
    if (result) result(answer->value_or(false));
}

void AdManagerAds::StartRewardedVideo(const std::string& placement, std::function<void(bool)> result) {
    if (!AdManager::instance) {
        // Without a manager the answer comes before this call returns; otherwise it comes at least
        // a frame later, from a routine on the manager that does not depend on the caller's.
        NoManager();
        if (result) result(false);
        return;
    }
    AdManager::instance->StartRoutine(AdManager::instance->ShowRewardedVideo(std::move(result), placement));
}

void AdManagerAds::ShowAdThen(std::function<void(bool)> result) {
    if (!AdManager::instance) {
        NoManager();
        if (result) result(true);
        return;
    }
    AdManager::instance->StartRoutine(AdManager::instance->ShowAd(std::move(result)));
}

// True means the character carries an offer, not that a video started.
bool AdManagerAds::StartAdCharacter(engine::Object& character) {
    auto* ad = character.GetComponent<ClickAdCharacters>();
    if (!ad) return false;
    ad->InitiateAdCharacter();
    return true;
}
