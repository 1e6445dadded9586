#pragma once
// Stand-ins for the platform's outside services that the first screens ask: a permission
// system that answers from a list, a time zone fixed by hand, game services whose sign-in
// fails or waits. Each puts itself in place for its life and the local default back after.
#include <deque>
#include <functional>
#include <string>

#include "engine/platform/game_services.h"
#include "engine/platform/permissions.h"
#include "engine/platform/time_zone.h"

namespace testsupport {

struct FakePermissions : engine::Permissions {
    // Answers in turn; the last one repeats.
    std::deque<engine::PermissionState> checks{engine::PermissionState::Granted};
    std::deque<engine::PermissionState> requests{engine::PermissionState::Granted};
    int checked = 0, requested = 0, settingsOpened = 0;
    FakePermissions() { engine::Permissions::SetCurrent(this); }
    ~FakePermissions() override { engine::Permissions::SetCurrent(nullptr); }
    static engine::PermissionState Next(std::deque<engine::PermissionState>& q) {
        const auto s = q.front();
        if (q.size() > 1) q.pop_front();
        return s;
    }
    engine::PermissionState Check(std::string_view) override { return ++checked, Next(checks); }
    engine::PermissionState Request(std::string_view) override { return ++requested, Next(requests); }
    void OpenSettings() override { ++settingsOpened; }
};

struct FakeTimeZone : engine::FixedTimeZone {
    explicit FakeTimeZone(int minutes) : engine::FixedTimeZone(minutes) { engine::TimeZone::SetCurrent(this); }
    ~FakeTimeZone() override { engine::TimeZone::SetCurrent(nullptr); }
};

struct FakeGameServices : engine::GameServicesPlatform {
    bool available = true, authenticated = false, succeed = true;
    int attempts = 0;
    FakeGameServices() { engine::GameServicesPlatform::SetCurrent(this); }
    ~FakeGameServices() override { engine::GameServicesPlatform::SetCurrent(nullptr); }
    bool IsAvailable() override { return available; }
    bool IsAuthenticated() override { return authenticated; }
    void Authenticate(std::function<void(bool, const std::string&)> done) override {
        ++attempts;
        authenticated = succeed;
        done(succeed, succeed ? "" : "no account on this device");
    }
    void SignOut() override { authenticated = false; }
    std::string PlayerName() override { return authenticated ? "tester" : ""; }
};

}  // namespace testsupport
