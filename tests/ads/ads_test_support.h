#pragma once
// A scripted video service and a recording analytics service for the advertisement tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/video_service.h"
#include "online/analytics.h"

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

struct FakeAnalytics : Analytics {
    struct Sent {
        std::string name;
        Parameters parameters;
        std::string Get(const std::string& key) const {
            for (const auto& [k, v] : parameters)
                if (k == key) return v;
            return "<none>";
        }
    };
    std::vector<Sent> sent, custom;
    void CustomEvent(const std::string& name, const Parameters& p) override { custom.push_back({name, p}); }
    void Send(const std::string& name, const Parameters& p) override { sent.push_back({name, p}); }
    void TutorialStep(int) override {}
    void AppStart() override {}
    void SetEngineAnalytics(bool) override {}
    void ForgetDevice() override {}
    std::vector<std::string> Statuses() const {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.name == "adPlacement") out.push_back(s.Get("status"));
        return out;
    }
};

}  // namespace adtest
