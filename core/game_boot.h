#pragma once
#include <filesystem>
#include <optional>

namespace engine {
class World;
}

// Puts the storage in place for the game and for the tools: data folder, preferences, log
// file and the cloud store (a folder: <data>/cloud, or $PILCO_CLOUD_DIR, which can be a
// folder that a sync service shares between the player's machines).
struct GameBoot {
    static void ConfigureStorage(const std::optional<std::filesystem::path>& dataDir, bool logToFile);
    static std::filesystem::path CloudFolder();
    // The content folder: $PILCO_CONTENT_DIR, else the one beside the executable's project.
    static std::filesystem::path ContentFolder();

    // Every component type registered and every service wired: what a world needs before a
    // scene of the game can be brought up. Safe to call again.
    static void PrepareWorld();
    // Brings up the shipped world scene ("Pilcorama") the way the game does; the game, the
    // tools, the benchmarks and the tests start it through here. With `timelapse` the game
    // manager starts in its time-lapse mode (no fades, no camera work). False when the scene
    // could not be loaded.
    static bool StartWorldScene(engine::World& world, bool timelapse = false);
};
