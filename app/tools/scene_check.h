#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The living-scene part of `pilco content check`: every location scene and subscene is built in
// a headless world and its sleep times, modifiers, scene sleep times and wallpapers are checked
// for the references and rules the rolls rely on.
struct SceneRuleReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    int scenes = 0;
    int sleepTimes = 0;
    // How often each modifier kind is used, by registered type name.
    std::map<std::string, int> modifierKinds;
};

// activityCount: the length of the activity table. knownItem: whether an item number is one the
// game knows (reserved or fixed).
SceneRuleReport CheckSceneRules(const std::filesystem::path& contentRoot, int activityCount,
                                const std::function<bool(int)>& knownItem);

// The location scenes and subscenes of a content folder (every scene file but the world scene's),
// by name, sorted.
std::vector<std::string> LocationSceneNames(const std::filesystem::path& contentRoot);
