#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The sound part of `pilco content check`: every score reads, every clip the world's audio
// manager names is written, every place the camera knows has music, and the entries of one
// place (its day and night variants) are of one length so they can cross at the same sample.
struct AudioReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    int scores = 0;
    int clips = 0;
};

AudioReport CheckAudio(const std::filesystem::path& contentRoot, const nlohmann::json& worldScene,
                       const std::vector<int>& places);
