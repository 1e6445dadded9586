#include "engine/platform/permissions.h"

#include "engine/core/log.h"

namespace engine {

namespace {
Permissions* g_current = nullptr;
}

const char* PermissionStateName(PermissionState state) {
    switch (state) {
        case PermissionState::Denied: return "Denied";
        case PermissionState::Granted: return "Granted";
        case PermissionState::ShouldAsk: return "ShouldAsk";
    }
    return "Unknown";
}

void LocalPermissions::OpenSettings() {
    // Nothing on a desktop keeps the game from its own folder, so there is no page to open.
    Log("This desktop grants the game its folder without asking; there are no permission settings to open");
}

Permissions& Permissions::Current() {
    static LocalPermissions local;
    return g_current ? *g_current : local;
}

void Permissions::SetCurrent(Permissions* permissions) { g_current = permissions; }

}  // namespace engine
