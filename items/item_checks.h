#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "items/pilco_item_data.h"

// What the game's rules expect of the item catalogue, for the content checker: every problem
// as one line ("items: ..."); none when the catalogue is fit to ship.
//  - entries numbered from 0 without gaps, each with its text IDs, an English name (entry 0's
//    is empty: it is the nothing entry) and description, and a price that is not negative;
//  - no two entries with one slug key, and no entry shadowing an old name of the alias table;
//  - the positions the rules name hold items of the kind they expect (the letter "Mail", the
//    gacha ticket, the gifts, the deep-forest finds, the scene rewards...), including the
//    reserved numbers of content/data/reserved_items.json with their names and kinds;
//  - no item number used by the activity table lies outside the catalogue.
struct ItemChecks {
    static std::vector<std::string> Run(const PilcoItemData& data, const std::filesystem::path& contentFolder);
    static std::vector<std::string> CheckCatalogue(const PilcoItemData& data);
    static std::vector<std::string> CheckReserved(const PilcoItemData& data, const std::filesystem::path& reservedFile);
    static std::vector<std::string> CheckActivityItems(const PilcoItemData& data,
                                                       const std::filesystem::path& activitiesFile);
};
