#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_record.h"
#include "engine/core/scene.h"
#include "engine/io/base64.h"
#include "persistence/save_source.h"
#include "localisation/custom_translation.h"
#include "engine/platform/cloud_store.h"
#include "engine/time/date_time.h"

// Owns the one game-state record and keeps it in three places: JSON in the preferences, a binary
// file in the data folder and JSON in the cloud store. Start-up tries the binary first (unless
// the preference copy is newer), then the newer of the two JSON copies. A copy that does not
// read is never thrown away: it is kept beside the original as a dated file before anything can
// overwrite it, and while it cannot be kept (a full disk) it is not overwritten. No ordinary
// save overwrites a copy newer than what the current record was loaded from.
class SaveManager {
public:
    enum class CloudStatus { NONE = 0, PENDING = 1, INITIALISED = 2, FAILED = 3 };

    // Null until a load or a new game fills it; replaced whole, never copied.
    static std::unique_ptr<GameManagerTypes::Save> save;
    static CloudStatus cloudStatus;

    // The store never calls up into the game: it raises these, and their owners subscribe
    // (GameManager while it runs).
    // No stored copy could be read, or the stored one asks for a new game: build one.
    static engine::Signal<> newGameNeeded;
    // A change to the record wants the delayed save.
    static engine::Signal<> saveRequested;
    // A diagnostic line for support (the options page's debug field keeps them).
    static engine::Signal<const std::string&> notice;
    static void RequestSave();
    // What the store reads from the game; null: the engine's clock, the stored characters.
    static void SetSource(const SaveSource* source);
    static const SaveSource* Source();
    static engine::DateTime Now() { return SaveClockNow(); }
    // No subscribers and no source, as at process start (tests).
    static void ResetSubscribers();

    // The store the cloud copy lives in; none installed means the player is not signed in.
    static void SetCloudStore(std::shared_ptr<engine::CloudStore> store);
    static engine::CloudStore* CloudStore();

    static engine::DateTime LastCloudSave();
    static void SetLastCloudSave(engine::DateTime when);

    // Storage and status.
    static void Init();
    static void Initialised(bool _success);
    static bool SaveExists();
    static bool LocalSaveExists();
    static bool BinarySaveExists();
    static bool JSONSaveExists();
    static bool CloudSaveExists();
    static std::string GetJsonSave();
    // The stored preference record as it is, without dates restored; none when there is no
    // record there (no key, the new-game marker, or a text that does not read).
    static std::optional<GameManagerTypes::Save> GetJSONRaw();
    static void LoadGame();
    static bool LoadFromJSON();
    // True when the cloud copy was read and installed.
    static bool CloudLoad();
    // Supplies the default `stats` when missing and repairs values out of their range.
    static void PostProcessSave();
    // Puts every enumeration, count and level of a loaded record back in its range, with a log
    // line for each value repaired.
    static void RepairRecord(GameManagerTypes::Save& s);
    static void SaveGame(bool force);
    static void PreprocessSave();
    static void CloudSave(const std::string& jsonSave);
    static void WipeData();
    // The stored custom translation, checked; none when absent or unreadable.
    static std::shared_ptr<CustomTranslation> LoadCustomTranslation();
    // The save text's encoding (engine/io/base64.h). Text that is not Base64 decodes to the
    // empty string.
    static std::string Base64Encode(std::string_view plainText) { return engine::Base64Encode(plainText); }
    static std::string Base64Decode(std::string_view data) { return engine::Base64Decode(data); }
    static std::optional<std::string> TryBase64Decode(std::string_view data) { return engine::TryBase64Decode(data); }

    // Record helpers; each works on `save`.
    static void SaveSleep(const std::string& _name);
    // Points into the record's list: valid until the list next changes.
    static CubicleSleepTimeTypes::SleepSave* GetSleepSave(std::string_view _name);
    // The same, through what the asker found last time (see FlagLookup).
    static CubicleSleepTimeTypes::SleepSave* GetSleepSave(std::string_view _name, CubicleSleepTimeTypes::FlagLookup& cache);
    static bool SaveSleepExists(std::string_view _name);
    static bool SaveSleepExists(const std::vector<std::string>& _names, bool any);
    static void RemoveSleep(std::string_view _name);
    // For code that edits the flag list itself rather than through these helpers: the lookup by
    // name walks the list again on its next use.
    static void SleepFlagsChanged();
    // The mini-game results a new record starts with; a shorter stored list is filled up from them.
    static std::vector<int> DefaultStats();
    static bool SaveGacha(int gachaNum);
    static bool HasGacha(int gachaNum);
    static bool DiaryCollected(int diaryNum);
    static bool HasFishingLuck();
    static void ApplyFishingLuck();

    // Where the copies live.
    static std::filesystem::path BinaryPath();
    static std::filesystem::path BackupFolder();
    static std::filesystem::path CustomTranslationPath();

    // Daily backups of the binary copy, newest first, for `pilco save backups/restore`.
    struct BackupInfo {
        std::filesystem::path path;
        std::string kind;        // "daily" (one a day, five kept) or "replaced" (kept by a restore)
        std::string stamp;       // the date (and time) in the file name
        std::uintmax_t size = 0;
    };
    static std::vector<BackupInfo> ListBackups();
    // What a file name in the backup folder stands for (kind and stamp; no path or size); none
    // for a name that is not a backup's.
    static std::optional<BackupInfo> ParseBackupName(std::string_view name);
    // Installs backup n of ListBackups() as the current record and writes it to every copy.
    // What it replaces is kept first, as "replaced" backups.
    static bool RestoreBackup(std::size_t n, std::string* error = nullptr);
    // Installs a record the player chose in place of the current one (a moved or imported game),
    // repaired like a loaded one. Copies stored before it are no reason to stop saving it; copies
    // written by someone else afterwards still are.
    static void ReplaceRecord(GameManagerTypes::Save s);

    // How each stored copy reads, for `pilco save check`. Reading only: nothing is written,
    // kept aside or logged.
    struct CopyReport {
        std::string copy;        // "preference", "binary", "cloud", "backup"
        std::string where;       // key or path
        bool present = false;
        bool readable = false;
        bool newGameMarker = false;
        std::string problem;     // why it does not read; empty when it does
        int diaryEntries = -1;   // -1: the record has no diary list
        int tutorialProgress = 0;
        int carrots = 0;
        engine::DateTime awayTime;
    };
    static std::vector<CopyReport> CheckCopies();

    enum class LoadSource { Binary, Preference, NewGameMarker, Cloud, NewGame };
    struct LoadChoice {
        LoadSource source = LoadSource::NewGame;
        std::string description;
    };
    // What LoadGame would do now, without doing it.
    static LoadChoice WhichCopyWouldLoad();

    // Back to process start: no record, cloud status NONE, nothing remembered about the stored
    // copies. The cloud store stays installed.
    static void ResetState();

    static constexpr int kDailyBackupsKept = 5;
    // A stored copy larger than this is refused before it is read (a late-game record is a few
    // hundred kilobytes).
    static constexpr std::uintmax_t kMostStoredBytes = 16u << 20;

private:
    static bool CloudReady();
    // With the binary copy missing or damaged: the newer of the preference and cloud copies.
    static bool LoadNewerJSONCopy();
    // Raises newGameNeeded; with nobody subscribed there is no record, and the log says so.
    static void NewGameNeeded();
    // Logs a diagnostic line and raises notice.
    static void Notice(std::string_view text);
};
