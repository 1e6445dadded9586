#pragma once
#include <filesystem>
#include <string>

// Where the localisation finds the game's content and the services it talks to. Hosts are
// settings (content/config.json, overridden by the environment), never part of the code.
struct LocalisationSettings {
    // $PILCO_CONTENT_DIR, else the content folder of the source tree the game was built from.
    static std::filesystem::path ContentFolder();
    static void SetContentFolder(const std::filesystem::path& folder);  // empty: back to the default

    // $PILCO_SPREADSHEET_HOST, else "spreadsheetHost" of config.json; empty when neither is set.
    // Any trailing "/" is dropped.
    static std::string SpreadsheetHost();
};
