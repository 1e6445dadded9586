// The program as a new player meets it from a shell: every command's help, mistakes answered in
// one line with a hint, options in any order, no display, an unusable data folder, the log, and
// clocks at the edges of what a saved game holds.
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../persistence/save_test_support.h"
#include "tests/support/world_fixture.h"
#include "core/game_run.h"
#include "engine/render/draw_list.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using runtest::Has;
using runtest::Pilco;

// A stored late game with two daily backups, in a folder of its own.
class CommandLineTest : public savetest::SaveStoreTest {
protected:
    // Saves twice, a day apart on the virtual clock, and gives the second save 777 carrots so that
    // a test can tell from a printed count which state a command has read. The ASSERT at the end
    // leaves only this helper when it fails; the calling test carries on.
    void StoreWithBackups() {
        Install(savetest::LateGame(Now()));
        SaveManager::SaveGame(true);
        // The next save has to fall on another date to be kept as a daily backup of its own, which
        // the count of two below relies on.
        clock.Set(clock.Now().AddDays(1));
        SaveManager::save->carrots = 777;
        SaveManager::SaveGame(true);
        // The commands under test run as separate processes and see only what is on disk, so
        // queued writes and the preferences must land before the first one starts.
        engine::files::FlushWrites();
        engine::PlayerPrefs::Save();
        ASSERT_EQ(SaveManager::ListBackups().size(), 2u);
    }
    std::string Dir() const { return dir.string(); }
};

// One command line and what it must answer. The status is compared exactly; an empty `out` or
// `err` means that stream goes unchecked, not that it must be empty.
struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;  // a part of stdout, or empty
    std::string err;  // a part of stderr, or empty
};

// Checks one run against its row. A row with status 2 also gets the form of its message checked,
// so a new mistake added to a table is held to the one-line rule without asking for it.
void Expect(const Case& c, const runtest::Run& r) {
    std::string line;
    for (const auto& a : c.args) line += " '" + a + "'";
    EXPECT_EQ(r.status, c.status) << "pilco" << line << "\n" << r.out << r.err;
    if (!c.out.empty()) EXPECT_TRUE(Has(r.out, c.out)) << "pilco" << line << "\nstdout:\n" << r.out;
    if (!c.err.empty()) EXPECT_TRUE(Has(r.err, c.err)) << "pilco" << line << "\nstderr:\n" << r.err;
    if (c.status == 2) {
        // A mistake is one line and a hint, never the whole usage.
        EXPECT_FALSE(Has(r.err, "usage:")) << "pilco" << line << "\n" << r.err;
        // Accepts, for example, "pilco save: unknown command 'frob'" followed by "try 'pilco save
        // --help'". The message part can't hold a line break, so a second line of explanation
        // fails here, and the command word is made of lower-case letters only.
        EXPECT_TRUE(std::regex_search(r.err, std::regex("^pilco( [a-z]+)?: [^\n]+\ntry 'pilco( [a-z]+)? --help'\n$")))
            << "pilco" << line << "\n" << r.err;
    }
}

// All rows share one stored game and run in table order. The restore that succeeds comes after the
// rows that look for 777 carrots, because restoring may replace the save they read.
TEST_F(CommandLineTest, HelpMistakesAndOptionsInAnyOrder) {
    StoreWithBackups();
    const std::string d = Dir();
    // The long backup number is 2^64 + 1: read into 64 bits with wrap-around it would become 1, a
    // backup that does exist, so the row proves that overflow is refused rather than wrapped. 99
    // is a well-formed number with no backup behind it and ends with 1, while malformed numbers
    // end with 2.
    std::vector<Case> cases = {
        {{"--version"}, 0, "pilco ", ""},
        {{"-h"}, 0, "usage: pilco [options]", ""},
        {{"--help"}, 0, "--verbose", ""},
        {{"--bogus"}, 2, "", "pilco: unknown option '--bogus'\ntry 'pilco --help'\n"},
        {{"frob"}, 2, "", "pilco: unknown command 'frob'\n"},
        {{"--headless", "--seconds", "0"}, 2, "", "--seconds wants a positive number of seconds, got \"0\""},
        {{"--headless", "--data-dir"}, 2, "", "pilco: --data-dir needs a value\n"},
        {{"--clock", "2026-12-22 10:00", "--clock", "2026-12-23 10:00"}, 2, "", "--clock is given twice"},
        {{"--headless", "--clock", "2026-12-22 10:00:00junk"}, 2, "", "--clock wants \"YYYY-MM-DD HH:MM\""},
        {{"--headless", "--clock", "9999-12-31 20:00"}, 2, "", "--clock must lie between 0100-01-02 00:00 and 9999-12-31 18:00"},
        {{"farm", "--clock", "2026-12-22 10:00 ", "--data-dir", d}, 2, "", "pilco farm: --clock wants"},
        {{"scene", "show", "--clock", "10000-01-01 00:00"}, 2, "", "pilco scene: --clock wants"},
        {{"save", "frob", "--data-dir", d}, 2, "", "pilco save: unknown command 'frob'\ntry 'pilco save --help'\n"},
        {{"save", "backups", "--colour", "red", "--data-dir", d}, 2, "", "pilco save: unknown option '--colour'"},
        {{"strings", "translate"}, 2, "", "pilco strings: unknown command \"translate\""},
        // Options before, between and after the command words, and in the --name=value form.
        {{"inventory", "--data-dir", d, "show"}, 0, "2 slots, 777 carrots", ""},
        {{"--data-dir", d, "inventory", "show"}, 0, "777 carrots", ""},
        {{"inventory", "show", "--data-dir=" + d}, 0, "777 carrots", ""},
        {{"--data-dir", d, "save", "backups"}, 0, "2  daily", ""},
        // Backup numbers are whole numbers from the list, nothing else.
        {{"save", "restore", "99", "--data-dir", d}, 1, "", "pilco save: there is no backup 99: 'pilco save backups' lists backups 1 to 2\n"},
        {{"save", "restore", "-1", "--data-dir", d}, 2, "", "restore wants a backup number from 'pilco save backups', got '-1'"},
        {{"save", "restore", "0", "--data-dir", d}, 2, "", "got '0'"},
        {{"save", "restore", "+1", "--data-dir", d}, 2, "", "got '+1'"},
        {{"save", "restore", "1x", "--data-dir", d}, 2, "", "got '1x'"},
        {{"save", "restore", "18446744073709551617", "--data-dir", d}, 2, "", "got '18446744073709551617'"},
        {{"save", "restore", "1", "2", "--data-dir", d}, 2, "", "pilco save: unexpected word '2'"},
        {{"save", "restore", "--data-dir", d, "2"}, 0, "restored backup 2", ""},
    };
    // Adds 18 rows, nine commands with two spellings of help each. A new command belongs in this
    // list to have its help covered.
    for (const char* tool : {"save", "content", "scene", "timelapse", "strings", "inventory", "farm", "code", "claim-service"})
        for (const char* help : {"--help", "-h"})
            cases.push_back({{tool, help}, 0, std::string("usage: pilco ") + tool, ""});
    for (const auto& c : cases) Expect(c, Pilco(c.args, {"PILCO_QUIET_LOG=1"}));
}

TEST_F(CommandLineTest, WithoutADisplayTheGameSaysSoAndRunsHeadlessWithItsStatusLine) {
    // `env` holds changes in the form the runner takes, "NAME=value" or "-NAME". Its first entry
    // labels the failure messages, so it must not be empty.
    struct DisplayCase {
        std::vector<std::string> env;
        bool headless;
    };
    // Each case settles all three variables, so the display of the machine that runs the tests
    // can't leak into the result.
    const DisplayCase cases[] = {
        {{"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}, true},
        // A display that does not answer: SDL would settle on its offscreen driver.
        {{"DISPLAY=:97", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}, true},
        // Asked for by name, the offscreen driver is a window.
        {{"-DISPLAY", "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen"}, false},
    };
    for (const auto& c : cases) {
        const auto r = Pilco({"--data-dir", Dir(), "--clock", "2026-12-22 10:00", "--seconds", "2"}, c.env);
        EXPECT_EQ(r.status, 0) << r.err;
        // The text between the brackets is left open and only the words around it are matched.
        // Comparing with `headless` tests both ways: the message must appear when no window opens
        // and must be missing when one does.
        EXPECT_EQ(Has(r.err, "No window could be opened (") && Has(r.err, "); running headless.\n"), c.headless)
            << c.env[0] << "\n" << r.err;
        // A run of two seconds from 10:00:00 shows a status line at second 01 or 02; either will
        // do. With a window there must be no such line.
        EXPECT_EQ(std::regex_search(r.out, std::regex("2026-12-22 10:00:0[12]  day  ")), c.headless) << c.env[0] << "\n" << r.out;
    }
}

// Tries each bad folder with each command that has to write: nine runs, or six for the superuser,
// whom the read-only folder would not stop.
TEST_F(CommandLineTest, AnUnusableDataFolderIsSaidAtOnceAndNeverReportedAsSuccess) {
    const fs::path file = dir / "a-file";
    ASSERT_TRUE(engine::files::WriteFileAtomic(file, "not a folder"));
    const fs::path readOnly = dir / "read-only";
    fs::create_directories(readOnly);
    // Read and execute let the owner list and enter the folder, but not create anything in it.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    struct FolderCase {
        fs::path folder;
        std::string problem;
    };
    // The second path lies below a plain file, so no folder can be created there whatever the
    // permissions are.
    std::vector<FolderCase> folders = {
        {file, "is a file, not a folder"},
        {file / "below", "cannot be made"},
    };
    // Permissions do not hold back the superuser; the check itself still runs.
    if (::geteuid() != 0) folders.push_back({readOnly, "is read-only"});
    for (const auto& f : folders) {
        const std::string named = "the data folder \"" + f.folder.string() + "\" " + f.problem;
        // The file given to `strings custom` exists, so a missing input can't be the reason for
        // the failure.
        const std::vector<std::vector<std::string>> writers = {
            {"--headless", "--seconds", "1", "--data-dir", f.folder.string()},
            {"--data-dir", f.folder.string(), "save", "restore", "1"},
            {"strings", "custom", "--file", file.string(), "--data-dir", f.folder.string()},
        };
        for (const auto& args : writers) {
            const auto r = Pilco(args, {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"});
            EXPECT_EQ(r.status, 1) << args[0] << " " << f.folder << "\n" << r.err;
            EXPECT_TRUE(Has(r.err, named)) << args[0] << "\n" << r.err;
            // Exactly one line break: this failure ends with 1 and, unlike a mistake in the
            // command line, carries no "try" hint.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one clear line\n" << r.err;
        }
    }
    // Reading tools read a read-only folder; a file in its place is still a mistake.
    const auto show = Pilco({"save", "show", "--data-dir", file.string()});
    EXPECT_EQ(show.status, 1);
    EXPECT_TRUE(Has(show.err, "pilco save: the data folder \"" + file.string() + "\" is a file, not a folder\n")) << show.err;

    // A window stays open and shows why progress can't be kept; the run still ends in failure.
    const fs::path shot = dir / "warning.png";
    // The screenshot goes into the test's own folder, not the unusable data folder, so it can be
    // written although progress can't.
    const auto window = Pilco({"--data-dir", file.string(), "--seconds", "1", "--screenshot", shot.string()},
                              {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(window.status, 1) << window.err;
    EXPECT_TRUE(Has(window.err, "Progress can't be kept: the data folder \"" + file.string() + "\" is a file")) << window.err;
    EXPECT_FALSE(Has(window.err, "running headless")) << window.err;
    // The picture shows that the run went on to draw instead of stopping at the warning.
    EXPECT_TRUE(fs::exists(shot)) << window.out << window.err;
    // Gives the owner full rights again so that the folder isn't left read-only. The checks since
    // the change are all EXPECT, which carry on after a failure, so this line is still reached.
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(CommandLineTest, StderrShowsWarningsAndErrorsTheLogFileKeepsEverythingAndStaysCapped) {
    const fs::path log = dir / "pilco.log";
    // The old log is 1100 * 1024 = 1126400 bytes plus a line break, which is the size looked for
    // in pilco.log.1 further down.
    ASSERT_TRUE(engine::files::WriteFileAtomic(log, std::string(1100 * 1024, 'x') + "\n"));
    // Each older log holds its own number, so after the run the contents tell which file moved
    // where.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(engine::files::WriteFileAtomic(dir / ("pilco.log." + std::to_string(n)), std::to_string(n)));
    const std::vector<std::string> run = {"--headless", "--data-dir", Dir(), "--clock", "2026-12-22 10:00", "--seconds", "2"};

    const auto quiet = Pilco(run);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    // Ordinary progress lines must stay off stderr; the same run's log file is then searched for
    // the first two of them.
    for (const char* chatter : {"Rolling sleep time!", "MushroomVillage_Home loaded!", "Cloud Save - Init"})
        EXPECT_FALSE(Has(quiet.err, chatter)) << quiet.err;
    const std::string kept = engine::files::ReadFile(log).value_or("");
    EXPECT_TRUE(Has(kept, "Rolling sleep time!\n")) << kept;
    EXPECT_TRUE(Has(kept, "MushroomVillage_Home loaded!\n"));
    EXPECT_LT(kept.size(), 100u * 1024) << "a full log is moved aside before the run writes to it";
    // Every log moves up by one: the full log becomes .1, the old "1" is found in .2 and the old
    // "2" in .3. The old "3" is dropped, since no .4 may appear.
    EXPECT_EQ(fs::file_size(dir / "pilco.log.1"), 1100u * 1024 + 1);
    EXPECT_EQ(engine::files::ReadFile(dir / "pilco.log.2"), "1");
    EXPECT_EQ(engine::files::ReadFile(dir / "pilco.log.3"), "2");
    EXPECT_FALSE(fs::exists(dir / "pilco.log.4"));

    // With --verbose a line that the quiet run kept to the log file has to reach stderr as well.
    const auto verbose = Pilco({"--verbose", "--headless", "--data-dir", Dir(), "--seconds", "1"});
    EXPECT_EQ(verbose.status, 0);
    EXPECT_TRUE(Has(verbose.err, "Rolling sleep time!\n")) << verbose.err;
}

TEST_F(CommandLineTest, SecondsWithoutAClockMoveTheGamesDateFromNow) {
    // The program reads the real time at some unknown moment between these two readings, so they
    // bound the date it may show.
    const auto before = engine::RealClock().Now();
    const auto r = Pilco({"--headless", "--data-dir", Dir(), "--seconds", "900"});
    const auto after = engine::RealClock().Now();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::regex stamp(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)  )");
    std::smatch last;
    // Keeps the last stamp printed, the one nearest the end of the run. The match points into
    // `r.out`, so `r` has to outlive it.
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), stamp); it != std::sregex_iterator(); ++it) last = *it;
    ASSERT_FALSE(last.empty()) << r.out;
    const auto shown = engine::DateTime::Parse(last[1].str());
    ASSERT_TRUE(shown.has_value());
    // The stamp shows whole seconds, hence one second of slack. A run from 10:00:00.7 ends at
    // 10:15:00.7 but shows 10:15:00, which is less than the start plus 900 seconds and more than
    // the start plus 899.
    EXPECT_GE(*shown, before.AddSeconds(899)) << r.out;
    EXPECT_LE(*shown, after.AddSeconds(901)) << r.out;
}

TEST_F(CommandLineTest, AClockAtTheEndOfWhatARecordHoldsStopsThereAndEveryCopyStillReads) {
    StoreWithBackups();
    // 7200 seconds from 17:00 would reach 19:00, an hour past the 18:00 limit that --clock itself
    // is held to, so the run has to meet the limit on its way.
    const auto r = Pilco({"--headless", "--data-dir", Dir(), "--clock", "9999-12-31 17:00", "--seconds", "7200"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "9999-12-31 18:00:00")) << r.out;
    EXPECT_FALSE(Has(r.out, "10000-")) << r.out;
    const auto check = Pilco({"save", "check", "--data-dir", Dir()});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_FALSE(Has(check.out, "UNREADABLE")) << check.out;
    // A backup named for the year 10000 would mean that the clock had passed the limit while
    // saving, even if the status lines never showed it.
    for (const auto& e : fs::directory_iterator(dir / "backups"))
        EXPECT_FALSE(e.path().filename().string().starts_with("save-10000")) << e.path();
}

using StorageWarningTest = testsupport::GameWorldTest;

// Works on a world inside the test process and inspects the list of draw commands, so it needs
// neither a window nor a picture to compare.
TEST_F(StorageWarningTest, TheWindowDrawsTheWarningOverTheWorld) {
    Load(R"({ "name": "T", "objects": [
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "House", "components": [ { "type": "SpriteRenderer", "sprite": "art/home/mushroom_house.svg" } ] } ] })");
    ShowStorageWarning(*world, "the data folder \"/x\" is read-only");
    Frames(1);
    engine::DrawList list;
    engine::BuildDrawList(*world, list);
    // One command for the house and three for the warning. It is an ASSERT because the lines below
    // count back from the end of the list.
    ASSERT_GE(list.commands.size(), 4u);
    EXPECT_EQ(list.commands.front().path, "art/home/mushroom_house.svg") << "the world first, the warning over it";
    // The warning is the last three commands, in this order: band, title, text. Anything drawn
    // after them would break these positions.
    const auto& band = list.commands[list.commands.size() - 3];
    EXPECT_EQ(band.kind, engine::DrawCommand::Kind::Fill);
    EXPECT_FLOAT_EQ(band.rect.y, 0);
    // 450 is the full width of the screen that the fixture sets.
    EXPECT_FLOAT_EQ(band.rect.w, 450);
    EXPECT_EQ(list.commands[list.commands.size() - 2].path, kStorageWarningTitle);
    // The problem was passed in starting with a small "the"; the drawn text starts with a capital,
    // closes the sentence and adds the advice.
    EXPECT_EQ(list.commands.back().path,
              "The data folder \"/x\" is read-only. Nothing you do now will be saved: quit, and start the game with "
              "another folder (--data-dir).");
}

}  // namespace
