#include "core/game_boot.h"

#include <cstdlib>
#include <memory>

#include "core/game_run.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/platform/cloud_store.h"
#include "persistence/save_manager.h"

namespace fs = std::filesystem;

fs::path GameBoot::CloudFolder() {
    if (const char* dir = std::getenv("PILCO_CLOUD_DIR"); dir && *dir) return dir;
    return engine::files::DataFolder() / "cloud";
}

fs::path GameBoot::ContentFolder() {
    if (const char* dir = std::getenv("PILCO_CONTENT_DIR"); dir && *dir) return dir;
    return PILCO_SOURCE_CONTENT;
}

void GameBoot::ConfigureStorage(const std::optional<fs::path>& dataDir, bool logToFile) {
    if (dataDir) engine::files::SetDataFolder(fs::absolute(*dataDir));
    const fs::path data = engine::files::DataFolder();
    if (logToFile) engine::LogSink::Get().SetFile(data / "pilco.log");
    // A save interrupted by a kill leaves its temporary file; the copies themselves are whole.
    for (const auto& folder : {data, CloudFolder(), data / "backups"}) engine::files::RemoveStaleTemporaries(folder);
    engine::PlayerPrefs::Open(data / "prefs.json");
    SaveManager::SetCloudStore(std::make_shared<engine::FolderCloudStore>(CloudFolder()));
}

void GameBoot::PrepareWorld() {
    RegisterGameTypes();
    WireGameServices();
}

bool GameBoot::StartWorldScene(engine::World& world, bool timelapse) {
    PrepareWorld();
    if (!timelapse) return world.scenes().LoadScene("Pilcorama") != nullptr;
    auto stored = engine::Resources::LoadJson("scenes/Pilcorama.scene.json");
    if (!stored) return false;
    nlohmann::json doc = *stored;
    for (auto& object : doc["objects"])
        if (object.value("name", "") == "GameManager")
            for (auto& c : object["components"])
                if (c.value("type", "") == "GameManager") c["timelapseMode"] = true;
    return world.scenes().LoadSceneFromJson(doc, engine::LoadSceneMode::Single) != nullptr;
}
