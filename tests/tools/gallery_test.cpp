// The gallery plays the shipped game headless and writes its pictures; a small part of it is
// run here the way a developer reviewing the art runs it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Runs the gallery command as a separate process with a fixed clock and judges it by exit status,
// printed text, index.html and the PNG files it leaves. The drawing tests send output to a TempDir
// and narrow the places, activities and languages, so that just a few pictures are made. Captions
// and file names in the index tie a picture to what was asked for, and byte comparisons show that
// two pictures which ought to differ do. The last test draws nothing: it pairs bad argument lines
// with the message they must produce.
std::string Gallery(const std::string& args, int* status) {
    // The offscreen video and dummy audio drivers let the program run on a machine with no display
    // or sound device.
    auto r = runtest::PilcoLine("gallery " + args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    *status = r.status;
    return r.out;
}

using runtest::Has;
using runtest::ShippedContent;

// The process id in the name keeps test programs running at the same time apart. The folder is
// cleared before use as well as after, since a run that crashed may have left one under a reused
// id. It is not created here, so the gallery starts with no output folder.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("pilco-gallery-test-" + std::to_string(::getpid()));
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

TEST(GalleryTool, PicturesOfAPlaceByDayAndNightAndOfActivitiesAtHoursTheyAllow) {
    TempDir dir;
    int status = -1;
    const std::string out =
        Gallery("--out '" + dir.path.string() + "' --clock \"2026-12-22 11:00\" --places 1 --activities 0-3 --languages none", &status);
    ASSERT_EQ(status, 0) << out;
    // Six is one place drawn twice, by day and by night, plus activities 0, 1, 2 and 3.
    EXPECT_TRUE(Has(out, "[6/6]")) << "progress is shown: " << out;
    const char* files[] = {"place-01-MushroomVillage_Home-day.png", "place-01-MushroomVillage_Home-night.png",
                           "activity-000-EveningAtHome.png",        "activity-001-PotteringAroundTheHouse.png",
                           "activity-002-SleepingInBed.png",        "activity-003-GoingToBedEarly.png"};
    const auto index = engine::files::ReadFile(dir.path / "index.html");
    ASSERT_TRUE(index.has_value());
    for (const char* f : files) {
        // A missing file makes file_size throw, which also fails the test; the floor of 1000 bytes
        // rules out an empty or token picture.
        EXPECT_GT(fs::file_size(dir.path / f), 1000u) << f;
        EXPECT_TRUE(Has(*index, f)) << f;
    }
    EXPECT_NE(*engine::files::ReadFile(dir.path / files[0]), *engine::files::ReadFile(dir.path / files[1]))
        << "the night looks different";
    // Each activity is shown at an hour its own hours allow (the table's hours, read here).
    const auto table = nlohmann::json::parse(*engine::files::ReadFile(ShippedContent() / "data/activities.json"));
    for (int n = 0; n <= 3; ++n) {
        const auto& a = table.at("activities").at(n);
        // The number, name and markup together find the caption itself rather than a file name
        // that holds the same words.
        const std::string caption = std::to_string(n) + " " + a.at("activityName").get<std::string>() + "</b><br>sub-location ";
        const auto at = index->find(caption);
        ASSERT_NE(at, std::string::npos) << caption;
        // From the ", " before the date, 2 characters of separator, 10 of date and 1 space make
        // 13, so ", 2026-12-22 11:00" yields "11".
        const int hour = std::stoi(index->substr(index->find(", ", at) + 13, 2));
        // An activity with no timings has no restriction, so it starts out as allowed at whatever
        // hour was chosen.
        bool allowed = a.at("timings").empty();
        // The end hour is excluded: a window from 9 to 12 accepts 11 but not 12. One matching
        // window is enough.
        for (const auto& t : a.at("timings")) allowed = allowed || (t.at("StartHour") <= hour && hour < t.at("EndHour"));
        EXPECT_TRUE(allowed) << caption << " at " << hour;
    }
    EXPECT_FALSE(Has(*index, "Logged while drawing")) << *index;
}

TEST(GalleryTool, AFestivalIsShownOnItsOwnDay) {
    TempDir dir;
    int status = -1;
    const std::string out =
        Gallery("--out '" + dir.path.string() + "' --clock \"2026-06-01 11:00\" --places none --activities 18 --languages none", &status);
    ASSERT_EQ(status, 0) << out;
    const auto index = engine::files::ReadFile(dir.path / "index.html");
    ASSERT_TRUE(index.has_value());
    // The clock asks for 1 June, yet the caption must carry 25 December; the requested 11:00 is
    // kept.
    EXPECT_TRUE(Has(*index, "18 OpeningChristmasPresents</b><br>sub-location 1, 2026-12-25 11:00")) << *index;
    EXPECT_TRUE(fs::exists(dir.path / "activity-018-OpeningChristmasPresents.png"));
    EXPECT_FALSE(Has(*index, "place-")) << "no place was asked for";
}

TEST(GalleryTool, EachLanguageHasItsPageOfMenuConversationDiaryAndShop) {
    TempDir dir;
    int status = -1;
    const std::string out = Gallery(
        "--out '" + dir.path.string() + "' --clock \"2026-12-22 11:00\" --places none --activities none --languages 10-11", &status);
    ASSERT_EQ(status, 0) << out;
    const auto index = engine::files::ReadFile(dir.path / "index.html");
    ASSERT_TRUE(index.has_value());
    EXPECT_TRUE(Has(*index, "<h2>Languages</h2>"));
    // The range 10-11 includes both ends, so two languages with four views give eight pictures to
    // find.
    for (const char* lang : {"10-KOR", "11-THAI"}) {
        for (const char* view : {"menu", "talk", "diary", "shop"}) {
            const std::string f = std::string("language-") + lang + "-" + view + ".png";
            EXPECT_GT(fs::file_size(dir.path / f), 1000u) << f;
            EXPECT_TRUE(Has(*index, f)) << f;
        }
    }
    // Different file names alone would not prove that the language was applied, so the picture
    // bytes are compared.
    EXPECT_NE(*engine::files::ReadFile(dir.path / "language-10-KOR-menu.png"),
              *engine::files::ReadFile(dir.path / "language-11-THAI-menu.png"))
        << "the menu reads differently";
    EXPECT_FALSE(Has(*index, "Logged while drawing")) << *index;
}

TEST(GalleryTool, BadArgumentsAreExplained) {
    // The cases cover a missing option, a reversed range, words where numbers belong, a
    // well-formed size that is still refused, a language one past the last, and an unknown option.
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"", "--out DIR is needed"},
        {"--out /tmp/x --places 5-2", "--places wants sub-location numbers"},
        {"--out /tmp/x --activities lots", "--activities wants activity numbers"},
        {"--out /tmp/x --clock tomorrow", "--clock wants \"YYYY-MM-DD HH:MM\""},
        {"--out /tmp/x --size 3x4", "--size wants WIDTHxHEIGHT"},
        {"--out /tmp/x --languages 13", "--languages wants language numbers from 0 to 12"},
        {"--out /tmp/x --colour", "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = Gallery(c.args, &status);
        // Status 2 marks a misused command line, as distinct from a successful run's 0.
        EXPECT_EQ(status, 2) << c.args << "\n" << out;
        EXPECT_TRUE(Has(out, c.message)) << c.args << "\n" << out;
    }
}

}  // namespace
