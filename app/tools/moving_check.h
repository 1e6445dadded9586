#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The part of `pilco content check` for what moves and opens the game: the claim host and the
// gift codes of config.json, the basement keys, and the reset scene with its questions. Each
// problem is named with its file.
std::vector<std::string> CheckMovingContent(const std::filesystem::path& contentRoot);
