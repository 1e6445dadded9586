// The content checker, run as the player's own program would run it, on the shipped content and
// on copies of it with one rule broken each (tests/fixtures/content/*.json say how).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// What one check of a content folder gave: its exit code and everything it printed, standard error
// included.
struct Result {
    int status = -1;
    std::string output;
};
using runtest::ShippedContent;

// Goes through the shell runner so that errors and normal lines arrive in one text and a test need
// not know which stream names the fault. The path stands in single quotes, so it may hold spaces
// but not a single quote.
Result Check(const fs::path& content) {
    auto r = runtest::PilcoLine("content check --content '" + content.string() + "'");
    return {r.status, r.out};
}

// Applies one fixture's edits to a copy of the shipped content. Besides JSON edits at a pointer,
// an edit may damage the file itself: "text" replaces it, "cut" keeps only its first bytes, and
// "deep" makes it a scene whose first object nests that many levels.
void Apply(const nlohmann::json& fixture, const fs::path& copy) {
    // Edits run in order and each reads its file from disk again, so a later edit sees what an
    // earlier one wrote, and its pointer must fit the file as it is by then.
    for (const auto& e : fixture.at("edits")) {
        const fs::path file = copy / e.at("file").get<std::string>();
        // These three replace the bytes without parsing, which lets a fixture leave a file that is
        // no longer valid JSON. If an edit held more than one of them, the last one tested would
        // win.
        if (e.contains("text") || e.contains("cut") || e.contains("deep")) {
            std::string bytes;
            if (e.contains("text")) bytes = e["text"].get<std::string>();
            // The file must exist, as the result is used without a check. A cut beyond its end
            // leaves it whole.
            if (e.contains("cut")) bytes = engine::files::ReadFile(file)->substr(0, e["cut"].get<std::size_t>());
            if (e.contains("deep")) {
                const int levels = e["deep"].get<int>();
                std::string open, close;
                // Each turn adds one opening and its matching closing. Two levels give
                // {"children": [{"children": []}]}, balanced at any depth, so the nesting itself
                // is the only thing out of the ordinary.
                for (int i = 0; i < levels; ++i) open += "{\"children\": [", close += "]}";
                // The scene is named after its file up to the first dot:
                // MushroomVillage_Lake.scene.json becomes MushroomVillage_Lake.
                bytes = "{\"name\": \"" + file.filename().string().substr(0, file.filename().string().find('.')) +
                        "\", \"objects\": [" + open + close + "]}";
            }
            // A failed ASSERT leaves only Apply, so the calling test still goes on to check the
            // half-edited copy.
            ASSERT_TRUE(engine::files::WriteFileAtomic(file, bytes));
            continue;
        }
        auto doc = nlohmann::json::parse(*engine::files::ReadFile(file));
        const nlohmann::json::json_pointer at(e.at("pointer").get<std::string>());
        if (e.value("remove", false)) {
            // Removes one array element. For "/objects/1/children/7" the parent is
            // "/objects/1/children" and element 7 is erased, moving later ones down. The last part
            // must be a number, or std::stoul throws.
            doc[at.parent_pointer()].erase(std::stoul(at.back()));
        } else if (e.contains("truncate")) {
            auto& list = doc[at];
            // Keeps the first so many entries; the number must not exceed the length of the list.
            list.erase(list.begin() + e["truncate"].get<long>(), list.end());
        } else {
            // Replaces what the pointer names, or adds it when the last part is a key that its
            // object lacks, so a fixture can also bring in a new field.
            doc[at] = e.at("value");
        }
        ASSERT_TRUE(engine::files::WriteFileAtomic(file, doc.dump(1)));
    }
}

// The baseline for every broken copy: a fixture proves its own rule only while the untouched
// content passes.
TEST(ContentCheck, ShippedContentPasses) {
    const Result r = Check(ShippedContent());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("content check passed"), std::string::npos) << r.output;
}

// The parameter is the name of a fixture file without its ending. Both lists below, Fixtures and
// Damaged, run through the one test of this class.
class BrokenContent : public ::testing::TestWithParam<std::string> {};

// Copies the shipped content, applies one fixture and expects the check to fail with the text the
// fixture names. A fixture needs "edits" and "expect"; "about" is optional and only explains a
// failure.
TEST_P(BrokenContent, FailsNamingTheEntry) {
    const fs::path fixtureFile = fs::path(PILCO_TEST_FIXTURES) / "content" / (GetParam() + ".json");
    const auto fixture = nlohmann::json::parse(*engine::files::ReadFile(fixtureFile));
    // The process number and the fixture name keep tests that run at the same time out of each
    // other's copies.
    const fs::path copy = fs::temp_directory_path() / ("pilco-content-" + std::to_string(::getpid()) + "-" + GetParam());
    // A run that was cut short may have left a folder of this name, and its files would mix with
    // the new copy.
    fs::remove_all(copy);
    fs::copy(ShippedContent(), copy, fs::copy_options::recursive);
    Apply(fixture, copy);
    const Result r = Check(copy);
    // The copy goes before the results are judged, so a failing check leaves nothing behind; the
    // output is already held in `r`.
    fs::remove_all(copy);
    EXPECT_EQ(r.status, 1) << fixture.value("about", "") << "\n" << r.output;
    const std::string expect = fixture.at("expect").get<std::string>();
    // Failing is not enough: the output must hold the fixture's own words, otherwise a copy broken
    // in some other way would pass for the rule under test.
    EXPECT_NE(r.output.find(expect), std::string::npos) << "expected a line with:\n  " << expect << "\ngot:\n" << r.output;
    EXPECT_NE(r.output.find("content check failed"), std::string::npos);
}

// Each name stands for a .json file in the content fixtures. Files are not discovered by
// themselves, so a new one runs only once it is listed.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenContent,
                         ::testing::Values("follow_up_out_of_range", "duplicate_name", "gap", "fixed_number_wrong_kind",
                                           "fixed_number_missing", "sub_location_without_borders",
                                           "no_viable_leave_routine", "leave_never_moves",
                                           "no_activity_at_night_on_the_blimp", "wrong_type", "date_range_wraps",
                                           "items_duplicate_key", "items_letter_renamed", "items_catalogue_too_short",
                                           "items_alias_shadowed", "flag_set_by_nothing", "prop_nobody_can_tap",
                                           "follow_up_outside_its_hours", "button_outside_its_hours",
                                           "priority_without_memory", "date_range_day_33", "no_bedtime_in_the_forest",
                                           "art_sleep_object_without_picture",
                                           "art_invisible_without_reason", "art_missing_picture", "art_wallpaper_bare",
                                           "art_idle_only_activity", "art_named_friend_missing",
                                           "art_festival_without_decorations",
                                           "music_clip_unwritten", "music_place_silent", "music_variants_apart",
                                           "score_bar_too_long", "prop_sound_unwritten", "picture_missing",
                                           "interface_missing_reference", "interface_unknown_string",
                                           "interface_template_reference",
                                           "dialogue_item_unknown", "dialogue_activity_unknown", "dialogue_yes_without_request",
                                           "dialogue_request_without_yes", "dialogue_band_gap", "dialogue_flag_set_by_nothing",
                                           "dialogue_figure_not_talkable", "dialogue_first_day_broken", "dialogue_unknown_event",
                                           "toys_place_short", "toy_without_drawing", "stall_item_without_picture",
                                           "dialogue_reward_flag_unset", "moving_gift_is_a_command",
                                           "moving_gift_text_missing", "moving_claim_host_with_path",
                                           "moving_basement_key_twice", "moving_reset_never_erases",
                                           "diary_page_never_earnable", "diary_photo_missing", "fish_never_bites",
                                           "fish_without_icon"));

// An object with nothing to draw is fine when it says why.
TEST(ContentCheck, InvisibleOnPurposeWithAReasonPasses) {
    const fs::path copy = fs::temp_directory_path() / ("pilco-content-" + std::to_string(::getpid()) + "-invisible");
    fs::remove_all(copy);
    fs::copy(ShippedContent(), copy, fs::copy_options::recursive);
    // The first edit empties the object's children and the second puts the stated reason in place
    // of its component 1. Both pointers count positions, so reordering that scene's objects would
    // aim them at something else.
    Apply(nlohmann::json::parse(R"({"edits": [
        {"file": "scenes/MushroomVillage_Lake.scene.json", "pointer": "/objects/1/children/7/children", "value": []},
        {"file": "scenes/MushroomVillage_Lake.scene.json", "pointer": "/objects/1/children/7/components/1",
         "value": {"type": "InvisibleOnPurpose", "reason": "heard, not seen: the quacking comes from the reeds"}}]})"),
          copy);
    const Result r = Check(copy);
    fs::remove_all(copy);
    EXPECT_EQ(r.status, 0) << r.output;
}

// Meeting Ruzi draws her: a sleep time that may show her on the same spot (her own garden, the
// garden party's subscene) is told, unless it keeps her away during that activity.
TEST(ContentCheck, AFriendWhoWouldStandTwiceIsTold) {
    const fs::path copy = fs::temp_directory_path() / ("pilco-content-" + std::to_string(::getpid()) + "-twice");
    fs::remove_all(copy);
    fs::copy(ShippedContent(), copy, fs::copy_options::recursive);
    // Leaves 37 as the only entry in that component's activity list. The object is found by
    // position, as child 19, so the pointer has to follow any change of order in the scene.
    Apply(nlohmann::json::parse(R"({"edits": [
        {"file": "scenes/MushroomVillage_Home.scene.json", "pointer": "/objects/1/children/19/components/0/activity", "value": [37]}]})"),
          copy);
    const Result r = Check(copy);
    fs::remove_all(copy);
    // The two checks belong together: one place must stay unreported and the other be reported, so
    // neither a silent checker nor one that reports every place would pass. The exit code appears
    // only through the printed output of a failure.
    EXPECT_EQ(r.output.find("RuziWateringHerFlowers may show Ruzi"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("GardenPartyGuests/RuziPouringLemonade may show Ruzi beside activity 37 (MeetingRuzi)"),
              std::string::npos)
        << r.output;
}

// Content that the rules above never look into, damaged so that the game itself would fail to
// read, draw or build it.
INSTANTIATE_TEST_SUITE_P(Damaged, BrokenContent,
                         ::testing::Values("interface_texts_cut", "font_switches_garbage", "font_missing",
                                           "config_garbage", "config_host_with_password", "clip_garbage",
                                           "controller_wrong_type", "translation_table_cut", "compiled_text_wrong_type",
                                           "picture_garbage", "picture_damaged_drawing", "picture_named_but_missing",
                                           "template_holds_itself", "scene_nests_without_end"));

// The check must end in an orderly way with 1. A program killed by a signal would give another
// status, so a crash can't pass for a report.
TEST(ContentCheck, MissingFolderIsReportedNotCrashed) {
    const Result r = Check("/nonexistent/pilco/content");
    EXPECT_EQ(r.status, 1) << r.output;
    // Even with the whole folder gone, the output has to name a particular file that it lacks.
    EXPECT_NE(r.output.find("scenes/Pilcorama.scene.json: missing"), std::string::npos) << r.output;
}

}  // namespace
