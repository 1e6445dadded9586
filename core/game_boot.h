#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

// Puts the storage in place for the game and for the tools: data folder, preferences, log
// file and the cloud store (a folder: <data>/cloud, or $PILCO_CLOUD_DIR, which can be a
// folder that a sync service shares between the player's machines).
struct GameBoot {
    static void ConfigureStorage(const std::optional<std::filesystem::path>& dataDir, bool logToFile);
    static std::filesystem::path CloudFolder();

    // The content folder: $PILCO_CONTENT_DIR, else the first of ContentCandidates() that holds
    // the game's content (the last candidate when none does).
    static std::filesystem::path ContentFolder();
    // Where an installed or built game looks for its content, in order: "content" beside the
    // executable (an unpacked folder), "../share/pilco" from it (an installed prefix), then the
    // source tree the executable was built from.
    static std::vector<std::filesystem::path> ContentCandidates();
    // Why the game cannot start with its content (none found, or $PILCO_CONTENT_DIR holds
    // none), or nothing when the content is there.
    static std::optional<std::string> ContentProblem();

    // Why a data folder cannot be used for reading (`write` false) or for keeping progress
    // (`write` true): a file in its place, a folder that cannot be made, read or written.
    // Nothing when it is fine. Making a missing folder for writing is part of the check.
    static std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder, bool write);

    // Every component type registered and every service wired: what a world needs before a
    // scene of the game can be brought up. Safe to call again.
    static void PrepareWorld();
    // Brings up the shipped world scene ("Pilcorama") the way the game does; the game, the
    // tools, the benchmarks and the tests start it through here. With `timelapse` the game
    // manager starts in its time-lapse mode (no fades, no camera work). False when the scene
    // could not be loaded.
    static bool StartWorldScene(engine::World& world, bool timelapse = false);
};
