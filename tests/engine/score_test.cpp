// Scores: what a broken one is told, and a small one rendered through the soundfont.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/score.h"

namespace {

// Builds a fresh score for each call, small enough to check by hand. A quarter note is 96 ticks,
// so a 4/4 bar is 384. A note without a length takes the one before it: "c5/4 e5 g5 c6" is four
// quarters, one bar, and "(c5/8 d5)x4" is eight eighths of 48 ticks, the second. The kit line
// holds eight quarters and no bar line, yet also counts as two bars.
nlohmann::json Tiny() {
    return nlohmann::json::parse(R"({
        "title": "Tiny", "tempo": 120, "meter": "4/4",
        "parts": { "lead": { "program": 0 }, "kit": { "drums": true } },
        "sections": { "A": { "lead": "c5/4 e5 g5 c6 | (c5/8 d5)x4", "kit": "(kick/4 hat)x4" } },
        "form": ["A", "A"],
        "variants": [ { "clip": "tiny_day" },
                      { "clip": "tiny_night", "parts": { "lead": { "program": 8 }, "kit": { "mute": true } } } ] })");
}

// Each row breaks the tiny score in one place, and the numbers in the messages follow from it.
// Three quarters make 3 * 96 = 288 ticks; "(kick/4 hat)x2" is four quarters, so one bar against
// the lead's two. Six nested x64 groups would unroll to 64^6, about 69 billion notes, far past the
// limit of 100000. A form of 2000 sections is 4000 bars of two seconds, 8000 s against the 1800 s
// allowed.
TEST(Score, ABrokenScoreSaysWhereItIsWrong) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* error;
    } cases[] = {
        {"no tempo", [](auto& s) { s.erase("tempo"); }, "the score has no \"tempo\""},
        {"a short bar", [](auto& s) { s["sections"]["A"]["lead"] = "c5/4 e5 g5 | (c5/8 d5)x4"; },
         "tiny_day, section \"A\", part \"lead\", bar 1 lasts 288 ticks, not 384 (a quarter note is 96)"},
        {"parts of different lengths", [](auto& s) { s["sections"]["A"]["kit"] = "(kick/4 hat)x2"; },
         "tiny_day, section \"A\", part \"lead\" lasts 2 bars, part \"kit\" 1"},
        {"a drum the kit lacks", [](auto& s) { s["sections"]["A"]["kit"] = "(kick/4 gong)x4"; },
         "tiny_day, section \"A\", part \"kit\", bar 1: \"gong\" is not a drum of the kit"},
        {"no such note", [](auto& s) { s["sections"]["A"]["lead"] = "h5/4 e5 g5 c6 | (c5/8 d5)x4"; },
         "tiny_day, section \"A\", part \"lead\", bar 1: \"h5\" is not a note"},
        {"an odd length", [](auto& s) { s["sections"]["A"]["lead"] = "c5/5 e5 g5 c6 | (c5/8 d5)x4"; },
         "tiny_day, section \"A\", part \"lead\", bar 1: \"/5\" is not a note length (1 2 3 4 6 8 12 16 24 32)"},
        {"an unclosed group", [](auto& s) { s["sections"]["A"]["kit"] = "(kick/4 hat"; },
         "tiny_day, section \"A\", part \"kit\": \"(\" without \")\""},
        {"an unknown section in the form", [](auto& s) { s["form"] = {"A", "B"}; },
         "the form names a section that is not written: \"B\""},
        {"a part nobody lists", [](auto& s) { s["sections"]["A"]["horn"] = "c5/1 | c5/1"; },
         "section \"A\" plays part \"horn\", which \"parts\" does not list"},
        {"a variant of another length",
         [](auto& s) { s["variants"][1]["sections"] = {{"A", {{"lead", "c5/1 | c5/1 | c5/1"}, {"kit", "(kick/4 hat)x6"}}}}; },
         "tiny_night, section \"A\" lasts 3 bars in one variant and 2 in another"},
        {"a clip name that is a path", [](auto& s) { s["variants"][0]["clip"] = "../day"; },
         "the clip name \"../day\" may hold only letters, digits, _ and -"},
        {"groups that multiply without end",
         [](auto& s) { s["sections"]["A"]["kit"] = "((((((kick/32)x64)x64)x64)x64)x64)x64"; },
         "tiny_day, section \"A\", part \"kit\": the line grows to more than 100000 notes"},
        {"a piece that never ends", [](auto& s) { s["form"] = nlohmann::json(std::vector<std::string>(2000, "A")); },
         "tiny_day lasts longer than 30 minutes"},
        {"a tempo out of reach", [](auto& s) { s["tempo"] = 1000; }, "the score: \"tempo\" must lie within 20-300"},
        {"a meter that is not text", [](auto& s) { s["meter"] = {{"lead", {{"program", 65}}}}; },
         "the score's \"meter\" is not text like \"4/4\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The change edits the score in place, so every row needs its own copy or the faults would
        // pile up.
        auto score = Tiny();
        c.change(score);
        std::string error;
        EXPECT_FALSE(engine::score::Read(score, "tiny", &error));
        // The whole message is compared, so rewording one in the reader means changing its row
        // here.
        EXPECT_EQ(error, c.error);
    }
}

TEST(Score, VariantsLastExactlyAsLongAndLoopSeamlessly) {
    std::string error;
    auto pieces = engine::score::Read(Tiny(), "tiny", &error);
    ASSERT_TRUE(pieces) << error;
    ASSERT_EQ(pieces->size(), 2u);
    // The form plays the two-bar section twice: 16 quarters of half a second each, 8 seconds.
    EXPECT_EQ((*pieces)[0].Frames(44100), 8 * 44100) << "four bars of 4/4 at 120";
    EXPECT_EQ((*pieces)[0].Frames(44100), (*pieces)[1].Frames(44100));
    // The night variant mutes its kit, yet the part still counts as a channel.
    EXPECT_EQ((*pieces)[1].channels.size(), 2u);

    const std::filesystem::path font = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    // Skipping leaves the test here, so the checks above run on every machine and those below, the
    // missing-font one included, only where this font is installed.
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no General MIDI soundfont here";
    auto day = engine::score::Render((*pieces)[0], font, &error);
    ASSERT_TRUE(day) << error;
    // Two samples per frame, left and right interleaved: 2 * 352800 = 705600 values.
    ASSERT_EQ(day->frames.size(), 2u * 8 * 44100);
    // The loop's seam: the last frame runs into the first without a jump.
    double loud = 0;
    for (auto s : day->frames) loud = std::max(loud, std::abs(static_cast<double>(s)));
    EXPECT_GT(loud, 3000) << "it sounds";
    const auto& f = day->frames;
    // Because the samples are interleaved, size - 2 is the last frame's value for the same channel
    // as f[0]; size - 1 would compare different channels.
    EXPECT_LT(std::abs(f[0] - f[f.size() - 2]), 2500) << "no click where the loop closes";
    auto broken = engine::score::Render((*pieces)[0], "/nonexistent.sf2", &error);
    EXPECT_FALSE(broken);
    EXPECT_EQ(error, "the soundfont /nonexistent.sf2 could not be read");
}

}  // namespace
