#include "persistence/save_manager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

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

// What the last look at the stored preference text found. Nearly every save finds the text the
// previous save wrote, so its diary count is known without parsing it again.
struct StoredVerdict {
    bool known = false;
    std::string text;
    bool readable = false;
    int diaryCount = -1;  // -1: no diary list
    std::string problem;
};
StoredVerdict g_prefsSeen;
// The same for the cloud copy, which only this game (or another of the player's machines
// through the synced folder) changes.
StoredVerdict g_cloudSeen;

// The day of the last daily backup known to be on disk, so a save does not look every time.
std::string g_dailyBackupDay;

int DiaryCount(const Save& s) { return s.diarySaves ? static_cast<int>(s.diarySaves->size()) : -1; }

std::string DayStamp(engine::DateTime t) { return t.ToString().substr(0, 10); }

std::string MinuteStamp(engine::DateTime t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%02d%02d", DayStamp(t).c_str(), t.Hour(), t.Minute());
    return buf;
}

// The JSON copies cannot carry date-times, so the record's own five come back from their twins.
void RestoreTwins(Save& s) {
    s._CarrotStartTime = engine::DateTime::FromOADate(s.carrotStartOA);
    s._GameStartTime = engine::DateTime::FromOADate(s.gameStartOA);
    s._activityStartTime = engine::DateTime::FromOADate(s.activityStartOA);
    s._AwayTime = engine::DateTime::FromOADate(s.awayTimeOA);
    s._travelStartTime = engine::DateTime::FromOADate(s.travelTimeOA);
}

std::vector<int> DefaultStats() { return {5, 1, 1, 1, 1, 1, 1, 20}; }

Save& Record() {
    if (!SaveManager::save) throw engine::Error("SaveManager: no record loaded");
    return *SaveManager::save;
}

bool SameFileContent(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (fs::file_size(path, ec) != bytes.size() || ec) return false;
    auto text = engine::files::ReadFile(path);
    return text && *text == bytes;
}

// Keeps a copy that does not read beside its original, named with the date, before anything
// may overwrite it. A copy already kept with the same bytes is not kept twice.
void KeepUnreadable(std::string_view what, const std::string& prefix, const std::string& suffix,
                    std::string_view bytes) {
    const fs::path folder = engine::files::DataFolder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix) &&
            SameFileContent(entry.path(), bytes))
            return;
    }
    const std::string stamp = MinuteStamp(SaveClockNow());
    std::string name = prefix + stamp + suffix;
    for (int n = 2; engine::files::Exists(folder / name); ++n)
        name = prefix + stamp + "-" + std::to_string(n) + suffix;
    std::string error;
    if (!engine::files::WriteFileAtomic(folder / name, bytes, &error)) {
        engine::LogError("Cloud Save - could not keep the unreadable " + std::string(what) + ": " + error);
        return;
    }
    engine::LogWarning("Cloud Save - unreadable " + std::string(what) + " kept as " + name);
}

const StoredVerdict& JudgeText(StoredVerdict& seen, const std::string& text) {
    if (seen.known && seen.text == text) return seen;
    Save tmp;
    StoredVerdict v;
    v.known = true;
    v.text = text;
    v.readable = engine::FromJson(text, tmp, &v.problem);
    v.diaryCount = v.readable ? DiaryCount(tmp) : -1;
    seen = std::move(v);
    return seen;
}

const StoredVerdict& JudgePrefsText(const std::string& text) { return JudgeText(g_prefsSeen, text); }

void RememberText(StoredVerdict& seen, const std::string& text, int diaryCount) {
    seen.known = true;
    seen.text = text;
    seen.readable = true;
    seen.diaryCount = diaryCount;
    seen.problem.clear();
}

void RememberPrefsText(const std::string& text, int diaryCount) { RememberText(g_prefsSeen, text, diaryCount); }

void KeepDailyBackup(std::string_view binary) {
    const std::string day = DayStamp(SaveClockNow());
    if (g_dailyBackupDay == day) return;
    const fs::path folder = SaveManager::BackupFolder();
    const fs::path path = folder / ("save-" + day + ".gd");
    if (!engine::files::Exists(path)) {
        std::string error;
        if (!engine::files::WriteFileAtomic(path, binary, &error)) {
            engine::LogWarning("Cloud Save - daily backup failed: " + error);
            return;
        }
    }
    g_dailyBackupDay = day;
    std::vector<fs::path> daily;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("save-") && name.ends_with(".gd")) daily.push_back(entry.path());
    }
    std::sort(daily.begin(), daily.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    for (std::size_t i = SaveManager::kDailyBackupsKept; i < daily.size(); ++i) engine::files::Remove(daily[i]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cloud store and status

void SaveManager::SetCloudStore(std::shared_ptr<engine::CloudStore> store) { g_cloud = std::move(store); }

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
    if (g_cloud->GetString(kCloudKey).empty()) {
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
    if (engine::files::Exists(path)) {
        Notice("loading from binary");
        auto bytes = engine::files::ReadFile(path);
        Save s;
        std::string problem = "cannot open the file";
        if (bytes && engine::FromBinary(*bytes, s, &problem)) {
            save = std::make_unique<Save>(std::move(s));
            loaded = true;
        } else {
            Notice("Cloud Save - local save failed to load");
            engine::LogWarning("Cloud Save - binary save does not read: " + problem);
            if (bytes) KeepUnreadable("binary save", std::string(kBinaryName) + ".unreadable-", "", *bytes);
        }
    }
    if (!loaded) loaded = LoadFromJSON();
    if (!loaded) loaded = CloudLoad();
    if (!loaded) {
        // Every copy was missing or damaged (the damaged ones are kept aside): a new game is
        // the only way on, exactly as when nothing was ever stored.
        engine::LogWarning("Cloud Save - no stored copy could be read, starting a new game");
        NewGameNeeded();
    }
    PostProcessSave();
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
        KeepUnreadable("playerprefs save", "save.unreadable-", ".json", text);
        g_prefsSeen = {true, text, false, -1, problem};
        return false;
    }
    RestoreTwins(s);
    RememberPrefsText(text, DiaryCount(s));
    save = std::make_unique<Save>(std::move(s));
    return true;
}

bool SaveManager::CloudLoad() {
    if (!CloudReady()) return false;
    Notice("Loading from cloud...");
    const std::string text = g_cloud->GetString(kCloudKey);
    Save s;
    std::string problem;
    if (!engine::FromJson(text, s, &problem)) {
        engine::LogWarning("Cloud Save - cloud save does not read: " + problem);
        if (!text.empty()) KeepUnreadable("cloud save", std::string(kCloudKey) + ".unreadable-", ".json", text);
        return false;
    }
    RestoreTwins(s);
    save = std::make_unique<Save>(std::move(s));
    return true;
}

void SaveManager::PostProcessSave() {
    if (save && !save->stats) save->stats = DefaultStats();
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
    PreprocessSave();
    std::string json = engine::ToJson(*save);

    // The preference copy never loses diary entries to an ordinary save. A stored text that
    // does not read has nothing to protect, but it is kept aside before it is replaced.
    bool writePrefs = true;
    if (engine::PlayerPrefs::HasKey(kPrefsKey)) {
        const std::string stored = engine::PlayerPrefs::GetString(kPrefsKey);
        if (stored != kNewSaveMarker) {
            const StoredVerdict& verdict = JudgePrefsText(stored);
            if (!verdict.readable) {
                KeepUnreadable("playerprefs save", "save.unreadable-", ".json", stored);
            } else if (!force) {
                writePrefs = save->diarySaves &&
                             static_cast<int>(save->diarySaves->size()) >= std::max(verdict.diaryCount, 0);
            }
        }
    }
    if (writePrefs) {
        engine::PlayerPrefs::SetString(kPrefsKey, json);
        engine::PlayerPrefs::Save();
        RememberPrefsText(json, DiaryCount(*save));
    }

    const std::string binary = engine::ToBinary(*save);
    std::string error;
    if (engine::files::WriteFileBehind(BinaryPath(), binary, &error)) {
        KeepDailyBackup(binary);
    } else {
        engine::LogError("Cloud Save - Save binary failed!");
        engine::LogWarning(error);
    }

    if (!save->cloudDisabled) CloudSave(json);
}

void SaveManager::PreprocessSave() {
    Save& s = Record();
    if (!s.stats) s.stats = DefaultStats();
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
        const std::string stored = g_cloud->GetString(kCloudKey);
        const StoredVerdict& cloud = JudgeText(g_cloudSeen, stored);
        if (cloud.readable) {
            if (cloud.diaryCount >= 0) {
                const std::size_t n = static_cast<std::size_t>(cloud.diaryCount);
                if (!s.diarySaves && n >= 1) return;
                if (s.diarySaves && s.diarySaves->size() < n) return;
            }
        } else {
            engine::LogWarning("Cloud Save - cloud save does not read: " + cloud.problem);
            KeepUnreadable("cloud save", std::string(kCloudKey) + ".unreadable-", ".json", stored);
        }
    }
    // The text was made before this stamp, so the cloud copy carries the previous one. A write
    // the store refused is no cloud save: the next save tries again instead of in three hours.
    const float previous = s.lastCloudSaveOA;
    SetLastCloudSave(now);
    if (!g_cloud->SetString(kCloudKey, jsonSave)) {
        s.lastCloudSaveOA = previous;
        return;
    }
    RememberText(g_cloudSeen, jsonSave, DiaryCount(s));
    g_cloud->Synchronise();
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

void SaveManager::SaveSleep(const std::string& _name) {
    Save& s = Record();
    if (!s.savedSleep) s.savedSleep.emplace();
    if (SleepSave* existing = GetSleepSave(_name))
        existing->SetTimeDone(Now());
    else
        s.savedSleep->emplace_back(_name);
}

SleepSave* SaveManager::GetSleepSave(std::string_view _name) {
    Save& s = Record();
    if (!s.savedSleep) return nullptr;
    for (auto& entry : *s.savedSleep)
        if (entry.name == _name) return &entry;
    return nullptr;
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
    if (it != list.end()) list.erase(it);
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

fs::path SaveManager::BinaryPath() { return engine::files::DataFolder() / kBinaryName; }

fs::path SaveManager::BackupFolder() { return engine::files::DataFolder() / "backups"; }

fs::path SaveManager::CustomTranslationPath() { return CustomTranslation::CustomTranslationPath(); }

std::vector<SaveManager::BackupInfo> SaveManager::ListBackups() {
    std::vector<BackupInfo> list;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(BackupFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".gd")) continue;
        BackupInfo info;
        if (name.starts_with("save-")) info.kind = "daily";
        else if (name.starts_with("replaced-")) info.kind = "replaced";
        else continue;
        info.path = entry.path();
        info.stamp = name.substr(info.kind == "daily" ? 5 : 9, name.size() - 3 - (info.kind == "daily" ? 5 : 9));
        std::error_code sizeError;
        info.size = fs::file_size(entry.path(), sizeError);
        list.push_back(std::move(info));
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
    auto bytes = engine::files::ReadFile(backups[n].path);
    if (!bytes) return fail("cannot read " + backups[n].path.string());
    Save restored;
    std::string problem;
    if (!engine::FromBinary(*bytes, restored, &problem))
        return fail(backups[n].path.filename().string() + " does not read: " + problem);

    // What is there now is kept first, readable or not, so a restore can itself be undone.
    const std::string stamp = MinuteStamp(SaveClockNow());
    const fs::path folder = BackupFolder();
    if (auto current = engine::files::ReadFile(BinaryPath())) {
        if (!engine::files::WriteFileAtomic(folder / ("replaced-" + stamp + ".gd"), *current, &problem))
            return fail("cannot keep the current binary save: " + problem);
    }
    if (engine::PlayerPrefs::HasKey(kPrefsKey)) {
        const std::string text = GetJsonSave();
        if (text != kNewSaveMarker &&
            !engine::files::WriteFileAtomic(folder / ("replaced-" + stamp + ".json"), text, &problem))
            return fail("cannot keep the current playerprefs save: " + problem);
    }

    const std::string json = engine::ToJson(restored);
    engine::PlayerPrefs::SetString(kPrefsKey, json);
    engine::PlayerPrefs::Save();
    RememberPrefsText(json, DiaryCount(restored));
    if (!engine::files::WriteFileAtomic(BinaryPath(), *bytes, &problem))
        return fail("cannot write the binary save: " + problem);
    save = std::make_unique<Save>(std::move(restored));
    engine::Log("Cloud Save - restored " + backups[n].path.filename().string());
    return true;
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
    auto bytes = engine::files::ReadFile(path);
    Save s;
    if (!bytes) r.problem = "cannot open the file";
    else if (engine::FromBinary(*bytes, s, &r.problem)) Describe(r, s, false);
    return r;
}
}  // namespace

std::vector<SaveManager::CopyReport> SaveManager::CheckCopies() {
    std::vector<CopyReport> reports;

    CopyReport prefs;
    prefs.copy = "preference";
    prefs.where = std::string("player preference \"") + kPrefsKey + "\"";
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
    }
    reports.push_back(std::move(prefs));

    reports.push_back(CheckBinaryFile("binary", BinaryPath()));

    CopyReport cloud;
    cloud.copy = "cloud";
    cloud.where = std::string("cloud key \"") + kCloudKey + "\"";
    if (!g_cloud) {
        cloud.problem = "no cloud store";
    } else {
        const std::string text = g_cloud->GetString(kCloudKey);
        cloud.present = !text.empty();
        Save s;
        if (cloud.present && engine::FromJson(text, s, &cloud.problem)) Describe(cloud, s, true);
    }
    reports.push_back(std::move(cloud));

    for (const auto& b : ListBackups()) reports.push_back(CheckBinaryFile("backup", b.path));
    return reports;
}

SaveManager::LoadChoice SaveManager::WhichCopyWouldLoad() {
    std::string skipped;
    Save s;
    std::string problem;
    if (engine::files::Exists(BinaryPath())) {
        auto bytes = engine::files::ReadFile(BinaryPath());
        if (bytes && engine::FromBinary(*bytes, s, &problem))
            return {LoadSource::Binary, "the binary copy " + BinaryPath().string()};
        skipped += "the binary copy does not read (" + (bytes ? problem : std::string("cannot open")) + "); ";
    }
    if (engine::PlayerPrefs::HasKey(kPrefsKey)) {
        const std::string text = GetJsonSave();
        if (text == kNewSaveMarker) return {LoadSource::NewGameMarker, skipped + "the new-game marker: a new game"};
        if (engine::FromJson(text, s, &problem)) return {LoadSource::Preference, skipped + "the preference copy"};
        skipped += "the preference copy does not read (" + problem + "); ";
    }
    if (CloudReady()) {
        const std::string text = g_cloud->GetString(kCloudKey);
        if (!text.empty()) {
            if (engine::FromJson(text, s, &problem)) return {LoadSource::Cloud, skipped + "the cloud copy"};
            skipped += "the cloud copy does not read (" + problem + "); ";
        }
    }
    return {LoadSource::NewGame, skipped + "no copy: a new game"};
}

void SaveManager::ResetState() {
    save.reset();
    cloudStatus = CloudStatus::NONE;
    g_prefsSeen = {};
    g_cloudSeen = {};
    g_dailyBackupDay.clear();
}
