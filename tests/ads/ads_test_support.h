#pragma once
// A scripted video service and a recording analytics service for the advertisement tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/video_service.h"
#include "tests/support/fake_services.h"

namespace adtest {

struct FakeVideo : VideoService {
    VideoEvents* events = nullptr;
    AdPrivacy privacy;
    int initialised = 0;
    bool available = true;
    std::vector<std::string> shown;
    // Runs as the video starts (a service that fails at once, or rewards at once).
    std::function<void(VideoEvents&)> onShow;
    void Initialise(const AdPrivacy& p, VideoEvents* e) override {
        privacy = p;
        events = e;
        ++initialised;
    }
    bool RewardedVideoAvailable() override { return available; }
    void ShowRewardedVideo(const std::string& placement) override {
        shown.push_back(placement);
        if (onShow) onShow(*events);
    }
    const char* Name() const override { return "FakeVideo"; }
};

// What the recording analytics heard of the videos.
inline std::string Param(const testsupport::FakeAnalytics::Event& e, const std::string& key) {
    for (const auto& [k, v] : e.parameters)
        if (k == key) return v;
    return "<none>";
}
inline std::vector<std::string> Statuses(const testsupport::FakeAnalytics& a) {
    std::vector<std::string> out;
    for (const auto& s : a.sent)
        if (s.name == "adPlacement") out.push_back(Param(s, "status"));
    return out;
}

}  // namespace adtest
