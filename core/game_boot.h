#pragma once
#include <filesystem>
#include <optional>

// Puts the storage in place for the game and for the tools: data folder, preferences, log
// file and the cloud store (a folder: <data>/cloud, or $PILCO_CLOUD_DIR, which can be a
// folder that a sync service shares between the player's machines).
struct GameBoot {
    static void ConfigureStorage(const std::optional<std::filesystem::path>& dataDir, bool logToFile);
    static std::filesystem::path CloudFolder();
    // The content folder: $PILCO_CONTENT_DIR, else the one beside the executable's project.
    static std::filesystem::path ContentFolder();
};
