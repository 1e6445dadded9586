// Kills a process in the middle of saving, many times, and checks that whatever it left behind
// still loads as a complete record.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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

// Starts `pilco save stress`, waits until it has begun saving, and returns its pid.
pid_t StartSaver(const fs::path& data) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("PILCO_QUIET_LOG=1");
    env.emplace_back("PILCO_CLOUD_DIR=" + (data / "cloud").string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string dir = data.string();
    const char* argv[] = {PILCO_BINARY, "save", "stress", "--data-dir", dir.c_str(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, PILCO_BINARY, &actions, nullptr, const_cast<char* const*>(argv), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buf[16];
    EXPECT_GT(::read(out[0], buf, sizeof buf), 0) << "the saver never started";
    ::close(out[0]);
    return pid;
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
        const pid_t pid = StartSaver(data);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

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
    for (const auto& e : fs::recursive_directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    fs::remove_all(data);
}
