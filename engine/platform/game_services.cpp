/*
 * Signing in to the local profile only sets a flag and calls back before returning. Current falls
 * back to one static LocalProfile, and a replacement given to SetCurrent stays owned by the
 * caller.
 */
#include "engine/platform/game_services.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {
GameServicesPlatform* g_current = nullptr;
}

void LocalProfile::Authenticate(std::function<void(bool, const std::string&)> onDone) {
    signedIn_ = true;
    if (onDone) onDone(true, "");
}

std::string LocalProfile::PlayerName() {
    if (!signedIn_) return {};
    // An unset or empty USER falls through to the password database.
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    return "player";
}

GameServicesPlatform& GameServicesPlatform::Current() {
    static LocalProfile local;
    return g_current ? *g_current : local;
}

void GameServicesPlatform::SetCurrent(GameServicesPlatform* services) { g_current = services; }

}  // namespace engine
