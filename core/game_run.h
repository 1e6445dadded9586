#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/time/date_time.h"

struct GameRunOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<engine::DateTime> clock;  // start a virtual clock here
    std::optional<double> seconds;          // run this much game time flat out, then leave
    std::optional<std::filesystem::path> screenshot;  // the last frame as a PNG
    // Taps, drags and waits played into the game (core/game_script.h); headless, on the
    // virtual clock as fast as it goes; the run ends with the script (or --seconds, if longer).
    std::optional<std::filesystem::path> script;
    // A new game begins with the first day behind it, as a returning player's (--after-tutorial).
    bool afterTutorial = false;
    // Straight to the world, past the splash, the loading screen and the opening story (for
    // developers). Headless, where nobody answers the first screens, the game goes straight to
    // the world too unless told to start at the splash (a script that answers them).
    bool skipIntro = false;
    bool fromSplash = false;
};

// Whether a run takes the whole road from the splash: a window has a player to answer its
// screens, a headless run only when asked, and nobody asked to skip it.
bool TakesTheStartRoad(const GameRunOptions& options, bool windowed);

// Starts the splash (or the world scene) and runs frames until the player leaves (a signal, or the end of
// --seconds), then quits the way a phone would: pause, save, flush the preferences.
int RunGame(const GameRunOptions& options);

namespace engine {
class World;
}

// A band over the top of the world saying that progress can't be kept, and why; the window
// shows it when the data folder is unusable. Until the interface pages exist, a plain text.
inline constexpr const char* kStorageWarningTitle = "Progress can't be kept";
void ShowStorageWarning(engine::World& world, const std::string& problem);
std::string StorageWarningText(const std::string& problem);

// Every component type of the game, for scene files. Safe to call more than once.
void RegisterGameTypes();
