#include "app/tools/save_tool.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/tools/cli.h"
#include "app/tools/save_move_tool.h"
#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"

namespace {

constexpr const char* kUsage =
    "usage: pilco save show     [--data-dir DIR]   which copy would load, and the record\n"
    "       pilco save check    [--data-dir DIR]   read every copy and say what is wrong with each\n"
    "       pilco save backups  [--data-dir DIR]   list the daily backups, newest first\n"
    "       pilco save restore N [--data-dir DIR]  put backup N back (what it replaces is kept)\n"
    "       pilco save stress   [--data-dir DIR] [--data-faults full|readonly] [--cloud-faults full|readonly]\n"
    "                                              developers: save in a loop until killed, on a disk\n"
    "                                              that may be made to fail like a full or read-only one\n"
    "       pilco save export FILE [--data-dir DIR] [--force]  the whole game as one file, to move it\n"
    "       pilco save import FILE [--data-dir DIR]  take such a file back (this game is kept as a backup)\n"
    "       pilco save code     [--data-dir DIR]   the game as a transfer code, to paste on another computer\n"
    "\n"
    "  show, check and backups only look: they change nothing on disk. check exits with 1 when a\n"
    "  copy is damaged.\n";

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
    int damaged = 0;
    for (const auto& r : SaveManager::CheckCopies()) {
        std::printf("%-10s %s\n", r.copy.c_str(), r.where.c_str());
        if (!r.present) {
            std::printf("           %s\n", r.problem.empty() ? "absent" : ("absent (" + r.problem + ")").c_str());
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
            ++damaged;
            std::printf("           DAMAGED: %s\n", r.problem.c_str());
        }
    }
    if (damaged)
        std::printf("%d damaged; the game keeps a damaged copy aside (as <name>.unreadable-<time>) before it "
                    "replaces it\n",
                    damaged);
    return damaged == 0 ? 0 : 1;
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

std::optional<engine::files::Fault::Kind> FaultKind(const std::string& name) {
    if (name == "full") return engine::files::Fault::Kind::NoSpace;
    if (name == "readonly") return engine::files::Fault::Kind::ReadOnlyDisk;
    return std::nullopt;
}

// What a copy holds on disk right now (not a version still waiting for the writer thread).
int CarrotsOnDisk(SaveManager::LoadSource source) {
    const auto disk = [](const std::filesystem::path& path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    GameManagerTypes::Save s;
    if (source == SaveManager::LoadSource::Binary) {
        auto bytes = disk(SaveManager::BinaryPath());
        return bytes && engine::FromBinary(*bytes, s) ? s.carrots : -1;
    }
    if (source == SaveManager::LoadSource::Preference) {
        auto bytes = disk(engine::PlayerPrefs::File());
        if (!bytes) return -1;
        const auto parsed = engine::PlayerPrefs::Parse(*bytes);
        auto it = parsed.values.find("save");
        const auto* text = it == parsed.values.end() ? nullptr : std::get_if<std::string>(&it->second);
        return text && engine::FromJson(*text, s) ? s.carrots : -1;
    }
    auto bytes = disk(GameBoot::CloudFolder() / "carrot.txt");
    return bytes && engine::FromJson(*bytes, s) ? s.carrots : -1;
}

// Saves a changing record over and over, as the game saves, until the process is killed. The crash test kills it
// at random instants and checks that every copy left behind still reads as a whole record:
// carrots and recycling points are written equal, so a torn record would show. After each save
// it says what each copy on disk holds at that moment ("saved N binary B prefs P cloud C", -1 for
// a copy that is not there), so the test knows what no copy may fall behind. Game time runs
// three hours a save, so every save writes the cloud copy and every eighth begins a day (and
// waits for the disk, so that the writer thread never falls far behind).
int Stress() {
    // Saves the way the running game does: through the writer thread.
    engine::files::SetWriteBehind(true);
    SaveManager::LoadGame();
    if (!SaveManager::save) SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    auto& s = *SaveManager::save;
    // Game time goes on from the last save, as a real clock would, whatever the last run did.
    static engine::VirtualClock clock(std::max(engine::Clock::Current().Now(), s._AwayTime).AddMinutes(1));
    engine::Clock::SetCurrent(&clock);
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
        clock.Advance(3 * 3600 + 60);
        SaveManager::SaveGame(false);
        engine::PlayerPrefs::Save();
        if (i % 8 == 0) engine::files::FlushWrites();
        engine::files::TakeWriteErrors();
        std::printf("saved %d binary %d prefs %d cloud %d\n", i, CarrotsOnDisk(SaveManager::LoadSource::Binary),
                    CarrotsOnDisk(SaveManager::LoadSource::Preference), CarrotsOnDisk(SaveManager::LoadSource::Cloud));
        std::fflush(stdout);
    }
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& argv) {
    if (auto moved = RunSaveMoveTool(argv)) return *moved;
    cli::Args args(argv, "save");
    const auto dataDir = args.Take("--data-dir");
    const auto dataFaults = args.Take("--data-faults");
    const auto cloudFaults = args.Take("--cloud-faults");
    const bool help = args.Help();
    const auto verb = args.Positional();
    std::optional<std::string> number;
    if (verb == "restore") number = args.Positional();
    if (help) return cli::Usage("save", "", kUsage);
    if (!verb) args.Fail("say what to do: show, check, backups, restore N, export FILE or import FILE");
    else if (*verb == "restore" && !number) args.Fail("restore needs a backup number");
    else if (*verb != "show" && *verb != "check" && *verb != "backups" && *verb != "restore" && *verb != "stress")
        args.Fail("unknown command '" + *verb + "'");
    for (const auto& faults : {dataFaults, cloudFaults})
        if (faults && (!verb || *verb != "stress" || !FaultKind(*faults)))
            args.Fail("--data-faults and --cloud-faults are for stress, with full or readonly");
    if (!args.Finish()) return cli::Usage("save", args.Error(), kUsage);

    // The tools talk on stdout; the game's log lines would only get in the way.
    engine::LogSink::Get().SetEcho(false);
    // Looking changes nothing: no folder made, no damaged copy kept aside, no leftover removed.
    engine::files::SetReadOnly(*verb == "show" || *verb == "check" || *verb == "backups");
    GameBoot::ConfigureStorage(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt, false);
    std::vector<engine::files::Fault> faults;
    if (dataFaults) faults.push_back({engine::files::DataFolder(), *FaultKind(*dataFaults)});
    if (cloudFaults) faults.push_back({GameBoot::CloudFolder(), *FaultKind(*cloudFaults)});
    if (!faults.empty()) engine::files::SetFaultsForTests(faults, static_cast<unsigned>(::getpid()));
    SaveManager::Init();
    if (*verb == "show") return Show();
    if (*verb == "check") return Check();
    if (*verb == "backups") return Backups();
    if (*verb == "stress") return Stress();
    return Restore(*number);
}
