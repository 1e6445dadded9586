#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The load part of `pilco content check`: everything the game reads from its content folder is
// read with the game's own readers, as the game reads it: the configuration, the interface texts,
// the font table and every font in it, the translation tables, every picture (rasterised once),
// every animator controller and clip, every template (instantiated), and the world scene (built).
// Each failure names its file and why.
struct ContentLoadReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    int pictures = 0;
    int fonts = 0;
    int templates = 0;
    int animations = 0;
    int tables = 0;
};

ContentLoadReport CheckContentLoads(const std::filesystem::path& contentRoot);
