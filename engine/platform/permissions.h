#pragma once
#include <string>
#include <string_view>

namespace engine {

// Runtime permissions as a phone's permission plug-in reports them. The numbers are the
// plug-in's own, so logs and stored answers read the same on every platform.
enum class PermissionState { Denied = 0, Granted = 1, ShouldAsk = 2 };

const char* PermissionStateName(PermissionState state);

// Asks the system for a permission. A desktop lets a program keep files in its own folder
// without asking, so the local default answers "granted" to everything; the refusing paths
// of the game stay real and are driven by a fake in the tests.
class Permissions {
public:
    virtual ~Permissions() = default;
    // What the system says now, without asking the player.
    virtual PermissionState Check(std::string_view permission) = 0;
    // Asks the player (a phone shows its dialog and waits for the answer).
    virtual PermissionState Request(std::string_view permission) = 0;
    // Opens this application's page of the system settings, where a refused permission can
    // be granted after all.
    virtual void OpenSettings() = 0;

    // The permissions in use; SetCurrent(nullptr) goes back to the local default.
    static Permissions& Current();
    static void SetCurrent(Permissions* permissions);
};

// The desktop's answer: every permission is granted.
class LocalPermissions final : public Permissions {
public:
    PermissionState Check(std::string_view) override { return PermissionState::Granted; }
    PermissionState Request(std::string_view) override { return PermissionState::Granted; }
    void OpenSettings() override;
};

}  // namespace engine
