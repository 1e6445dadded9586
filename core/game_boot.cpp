/*
 * Prepares what a game or tool needs before a world runs: it finds the content, checks the data
 * folder, opens the storage and starts the world scene. The two problem checks return a text that
 * says what is wrong, or nothing, and leave it to the caller to act on it. StartWorldScene calls
 * PrepareWorld itself, but not ConfigureStorage.
 */
#include "core/game_boot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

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

namespace {

// The one file every content folder has: the world scene.
bool HoldsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "scenes" / "Pilcorama.scene.json", ec);
}

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string Quoted(const fs::path& p) {
    std::string q = "\"";
    q += p.string();
    q += '"';
    return q;
}

}  // namespace

fs::path GameBoot::CloudFolder() {
    // A variable that is set but empty counts as not set, here and for PILCO_CONTENT_DIR.
    if (const char* dir = std::getenv("PILCO_CLOUD_DIR"); dir && *dir) return dir;
    return engine::files::DataFolder() / "cloud";
}

std::vector<fs::path> GameBoot::ContentCandidates() {
    std::vector<fs::path> out;
    if (const fs::path exe = ExecutableFolder(); !exe.empty()) {
        out.push_back(exe / "content");
        // The dots are folded away: from /opt/game/bin this gives /opt/game/share/pilco.
        out.push_back((exe / ".." / "share" / "pilco").lexically_normal());
    }
    // Added whatever happens before it, so the list is never empty and ContentFolder can fall back
    // on its last entry.
    out.push_back(PILCO_SOURCE_CONTENT);
    return out;
}

fs::path GameBoot::ContentFolder() {
    if (const char* dir = std::getenv("PILCO_CONTENT_DIR"); dir && *dir) return dir;
    // The search runs once per process and its answer is kept, while the variable above is read on
    // each call.
    static const fs::path found = [] {
        const auto candidates = ContentCandidates();
        for (const auto& c : candidates)
            if (HoldsContent(c)) return c;
        return candidates.back();
    }();
    return found;
}

std::optional<std::string> GameBoot::ContentProblem() {
    if (const char* dir = std::getenv("PILCO_CONTENT_DIR"); dir && *dir) {
        // A set variable is final: when its folder holds no content that is reported, and the
        // candidates are not tried.
        if (HoldsContent(dir)) return std::nullopt;
        return std::string("PILCO_CONTENT_DIR is ") + Quoted(dir) +
               ", which holds no game content (no scenes/Pilcorama.scene.json)";
    }
    if (HoldsContent(ContentFolder())) return std::nullopt;
    std::string looked;
    for (const auto& c : ContentCandidates()) looked += (looked.empty() ? "" : ", ") + Quoted(c);
    return "the game's content was not found (looked in " + looked +
           "); set PILCO_CONTENT_DIR to the folder that holds scenes/ and data/";
}

// With write false the folder is only looked at; with write true it may be created, and a file is
// briefly made in it.
std::optional<std::string> GameBoot::DataFolderProblem(const fs::path& folder, bool write) {
    const std::string name = "the data folder " + Quoted(folder);
    std::error_code ec;
    const auto status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return name + " is a file, not a folder";
    if (!fs::exists(status)) {
        if (!write) return std::nullopt;  // nothing stored yet: nothing to read
        fs::create_directories(folder, ec);
        if (ec) return name + " cannot be made: " + ec.message();
    }
    if (::access(folder.c_str(), R_OK | X_OK) != 0) return name + " cannot be read: " + std::strerror(errno);
    if (!write) return std::nullopt;
    // Permissions alone do not tell (a read-only mount, a full quota): make a file and remove it.
    std::random_device seed;
    const fs::path probe = folder / (".pilco-write-check-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    // O_EXCL and O_NOFOLLOW make the open fail rather than touch a file or link that already has
    // this name.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is copied first, since building the message can change it.
        const int e = errno;
        if (e == EROFS || e == EACCES || e == EPERM) return name + " is read-only";
        return name + " cannot be written: " + std::strerror(e);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    // The record's own files must be replaceable too.
    for (const char* file : {"prefs.json", "savedGames.gd"}) {
        const fs::path p = folder / file;
        // A file that does not exist yet passes.
        const auto st = fs::symlink_status(p, ec);
        if (fs::is_directory(st)) return name + " has a folder where " + file + " belongs";
    }
    return std::nullopt;
}

void GameBoot::ConfigureStorage(const std::optional<fs::path>& dataDir, bool logToFile) {
    // Has to come first: the log, the preferences and the default cloud folder all follow from
    // DataFolder. The path is made absolute so that a later change of working directory does not
    // move it.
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
    // The mode is written into a copy of the scene document, so the manager is built from data
    // that already holds it and the loaded document stays unchanged.
    nlohmann::json doc = *stored;
    for (auto& object : doc["objects"])
        if (object.value("name", "") == "GameManager")
            for (auto& c : object["components"])
                if (c.value("type", "") == "GameManager") c["timelapseMode"] = true;
    return world.scenes().LoadSceneFromJson(doc, engine::LoadSceneMode::Single) != nullptr;
}
