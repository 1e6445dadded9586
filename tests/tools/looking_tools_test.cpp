// The tools that only look at a player's folder (save show/check/backups, inventory show, farm,
// scene show), run as the player would run them: they change nothing on disk, say what is wrong
// with each copy, and leave no copy of the player's data behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>

#include "../persistence/save_test_support.h"
#include "engine/io/binary.h"
#include "engine/io/json.h"

// Builds a saved game inside the test process, then runs the looking commands on it as separate
// processes and examines the folder, the report and the temporary directory afterwards. Most runs
// go through Pilco, which uses a shell and gathers the text. The last test spawns the program
// directly, because it needs the process id to send signals; the environment declared here is what
// it copies for that child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out;
};

// The content folder is set for this one command, and error output is joined to standard output so
// that a test can search both in out.
ToolRun Pilco(const std::string& args) {
    const std::string cmd = std::string("PILCO_CONTENT_DIR=") + PILCO_SOURCE_CONTENT + " " + PILCO_BINARY + " " + args +
                            " 2>&1";
    ToolRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (p && std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int rc = p ? ::pclose(p) : -1;
    // pclose returns a wait status, not an exit code. A failed popen, or a shell that did not exit
    // normally, leaves -1, which no real exit code can equal.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

// Everything under a folder: name, kind, size, contents and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Two equal maps mean nothing was added, removed or rewritten. The nanosecond modification
    // time catches a file written again with the same bytes, and lstat describes a link itself
    // rather than its target.
    std::map<std::string, std::string> snap;
    std::error_code ec;
    // With an error code passed in, a root that cannot be opened gives an empty map instead of an
    // exception.
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
        struct stat st {};
        ::lstat(it->path().c_str(), &st);
        std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        // Contents are read for regular files only, since opening something like a pipe could
        // block. The hash keeps the map small when a comparison is printed.
        if (S_ISREG(st.st_mode)) what += " " + std::to_string(std::hash<std::string>{}(*engine::files::ReadFile(it->path())));
        snap[fs::relative(it->path(), root).string()] = what;
    }
    return snap;
}

class LookingToolsTest : public savetest::SaveStoreTest {
protected:
    // A played game with its backup and cloud copy, then some damage: the preferences file cut
    // off inside the record, a foreign binary, what a killed save left behind.
    void StoreDamagedGame() {
        Install(savetest::LateGame(Now()));
        SaveManager::SaveGame(true);
        engine::PlayerPrefs::SetInt("lang", 7);
        engine::PlayerPrefs::Save();
        // Pending writes must reach the disk before the damage is done; one landing later could
        // replace a damaged file with a whole one.
        engine::files::FlushWrites();
        fs::create_directories(dir / "cloud");
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir / "cloud" / "carrot.txt", Cloud()));
        const std::string prefs = *engine::files::ReadFile(dir / "prefs.json");
        // The cut falls at the first "Fishing Rod", inside the save entry. The lang entry stays
        // readable, which lets the check report one entry kept and one lost.
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir / "prefs.json", prefs.substr(0, prefs.find("Fishing Rod"))));
        ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), "GIF89a, not a record"));
        std::ofstream(dir / "savedGames.gd.tmp999999999-0123456789abcdef") << "half";
    }
};

TEST_F(LookingToolsTest, LookingChangesNothingOnDisk) {
    StoreDamagedGame();
    const auto before = Snapshot(dir);
    // This path sits beside the game folder, not in it, so creating it by mistake would not show
    // in the snapshot and needs its own check.
    const fs::path missing = dir.parent_path() / (dir.filename().string() + "-never-made");
    for (const char* command : {"save show", "save check", "save backups", "inventory show", "farm", "scene show"}) {
        SCOPED_TRACE(command);
        const ToolRun r = Pilco(std::string(command) + " --data-dir " + dir.string());
        // Some commands may rightly report the damage through a non-zero status, so just an
        // abnormal end is ruled out here.
        EXPECT_NE(r.status, -1) << r.out;
        // The comparison is with the state before the first command, so a change made by any of
        // them is not taken as the new normal.
        EXPECT_EQ(Snapshot(dir), before) << r.out;
        Pilco(std::string(command) + " --data-dir " + missing.string());
        EXPECT_FALSE(fs::exists(missing)) << "a folder that is not there is not made";
    }
}

TEST_F(LookingToolsTest, CheckSaysWhatIsWrongWithEachCopy) {
    Install(savetest::LateGame(Now()));
    SaveManager::SaveGame(true);
    engine::PlayerPrefs::Save();
    engine::files::FlushWrites();
    // The undamaged game is checked first, so the reports of damage further down can be put down
    // to what StoreDamagedGame did.
    ToolRun whole = Pilco("save check --data-dir " + dir.string());
    EXPECT_EQ(whole.status, 0) << whole.out;
    EXPECT_EQ(whole.out.find("DAMAGED"), std::string::npos) << whole.out;

    StoreDamagedGame();
    const ToolRun r = Pilco("save check --data-dir " + dir.string());
    EXPECT_EQ(r.status, 1) << r.out;
    // These pieces are searched for separately, so their order and spacing in the report are free.
    // The cloud copy is left whole and must still read as ok among the damaged ones.
    for (const char* line : {"preference", "DAMAGED: the preferences file did not read (the entry \"save\" is cut off",
                             "prefs file", "still readable: lang; lost: save", "binary", "DAMAGED: not a Pilco record",
                             "cloud", "ok: tutorial 5, 12345 carrots, 10 diary entries", "3 damaged"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("absent"), std::string::npos) << "a damaged copy is not an absent one\n" << r.out;
}

TEST_F(LookingToolsTest, TheSceneInspectorLeavesNoCopyOfThePlayersData) {
    Install(savetest::LateGame(Now()));
    SaveManager::SaveGame(true);
    engine::PlayerPrefs::Save();
    engine::files::FlushWrites();
    // Enough data that the copy takes a moment, so a signal can arrive while it is made.
    {
        // resize_file needs an existing file, so an empty one is made first. Growing it to 48 MiB
        // (48 shifted left by 20 is 50,331,648 bytes) needs no data written by the test.
        std::ofstream(dir / "big.bin").close();
        fs::resize_file(dir / "big.bin", 48u << 20);
    }
    // A temporary folder for this test alone makes the final check simple: whatever is in it came
    // from the program under test. It lies outside the game folder, so it is not part of the data
    // being copied.
    const fs::path tmp = dir.parent_path() / (dir.filename().string() + "-tmp");
    fs::create_directories(tmp);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int signal;  // 0: let it end by itself
    };
    const Case cases[] = {
        {"it ends", {"scene", "show"}, 0},
        {"it fails", {"scene", "show", "--activity", "99999"}, 0},
        {"Ctrl-C", {"scene", "show"}, SIGINT},
        {"killed", {"scene", "show"}, SIGTERM},
        {"talk ends", {"talk", "Ruzi"}, 0},
        {"talk, Ctrl-C", {"talk", "Ruzi"}, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("TMPDIR=" + tmp.string());
        env.push_back(std::string("PILCO_CONTENT_DIR=") + PILCO_SOURCE_CONTENT);
        // Pointers are taken once env is complete, because adding strings later could move them.
        // The array must end in a null pointer, and so must argv below.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = {PILCO_BINARY};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--data-dir", dir.string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's output is discarded: this test looks at the folder and the exit, and no pipe
        // can fill up and hold the child back.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, PILCO_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        if (c.signal) {
            // Wait for the private folder, look at it, then interrupt.
            fs::path scratch;
            // The loop polls every 100 microseconds and stops at the first entry it sees; 300000
            // tries give the child at least 30 seconds to make its folder.
            for (int i = 0; i < 300000 && scratch.empty(); ++i) {
                for (const auto& e : fs::directory_iterator(tmp)) scratch = e.path();
                if (scratch.empty()) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            ASSERT_FALSE(scratch.empty()) << "the inspector made no folder";
            EXPECT_NE(scratch.filename().string(), "pilco-scene-" + std::to_string(pid)) << "a name nobody can guess";
            struct stat st {};
            // The child may already have removed the folder, so the mode is checked only when stat
            // succeeds. The mask drops the file type bits, leaving 0700 for owner access alone.
            if (::stat(scratch.c_str(), &st) == 0) {
                EXPECT_EQ(st.st_mode & 0777, 0700u) << "only the player can open it";
            }
            ::kill(pid, c.signal);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (c.signal) {
            // Cleaning up and then exiting with a code is not enough: the child must die from the
            // signal itself, so that whoever started it can tell it was interrupted.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        }
        // This check must follow waitpid, because the child could still be removing its files
        // until it has ended.
        EXPECT_TRUE(fs::is_empty(tmp)) << "the copy of the player's data is gone";
    }
    fs::remove_all(tmp);
}

}  // namespace
