// The tools that move a game and type codes, as a player or a supporter runs them from a shell:
// pilco save export/import, pilco code, and the local claim service started by hand.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "persistence/simple_save.h"
#include "tests/persistence/save_test_support.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using runtest::Has;
using runtest::Pilco;

// Fixture that writes games in this process and then runs the real program on their folders.
// Stored makes a game, a test acts on it through Pilco, and Carrots asks the program what the
// folder holds now, so the checks go through files on disk and not through shared memory.
class TransferToolsTest : public savetest::SaveStoreTest {
protected:
    // A stored game with `carrots`, in a folder of its own.
    fs::path Stored(const std::string& name, int carrots) {
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        // The data folder and the prefs are switched before the game is saved, so that it lands in
        // this folder and not in the one used by an earlier call.
        engine::files::SetDataFolder(folder);
        engine::PlayerPrefs::Open(folder / "prefs.json");
        auto game = savetest::LateGame(Now());
        game.carrots = carrots;
        Install(game);
        SaveManager::SaveGame(true);
        // The program under test is another process, so the prefs must be on disk before it
        // starts.
        engine::PlayerPrefs::Save();
        // One test stores two games in turn; the manager's state is cleared so that the second
        // does not build on the first.
        SaveManager::ResetState();
        return folder;
    }
    // Gives the digits in front of "carrots" as text. Without a match it gives the whole output,
    // so a failed comparison shows what the tool said.
    static std::string Carrots(const fs::path& folder) {
        const auto r = Pilco({"inventory", "show", "--data-dir", folder.string()});
        std::smatch m;
        return std::regex_search(r.out, m, std::regex("(\\d+) carrots")) ? m[1].str() : r.out + r.err;
    }
};

TEST_F(TransferToolsTest, AnExportedGameMovesToAnotherFolderAndTheOneItReplacesComesBack) {
    // The two counts differ, so the number of carrots is enough to tell which game a folder holds.
    const fs::path from = Stored("from", 4321), to = Stored("to", 12);
    const std::string file = (dir / "game.pilco").string();

    auto r = Pilco({"save", "export", file, "--data-dir", from.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "exported the game (4321 carrots, 10 diary entries)")) << r.out;
    // The same export again finds its file there and is refused with status 1, because --force was
    // not given.
    r = Pilco({"save", "export", file, "--data-dir", from.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "exists already; give --force")) << r.err;

    r = Pilco({"save", "import", file, "--data-dir", to.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    // The number of the backup is known only from this message. The match points into r.out, so it
    // has to be read before r gets another result; the restore call below copies it while building
    // its arguments, ahead of the assignment.
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("'pilco save restore (\\d+)' brings it back"))) << r.out;
    EXPECT_EQ(Carrots(to), "4321");
    EXPECT_TRUE(Has(Pilco({"save", "backups", "--data-dir", to.string()}).out, "before-import"));

    r = Pilco({"save", "restore", m[1].str(), "--data-dir", to.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Carrots(to), "12");

    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(dir / "bad.pilco") << R"({"game":"Pilco","version":9})";
    r = Pilco({"save", "import", (dir / "bad.pilco").string(), "--data-dir", to.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "exported by a newer version of Pilco")) << r.err;
    EXPECT_EQ(Carrots(to), "12") << "a refused file changes nothing";
    // Both lines lack a file name, which gives status 2, unlike the status 1 of a well-formed
    // request that is refused.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"save", "import"}, {"save", "export", "--force"}})
        EXPECT_EQ(Pilco(args).status, 2) << args.back();
}

TEST_F(TransferToolsTest, TheStoredGameIsPrintedAsATransferCodeForAComputerWithoutAClipboard) {
    const fs::path game = Stored("game", 4321);
    auto r = Pilco({"save", "code", "--data-dir", game.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed ahead of the code.
    ASSERT_EQ(r.out.rfind("@v=", 0), 0u) << r.out;
    SimpleSave::Limits limits;
    limits.itemCount = 1000;
    // Read as of a moment before it was made: the tool runs on the computer's own clock.
    const auto read = SimpleSave::Decrypt(r.out, limits, engine::DateTime::FromYMD(2020, 1, 1, 0, 0));
    ASSERT_TRUE(read.ok()) << TransferProblemText(read.problem) << " " << read.detail;
    EXPECT_EQ(SimpleSave::DecryptNum(read.code->c), 4321);
    EXPECT_EQ(read.code->d.size(), 10u);

    // No folder called "empty" is made in this test, so the tool meets a place without a game and
    // must fail with a message, not print a code.
    r = Pilco({"save", "code", "--data-dir", (dir / "empty").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "there is no stored game to move")) << r.err;
}

TEST_F(TransferToolsTest, ACodeTypedFromTheShellActsOnTheStoredGame) {
    const fs::path game = Stored("game", 100);
    const std::string d = game.string();
    auto r = Pilco({"code", "goldenrabbit", "--data-dir", d});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "May the winds of fortune blow your way!")) << r.out;
    // The gift is 888 carrots on top of the 100 stored.
    EXPECT_EQ(Carrots(game), "988");
    r = Pilco({"code", "goldenrabbit", "--data-dir", d});
    EXPECT_EQ(r.status, 1) << "a gift taken before";
    EXPECT_TRUE(Has(r.out, "(=u.u=)")) << r.out;

    r = Pilco({"code", "bHive", "1", "3", "--data-dir", d});
    EXPECT_TRUE(Has(r.out, "Adding 3 Ocean Hunter to your inventory!")) << r.out;
    // Here the code and its values come as one argument, while the call above passes them as
    // separate words; the complaint about "lots" shows that the single argument is split too.
    r = Pilco({"code", "bHive 1 lots", "--data-dir", d});
    EXPECT_TRUE(Has(r.out, "The count \"lots\" is not a whole number")) << r.out;
    EXPECT_EQ(Pilco({"code"}).status, 2);
}

TEST_F(TransferToolsTest, TheLocalClaimServiceAnswersTheGameWhenStartedByHand) {
    const fs::path game = Stored("game", 100);
    const std::string log = (dir / "service.out").string();
    const std::string rewards = std::string(PILCO_TEST_FIXTURES) + "/online/claim_rewards.json";
    // Port 0 lets the system pick a free port, so the test cannot collide with another service;
    // the real number is read from what the service prints.
    std::vector<std::string> store = {PILCO_BINARY, "claim-service", "--rewards", rewards, "--port", "0"};
    std::vector<char*> argv;
    // These pointers lead into the strings of store, which must neither change nor go away before
    // the spawn. The list ends with a null pointer, as posix_spawn requires.
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to a file that the test can read again and again while the
    // service keeps running.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, PILCO_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    std::smatch m;
    std::string said;
    // Waits for the address for about four seconds at most, 200 rounds of 20 ms. The loop stops as
    // soon as the pattern matches, so said is not replaced while m points into it; a failed search
    // leaves m empty, which the assertion below catches.
    for (int i = 0; i < 200 && !std::regex_search(said, m, std::regex("listening on (http://127\\.0\\.0\\.1:\\d+)")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        said = engine::files::ReadFile(log).value_or("");
    }
    ASSERT_FALSE(m.empty()) << said;
    const std::string host = "PILCO_CLAIM_HOST=" + m[1].str();

    auto r = Pilco({"code", "KiteDay", "--data-dir", game.string()}, {host});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "Two kites for a windy day!")) << r.out;
    // The lower-case spelling counts as the code already used, so letter case does not give a
    // second gift.
    r = Pilco({"code", "kiteday", "--data-dir", game.string()}, {host});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.out, "(=u.u=) / This code has already been used on this computer.")) << r.out;
    r = Pilco({"code", "harbourlights", "--data-dir", game.string()}, {host});
    EXPECT_TRUE(Has(r.out, "(=u.u=) / This code is not for Pilco.")) << r.out;
    // Looks in the stored game itself, since the message above does not prove that the kites
    // arrived.
    EXPECT_TRUE(Has(Pilco({"inventory", "show", "--data-dir", game.string()}).out, "Paper Kite"));

    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A process killed by the signal's default action has no exit status and fails WIFEXITED, so
    // the service has to catch SIGTERM and return 0 itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stops cleanly on a signal";
}

}  // namespace
