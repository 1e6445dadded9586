#include "persistence/save_manager.h"

#include <cstring>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/platform/device.h"

namespace fs = std::filesystem;
using Save = GameManagerTypes::Save;
using SleepSave = CubicleSleepTimeTypes::SleepSave;

std::unique_ptr<Save> SaveManager::save;
SaveManager::CloudStatus SaveManager::cloudStatus = SaveManager::CloudStatus::NONE;

namespace {

constexpr const char* kPrefsKey = "save";
constexpr const char* kCloudKey = "carrot";
constexpr const char* kNewSaveMarker = "newSave";
constexpr const char* kBinaryName = "savedGames.gd";

std::shared_ptr<engine::CloudStore> g_cloud;

// What the last look at a stored copy found. Nearly every save finds the text the previous save
// wrote, so its diary count is known without parsing it again.
struct StoredVerdict {
    bool known = false;
    std::string text;
    bool readable = false;
    int diaryCount = -1;  // -1: no diary list
    float stamp = 0.0f;   // the copy's awayTimeOA: when the save that wrote it ran
    std::string problem;
    // This process loaded the copy or wrote it: it is part of the current record's history.
    bool ours = false;
    // Unreadable, and already kept aside (so it may be replaced).
    bool keptAside = false;
    // Refused unread for its size.
    bool tooLarge = false;
    // A refusal to overwrite it has been logged (once is enough).
    bool refusalLogged = false;
};
StoredVerdict g_prefsSeen;
// The same for the cloud copy, which only this game (or another of the player's machines
// through the synced folder) changes.
StoredVerdict g_cloudSeen;
// And for the binary file (its text is not kept: only this process writes it).
StoredVerdict g_binarySeen;

// Where the current record came from: the stamp of the copy it was loaded from. A stored copy
// stamped later than that was not written by this record's history, and no ordinary save
// overwrites it. Unknown (no check) for a record that did not come from LoadGame.
struct Origin {
    const Save* record = nullptr;
    float stamp = 0.0f;
    // The player put this record in place of another (a moved or imported game): a cloud copy
    // from before it is the game it replaced, not a write of its own to take back.
    bool chosen = false;
};
Origin g_origin;

// A cloud write the store is still carrying out: stamped as a cloud save once it has arrived.
struct PendingCloudWrite {
    bool active = false;
    engine::DateTime at;
    std::string text;
    int diaryCount = -1;
    float stamp = 0.0f;
};
PendingCloudWrite g_cloudPending;

// Set while a forced save (the player's own choice, a transfer code) runs: it replaces copies
// newer than the record too.
bool g_forcedSave = false;

// The day of the last daily backup known to be on disk, so a save does not look every time.
std::string g_dailyBackupDay;
// Backups this process has handed to the writer thread: they may not be on disk yet.
std::set<fs::path> g_backupsQueued;

int DiaryCount(const Save& s) { return s.diarySaves ? static_cast<int>(s.diarySaves->size()) : -1; }

// An absent or empty diary protects nothing; a stored copy with entries is never replaced by a
// record with fewer (or none).
bool DiaryAllows(int current, int stored) { return stored <= 0 || current >= stored; }

std::string DayStamp(engine::DateTime t) { return t.ToString().substr(0, 10); }

std::string MinuteStamp(engine::DateTime t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%02d%02d", DayStamp(t).c_str(), t.Hour(), t.Minute());
    return buf;
}

std::string WhenSaved(float stamp) {
    const auto t = engine::DateTime::FromOADate(stamp);
    return t.IsUnset() ? "never" : t.ToShortString();
}

std::string Megabytes(std::uintmax_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return buf;
}

std::string TooLarge(std::uintmax_t size) {
    return "too large: " + Megabytes(size) + " (a stored game may be at most " + Megabytes(SaveManager::kMostStoredBytes) +
           ")";
}

// The JSON copies cannot carry date-times, so the record's own five come back from their twins.
void RestoreTwins(Save& s) {
    s._CarrotStartTime = engine::DateTime::FromOADate(s.carrotStartOA);
    s._GameStartTime = engine::DateTime::FromOADate(s.gameStartOA);
    s._activityStartTime = engine::DateTime::FromOADate(s.activityStartOA);
    s._AwayTime = engine::DateTime::FromOADate(s.awayTimeOA);
    s._travelStartTime = engine::DateTime::FromOADate(s.travelTimeOA);
}

Save& Record() {
    if (!SaveManager::save) throw engine::Error("SaveManager: no record loaded");
    return *SaveManager::save;
}

void Install(Save s) {
    SaveManager::save = std::make_unique<Save>(std::move(s));
    SaveManager::SleepFlagsChanged();
    g_origin = {SaveManager::save.get(), SaveManager::save->awayTimeOA};
}

bool SameFileContent(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (fs::file_size(path, ec) != bytes.size() || ec) return false;
    auto text = engine::files::ReadFile(path);
    return text && *text == bytes;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {}, sb {};
    if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    if (sa.st_size != sb.st_size || static_cast<std::uintmax_t>(sa.st_size) > SaveManager::kMostStoredBytes)
        return false;
    auto bytes = engine::files::ReadFile(a);
    return bytes && SameFileContent(b, *bytes);
}

// A file kept earlier under `prefix…suffix` that already holds what is to be kept.
bool AlreadyKept(const std::string& prefix, const std::string& suffix, const std::string_view* bytes,
                 const fs::path* file) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::files::DataFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        if (bytes ? SameFileContent(entry.path(), *bytes) : SameFile(entry.path(), *file)) return true;
    }
    return false;
}

// Keeps a copy that does not read beside its original, named with the time (and a counter when
// that name is taken), before anything may overwrite it. A copy already kept is not kept twice.
// False when it could not be kept: the caller must then leave the copy where it is.
template <class Keep>
bool KeepAside(StoredVerdict& v, std::string_view what, const std::string& prefix, const std::string& suffix,
               Keep keep) {
    if (v.keptAside) return true;
    std::string error;
    if (auto kept = keep(prefix + MinuteStamp(SaveClockNow()), &error)) {
        engine::LogWarning("Cloud Save - unreadable " + std::string(what) + " kept as " + kept->filename().string());
        v.keptAside = true;
        return true;
    }
    if (!std::exchange(v.refusalLogged, true))
        engine::LogError("Cloud Save - could not keep the unreadable " + std::string(what) + " (" + error +
                         "); it is not overwritten, and saving tries again next time");
    return false;
}

bool KeepTextAside(StoredVerdict& v, std::string_view what, const std::string& prefix, const std::string& suffix) {
    const std::string_view bytes = v.text;
    if (!v.keptAside && AlreadyKept(prefix, suffix, &bytes, nullptr)) v.keptAside = true;
    return KeepAside(v, what, prefix, suffix, [&](const std::string& stem, std::string* error) {
        return engine::files::WriteNewFile(engine::files::DataFolder(), stem, suffix, bytes, error);
    });
}

bool KeepBinaryAside() {
    const std::string prefix = std::string(kBinaryName) + ".unreadable-";
    const fs::path path = SaveManager::BinaryPath();
    if (!g_binarySeen.keptAside && !engine::files::Exists(path)) g_binarySeen.keptAside = true;
    if (!g_binarySeen.keptAside && AlreadyKept(prefix, "", nullptr, &path)) g_binarySeen.keptAside = true;
    return KeepAside(g_binarySeen, "binary save", prefix, "", [&](const std::string& stem, std::string* error) {
        // Too large to read, it has nothing to give back: moved aside, not copied.
        return g_binarySeen.tooLarge ? engine::files::MoveAside(path, engine::files::DataFolder(), stem, "", error)
                                     : engine::files::KeepFileAs(path, engine::files::DataFolder(), stem, "", error);
    });
}

bool KeepCloudAside() {
    const std::string prefix = std::string(kCloudKey) + ".unreadable-";
    if (!g_cloudSeen.tooLarge || !g_cloud) return KeepTextAside(g_cloudSeen, "cloud save", prefix, ".json");
    // Too large to have been read: kept by the store, without reading it.
    return KeepAside(g_cloudSeen, "cloud save", prefix, ".json", [&](const std::string& stem, std::string* error) {
        return g_cloud->KeepValue(kCloudKey, engine::files::DataFolder(), stem, ".json", true, error);
    });
}

// Judges a JSON copy, remembering the answer for the same text.
const StoredVerdict& JudgeText(StoredVerdict& seen, const std::string& text) {
    if (seen.known && seen.text == text) return seen;
    Save tmp;
    StoredVerdict v;
    v.known = true;
    v.text = text;
    v.readable = engine::FromJson(text, tmp, &v.problem);
    v.diaryCount = v.readable ? DiaryCount(tmp) : -1;
    v.stamp = v.readable ? tmp.awayTimeOA : 0.0f;
    seen = std::move(v);
    return seen;
}

const StoredVerdict& JudgePrefsText(const std::string& text) { return JudgeText(g_prefsSeen, text); }

// The cloud copy as it is now, read only when it is small enough to be a record.
const StoredVerdict& JudgeCloud() {
    const std::uintmax_t size = g_cloud->ValueSize(kCloudKey);
    if (size > SaveManager::kMostStoredBytes) {
        if (!(g_cloudSeen.known && g_cloudSeen.tooLarge)) {
            g_cloudSeen = {};
            g_cloudSeen.known = true;
            g_cloudSeen.tooLarge = true;
            g_cloudSeen.problem = TooLarge(size);
        }
        return g_cloudSeen;
    }
    return JudgeText(g_cloudSeen, g_cloud->GetString(kCloudKey));
}

void RememberText(StoredVerdict& seen, const std::string& text, int diaryCount, float stamp) {
    // Field by field: the text's buffer is reused, and a save copies tens of kilobytes less.
    seen.known = true;
    seen.text = text;
    seen.problem.clear();
    seen.keptAside = seen.tooLarge = seen.refusalLogged = false;
    seen.readable = true;
    seen.diaryCount = diaryCount;
    seen.stamp = stamp;
    seen.ours = true;
}

void RememberPrefsText(const std::string& text, int diaryCount, float stamp) {
    RememberText(g_prefsSeen, text, diaryCount, stamp);
}

// Reads the binary file, refusing one too large to be a record before reading it.
std::optional<std::string> ReadBinary(const fs::path& path, std::string& problem, bool* tooLarge = nullptr) {
    auto read = engine::files::ReadFileUpTo(path, SaveManager::kMostStoredBytes);
    switch (read.status) {
        case engine::files::FileRead::Status::Ok: return std::move(read.bytes);
        case engine::files::FileRead::Status::TooLarge:
            problem = TooLarge(read.size);
            if (tooLarge) *tooLarge = true;
            break;
        case engine::files::FileRead::Status::Missing: problem = "the file is gone"; break;
        case engine::files::FileRead::Status::Failed: problem = read.error; break;
    }
    return std::nullopt;
}

// Looks at the binary file once, for a process that saves without having loaded.
void JudgeBinaryOnDisk() {
    g_binarySeen = {};
    g_binarySeen.known = true;
    const fs::path path = SaveManager::BinaryPath();
    if (!engine::files::Exists(path)) {
        g_binarySeen.keptAside = true;  // nothing there to keep
        return;
    }
    Save s;
    auto bytes = ReadBinary(path, g_binarySeen.problem, &g_binarySeen.tooLarge);
    g_binarySeen.readable = bytes && engine::FromBinary(*bytes, s, &g_binarySeen.problem);
    g_binarySeen.stamp = g_binarySeen.readable ? s.awayTimeOA : 0.0f;
}

// A stored copy newer than what the current record grew from holds progress the record does not
// have (another machine wrote it, or it is a copy the load did not pick): an ordinary save leaves
// it alone. Said once per copy.
bool NewerThanTheRecord(StoredVerdict& v, std::string_view what) {
    if (v.ours || !v.readable || g_origin.record != SaveManager::save.get() || !(v.stamp > g_origin.stamp))
        return false;
    if (!std::exchange(v.refusalLogged, true))
        engine::LogWarning("Cloud Save - the " + std::string(what) + " copy (saved " + WhenSaved(v.stamp) +
                           ") is newer than this game's record (from " + WhenSaved(g_origin.stamp) +
                           "): it is kept, not overwritten");
    return true;
}

// The first save of each day keeps that day's binary copy; five days are kept. All of it goes
// behind the frame.
void KeepDailyBackup(std::string_view binary) {
    const std::string day = DayStamp(SaveClockNow());
    if (g_dailyBackupDay == day) return;
    const fs::path folder = SaveManager::BackupFolder();
    const fs::path path = folder / ("save-" + day + ".gd");
    if (!engine::files::Exists(path)) {
        std::string error;
        if (!engine::files::WriteFileBehind(path, binary, &error)) {
            engine::LogWarning("Cloud Save - daily backup failed: " + error);
            return;
        }
        g_backupsQueued.insert(path);
    }
    g_dailyBackupDay = day;
    std::set<fs::path> daily;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        auto info = SaveManager::ParseBackupName(entry.path().filename().string());
        if (info && info->kind == "daily") daily.insert(entry.path());
    }
    daily.insert(g_backupsQueued.begin(), g_backupsQueued.end());
    std::vector<fs::path> kept;
    for (const auto& p : daily)
        if (engine::files::Exists(p)) kept.push_back(p);
    std::sort(kept.begin(), kept.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    for (std::size_t i = SaveManager::kDailyBackupsKept; i < kept.size(); ++i) {
        engine::files::RemoveBehind(kept[i]);
        g_backupsQueued.erase(kept[i]);
    }
}

// A background cloud write that has arrived is a cloud save from the moment it was asked for;
// one that failed is none, and the next save tries again.
void ResolvePendingCloudWrite() {
    if (!g_cloudPending.active) return;
    const auto state = g_cloud ? g_cloud->LastWrite(kCloudKey) : engine::CloudStore::WriteState::Failed;
    if (state == engine::CloudStore::WriteState::Pending) return;
    if (state == engine::CloudStore::WriteState::Stored) {
        if (SaveManager::save) SaveManager::SetLastCloudSave(g_cloudPending.at);
        RememberText(g_cloudSeen, g_cloudPending.text, g_cloudPending.diaryCount, g_cloudPending.stamp);
    } else {
        engine::LogWarning("Cloud Save - the cloud copy was not written (" +
                           (g_cloud ? g_cloud->LastWriteError(kCloudKey) : std::string("no cloud store")) +
                           "); the next save tries again");
    }
    g_cloudPending = {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cloud store and status

void SaveManager::SetCloudStore(std::shared_ptr<engine::CloudStore> store) {
    g_cloud = std::move(store);
    g_cloudSeen = {};
    g_cloudPending = {};
}

engine::CloudStore* SaveManager::CloudStore() { return g_cloud.get(); }

bool SaveManager::CloudReady() { return engine::Device::IsIPhone() || (g_cloud && g_cloud->IsInitialised()); }

engine::DateTime SaveManager::LastCloudSave() { return engine::DateTime::FromOADate(Record().lastCloudSaveOA); }

void SaveManager::SetLastCloudSave(engine::DateTime when) { Record().lastCloudSaveOA = when.ToOADateFloat(); }

void SaveManager::Init() {
    engine::Log("Cloud Save - Init");
    cloudStatus = CloudStatus::PENDING;
    if (!g_cloud) {
        // Nobody to ask: report the failure at once so the loading screen does not wait forever.
        engine::LogWarning("Cloud Save - no cloud store installed");
        Initialised(false);
        return;
    }
    if (engine::Device::IsIPhone())
        cloudStatus = CloudStatus::INITIALISED;
    else
        g_cloud->Initialise([](bool success) { Initialised(success); });
    g_cloud->Synchronise();
}

void SaveManager::Initialised(bool _success) {
    engine::Log(std::string("Cloud Save - Initialised, _success: ") + (_success ? "True" : "False"));
    cloudStatus = _success ? CloudStatus::INITIALISED : CloudStatus::FAILED;
}

bool SaveManager::SaveExists() {
    const bool binary = BinarySaveExists();
    const bool json = JSONSaveExists();
    const bool cloud = CloudSaveExists();
    return binary || json || cloud;
}

bool SaveManager::LocalSaveExists() {
    const bool binary = BinarySaveExists();
    const bool json = JSONSaveExists();
    return binary || json;
}

bool SaveManager::BinarySaveExists() {
    if (!engine::files::Exists(BinaryPath())) return false;
    engine::Log("Cloud Save - Local binary save exists!");
    return true;
}

bool SaveManager::JSONSaveExists() {
    if (!engine::PlayerPrefs::HasKey(kPrefsKey)) return false;
    engine::Log("Cloud Save - Playerprefs save exists!");
    return true;
}

bool SaveManager::CloudSaveExists() {
    if (!CloudReady()) {
        engine::Log("Cloud Save - Cloud save not initialized!");
        return false;
    }
    if (g_cloud->ValueSize(kCloudKey) == 0) {
        engine::Log("Cloud Save - Cloud save doesn't exist!");
        return false;
    }
    engine::Log("Cloud Save - Cloud save exists!");
    return true;
}

std::string SaveManager::GetJsonSave() { return engine::PlayerPrefs::GetString(kPrefsKey); }

std::optional<Save> SaveManager::GetJSONRaw() {
    if (!engine::PlayerPrefs::HasKey(kPrefsKey)) return std::nullopt;
    const std::string text = GetJsonSave();
    if (text == kNewSaveMarker) return std::nullopt;
    Save s;
    if (!engine::FromJson(text, s)) return std::nullopt;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Loading

void SaveManager::LoadGame() {
    bool loaded = false;
    const fs::path path = BinaryPath();
    g_binarySeen = {};
    g_binarySeen.known = true;
    g_binarySeen.keptAside = true;  // nothing there to keep, unless it turns out damaged below
    if (engine::files::Exists(path)) {
        Notice("loading from binary");
        std::string problem = "cannot open the file";
        auto bytes = ReadBinary(path, problem, &g_binarySeen.tooLarge);
        Save s;
        if (bytes && engine::FromBinary(*bytes, s, &problem)) {
            g_binarySeen.readable = true;
            g_binarySeen.stamp = s.awayTimeOA;
            // Both local copies are written by every save. A preference copy newer than the
            // binary one means the binary write did not make it (a full disk, a kill between
            // the two): loading the binary copy would lose what the newer one holds.
            const StoredVerdict* prefs = nullptr;
            if (engine::PlayerPrefs::HasKey(kPrefsKey) && GetJsonSave() != kNewSaveMarker)
                prefs = &JudgePrefsText(GetJsonSave());
            if (prefs && prefs->readable && prefs->stamp > s.awayTimeOA) {
                engine::LogWarning("Cloud Save - the playerprefs copy (saved " + WhenSaved(prefs->stamp) +
                                   ") is newer than the binary copy (saved " + WhenSaved(s.awayTimeOA) +
                                   "): loading the playerprefs copy");
                loaded = LoadFromJSON();
            }
            if (!loaded) {
                g_binarySeen.ours = true;
                Install(std::move(s));
                loaded = true;
            }
        } else {
            Notice("Cloud Save - local save failed to load");
            engine::LogWarning("Cloud Save - binary save does not read: " + problem);
            g_binarySeen.keptAside = false;
            g_binarySeen.problem = problem;
            KeepBinaryAside();
        }
    }
    if (!loaded) loaded = LoadNewerJSONCopy();
    if (!loaded) {
        // Every copy was missing or damaged (the damaged ones are kept aside): a new game is
        // the only way on, exactly as when nothing was ever stored.
        engine::LogWarning("Cloud Save - no stored copy could be read, starting a new game");
        NewGameNeeded();
    }
    PostProcessSave();
}

bool SaveManager::LoadNewerJSONCopy() {
    // The preference copy comes first, unless the cloud copy is the newer of the two: a
    // preference copy that was left behind must not bring back an old game.
    if (engine::PlayerPrefs::HasKey(kPrefsKey) && CloudReady() && g_cloud) {
        const std::string text = GetJsonSave();
        if (text != kNewSaveMarker) {
            const StoredVerdict& prefs = JudgePrefsText(text);
            const StoredVerdict& cloud = JudgeCloud();
            if (prefs.readable && cloud.readable && cloud.stamp > prefs.stamp) {
                engine::LogWarning("Cloud Save - the cloud copy (saved " + WhenSaved(cloud.stamp) +
                                   ") is newer than the playerprefs copy (saved " + WhenSaved(prefs.stamp) +
                                   "): loading the cloud copy");
                if (CloudLoad()) return true;
            }
        }
    }
    return LoadFromJSON() || CloudLoad();
}

bool SaveManager::LoadFromJSON() {
    if (!engine::PlayerPrefs::HasKey(kPrefsKey)) return false;
    const std::string text = GetJsonSave();
    if (text == kNewSaveMarker) {
        NewGameNeeded();
        return true;
    }
    Notice("Loading from playerprefs");
    Save s;
    std::string problem;
    if (!engine::FromJson(text, s, &problem)) {
        engine::LogWarning("Cloud Save - playerprefs save does not read: " + problem);
        if (!(g_prefsSeen.known && g_prefsSeen.text == text)) {
            g_prefsSeen = {};
            g_prefsSeen.known = true;
            g_prefsSeen.text = text;
            g_prefsSeen.problem = problem;
        }
        KeepTextAside(g_prefsSeen, "playerprefs save", "save.unreadable-", ".json");
        return false;
    }
    RestoreTwins(s);
    RememberPrefsText(text, DiaryCount(s), s.awayTimeOA);
    Install(std::move(s));
    return true;
}

bool SaveManager::CloudLoad() {
    if (!CloudReady() || !g_cloud) return false;
    Notice("Loading from cloud...");
    // An empty string is no cloud copy at all.
    const std::uintmax_t size = g_cloud->ValueSize(kCloudKey);
    if (size == 0) return false;
    Save s;
    std::string text, problem;
    bool readable = false;
    if (size > kMostStoredBytes) {
        problem = TooLarge(size);
    } else {
        text = g_cloud->GetString(kCloudKey);
        readable = engine::FromJson(text, s, &problem);
    }
    if (!readable) {
        engine::LogWarning("Cloud Save - cloud save does not read: " + problem);
        if (!(g_cloudSeen.known && !g_cloudSeen.readable && g_cloudSeen.text == text &&
              g_cloudSeen.tooLarge == (size > kMostStoredBytes))) {
            g_cloudSeen = {};
            g_cloudSeen.known = true;
            g_cloudSeen.text = text;
            g_cloudSeen.problem = problem;
            g_cloudSeen.tooLarge = size > kMostStoredBytes;
        }
        KeepCloudAside();
        return false;
    }
    RestoreTwins(s);
    RememberText(g_cloudSeen, text, DiaryCount(s), s.awayTimeOA);
    Install(std::move(s));
    return true;
}

void SaveManager::PostProcessSave() {
    if (!save) return;
    if (!save->stats) save->stats = SaveManager::DefaultStats();
    RepairRecord(*save);
}

// ---------------------------------------------------------------------------------------------
// Saving

void SaveManager::SaveGame(bool force) {
    if (!save) {
        engine::LogWarning("Cloud Save - nothing to save, no record loaded");
        return;
    }
    if (save->tutorialProgress <= 4 && !force) return;
    engine::Log("Cloud Save - Saving game...");
    // Before the texts are made, so that they carry the stamp of a cloud write that has arrived.
    ResolvePendingCloudWrite();
    PreprocessSave();
    std::string json = engine::ToJson(*save);
    const int diary = DiaryCount(*save);

    // The preference copy never loses diary entries to an ordinary save, nor overwrites a copy
    // newer than this record. A stored text that does not read has nothing to protect, but it
    // is kept aside before it is replaced, and left alone while it cannot be kept.
    bool writePrefs = true;
    if (engine::PlayerPrefs::HasKey(kPrefsKey)) {
        const std::string stored = engine::PlayerPrefs::GetString(kPrefsKey);
        if (stored != kNewSaveMarker) {
            JudgePrefsText(stored);
            if (!g_prefsSeen.readable)
                writePrefs = KeepTextAside(g_prefsSeen, "playerprefs save", "save.unreadable-", ".json");
            else if (!force)
                writePrefs = DiaryAllows(diary, g_prefsSeen.diaryCount) && !NewerThanTheRecord(g_prefsSeen, "playerprefs");
        }
    }
    if (writePrefs) {
        engine::PlayerPrefs::SetString(kPrefsKey, json);
        engine::PlayerPrefs::Save();
        RememberPrefsText(json, diary, save->awayTimeOA);
    }

    // The binary copy is written on every save, without the diary comparison, but never over a
    // damaged copy that could not be kept, nor over a newer one.
    if (!g_binarySeen.known) JudgeBinaryOnDisk();
    bool writeBinary = true;
    if (!g_binarySeen.readable && !g_binarySeen.ours)
        writeBinary = g_binarySeen.keptAside || KeepBinaryAside();
    else if (!force)
        writeBinary = !NewerThanTheRecord(g_binarySeen, "binary");
    if (writeBinary) {
        const std::string binary = engine::ToBinary(*save);
        std::string error;
        if (engine::files::WriteFileBehind(BinaryPath(), binary, &error)) {
            g_binarySeen = {};
            g_binarySeen.known = g_binarySeen.readable = g_binarySeen.ours = true;
            g_binarySeen.stamp = save->awayTimeOA;
            KeepDailyBackup(binary);
        } else {
            engine::LogError("Cloud Save - Save binary failed!");
            engine::LogWarning(error);
        }
    }

    if (!save->cloudDisabled) {
        g_forcedSave = force;
        CloudSave(json);
        g_forcedSave = false;
    }
}

void SaveManager::PreprocessSave() {
    Save& s = Record();
    if (!s.stats) s.stats = SaveManager::DefaultStats();
    const engine::DateTime now = Now();
    s._AwayTime = now;
    s.awayTimeOA = now.ToOADateFloat();
    if (Source())
        s.charSave = Source()->CharacterSaves();
    else
        engine::LogWarning("Cloud Save - no character hook installed, charSave kept as it is");
    if (s.diarySaves)
        for (auto& d : *s.diarySaves) d.dateAchievedOA = d.dateAchieved.ToOADateFloat();
}

void SaveManager::CloudSave(const std::string& jsonSave) {
    Save& s = Record();
    // A write still on its way decides by its outcome; nothing new is sent meanwhile.
    ResolvePendingCloudWrite();
    if (g_cloudPending.active) return;
    const engine::DateTime now = Now();
    if (s.lastCloudSaveOA != 0.0f) {
        const double hours = (now - LastCloudSave()).TotalHours();
        if (hours < 3.0) {
            if (hours < 0.0) SetLastCloudSave(now);
            return;
        }
    } else {
        Notice("Never cloud saved!");
    }
    if (!CloudReady()) return;
    if (CloudSaveExists()) {
        JudgeCloud();
        StoredVerdict& cloud = g_cloudSeen;
        if (cloud.readable) {
            // The save that wrote the cloud copy stamped it with its own away time. A cloud
            // write less than three hours ago whose stamp the record lacks (the stamp comes
            // after the texts, so the last save of a session never stores it) is taken back
            // instead of writing again.
            const double since = (now - engine::DateTime::FromOADate(cloud.stamp)).TotalHours();
            const bool replaced = g_origin.chosen && g_origin.record == save.get();
            if (!replaced && cloud.stamp != 0.0f && since >= 0.0 && since < 3.0) {
                SetLastCloudSave(engine::DateTime::FromOADate(cloud.stamp));
                return;
            }
            if (cloud.diaryCount >= 0) {
                const std::size_t n = static_cast<std::size_t>(cloud.diaryCount);
                if (!s.diarySaves && n >= 1) return;
                if (s.diarySaves && s.diarySaves->size() < n) return;
            }
            if (!g_forcedSave && NewerThanTheRecord(cloud, "cloud")) return;
        } else {
            if (!cloud.keptAside && !cloud.refusalLogged)
                engine::LogWarning("Cloud Save - cloud save does not read: " + cloud.problem);
            if (!KeepCloudAside()) return;
        }
    }
    // The text was made before this stamp, so the cloud copy carries the previous one. A write
    // the store refused, or that fails on its way, is no cloud save: the next save tries again
    // instead of in three hours.
    if (!g_cloud->SetString(kCloudKey, jsonSave)) return;
    g_cloud->Synchronise();
    switch (g_cloud->LastWrite(kCloudKey)) {
        case engine::CloudStore::WriteState::Stored:
            SetLastCloudSave(now);
            RememberText(g_cloudSeen, jsonSave, DiaryCount(s), s.awayTimeOA);
            break;
        case engine::CloudStore::WriteState::Pending:
            g_cloudPending = {true, now, jsonSave, DiaryCount(s), s.awayTimeOA};
            break;
        case engine::CloudStore::WriteState::Failed:
            engine::LogWarning("Cloud Save - the cloud copy was not written (" + g_cloud->LastWriteError(kCloudKey) +
                               "); the next save tries again");
            break;
    }
}

void SaveManager::WipeData() {
    engine::PlayerPrefs::DeleteAll();
    if (g_cloud) {
        g_cloud->SetString(kCloudKey, "");
        g_cloud->Synchronise();
    }
    if (engine::files::Exists(BinaryPath())) engine::files::Remove(BinaryPath());
    engine::PlayerPrefs::SetString(kPrefsKey, kNewSaveMarker);
    engine::PlayerPrefs::Save();
    g_prefsSeen = {};
    g_cloudSeen = {};
    g_binarySeen = {};
    g_cloudPending = {};
}

std::shared_ptr<CustomTranslation> SaveManager::LoadCustomTranslation() {
    std::string why;
    auto translation = CustomTranslation::Load(&why);
    if (!translation && engine::files::Exists(CustomTranslationPath()))
        engine::LogWarning("Custom translation not loaded: " + why);
    return translation;
}

// ---------------------------------------------------------------------------------------------
// Record helpers

namespace {

// Where each flag sits in the record's list. The roll passes ask for flags by name dozens of times
// a minute; the list is walked again only once it has changed. Changes made here move the count
// on; the record or the list put in place of another, or grown or shrunk from outside, is seen
// from the record, the list and its length, and every hit is read back by name before use.
struct FlagIndex {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    const Save* record = nullptr;
    const SleepSave* data = nullptr;
    std::size_t size = 0;
    std::uint64_t changes = 0;
    bool built = false;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> at;
};
FlagIndex g_flags;
std::uint64_t g_flagChanges = 0;
constexpr std::size_t kFlagsWalked = 12;

bool FlagIndexCurrent(const Save& s) {
    const auto& list = *s.savedSleep;
    return g_flags.built && g_flags.record == &s && g_flags.data == list.data() && g_flags.size == list.size() &&
           g_flags.changes == g_flagChanges;
}

void BuildFlagIndex(const Save& s) {
    const auto& list = *s.savedSleep;
    g_flags.at.clear();
    // The first of two entries with one name is the one a walk of the list would find.
    for (std::size_t i = 0; i < list.size(); ++i) g_flags.at.emplace(list[i].name, i);
    g_flags.record = &s;
    g_flags.data = list.data();
    g_flags.size = list.size();
    g_flags.changes = g_flagChanges;
    g_flags.built = true;
}

}  // namespace

void SaveManager::SleepFlagsChanged() { ++g_flagChanges; }

std::vector<int> SaveManager::DefaultStats() { return {5, 1, 1, 1, 1, 1, 1, 20}; }

void SaveManager::SaveSleep(const std::string& _name) {
    Save& s = Record();
    if (!s.savedSleep) s.savedSleep.emplace();
    if (SleepSave* existing = GetSleepSave(_name)) {
        existing->SetTimeDone(Now());
    } else {
        s.savedSleep->emplace_back(_name);
        SleepFlagsChanged();
    }
}

SleepSave* SaveManager::GetSleepSave(std::string_view _name) {
    Save& s = Record();
    if (!s.savedSleep) return nullptr;
    auto& list = *s.savedSleep;
    // A short list is read faster than a name is hashed; the index pays off once a game has
    // gathered its story flags and remembered rolls.
    if (list.size() <= kFlagsWalked) {
        for (auto& entry : list)
            if (entry.name == _name) return &entry;
        return nullptr;
    }
    if (!FlagIndexCurrent(s)) BuildFlagIndex(s);
    auto it = g_flags.at.find(_name);
    if (it == g_flags.at.end()) return nullptr;
    if (it->second < list.size() && list[it->second].name == _name) return &list[it->second];
    // Renamed or moved in place behind the index's back: walk it again, and know it from now on.
    BuildFlagIndex(s);
    it = g_flags.at.find(_name);
    return it == g_flags.at.end() ? nullptr : &list[it->second];
}

SleepSave* SaveManager::GetSleepSave(std::string_view _name, CubicleSleepTimeTypes::FlagLookup& cache) {
    Save& s = Record();
    if (!s.savedSleep) return nullptr;
    auto& list = *s.savedSleep;
    // Kept while nothing the index itself would notice has moved; a hit is read back by name.
    if (cache.record == &s && cache.data == list.data() && cache.size == list.size() && cache.changes == g_flagChanges) {
        // Sizes first: most names differ in length, and equal ones compare in one memcmp.
        auto same = [&](const std::string& a) {
            return a.size() == _name.size() && std::memcmp(a.data(), _name.data(), a.size()) == 0;
        };
        if (!cache.found && same(cache.name)) return nullptr;
        if (cache.found && cache.index < list.size() && same(list[cache.index].name)) return &list[cache.index];
    }
    SleepSave* found = GetSleepSave(_name);
    cache.record = &s;
    cache.data = list.data();
    cache.size = list.size();
    cache.changes = g_flagChanges;
    cache.found = found != nullptr;
    if (cache.name != _name) cache.name.assign(_name);
    cache.index = found ? static_cast<std::size_t>(found - list.data()) : 0;
    return found;
}

bool SaveManager::SaveSleepExists(std::string_view _name) { return GetSleepSave(_name) != nullptr; }

bool SaveManager::SaveSleepExists(const std::vector<std::string>& _names, bool any) {
    for (const auto& name : _names) {
        const bool exists = SaveSleepExists(name);
        if (any && exists) return true;
        if (!any && !exists) return false;
    }
    return !any;
}

void SaveManager::RemoveSleep(std::string_view _name) {
    Save& s = Record();
    if (!s.savedSleep) s.savedSleep.emplace();
    auto& list = *s.savedSleep;
    auto it = std::find_if(list.begin(), list.end(), [&](const SleepSave& e) { return e.name == _name; });
    if (it != list.end()) {
        list.erase(it);
        SleepFlagsChanged();
    }
}

bool SaveManager::SaveGacha(int gachaNum) {
    if (HasGacha(gachaNum)) return false;
    save->gachaCollected->push_back(gachaNum);
    if (saveRequested.size())
        RequestSave();
    else
        engine::LogWarning("SaveGacha: no delayed-save hook installed");
    return true;
}

bool SaveManager::HasGacha(int gachaNum) {
    Save& s = Record();
    if (!s.gachaCollected) s.gachaCollected.emplace();
    const auto& list = *s.gachaCollected;
    return std::find(list.begin(), list.end(), gachaNum) != list.end();
}

bool SaveManager::DiaryCollected(int diaryNum) {
    const Save& s = Record();
    if (!s.diarySaves) return false;
    for (const auto& d : *s.diarySaves)
        if (d.diaryNumber == diaryNum) return true;
    return false;
}

bool SaveManager::HasFishingLuck() {
    Save& s = Record();
    const engine::DateTime luck = engine::DateTime::FromOADate(s.fishingLuckOA);
    const engine::DateTime now = Now();
    if (luck > now) {
        s.fishingLuckOA = now.ToOADate();
        return true;
    }
    return (now - luck).TotalHours() <= 2.0;
}

void SaveManager::ApplyFishingLuck() { Record().fishingLuckOA = Now().ToOADate(); }

// ---------------------------------------------------------------------------------------------
// Places, backups, inspection

// ---------------------------------------------------------------------------------------------
// Places, backups, inspection

fs::path SaveManager::BinaryPath() { return engine::files::DataFolder() / kBinaryName; }

fs::path SaveManager::BackupFolder() { return engine::files::DataFolder() / "backups"; }

fs::path SaveManager::CustomTranslationPath() { return CustomTranslation::CustomTranslationPath(); }

std::optional<SaveManager::BackupInfo> SaveManager::ParseBackupName(std::string_view name) {
    if (!name.ends_with(".gd")) return std::nullopt;
    BackupInfo info;
    std::size_t start = 0;
    if (name.starts_with("save-")) {
        info.kind = "daily";
        start = 5;
    } else if (name.starts_with("replaced-")) {
        info.kind = "replaced";
        start = 9;
    } else {
        return std::nullopt;
    }
    if (name.size() < start + 3) return std::nullopt;
    info.stamp = std::string(name.substr(start, name.size() - 3 - start));
    // A day first ("2026-12-22"), as both kinds are named; anything else is not ours.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (info.stamp.size() < 10) return std::nullopt;
    for (std::size_t i = 0; i < 10; ++i)
        if (i == 4 || i == 7 ? info.stamp[i] != '-' : !digit(info.stamp[i])) return std::nullopt;
    return info;
}

std::vector<SaveManager::BackupInfo> SaveManager::ListBackups() {
    std::vector<BackupInfo> list;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(BackupFolder(), ec)) {
        auto info = ParseBackupName(entry.path().filename().string());
        if (!info) continue;
        info->path = entry.path();
        std::error_code sizeError;
        info->size = fs::file_size(entry.path(), sizeError);
        list.push_back(std::move(*info));
    }
    // Stamps sort as dates; at the same day a restore's "replaced" copy is the newer one.
    std::sort(list.begin(), list.end(), [](const BackupInfo& a, const BackupInfo& b) {
        const std::string da = a.stamp.substr(0, 10), db = b.stamp.substr(0, 10);
        if (da != db) return da > db;
        if (a.kind != b.kind) return a.kind == "replaced";
        return a.stamp > b.stamp;
    });
    return list;
}

bool SaveManager::RestoreBackup(std::size_t n, std::string* error) {
    auto fail = [&](std::string why) {
        engine::LogWarning("Cloud Save - restore failed: " + why);
        if (error) *error = std::move(why);
        return false;
    };
    const auto backups = ListBackups();
    if (n >= backups.size()) return fail("there is no backup number " + std::to_string(n));
    std::string problem;
    auto bytes = ReadBinary(backups[n].path, problem);
    if (!bytes) return fail("cannot read " + backups[n].path.string() + ": " + problem);
    Save restored;
    if (!engine::FromBinary(*bytes, restored, &problem))
        return fail(backups[n].path.filename().string() + " does not read: " + problem);

    // What is there now is kept first, readable or not, so a restore can itself be undone.
    const std::string stamp = MinuteStamp(SaveClockNow());
    const fs::path folder = BackupFolder();
    if (engine::files::Exists(BinaryPath()) &&
        !engine::files::KeepFileAs(BinaryPath(), folder, "replaced-" + stamp, ".gd", &problem))
        return fail("cannot keep the current binary save: " + problem);
    if (engine::PlayerPrefs::HasKey(kPrefsKey)) {
        const std::string text = GetJsonSave();
        if (text != kNewSaveMarker && !engine::files::WriteNewFile(folder, "replaced-" + stamp, ".json", text, &problem))
            return fail("cannot keep the current playerprefs save: " + problem);
    }

    const std::string json = engine::ToJson(restored);
    if (!engine::files::WriteFileAtomic(BinaryPath(), *bytes, &problem))
        return fail("cannot write the binary save: " + problem);
    engine::PlayerPrefs::SetString(kPrefsKey, json);
    engine::PlayerPrefs::Save();
    RememberPrefsText(json, DiaryCount(restored), restored.awayTimeOA);
    Install(std::move(restored));
    g_binarySeen = {};
    g_binarySeen.known = g_binarySeen.readable = g_binarySeen.ours = true;
    g_binarySeen.stamp = save->awayTimeOA;
    // Going back is the player's choice: copies from before it are no reason to stop saving.
    g_origin.stamp = SaveClockNow().ToOADateFloat();
    engine::Log("Cloud Save - restored " + backups[n].path.filename().string());
    return true;
}

void SaveManager::ReplaceRecord(Save s) {
    Install(std::move(s));
    g_origin.stamp = SaveClockNow().ToOADateFloat();
    g_origin.chosen = true;
    PostProcessSave();
}

namespace {
void Describe(SaveManager::CopyReport& r, const Save& s, bool fromJson) {
    r.readable = true;
    r.diaryEntries = DiaryCount(s);
    r.tutorialProgress = s.tutorialProgress;
    r.carrots = s.carrots;
    r.awayTime = fromJson ? engine::DateTime::FromOADate(s.awayTimeOA) : s._AwayTime;
}

SaveManager::CopyReport CheckBinaryFile(std::string copy, const fs::path& path) {
    SaveManager::CopyReport r;
    r.copy = std::move(copy);
    r.where = path.string();
    r.present = engine::files::Exists(path);
    if (!r.present) return r;
    auto bytes = ReadBinary(path, r.problem);
    Save s;
    if (bytes && engine::FromBinary(*bytes, s, &r.problem)) Describe(r, s, false);
    return r;
}

std::string Listed(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}
}  // namespace

std::vector<SaveManager::CopyReport> SaveManager::CheckCopies() {
    std::vector<CopyReport> reports;
    using Kind = engine::PlayerPrefs::FileState::Kind;
    const auto& file = engine::PlayerPrefs::Opened();

    CopyReport prefs;
    prefs.copy = "preference";
    prefs.where = std::string("player preference \"") + kPrefsKey + "\" in " + engine::PlayerPrefs::File().string();
    prefs.present = engine::PlayerPrefs::HasKey(kPrefsKey);
    if (prefs.present) {
        const std::string text = GetJsonSave();
        Save s;
        if (text == kNewSaveMarker) {
            prefs.readable = true;
            prefs.newGameMarker = true;
        } else if (engine::FromJson(text, s, &prefs.problem)) {
            Describe(prefs, s, true);
        }
    } else if (file.kind != Kind::Absent && file.kind != Kind::Whole &&
               std::find(file.recovered.begin(), file.recovered.end(), kPrefsKey) == file.recovered.end()) {
        // A damaged file may well have held the record: it is not "absent", it did not read.
        prefs.present = true;
        prefs.problem = "the preferences file did not read (" + file.problem + ")";
    }
    reports.push_back(std::move(prefs));

    if (file.kind != Kind::Absent && file.kind != Kind::Whole) {
        CopyReport whole;
        whole.copy = "prefs file";
        whole.where = engine::PlayerPrefs::File().string();
        whole.present = true;
        whole.problem = file.problem;
        if (!file.recovered.empty()) whole.problem += "; still readable: " + Listed(file.recovered);
        if (!file.lost.empty()) whole.problem += "; lost: " + Listed(file.lost);
        reports.push_back(std::move(whole));
    }

    reports.push_back(CheckBinaryFile("binary", BinaryPath()));

    CopyReport cloud;
    cloud.copy = "cloud";
    cloud.where = std::string("cloud key \"") + kCloudKey + "\"";
    if (!g_cloud) {
        cloud.problem = "no cloud store";
    } else {
        const std::uintmax_t size = g_cloud->ValueSize(kCloudKey);
        cloud.present = size > 0;
        Save s;
        if (size > kMostStoredBytes) cloud.problem = TooLarge(size);
        else if (cloud.present && engine::FromJson(g_cloud->GetString(kCloudKey), s, &cloud.problem)) Describe(cloud, s, true);
    }
    reports.push_back(std::move(cloud));

    for (const auto& b : ListBackups()) reports.push_back(CheckBinaryFile("backup", b.path));
    return reports;
}

SaveManager::LoadChoice SaveManager::WhichCopyWouldLoad() {
    std::string skipped;
    Save fromBinary, fromPrefs, fromCloud;
    std::string problem;
    bool binaryReads = false, prefsReads = false, cloudReads = false;
    if (engine::files::Exists(BinaryPath())) {
        auto bytes = ReadBinary(BinaryPath(), problem);
        binaryReads = bytes && engine::FromBinary(*bytes, fromBinary, &problem);
        if (!binaryReads) skipped += "the binary copy does not read (" + problem + "); ";
    }
    if (engine::PlayerPrefs::HasKey(kPrefsKey)) {
        const std::string text = GetJsonSave();
        if (text == kNewSaveMarker) {
            if (binaryReads) return {LoadSource::Binary, "the binary copy " + BinaryPath().string()};
            return {LoadSource::NewGameMarker, skipped + "the new-game marker: a new game"};
        }
        prefsReads = engine::FromJson(text, fromPrefs, &problem);
        if (!prefsReads) skipped += "the preference copy does not read (" + problem + "); ";
    }
    if (binaryReads) {
        if (prefsReads && fromPrefs.awayTimeOA > fromBinary.awayTimeOA)
            return {LoadSource::Preference, skipped + "the preference copy, newer than the binary copy"};
        return {LoadSource::Binary, "the binary copy " + BinaryPath().string()};
    }
    if (CloudReady() && g_cloud) {
        const std::uintmax_t size = g_cloud->ValueSize(kCloudKey);
        if (size > kMostStoredBytes) {
            skipped += "the cloud copy does not read (" + TooLarge(size) + "); ";
        } else if (size > 0) {
            cloudReads = engine::FromJson(g_cloud->GetString(kCloudKey), fromCloud, &problem);
            if (!cloudReads) skipped += "the cloud copy does not read (" + problem + "); ";
        }
    }
    if (prefsReads && cloudReads && fromCloud.awayTimeOA > fromPrefs.awayTimeOA)
        return {LoadSource::Cloud, skipped + "the cloud copy, newer than the preference copy"};
    if (prefsReads) return {LoadSource::Preference, skipped + "the preference copy"};
    if (cloudReads) return {LoadSource::Cloud, skipped + "the cloud copy"};
    return {LoadSource::NewGame, skipped + "no copy: a new game"};
}

void SaveManager::ResetState() {
    save.reset();
    SleepFlagsChanged();
    cloudStatus = CloudStatus::NONE;
    g_prefsSeen = {};
    g_cloudSeen = {};
    g_binarySeen = {};
    g_origin = {};
    g_cloudPending = {};
    g_dailyBackupDay.clear();
    g_backupsQueued.clear();
}

// ---------------------------------------------------------------------------------------------
// Repairs on load

namespace {

struct Repairs {
    void Clamp(const char* field, int& value, int lo, int hi, int to) {
        if (value >= lo && value <= hi) return;
        Say(field, std::to_string(value), std::to_string(lo) + " to " + std::to_string(hi), std::to_string(to));
        value = to;
    }
    void AtLeast(const char* field, int& value, int lo) {
        if (value >= lo) return;
        Say(field, std::to_string(value), std::to_string(lo) + " or more", std::to_string(lo));
        value = lo;
    }
    template <class E>
    void Enum(const char* field, E& value, int count, E to) {
        const auto v = static_cast<long long>(value);
        if (v >= 0 && v < count) return;
        Say(field, std::to_string(v), "0 to " + std::to_string(count - 1), std::to_string(static_cast<int>(to)));
        value = to;
    }
    void Fraction(const char* field, float& value, float to) {
        if (std::isfinite(value) && value >= 0.0f && value <= 1.0f) return;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
        const float fixed = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : to;
        char fixedText[32];
        std::snprintf(fixedText, sizeof fixedText, "%g", static_cast<double>(fixed));
        Say(field, buf, "0 to 1", fixedText);
        value = fixed;
    }
    template <class F>
    void Finite(const char* field, F& value) {
        if (std::isfinite(value)) return;
        Say(field, "not a number", "a day number", "0 (never)");
        value = 0;
    }
    void Say(const std::string& field, const std::string& value, const std::string& range, const std::string& to) {
        engine::LogWarning("Stored " + field + " " + value + " is out of range (" + range + "); repaired to " + to);
    }
};

}  // namespace

void SaveManager::RepairRecord(Save& s) {
    using Location = GameManagerTypes::Location;
    using Language = GameManagerTypes::Language;
    Repairs r;
    // Enumerations: a value no name stands for would reach every switch and table lookup.
    r.Enum("_location", s._location, 6, Location::MushroomVillage);
    r.Enum("travelLocation", s.travelLocation, 6, Location::MushroomVillage);
    r.Enum("language", s.language, 14, Language::EN);
    // Counts and balances never go below zero.
    r.AtLeast("carrots", s.carrots, 0);
    r.AtLeast("fertiliser", s.fertiliser, 0);
    r.AtLeast("recyclables", s.recyclables, 0);
    r.AtLeast("deaths", s.deaths, 0);
    r.AtLeast("maxExploration", s.maxExploration, 0);
    r.AtLeast("currExploration", s.currExploration, 0);
    r.AtLeast("dayToReview", s.dayToReview, 0);
    r.AtLeast("lastDiaryPage", s.lastDiaryPage, -1);
    // Steps and levels within their ladders.
    r.Clamp("tutorialProgress", s.tutorialProgress, 0, 5, s.tutorialProgress < 0 ? 0 : 5);
    r.Clamp("_dailyPrizeNum", s._dailyPrizeNum, 0, 6, 0);
    r.Clamp("carrotFertilised", s.carrotFertilised, 0, 5, s.carrotFertilised < 0 ? 0 : 5);
    r.Fraction("_volumn", s._volumn, 0.5f);
    r.Fraction("_sfx", s._sfx, 0.5f);
    // Day numbers that are not numbers (only a binary copy can carry them) mean "never".
    r.Finite("carrotStartOA", s.carrotStartOA);
    r.Finite("gameStartOA", s.gameStartOA);
    r.Finite("activityStartOA", s.activityStartOA);
    r.Finite("awayTimeOA", s.awayTimeOA);
    r.Finite("travelTimeOA", s.travelTimeOA);
    r.Finite("lastCloudSaveOA", s.lastCloudSaveOA);
    r.Finite("fishingLuckOA", s.fishingLuckOA);
    if (s.inventoryItems) {
        for (std::size_t i = 0; i < s.inventoryItems->size(); ++i) {
            auto& slot = (*s.inventoryItems)[i];
            const std::string field = "quantity of inventory slot " + std::to_string(i) + " (" + slot.name + ")";
            r.AtLeast(field.c_str(), slot.quantity, 0);
        }
    }
    if (s.charSave) {
        for (auto& c : *s.charSave) {
            const std::string field = "friendship level of " + c.name;
            r.Clamp(field.c_str(), c.friendshipLevel, 0, 100, c.friendshipLevel < 0 ? 0 : 100);
        }
    }
    if (s.stats && s.stats->size() < 8) {
        const auto defaults = SaveManager::DefaultStats();
        r.Say("stats", std::to_string(s.stats->size()) + " numbers", "8 numbers",
              "8, the missing ones at their defaults");
        for (std::size_t i = s.stats->size(); i < defaults.size(); ++i) s.stats->push_back(defaults[i]);
    }
    if (s.shopSaveStates) {
        for (auto& shop : *s.shopSaveStates) {
            if (shop.itemBought.size() >= shop.shopItems.size()) continue;
            r.Say("sold flags of " + shop.shopName, std::to_string(shop.itemBought.size()),
                  "one per stall (" + std::to_string(shop.shopItems.size()) + ")", "one per stall, the missing ones unsold");
            shop.itemBought.resize(shop.shopItems.size(), false);
        }
    }
}
