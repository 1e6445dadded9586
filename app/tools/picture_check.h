#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The pictures part of `pilco content check`: every picture a scene, a template or a clip
// names must be there and must draw. Each problem names the file that asks for the picture.
std::vector<std::string> CheckPictures(const std::filesystem::path& contentRoot, int* picturesChecked = nullptr);
