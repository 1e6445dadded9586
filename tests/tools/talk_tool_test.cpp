// pilco talk, as a player's shell runs it: every character of the content answers, and what it
// says follows the clock and the level asked for.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using runtest::Has;

// Fixture that names a data folder for the process and has Talk point the tool at it. The folder
// is never created here, so a test can tell whether the tool wrote a game there.
class TalkToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        data = fs::temp_directory_path() / ("pilco-talk-" + std::to_string(::getpid()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }
    // The arguments are pasted into the line as written, so a value with a space, such as a clock
    // time, must bring its own quotes.
    runtest::Run Talk(const std::string& args) {
        return runtest::PilcoLine("talk " + args + " --data-dir '" + data.string() + "'");
    }
    fs::path data;
};

TEST_F(TalkToolTest, EveryCharacterAnswers) {
    for (const char* who : {"Ruzi", "Dodu", "Chi", "Moca", "Pakku", "Kuma", "Nami", "Luna", "Inu", "Ed", "Zeppo", "RuzisHouse",
                            "DoduTutorial"}) {
        const auto r = Talk(std::string(who) + " --clock \"2026-12-22 10:00\"");
        EXPECT_EQ(r.status, 0) << who << "\n" << r.out;
        EXPECT_TRUE(Has(r.out, "not offered:") || Has(r.out, "stranger conversation is said")) << who << "\n" << r.out;
    }
    // No data folder of the player's was written.
    EXPECT_FALSE(fs::exists(data / "savedGames.gd"));
}

TEST_F(TalkToolTest, TheLevelAndTheClockDecide) {
    struct Case { std::string args; std::string says; };
    // The window case asks at 23:00 for a conversation kept to the hours 6 to 10, and the Ruzi
    // case asks at 30, below the band's 50, so both texts name a limit that the arguments miss.
    const Case cases[] = {
        {"Chi --friendship 0", "at level 0 only the stranger conversation is said"},
        {"Chi --friendship 99", "the best-friend conversation"},
        {"Chi --friendship 60 --clock \"2026-08-08 09:00\"", "It's my birthday!"},
        {"Chi --friendship 30 --clock \"2026-12-22 23:00\"", "window: the hours 6 to 10"},
        {"Ruzi --friendship 30", "band GoodFriend (50 to 74)"},
    };
    for (const auto& c : cases) {
        const auto r = Talk(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.out;
        EXPECT_TRUE(Has(r.out, c.says)) << c.args << "\n" << r.out;
    }
}

TEST_F(TalkToolTest, BadCommandLinesSayWhatIsWrong) {
    struct Case { std::string args; int status; std::string says; };
    // 101 is one past the top of the range, and the empty string leaves the tool with no name at
    // all, just the data folder.
    const Case cases[] = {
        {"Nobody", 2, "nobody called \"Nobody\" has anything to say"},
        {"Ed --friendship 40", 2, "Ed has no friendship level to set"},
        {"Chi --friendship 101", 2, "--friendship wants a level from 0 to 100"},
        {"", 2, "say who: pilco talk NAME"},
    };
    for (const auto& c : cases) {
        const auto r = Talk(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_TRUE(Has(r.out, c.says)) << c.args << "\n" << r.out;
    }
}

}  // namespace
