#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/schedule_types.h"

// The collections part of `pilco content check`: every diary page can be earned (its activity
// exists and can run in its part of the day, or a scene event grants it), has its photo and its
// texts; every fish of every spot has an icon, a rarity and hours that occur while its spot's
// fishing runs; every fishing activity holds the rod of its spot; the deep forest's environments
// name their subscenes and real activities.
struct CollectionsReport {
    std::vector<std::string> problems;
    int diaryPages = 0, fish = 0, spots = 0;
};

CollectionsReport CheckCollections(const std::filesystem::path& contentRoot,
                                   const std::vector<GameManagerScheduleTypes::Activity>& activities);
