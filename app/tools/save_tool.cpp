#include "app/tools/save_tool.h"

#include <cstdio>

#include "app/tools/cli.h"
#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "persistence/save_manager.h"

namespace {

constexpr const char* kUsage =
    "usage: pilco save show     [--data-dir DIR]   which copy would load, and the record\n"
    "       pilco save check    [--data-dir DIR]   read every copy and say what is wrong with each\n"
    "       pilco save backups  [--data-dir DIR]   list the daily backups, newest first\n"
    "       pilco save restore N [--data-dir DIR]  put backup N back (what it replaces is kept)\n"
    "       pilco save stress   [--data-dir DIR]   developers: save in a loop until killed\n";

const char* SourceName(SaveManager::LoadSource s) {
    switch (s) {
        case SaveManager::LoadSource::Binary: return "binary file";
        case SaveManager::LoadSource::Preference: return "preference copy";
        case SaveManager::LoadSource::NewGameMarker: return "new-game marker";
        case SaveManager::LoadSource::Cloud: return "cloud copy";
        case SaveManager::LoadSource::NewGame: return "nothing (a new game would start)";
    }
    return "?";
}

// Reads the copy that would load without changing anything on disk.
std::optional<GameManagerTypes::Save> ReadChosen(SaveManager::LoadSource source) {
    GameManagerTypes::Save record;
    switch (source) {
        case SaveManager::LoadSource::Binary: {
            auto bytes = engine::files::ReadFile(SaveManager::BinaryPath());
            if (bytes && engine::FromBinary(*bytes, record)) return record;
            return std::nullopt;
        }
        case SaveManager::LoadSource::Preference:
            return SaveManager::GetJSONRaw();
        case SaveManager::LoadSource::Cloud: {
            auto* cloud = SaveManager::CloudStore();
            if (cloud && engine::FromJson(cloud->GetString("carrot"), record)) return record;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

int Show() {
    const auto choice = SaveManager::WhichCopyWouldLoad();
    std::printf("would load: %s%s%s\n", SourceName(choice.source), choice.description.empty() ? "" : " - ",
                choice.description.c_str());
    if (auto record = ReadChosen(choice.source)) std::printf("%s\n", engine::ToJsonPretty(*record).c_str());
    return 0;
}

int Check() {
    int unreadable = 0;
    for (const auto& r : SaveManager::CheckCopies()) {
        std::printf("%-10s %s\n", r.copy.c_str(), r.where.c_str());
        if (!r.present) {
            std::printf("           absent\n");
            continue;
        }
        if (r.newGameMarker) {
            std::printf("           new-game marker (a new game starts on the next load)\n");
        } else if (r.readable) {
            std::printf("           ok: tutorial %d, %d carrots, %s diary entries, last away %s\n",
                        r.tutorialProgress, r.carrots,
                        r.diaryEntries < 0 ? "no" : std::to_string(r.diaryEntries).c_str(),
                        r.awayTime.IsUnset() ? "never" : r.awayTime.ToShortString().c_str());
        } else {
            ++unreadable;
            std::printf("           UNREADABLE: %s\n", r.problem.c_str());
        }
    }
    return unreadable == 0 ? 0 : 1;
}

int Backups() {
    const auto list = SaveManager::ListBackups();
    if (list.empty()) {
        std::printf("no backups yet (one is kept a day, for the last %d days)\n", SaveManager::kDailyBackupsKept);
        return 0;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        std::printf("%2zu  %-8s %-20s %8ju bytes  %s\n", i + 1, list[i].kind.c_str(), list[i].stamp.c_str(),
                    list[i].size, list[i].path.filename().string().c_str());
    return 0;
}

int Restore(const std::string& which) {
    // Numbered as 'pilco save backups' lists them, from 1: digits only, so "-1" or "2x" never
    // turn into some other backup.
    const auto count = SaveManager::ListBackups().size();
    const auto number = cli::WholeNumber(which, 1, ~0ull);
    if (!number)
        return cli::Usage("save", "restore wants a backup number from 'pilco save backups', got '" + which + "'", kUsage);
    if (count == 0) {
        std::fprintf(stderr, "pilco save: there is no backup %s: no backups are kept yet\n", which.c_str());
        return 1;
    }
    if (*number > count) {
        const std::string listed = count == 1 ? "only backup 1" : "backups 1 to " + std::to_string(count);
        std::fprintf(stderr, "pilco save: there is no backup %s: 'pilco save backups' lists %s\n", which.c_str(),
                     listed.c_str());
        return 1;
    }
    const std::size_t n = static_cast<std::size_t>(*number);
    std::string error;
    if (!SaveManager::RestoreBackup(n - 1, &error)) {
        std::fprintf(stderr, "pilco save: %s\n", error.c_str());
        return 1;
    }
    std::printf("restored backup %zu; the record it replaced is kept as a backup\n", n);
    return 0;
}

// Saves a changing record over and over until the process is killed. The crash test kills it
// at random instants and checks that every copy left behind still reads as a whole record:
// carrots and recycling points are written equal, so a torn record would show.
int Stress() {
    // Saves the way the running game does: through the writer thread.
    engine::files::SetWriteBehind(true);
    SaveManager::LoadGame();
    if (!SaveManager::save) SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    auto& s = *SaveManager::save;
    s.tutorialProgress = 5;
    if (!s.diarySaves) s.diarySaves = std::vector<GameManagerTypes::DiarySave>{};
    std::printf("saving\n");
    std::fflush(stdout);
    for (int i = s.carrots + 1;; ++i) {
        s.carrots = i;
        s.recyclables = i;
        GameManagerTypes::DiarySave entry;
        entry.diaryNumber = i % 150;
        s.diarySaves->push_back(entry);
        if (s.diarySaves->size() > 150) s.diarySaves->erase(s.diarySaves->begin());
        SaveManager::SaveGame(true);
        engine::PlayerPrefs::Save();
    }
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "save");
    const auto dataDir = args.Take("--data-dir");
    const bool help = args.Help();
    const auto verb = args.Positional();
    std::optional<std::string> number;
    if (verb == "restore") number = args.Positional();
    if (help) return cli::Usage("save", "", kUsage);
    if (!verb) args.Fail("say what to do: show, check, backups or restore N");
    else if (*verb == "restore" && !number) args.Fail("restore needs a backup number");
    else if (*verb != "show" && *verb != "check" && *verb != "backups" && *verb != "restore" && *verb != "stress")
        args.Fail("unknown command '" + *verb + "'");
    if (!args.Finish()) return cli::Usage("save", args.Error(), kUsage);

    // The tools talk on stdout; the game's log lines would only get in the way.
    engine::LogSink::Get().SetEcho(false);
    GameBoot::ConfigureStorage(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt, false);
    SaveManager::Init();
    if (*verb == "show") return Show();
    if (*verb == "check") return Check();
    if (*verb == "backups") return Backups();
    if (*verb == "stress") return Stress();
    return Restore(*number);
}
