#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The interface part of `pilco content check`: the world scene's canvases and the interface
// templates are built in a headless world, and every reference of an interface element that
// finds nothing, every interface string it names that does not exist, and every component type
// it names that the game does not know is a problem, named with its file and object.
struct InterfaceReport {
    std::vector<std::string> problems;
    int elements = 0;  // interface components built
};

InterfaceReport CheckInterface(const std::filesystem::path& contentRoot, const nlohmann::json& worldScene);
