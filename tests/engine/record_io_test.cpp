/*
 * Checks that a record goes through JSON text and a binary form and comes back right, and that
 * typed preferences survive a save and a reopen. One record type hands its members to the engine's
 * visitor through a Fields template, so both formats are tested with the same filled-in values.
 * The damage tests begin with a filled record and ask that a refused read gives an error text and
 * leaves the record as it was. The preference tests use real files in a temporary directory and a
 * store reached through static calls, so each one opens its own file before it reads a key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"

namespace {

// Lake is 3 and not 1, so the expected "place":3 shows that the enum's value is written, not its
// position or its name.
enum class Place { Home = 0, Lake = 3 };

struct Inner {
    std::string name;
    float weight = 0;
    // The quoted texts are the keys that appear in the JSON, so changing one changes the stored
    // format.
    template <class V> void Fields(V& v) { v("name", name); v("weight", weight); }
};

struct Sample {
    int _count = 0;
    bool flag = false;
    // The JSON writer leaves this field out although Fields lists it; the binary form keeps it.
    engine::DateTime _when;
    float whenOA = 0;
    double luckOA = 0;
    Place place = Place::Home;
    std::string title;
    std::vector<int> numbers;
    // Absent and empty are different states: an empty list is written as [], while no value leaves
    // the key out.
    std::optional<std::vector<Inner>> extras;
    std::vector<Inner> inner;
    // A default other than zero lets a test tell a field that was left alone from one that was
    // reset to 0.
    int last = -1;
    template <class V> void Fields(V& v) {
        // The order of these calls is the order of the keys in the written JSON.
        v("_count", _count); v("flag", flag); v("_when", _when); v("whenOA", whenOA); v("luckOA", luckOA);
        v("place", place); v("title", title); v("numbers", numbers); v("extras", extras); v("inner", inner);
        v("last", last);
    }
};

// Sets each field to something other than its default, so a field lost on the way shows up as a
// difference.
Sample Filled() {
    Sample s;
    s._count = 42;
    s.flag = true;
    // The seven extra ticks lie below a whole second, so a format that rounds the time would fail
    // the binary test.
    s._when = engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0).AddTicks(7);
    // Widened to double, 0.1f is about 0.10000000149, so the expected text 0.1 holds only if the
    // number is printed at float precision.
    s.whenOA = 0.1f;
    s.luckOA = 46378.123456789;
    s.place = Place::Lake;
    s.title = "Dodu's \"Shop\"\n";
    s.numbers = {1, 5, 6};
    s.extras = std::vector<Inner>{};
    s.inner = {{"Sardine", 0.25f}};
    s.last = 3;
    return s;
}

}  // namespace

TEST(RecordJson, WritesDeclaredOrderWithoutWhitespaceAndWithoutDateTimes) {
    Sample s = Filled();
    // The keys go straight from flag to whenOA, because _when is skipped. In the title the double
    // quotes and the newline are escaped and the apostrophe is not.
    EXPECT_EQ(engine::ToJson(s),
              "{\"_count\":42,\"flag\":true,\"whenOA\":0.1,\"luckOA\":46378.123456789,\"place\":3,"
              "\"title\":\"Dodu's \\\"Shop\\\"\\n\",\"numbers\":[1,5,6],\"extras\":[],"
              "\"inner\":[{\"name\":\"Sardine\",\"weight\":0.25}],\"last\":3}");
    s.extras.reset();
    EXPECT_EQ(engine::ToJson(s).find("extras"), std::string::npos);
}

TEST(RecordJson, ReadKeepsDefaultsAndAbsentListsAndRefusesWrongTypes) {
    Sample s;
    // The unknown key holds an object, so the reader has to step over a whole nested value, not
    // just a number.
    ASSERT_TRUE(engine::FromJson("{\"_count\":7,\"unknown\":{\"x\":1}}", s));
    EXPECT_EQ(s._count, 7);
    EXPECT_EQ(s.last, -1);
    EXPECT_FALSE(s.extras.has_value());

    Sample round;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(Filled()), round));
    EXPECT_TRUE(round.extras.has_value());
    EXPECT_EQ(round.inner.at(0).name, "Sardine");
    EXPECT_FLOAT_EQ(round.whenOA, 0.1f);
    // The JSON never carried the date-time, so the fresh record still has its unset default.
    EXPECT_TRUE(round._when.IsUnset());

    // These fail in different ways: no text, a cut-off text, a wrong outer type, a wrong field
    // type, a bad element inside a list, a fraction for an int, and 99999999999, which is beyond
    // the int limit of 2147483647.
    const std::string bad[] = {"", "{", "[]", "{\"_count\":\"7\"}", "{\"flag\":1}", "{\"numbers\":[1,\"x\"]}",
                               "{\"_count\":1.5}", "{\"_count\":99999999999}", "{\"inner\":[{\"weight\":\"heavy\"}]}",
                               // Nesting no record has, even under a key the reader would skip.
                               "{\"unknown\":" + std::string(1000, '[') + std::string(1000, ']') + "}"};
    for (const std::string& text : bad) {
        Sample keep = Filled();
        std::string error;
        EXPECT_FALSE(engine::FromJson(text, keep, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(keep._count, 42) << "a refused read must not touch the record";
    }
}

TEST(RecordBinary, KeepsEveryFieldAndRefusesDamage) {
    const Sample s = Filled();
    const std::string bytes = engine::ToBinary(s);
    Sample back;
    ASSERT_TRUE(engine::FromBinary(bytes, back));
    EXPECT_TRUE(engine::RecordEqual(s, back));
    EXPECT_EQ(back._when, s._when) << "date-times keep every tick";

    // Covers nothing at all, a cut near the start, one byte missing, one byte too many, the other
    // format's text, and 200 bytes of filler.
    std::vector<std::string> damaged = {"", bytes.substr(0, 10), bytes.substr(0, bytes.size() - 1),
                                        bytes + "x", "{\"_count\":1}", std::string(200, '\xAB')};
    std::string flipped = bytes;
    // One bit changes and the length stays right, so a check of the size alone would not notice
    // this damage.
    flipped[bytes.size() / 2] ^= 0x40;
    damaged.push_back(flipped);
    for (const auto& d : damaged) {
        Sample keep = Filled();
        std::string error;
        EXPECT_FALSE(engine::FromBinary(d, keep, &error)) << d.size();
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(engine::RecordEqual(keep, Filled()));
    }
}

TEST(PlayerPrefs, TypedValuesSurviveAReopen) {
    // The process id keeps test runs that happen at the same time out of each other's directories.
    auto dir = std::filesystem::temp_directory_path() / ("pilco-prefs-" + std::to_string(::getpid()));
    // Files left by a run that stopped early would otherwise make the first HasKey check fail.
    std::filesystem::remove_all(dir);
    const auto file = dir / "prefs.json";
    engine::PlayerPrefs::Open(file);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sessionCount"));
    engine::PlayerPrefs::SetInt("sessionCount", 3);
    engine::PlayerPrefs::SetFloat("MUSIC_LEVEL", 0.25f);
    engine::PlayerPrefs::SetString("save", "{\"carrots\":500}");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Opening again makes the getters below answer from the file instead of from the values just
    // set.
    engine::PlayerPrefs::Open(file);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sessionCount"), 3);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MUSIC_LEVEL"), 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("save"), "{\"carrots\":500}");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("save", -1), -1) << "another type reads as the default";

    // A damaged file opens empty and is kept aside, never silently thrown away.
    ASSERT_TRUE(engine::files::WriteFileAtomic(file, "{\"save\": 12"));
    engine::PlayerPrefs::Open(file);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("save"));
    bool keptAside = false;
    // The name goes on after the dash, so the test looks for the prefix; find returning 0 means
    // the name starts with it.
    for (auto& e : std::filesystem::directory_iterator(dir))
        keptAside |= e.path().filename().string().find("prefs.json.unreadable-") == 0;
    EXPECT_TRUE(keptAside);
    std::filesystem::remove_all(dir);
}

// A stored number its type cannot hold never reaches the game as infinity or a wrapped value,
// and whatever does read comes back the same after a save.
TEST(PlayerPrefs, NumbersBeyondTheirTypeAreNotTakenAsTheyAre) {
    auto dir = std::filesystem::temp_directory_path() / ("pilco-prefs-range-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "prefs.json";
    // 1e300 and -3.5e38 lie outside the float range of about 3.4e38 either way, and -2147483649 is
    // one below the smallest int.
    for (const char* text : {R"({"lang":{"i":2},"MUSIC_LEVEL":{"f":1e300}})", R"({"lang":{"i":2},"MUSIC_LEVEL":{"f":-3.5e38}})",
                             R"({"lang":{"i":2},"sessionCount":{"i":99999999999}})",
                             R"({"lang":{"i":2},"sessionCount":{"i":-2147483649}})"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::files::WriteFileAtomic(file, text));
        engine::PlayerPrefs::Open(file);
        EXPECT_TRUE(std::isfinite(engine::PlayerPrefs::GetFloat("MUSIC_LEVEL")));
        // The store may drop such an entry or keep it. If the key is there, it must not read as
        // 1215752191, which is what 99999999999 leaves after 23 times 2^32 is taken away.
        if (engine::PlayerPrefs::HasKey("sessionCount")) {
            EXPECT_NE(engine::PlayerPrefs::GetInt("sessionCount"), static_cast<int>(99999999999LL));
        }
        engine::PlayerPrefs::SetInt("touched", 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::files::FlushWrites();
        // Taken before the reopen, so the comparison below sets what was in memory against what
        // the file gives back.
        const auto written = engine::PlayerPrefs::All();
        engine::PlayerPrefs::Open(file);
        EXPECT_EQ(engine::PlayerPrefs::All(), written);
    }
    std::filesystem::remove_all(dir);
}

TEST(RecordJson, TextThatIsNotUtf8StillWritesReadableJson) {
    Sample s;
    // The explicit length counts the raw bytes. The accented letter, the Japanese character and
    // the emoji are valid and stay; FF, the lone C3 and each of the three bytes of the encoded
    // surrogate ED A0 80 become one replacement character, EF BF BD.
    s.title = std::string("Caf\xC3\xA9 \xFF\xC3 \xE6\x97\xA5\xF0\x9F\x90\xB0 \xED\xA0\x80", 20);
    const std::string json = engine::ToJson(s);
    Sample back;
    ASSERT_TRUE(engine::FromJson(json, back)) << json;
    EXPECT_EQ(back.title, "Caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD \xE6\x97\xA5\xF0\x9F\x90\xB0 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Stored texts at the edges of JSON read exactly as they always have, whichever reader takes
// them; only nesting deeper than any record is refused outright.
TEST(RecordJson, EdgeTextsReadAsBeforeAndDeepNestingIsRefused) {
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    const std::string shallow = std::string(500, '[') + std::string(500, ']');
    // Under the record's own object: the last level the readers allow, and one more.
    const std::string edge = std::string(511, '[') + std::string(511, ']');
    // 512 brackets and the record's own object make 513 levels, one past the limit; 511 brackets
    // make exactly 512.
    const std::string over = std::string(512, '[') + std::string(512, ']');
    // The trailing comma lets this go right after the opening brace, so the same depth limit is
    // also tried on texts that need the nlohmann reader.
    const std::string huge = "\"h\":123456789012345678901234567890,";  // only nlohmann takes it
    struct Case {
        std::string text;
        bool read;
        // Compared only when the read is expected to succeed; refused cases just carry 0.
        int count;  // _count after a read
    } cases[] = {
        {"{\"_count\":1,\"_count\":2}", true, 2},                              // the last of a repeated key
        {"{\"_count\":3.0,\"x\":123456789012345678901234567890}", true, 3},    // a huge number under an unknown key
        {"{\"_count\":123456789012345678901234567890}", false, 0},
        {"{\"_count\":1e2}", true, 100},
        {"{\"_count\":-0}", true, 0},
        {"\xEF\xBB\xBF{\"_count\":4}", true, 4},                                  // a byte order mark
        {std::string("{\"_count\":5}\0", 14), true, 5},                          // a trailing NUL
        {"{\"_count\":6} x", false, 0},
        {"{\"title\":\"\xFF\"}", false, 0},                                        // not UTF-8
        {"{\"_count\":1,\"\xC3\":1}", false, 0},
        {"{\"title\":\"\\ud800\"}", false, 0},                                     // half a surrogate pair
        {"{\"_count\":7,\"x\":" + shallow + "}", true, 7},
        {"{\"_count\":8,\"x\":" + deep + "}", false, 0},
        {"{\"_count\":11,\"x\":" + edge + "}", true, 11},
        {"{\"_count\":12,\"x\":" + over + "}", false, 0},
        {"{" + huge + "\"_count\":13,\"x\":" + edge + "}", true, 13},
        {"{" + huge + "\"_count\":14,\"x\":" + over + "}", false, 0},
        {"{\"_count\":9,\"x\":123456789012345678901234567890,\"y\":" + deep + "}", false, 0},
        {" \n{ \"_count\" : 10 }\n", true, 10},
        {"{\"_count\":NaN}", false, 0},
    };
    for (const auto& c : cases) {
        Sample s;
        std::string error;
        // The text is clipped to 60 characters because the nested cases run to thousands of
        // brackets.
        EXPECT_EQ(engine::FromJson(c.text, s, &error), c.read) << c.text.substr(0, 60) << " " << error;
        if (c.read) EXPECT_EQ(s._count, c.count) << c.text.substr(0, 60);
        else EXPECT_FALSE(error.empty());
    }
    Sample s;
    std::string error;
    EXPECT_FALSE(engine::FromJson("{\"x\":" + deep + "}", s, &error));
    EXPECT_EQ(error, "nested deeper than 512 levels");
}
