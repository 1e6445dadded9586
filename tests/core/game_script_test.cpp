// Scripts of taps and waits: what a line may say, and the program playing one headless.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/game_script.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Covers one valid line for each kind of step, then the exact wording of each complaint, since a
// script's author has only that text to go by.
TEST(GameScript, EachLineIsAStepOrSaysWhatIsWrong) {
    std::string error;
    auto ok = GameScript::Parse("# the bag\nwait 1.5\ntap 60 60   # the tab\npress 10 20 0.8\ndrag 1 2 3 4\n"
                                "hold 1 2 3 4 2\nkey back\ntype hello the#re   # a note\nscreenshot a b.png\ncall Canvas OpenPage Options   # the options\n",
                                &error);
    ASSERT_TRUE(ok) << error;
    using K = GameScript::Step::Kind;
    const std::vector<K> kinds{K::Wait, K::Tap, K::Press, K::Drag, K::Hold, K::Back, K::Type, K::Screenshot, K::Call};
    ASSERT_EQ(ok->steps.size(), kinds.size());
    // Steps come out in the order of their lines. The opening comment line makes no step, so index
    // 0 is the wait and nine steps are expected from ten lines.
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(ok->steps[i].kind, kinds[i]) << i;
    EXPECT_FLOAT_EQ(ok->steps[3].seconds, 0.3f) << "a drag takes 0.3 s unless told";
    EXPECT_EQ(ok->steps[6].text, "hello the#re") << "a # inside typed text is typed";
    EXPECT_EQ(ok->steps[7].text, "a b.png");
    EXPECT_EQ(ok->steps[8].method, "OpenPage");
    EXPECT_EQ(ok->steps[8].arg, "Options") << "the spaces before a comment are not the argument's";

    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait\n", "line 1: wait wants a number of seconds"},
        {"wait -1", "line 1: wait wants a number of seconds"},
        {"\ntap 10", "line 2: tap wants x and y"},
        {"tap 10 20 30", "line 1: too many values for tap"},
        {"tap 1e9 2", "line 1: tap wants x and y"},
        {"press 1 2", "line 1: press wants x, y and seconds"},
        {"drag 1 2 3", "line 1: drag wants x1 y1 x2 y2"},
        {"key home", "line 1: the only key is \"back\""},
        {"screenshot", "line 1: screenshot wants a file name"},
        {"jump 1 2", "line 1: unknown step \"jump\""},
        {"call Canvas", "line 1: call wants an object path and an operation"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so a message left by the row before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(GameScript::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(GameScript, TheProgramPlaysOneHeadlessAndLeavesAtItsEnd) {
    // The process id keeps test programs running side by side out of each other's files. The
    // directory is removed first because an id can come round again.
    const fs::path dir = fs::temp_directory_path() / ("pilco-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Both streams are temporaries, so they are flushed and closed at the end of their statements,
    // before the program opens the files.
    std::ofstream(dir / "menu.txt") << "wait 1\ntap 47 47\nwait 1\nscreenshot " << (dir / "menu.png").string() << "\n";
    std::ofstream(dir / "broken.txt") << "wait 1\ntap here\n";
    // The clock is fixed, so the picture is taken at the same time of day on each run. The tap
    // falls between two waits, which give the menu time to appear and to answer before the
    // screenshot.
    const auto r = runtest::Pilco({"--headless", "--data-dir", (dir / "d").string(), "--clock", "2026-12-22 10:00",
                                   "--script", (dir / "menu.txt").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "menu.png"));
    EXPECT_TRUE(runtest::Has(r.out, "Screenshot written: " + (dir / "menu.png").string()));
    const auto bad = runtest::Pilco({"--headless", "--data-dir", (dir / "d").string(), "--script", (dir / "broken.txt").string()});
    // A script that does not parse ends the program with status 2, and the message carries the
    // file name in front of the parser's own line number and text.
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(runtest::Has(bad.err, "broken.txt, line 2: tap wants x and y")) << bad.err;
    fs::remove_all(dir);
}

}  // namespace
