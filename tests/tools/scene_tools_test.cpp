// The living-scene checks of `pilco content check` and the scene inspector, run as the player's
// own program, on the shipped content and on copies with one rule broken each
// (tests/fixtures/scene_rules/*.json).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/tools/scene_check.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Checks the scene rules in two ways: once by calling CheckSceneRules inside the test process, and
// otherwise by running the program and searching its output, which Result carries with the exit
// status. The broken-content tests copy the shipped content to a scratch folder, apply a fixture's
// edits there and expect the named complaint. The inspector tests fix the clock and compare what
// scene show says about sleep times, subscenes and the tutorial.
struct Result {
    int status = -1;
    std::string output;
};
using runtest::ShippedContent;

Result Pilco(const std::string& args) {
    auto r = runtest::PilcoLine(args);
    return {r.status, r.out};
}

// The returned folder does not exist yet: an old one is removed and none is made. Callers that
// need it present create it themselves, and asking for the same name again in one process wipes
// what was there.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pilco-scenetool-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

TEST(SceneRules, ShippedContentUsesEveryModifierKindAndHasNoProblems) {
    RegisterGameTypes();
    // Log echo is silenced just for the check and restored before the expectations, so a failure
    // below does not leave it off for later tests.
    engine::LogSink::Get().SetEcho(false);
    const auto report = CheckSceneRules(ShippedContent(), 366, [](int) { return true; });
    engine::LogSink::Get().SetEcho(true);
    // The message after a passing expectation is not evaluated, so front() runs only when the list
    // has an entry.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_GE(report.scenes, 37);
    for (const char* kind : {"ActivitySleepModifier", "ConditionModifier", "DateRangeModifier", "DayOfTheWeekModifier",
                             "DaysPlayedModifier", "FriendshipConditionModifier", "ItemSleepModifier", "ModifierLogicGate",
                             "SessionCountModifier", "SleepSaveModifier", "SpecificDayModifier", "CubicleSleepGroup",
                             "CubicleSleepToggle"})
        EXPECT_GT(report.modifierKinds.count(kind) ? report.modifierKinds.at(kind) : 0, 0) << kind;
}

// The parameter is a fixture's file name without its .json ending; it also names the scratch copy,
// which keeps the cases apart.
class BrokenScenes : public ::testing::TestWithParam<std::string> {};

// A fixture holds the edits to make and the text to expect. The program must both exit with 1 and
// print that text, so content that fails for some other reason does not pass.
TEST_P(BrokenScenes, FailNamingTheSleepTime) {
    const auto fixture = nlohmann::json::parse(
        *engine::files::ReadFile(fs::path(PILCO_TEST_FIXTURES) / "scene_rules" / (GetParam() + ".json")));
    const fs::path copy = Scratch(GetParam());
    // The edits go to a full copy, so the shipped content stays untouched and the rest of it
    // remains valid around the broken rule.
    fs::copy(ShippedContent(), copy, fs::copy_options::recursive);
    for (const auto& e : fixture.at("edits")) {
        const fs::path file = copy / e.at("file").get<std::string>();
        auto doc = nlohmann::json::parse(*engine::files::ReadFile(file));
        // The pointer is a path into the document, as in "/a/0/b". Assigning through it replaces
        // the value there, or adds the member if an object lacks it.
        doc[nlohmann::json::json_pointer(e.at("pointer").get<std::string>())] = e.at("value");
        // The file is written back after each edit and read afresh for the next, so several edits
        // to one file add up. A failed write stops the test before it can check unbroken content.
        ASSERT_TRUE(engine::files::WriteFileAtomic(file, doc.dump(1)));
    }
    const Result r = Pilco("content check --content '" + copy.string() + "'");
    fs::remove_all(copy);
    EXPECT_EQ(r.status, 1) << fixture.value("about", "") << "\n" << r.output;
    const std::string expect = fixture.at("expect").get<std::string>();
    EXPECT_NE(r.output.find(expect), std::string::npos) << "expected a line with:\n  " << expect << "\ngot:\n" << r.output;
}

// A new broken rule needs both a fixture file and its name here, since the folder is not searched.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenScenes,
                         ::testing::Values("missing_object", "modifier_gap", "subscene_without_file", "wallpaper_name",
                                           "season_wraps", "shared_flag", "toggle_gap"));

TEST(SceneInspector, TwoPassesInOneHourAgreeOnTheShippedHome) {
    const fs::path data = Scratch("inspect");
    // The folder is made empty beforehand so that the is_empty check at the end shows whether the
    // inspector wrote into it.
    fs::create_directories(data);
    // A Saturday noon: the garden party is on, so the subscene is loaded and rolled too.
    const Result r = Pilco("scene show --clock \"2026-06-13 12:10\" --data-dir '" + data.string() + "' --activity 1 --finished --twice");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene MushroomVillage_Home (location scene, current)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene MushroomVillage_GardenParty (subscene)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LivingParts/ChristmasTreeInTheCorner"), std::string::npos);
    EXPECT_NE(r.output.find("off  modifier DateRangeModifier"), std::string::npos);
    EXPECT_NE(r.output.find("wallpaper mushroomwallpaper"), std::string::npos);
    EXPECT_NE(r.output.find("second pass: same"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("errors logged"), std::string::npos) << r.output;
    // Looking leaves the player's folder as it was.
    EXPECT_TRUE(fs::is_empty(data));
    fs::remove_all(data);
}

// A scene sleep time keeps its own object on whatever it decides; the inspector says what it
// decided: whether its subscene is there.
TEST(SceneInspector, ASubsceneSleepTimeIsReportedAsItsRollDecided) {
    const fs::path data = Scratch("subscene");
    fs::create_directories(data);
    // The two cases share the hour and options and differ in the date: Saturday 13 June has the
    // party loaded, Tuesday 16 June does not.
    struct Case {
        const char* clock;
        const char* line;
    } cases[] = {{"2026-06-13 12:10", "on   subscene MushroomVillage_GardenParty loaded"},
                 {"2026-06-16 12:10", "(subscene MushroomVillage_GardenParty not loaded)"}};
    for (const auto& c : cases) {
        const Result r = Pilco(std::string("scene show --clock \"") + c.clock + "\" --data-dir '" + data.string() +
                               "' --activity 1 --finished");
        EXPECT_EQ(r.status, 0) << r.output;
        // The space at the end closes the name, so a longer name that begins the same way is not
        // taken for it.
        const auto at = r.output.find("LivingParts/MushroomVillage_GardenParty ");
        ASSERT_NE(at, std::string::npos) << r.output;
        // Cutting the text at the line break ties the decision to this object; the same words
        // elsewhere in the report would not count.
        const std::string line = r.output.substr(at, r.output.find('\n', at) - at);
        EXPECT_NE(line.find(c.line), std::string::npos) << c.clock << ": " << line;
    }
    fs::remove_all(data);
}

TEST(SceneInspector, BeforeTheTutorialEverythingIsOffAndSaysWhy) {
    const fs::path data = Scratch("tutorial");
    // Unlike the tests above, this run passes neither --finished nor --activity, and its data
    // folder has not been created, so there is no earlier progress to read.
    const Result r = Pilco("scene show --clock \"2026-06-13 12:10\" --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("tutorial not finished"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("off  tutorial"), std::string::npos) << r.output;
    // No line may report anything as on; the spaces after the word match the status column and
    // avoid ordinary words ending in "on".
    EXPECT_EQ(r.output.find("on   "), std::string::npos) << r.output;
    fs::remove_all(data);
}

TEST(SceneInspector, RefusesWhatItDoesNotUnderstand) {
    // The cases are an unreadable clock, an activity number too high, a negative one, and an
    // unknown subcommand; they must end with status 2 rather than fall back to a default.
    for (const char* args : {"scene show --clock tomorrow", "scene show --activity 99999", "scene show --activity -3", "scene peek"}) {
        const Result r = Pilco(std::string(args) + " --data-dir '" + Scratch("refuse").string() + "'");
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    }
    fs::remove_all(Scratch("refuse"));
}

}  // namespace
