// Kills a process in the middle of saving, many times, and checks that whatever it left behind
// still loads as a complete record, on a healthy disk and on one that is full, read-only or has
// links planted in it.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>

#include "core/save_record.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/platform/cloud_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Save = GameManagerTypes::Save;

// A running `pilco save stress`, with its output.
struct Saver {
    pid_t pid = 0;
    int out = -1;
    std::string said;

    // Reads what it says until `text` has been said (or it ends).
    bool WaitFor(const std::string& text) {
        char buf[4096];
        while (said.find(text) == std::string::npos) {
            const ssize_t n = ::read(out, buf, sizeof buf);
            if (n <= 0) return false;
            said.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Kills it and reads the rest of what it said; true when the kill is what ended it.
    bool Kill() {
        ::kill(pid, SIGKILL);
        WaitFor("\x01never said");
        ::close(out);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

// Starts `pilco save stress` on `data` with its cloud folder at `cloud`.
Saver StartSaver(const fs::path& data, const fs::path& cloud, const std::vector<std::string>& extra = {}) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("PILCO_QUIET_LOG=1");
    env.emplace_back("PILCO_CLOUD_DIR=" + cloud.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {PILCO_BINARY, "save", "stress", "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Saver s;
    EXPECT_EQ(posix_spawn(&s.pid, PILCO_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    s.out = out[0];
    return s;
}

// A whole record: the saver always writes carrots and recycling points equal.
void ExpectWhole(const Save& s, const char* copy) {
    EXPECT_GT(s.carrots, 0) << copy;
    EXPECT_EQ(s.carrots, s.recyclables) << copy << " is torn";
    EXPECT_EQ(s.tutorialProgress, 5) << copy;
}

}  // namespace

TEST(SaveCrash, EveryKillLeavesCompleteCopies) {
    const fs::path data = fs::temp_directory_path() / ("pilco-crash-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> delayUs(200, 40000);
    int lastCarrots = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Saver saver = StartSaver(data, data / "cloud");
        EXPECT_TRUE(saver.WaitFor("saving\n")) << "the saver never started";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        saver.Kill();

        auto bytes = engine::files::ReadFile(data / "savedGames.gd");
        if (!bytes && lastCarrots == 0) continue;  // killed before its first save reached the disk
        ASSERT_TRUE(bytes.has_value()) << "the binary copy is missing";
        Save fromFile;
        std::string why;
        ASSERT_TRUE(engine::FromBinary(*bytes, fromFile, &why)) << why;
        ExpectWhole(fromFile, "binary copy");
        EXPECT_GE(fromFile.carrots, lastCarrots) << "a restart went back in time";
        lastCarrots = fromFile.carrots;

        engine::PlayerPrefs::Open(data / "prefs.json");
        Save fromPrefs;
        ASSERT_TRUE(engine::FromJson(engine::PlayerPrefs::GetString("save"), fromPrefs, &why)) << why;
        ExpectWhole(fromPrefs, "preference copy");

        engine::FolderCloudStore cloud(data / "cloud");
        const std::string cloudText = cloud.GetString("carrot");
        if (!cloudText.empty()) {
            Save fromCloud;
            ASSERT_TRUE(engine::FromJson(cloudText, fromCloud, &why)) << why;
            ExpectWhole(fromCloud, "cloud copy");
        }
    }
    for (const auto& e : fs::recursive_directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos)
            << "a kill left an unreadable copy: " << e.path();
    // What the kills left half-written is tidied away at the next start.
    engine::files::RemoveStaleTemporaries(data);
    engine::files::RemoveStaleTemporaries(data / "cloud");
    engine::files::RemoveStaleTemporaries(data / "backups");  // as the game's start does: a daily backup may be cut too
    for (const auto& e : fs::recursive_directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    fs::remove_all(data);
}

namespace {

// The folders a campaign kills savers in.
struct FolderState {
    const char* name;
    const char* dataFaults;   // "full", "readonly" or none
    const char* cloudFaults;  // the same for the cloud folder
    bool plantedLinks;        // links to a file of the player's, at every name a save could use
};

const FolderState kFolderStates[] = {
    {"Normal", nullptr, nullptr, false},
    {"NearlyFull", "full", "full", false},
    {"ReadOnly", "readonly", "readonly", false},
    {"LinksPlanted", nullptr, nullptr, true},
    {"CloudReadOnly", nullptr, "readonly", false},
    {"DataFullCloudHealthy", "full", nullptr, false},
};

constexpr int kKillsPerState = 50;

// What one copy on disk holds: -1 when there is none yet.
struct OnDisk {
    int carrots = -1;
    bool link = false;  // still the link planted at its name
};

// Reads a copy; a copy that is there but does not read as a whole record fails the test.
OnDisk ReadCopy(const fs::path& path, bool json, bool inPrefs, const fs::path& bait) {
    OnDisk d;
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        d.link = fs::read_symlink(path, ec) == bait;
        EXPECT_TRUE(d.link) << path;
        return d;
    }
    auto bytes = engine::files::ReadFile(path);
    if (!bytes || (json && !inPrefs && bytes->empty())) return d;
    Save s;
    std::string why;
    if (inPrefs) {
        const auto parsed = engine::PlayerPrefs::Parse(*bytes);
        EXPECT_TRUE(parsed.whole) << path << ": " << parsed.problem;
        auto it = parsed.values.find("save");
        if (it == parsed.values.end()) return d;
        const auto* text = std::get_if<std::string>(&it->second);
        EXPECT_TRUE(text && engine::FromJson(*text, s, &why)) << path << ": " << why;
    } else if (json) {
        EXPECT_TRUE(engine::FromJson(*bytes, s, &why)) << path << ": " << why;
    } else {
        EXPECT_TRUE(engine::FromBinary(*bytes, s, &why)) << path << ": " << why;
    }
    ExpectWhole(s, path.filename().c_str());
    d.carrots = s.carrots;
    return d;
}

class SaveKillCampaign : public ::testing::TestWithParam<FolderState> {};

TEST_P(SaveKillCampaign, EveryCopyStaysWholeAndNoneFallsBehindItsLastCompletedSave) {
    const FolderState& state = GetParam();
    const fs::path root = fs::temp_directory_path() / ("pilco-kill-" + std::to_string(::getpid()) + "-" + state.name);
    const fs::path data = root / "data", cloud = root / "cloud", bait = root / "players-own-file.txt";
    fs::remove_all(root);
    fs::create_directories(data);
    fs::create_directories(cloud);
    const std::string baitText = "the player's own file, which no save may touch";
    std::ofstream(bait) << baitText;
    std::vector<std::string> faults;
    if (state.dataFaults) faults.insert(faults.end(), {"--data-faults", state.dataFaults});
    if (state.cloudFaults) faults.insert(faults.end(), {"--cloud-faults", state.cloudFaults});

    // Runs a healthy saver until every copy is on disk.
    const auto untilEveryCopyIsWritten = [&] {
        Saver seed = StartSaver(data, cloud);
        for (std::size_t from = 0;; from = seed.said.size()) {
            ASSERT_TRUE(seed.WaitFor("\n") && seed.WaitFor("saved ")) << seed.said;
            int n = 0, b = -1, p = -1, c = -1;
            const auto at = seed.said.rfind("saved ");
            if (seed.said.find('\n', at) == std::string::npos) continue;
            std::sscanf(seed.said.c_str() + at, "saved %d binary %d prefs %d cloud %d", &n, &b, &p, &c);
            if (b > 0 && p > 0 && c > 0) break;
            seed.said.erase(0, from);
        }
        seed.Kill();
    };
    // The disk holds an earlier game when it turns full or read-only (or has links planted).
    if (!state.plantedLinks) untilEveryCopyIsWritten();
    const auto plant = [&](pid_t pid) {
        const std::string today = [] {
            const auto t = std::time(nullptr);
            char buf[16];
            std::strftime(buf, sizeof buf, "%Y-%m-%d", std::localtime(&t));
            return std::string(buf);
        }();
        std::error_code ec;
        const std::pair<fs::path, std::string> targets[] = {
            {data, "savedGames.gd"}, {data, "prefs.json"}, {cloud, "carrot.txt"}, {data / "backups", "save-" + today + ".gd"}};
        fs::create_directories(data / "backups", ec);
        for (const auto& [folder, name] : targets)
            for (int n = 0; n < 64; ++n)
                fs::create_symlink(bait, folder / (name + ".tmp" + std::to_string(pid) + "-" + std::to_string(n)), ec);
    };

    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(state.name)));
    std::uniform_int_distribution<int> delayUs(200, 30000);
    OnDisk last[3];
    int copiesChecked = 0, savesCompleted = 0;
    const fs::path paths[3] = {data / "savedGames.gd", data / "prefs.json", cloud / "carrot.txt"};
    const char* names[3] = {"binary", "prefs", "cloud"};
    if (state.plantedLinks) {
        // The copies' own names too: a load reads the player's file and keeps it aside, a
        // save replaces the link, and the player's file stays as it was.
        for (const auto& p : paths) fs::create_symlink(bait, p);
    }
    for (int round = 0; round < kKillsPerState; ++round) {
        SCOPED_TRACE(std::string(state.name) + ", kill " + std::to_string(round));
        Saver saver = StartSaver(data, cloud, faults);
        if (state.plantedLinks) plant(saver.pid);
        ASSERT_TRUE(saver.WaitFor("saving\n")) << "the saver never started: " << saver.said;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        EXPECT_TRUE(saver.Kill()) << "the saver ended by itself: " << saver.said;

        // The last save the saver saw whole on disk: "saved N binary B prefs P cloud C".
        int reported[3] = {-1, -1, -1};
        const auto end = saver.said.rfind('\n');
        const auto start = saver.said.rfind("saved ", end);
        if (end != std::string::npos && start != std::string::npos) {
            int n = 0;
            std::sscanf(saver.said.c_str() + start, "saved %d binary %d prefs %d cloud %d", &n, &reported[0], &reported[1],
                        &reported[2]);
            savesCompleted += std::count(saver.said.begin(), saver.said.end(), '\n') - 1;
        }
        for (int c = 0; c < 3; ++c) {
            const OnDisk now = ReadCopy(paths[c], c > 0, c == 1, bait);
            ++copiesChecked;
            EXPECT_GE(now.carrots, reported[c]) << names[c] << " fell behind its last completed save";
            EXPECT_GE(now.carrots, last[c].carrots) << names[c] << " went back in time";
            last[c] = now;
        }
        ASSERT_EQ(*engine::files::ReadFile(bait), baitText) << "a save went through a planted link";
    }

    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        // Only what was planted at the copies' own names is kept aside, as the player's file.
        if (name.find("unreadable") != std::string::npos) {
            EXPECT_TRUE(state.plantedLinks) << "a kill left an unreadable copy: " << e.path();
            EXPECT_EQ(engine::files::ReadFile(e.path()), baitText) << e.path();
        }
    }
    EXPECT_GT(savesCompleted, 0) << "the saver got to save";
    if (state.plantedLinks) {
        // However the kills fell, a save that gets through replaces every planted link with a
        // copy, and the player's file stays as it was.
        untilEveryCopyIsWritten();
        for (int c = 0; c < 3; ++c) EXPECT_GT(ReadCopy(paths[c], c > 0, c == 1, bait).carrots, 0) << names[c];
        EXPECT_EQ(*engine::files::ReadFile(bait), baitText);
    }
    // What the kills left half-written is tidied away at the next start.
    for (const auto& folder : {data, cloud, data / "backups"}) engine::files::RemoveStaleTemporaries(folder);
    for (const auto& e : fs::recursive_directory_iterator(root))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    std::printf("kill campaign, %s: %d kills, %d copies checked, %d saves completed between kills\n", state.name,
                kKillsPerState, copiesChecked, savesCompleted);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveKillCampaign, ::testing::ValuesIn(kFolderStates),
                         [](const ::testing::TestParamInfo<FolderState>& info) { return info.param.name; });

}  // namespace
