#pragma once
#include <string>

// What the advertisement manager hears from a video service, on the main thread.
class VideoEvents {
public:
    virtual ~VideoEvents() = default;
    virtual void OnRewarded(const std::string& placement, const std::string& rewardName, int rewardAmount) = 0;
    virtual void OnVideoEnded() = 0;
    virtual void OnVideoClosed() = 0;
    virtual void OnShowFailed(const std::string& code, const std::string& description) = 0;
};

// The privacy the age gate asks of a video service before it starts.
struct AdPrivacy {
    bool childDirected = false;  // also: no consent, do not sell, the networks' under-age flags
    std::string userId;          // empty for a minor
};

// A rewarded-video service: the game's own house videos on the desktop, a mediation service
// where one is built in. The manager is its only caller, and only ever after the privacy
// switches allowed it.
class VideoService {
public:
    virtual ~VideoService() = default;
    virtual void Initialise(const AdPrivacy& privacy, VideoEvents* events) = 0;
    virtual bool RewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void SetPaused(bool) {}
    virtual const char* Name() const = 0;
};
