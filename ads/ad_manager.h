#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ads/ads.h"
#include "ads/house_video.h"
#include "ads/offerwall.h"
#include "ads/video_service.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

// The one way the game shows rewarded videos. It asks the privacy switches first, keeps the
// check pass still while a video is on screen, and tells each caller once whether its own video
// earned its reward; the caller pays. A service that never closes its video is closed for it.
class AdManager : public engine::Component, public VideoEvents {
public:
    static AdManager* instance;

    bool videoclosed = true;
    bool videoended = false;
    bool adResultSuccess = false;
    std::string adPlacement;
    // Real seconds a video may stay on screen before it counts as failed.
    float videoTimeout = 120;
    engine::Ref<HouseVideo> houseVideo;
    engine::Ref<OfferwallManager> offerwall;

    static void Describe(engine::TypeBuilder<AdManager>& t);

    static bool IfAdsOff();
    bool isAdReady();
    bool AdIsRunning() const { return !videoclosed; }

    void ShowAd(const std::string& placement);
    // The scene control of the same: a video nobody waits for.
    void ShowAdControl(std::string placement) { ShowAd(placement); }
    engine::Routine ShowRewardedVideo(std::function<void(bool)> result, std::string placement);
    engine::Routine ShowAd(std::function<void(bool)> result);

    // The offerwall: sends the player there, and pays what it credited.
    void OnClickOfferWall();
    void GiveOfferWallReward();
    void GiveReward(int value);

    // Another video service in place of the house videos (a mediation service, a test's fake);
    // null goes back to the house videos.
    void UseService(VideoService* service);
    VideoService* Service();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnRewarded(const std::string& placement, const std::string& rewardName, int rewardAmount) override;
    void OnVideoEnded() override;
    void OnVideoClosed() override;
    void OnShowFailed(const std::string& code, const std::string& description) override;

private:
    void InitialiseService();
    void SendPlacement(const std::string& placement, const std::string& rewardName, const std::string& amount,
                       const std::string& error, int status);
    void CloseVideo();

    VideoService* override_ = nullptr;
    VideoService* initialised_ = nullptr;
    float onScreen_ = 0;
    // Each video that starts gets the next number; a waiting caller reads only its own video's
    // outcome, so one video never pays two callers.
    std::uint64_t started_ = 0;
    std::uint64_t closedVideo_ = 0;
    bool closedResult_ = false;
};

// The provider of the game's advertisement service: the scene's manager, when there is one.
class AdManagerAds final : public Ads {
public:
    bool Showing() override;
    bool StartAdCharacter(engine::Object& character) override;
    bool VideoReady() override;
    engine::Routine ShowRewardedVideo(std::function<void(bool)> result, std::string placement) override;
    void StartRewardedVideo(const std::string& placement, std::function<void(bool)> result) override;
    void ShowAdThen(std::function<void(bool)> result) override;
};
