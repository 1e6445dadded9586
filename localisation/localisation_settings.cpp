#include "localisation/localisation_settings.h"

#include "core/game_boot.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

#ifndef PILCO_SOURCE_CONTENT
#define PILCO_SOURCE_CONTENT "content"
#endif

namespace {
std::filesystem::path g_contentFolder;

// The part of config.json the localisation reads; the other keys belong to other systems.
struct HostConfig {
    std::string spreadsheetHost;
    template <class V> void Fields(V& v) { v("spreadsheetHost", spreadsheetHost); }
};
}  // namespace

std::filesystem::path LocalisationSettings::ContentFolder() {
    if (!g_contentFolder.empty()) return g_contentFolder;
    return GameBoot::ContentFolder();
}

void LocalisationSettings::SetContentFolder(const std::filesystem::path& folder) { g_contentFolder = folder; }

std::string LocalisationSettings::SpreadsheetHost() {
    std::string host;
    if (const char* env = std::getenv("PILCO_SPREADSHEET_HOST"); env && *env) {
        host = env;
    } else if (auto text = engine::files::ReadFile(ContentFolder() / "config.json")) {
        HostConfig config;
        std::string error;
        if (!engine::FromJson(*text, config, &error)) engine::LogWarning("config.json unreadable: " + error);
        host = config.spreadsheetHost;
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}
