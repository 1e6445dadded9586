// The preferences file: a damaged one gives back every entry that still reads, is kept aside
// without ever replacing an earlier kept copy, and is never overwritten before it is kept.
#include "engine/io/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/time/clock.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Kind = PlayerPrefs::FileState::Kind;

// Gives each test its own folder and a clock set to 09:00, since kept copies are named by the
// minute. The clock, the faults and the durable-write switch are process-wide, so TearDown puts
// them back.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pilco-prefsfile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        engine::files::SetDurableWrites(false);
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 9, 0, 0));
        engine::Clock::SetCurrent(&clock);
        engine::LogSink::Get().Clear();
    }
    void TearDown() override {
        engine::files::SetFaultsForTests({});
        // The clock is a member and dies with the fixture, so the global pointer to it must go
        // first.
        engine::Clock::SetCurrent(nullptr);
        engine::files::SetDurableWrites(true);
        fs::remove_all(dir);
    }
    void Put(const std::string& bytes) const { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }
    static std::string OnDisk(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.json.unreadable-")) kept.push_back(e.path());
        // Directory order is unspecified; sorting puts the plain name ahead of the same name with
        // -2.
        std::sort(kept.begin(), kept.end());
        return kept;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& [k, v] : PlayerPrefs::All()) keys.push_back(k);
        return keys;
    }

    // What a player's file holds, in the order the store writes it (keys sorted).
    const std::map<std::string, PlayerPrefs::Value> good = {
        {"MUSIC_LEVEL", 0.25f},
        {"lang", 7},
        {"save", std::string(R"({"carrots":12345,"inventoryItems":[{"name":"Carrot \"Cake\"","quantity":3}]})")},
        {"sessionCount", 12},
    };
    fs::path dir, file;
    engine::VirtualClock clock;
};

// For each damaged file, what still reads is offered, the original bytes are kept aside, and a
// save followed by a fresh Open gives a whole file again.
TEST_F(PrefsFileTest, ADamagedFileGivesBackEveryEntryThatStillReads) {
    const std::string whole = PlayerPrefs::Serialise(good);
    // Cuts are placed by searching the text, so they follow the serialised form.
    const auto at = [&](const char* text) { return whole.find(text); };
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        std::vector<std::string> keys;
    };
    // A cut inside save's string loses save and what follows it. An entry of the wrong shape costs
    // just itself: with lang's {"i":7} replaced, the entries after it still read. In the cases
    // where no entry is recovered the kind is Unreadable, not Damaged. The garbage needs its
    // length of 9 because it begins with a zero byte.
    const Case cases[] = {
        {"cut inside the record", whole.substr(0, at("Carrot")), Kind::Damaged, {"MUSIC_LEVEL", "lang"}},
        {"cut after the record", whole.substr(0, at("\"sessionCount\"")), Kind::Damaged, {"MUSIC_LEVEL", "lang", "save"}},
        {"an entry of the wrong shape",
         whole.substr(0, at("{\"i\":7}")) + "{\"x\":7}" + whole.substr(at("{\"i\":7}") + 7), Kind::Damaged,
         {"MUSIC_LEVEL", "save", "sessionCount"}},
        {"a count that is text", whole.substr(0, at("{\"i\":12}")) + "{\"i\":\"12\"}}", Kind::Damaged,
         {"MUSIC_LEVEL", "lang", "save"}},
        {"bytes after the end", whole + std::string("\x00\x17garbage", 9), Kind::Damaged, {"MUSIC_LEVEL", "lang", "save", "sessionCount"}},
        {"cut after the brace", "{", Kind::Unreadable, {}},
        {"not a preferences file", "\x89PNG\r\n\x1a\n", Kind::Unreadable, {}},
        {"empty", "", Kind::Unreadable, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from the last round go first, so the count of one below belongs to this round.
        for (const auto& k : Kept()) fs::remove(k);
        Put(c.bytes);
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::Opened().kind, c.kind);
        EXPECT_FALSE(PlayerPrefs::Opened().problem.empty());
        EXPECT_EQ(Keys(), c.keys);
        for (const auto& k : c.keys) EXPECT_EQ(PlayerPrefs::All().at(k), good.at(k)) << k;
        ASSERT_EQ(Kept().size(), 1u);
        EXPECT_EQ(OnDisk(Kept()[0]), c.bytes);
        EXPECT_EQ(Kept()[0], PlayerPrefs::Opened().keptAs);
        // The game goes on with what it read, and writes it back whole.
        PlayerPrefs::SetInt("sessionCount", 13);
        ASSERT_TRUE(PlayerPrefs::Save());
        // Opened again to read what Save put on disk, not what was in memory.
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::Opened().kind, Kind::Whole);
        EXPECT_EQ(PlayerPrefs::GetInt("sessionCount"), 13);
    }
}

// Both texts break off inside save, so lang still reads. The Save between them replaces the first
// damaged file, and the second copy of the same minute takes the suffix -2.
TEST_F(PrefsFileTest, KeptCopiesNeverReplaceEachOther) {
    Put("{\"lang\":{\"i\":3},\"save\":{\"s\":\"first da");
    PlayerPrefs::Open(file);
    PlayerPrefs::Save();
    Put("{\"lang\":{\"i\":3},\"save\":{\"s\":\"second da");
    PlayerPrefs::Open(file);  // the same minute
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].filename(), "prefs.json.unreadable-2026-12-22-0900");
    EXPECT_EQ(kept[1].filename(), "prefs.json.unreadable-2026-12-22-0900-2");
    EXPECT_NE(OnDisk(kept[0]).find("first"), std::string::npos);
    EXPECT_NE(OnDisk(kept[1]).find("second"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("lang"), 3);
}

// While the copy cannot be made Save refuses, and again on the second try, because writing would
// destroy the only copy of the damaged bytes. Changes stay in memory until a later Save succeeds.
TEST_F(PrefsFileTest, ADamagedFileThatCannotBeKeptIsNotOverwritten) {
    // 40 bytes end just after lang's entry, so MUSIC_LEVEL and lang are complete.
    const std::string damaged = PlayerPrefs::Serialise(good).substr(0, 40);
    Put(damaged);
    engine::files::SetFaultsForTests({{dir, engine::files::Fault::Kind::NoSpace, 1.0}});
    PlayerPrefs::Open(file);
    EXPECT_TRUE(PlayerPrefs::Opened().keptAs.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("lang"), 7) << "what reads is still used";
    PlayerPrefs::SetInt("sessionCount", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk(file), damaged);
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("Preferences file damaged and it could not be kept aside"));

    // Room again: the damaged file is kept first, then replaced.
    engine::files::SetFaultsForTests({});
    // Save itself tries the copy again; no new Open is needed, and the 1 set earlier is still
    // there to be written.
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(OnDisk(Kept()[0]), damaged);
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("sessionCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lang"), 7);
}

// 200u << 20 is 200 * 1048576 bytes, which the problem text reports as 200.0 MB. Refusal is not
// loss: the file is kept aside at full size and a new small one can be saved.
TEST_F(PrefsFileTest, AnOversizedFileIsRefusedUnreadAndKeptAside) {
    std::ofstream(file).close();
    fs::resize_file(file, 200u << 20);  // sparse
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::Opened().kind, Kind::TooLarge);
    EXPECT_NE(PlayerPrefs::Opened().problem.find("200.0 MB"), std::string::npos) << PlayerPrefs::Opened().problem;
    EXPECT_TRUE(PlayerPrefs::All().empty());
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(fs::file_size(Kept()[0]), 200u << 20);
    PlayerPrefs::SetInt("lang", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_LT(fs::file_size(file), 100u);
}

// OpenReadOnly recovers entries like Open but keeps no copy and makes Save fail. The single
// directory entry at the end also rules out leftover temporary files.
TEST_F(PrefsFileTest, OpeningToLookWritesNothing) {
    // 60 bytes end inside save's text: its name was read, so it is listed as lost, while
    // sessionCount was not reached and goes unmentioned.
    const std::string damaged = PlayerPrefs::Serialise(good).substr(0, 60);
    Put(damaged);
    PlayerPrefs::OpenReadOnly(file);
    EXPECT_EQ(PlayerPrefs::Opened().kind, Kind::Damaged);
    EXPECT_EQ(PlayerPrefs::Opened().recovered, (std::vector<std::string>{"MUSIC_LEVEL", "lang"}));
    EXPECT_EQ(PlayerPrefs::Opened().lost, std::vector<std::string>{"save"});
    PlayerPrefs::SetInt("lang", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(OnDisk(file), damaged);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PrefsFileTest, TheReaderTakesAnyWellFormedFileAndTheWriterRoundTrips) {
    // Extreme numbers, control and multi-byte characters, and an empty key with an empty text must
    // come back equal, floats included.
    std::map<std::string, PlayerPrefs::Value> values = {
        {"a", INT_MIN},
        {"b", INT_MAX},
        {"c", -0.125f},
        {"d", 3.4e38f},
        {"e", std::string("quotes \" back\\slash / tab\t nl\n ctl\x01 caf\xC3\xA9 \xF0\x9F\x90\xB0")},
        {"", std::string()},
    };
    const auto parsed = PlayerPrefs::Parse(PlayerPrefs::Serialise(values));
    EXPECT_TRUE(parsed.whole) << parsed.problem;
    EXPECT_EQ(parsed.values, values);

    // Written by another JSON writer: spaces, escapes, surrogate pairs.
    nlohmann::json j = {{"lang", {{"i", 4}}}, {"MUSIC_LEVEL", {{"f", 0.5}}}, {"save", {{"s", "\xF0\x9F\x90\xB0 \"x\""}}}};
    const auto other = PlayerPrefs::Parse(j.dump(2, ' ', true));
    EXPECT_TRUE(other.whole) << other.problem;
    EXPECT_EQ(std::get<int>(other.values.at("lang")), 4);
    EXPECT_EQ(std::get<float>(other.values.at("MUSIC_LEVEL")), 0.5f);
    EXPECT_EQ(std::get<std::string>(other.values.at("save")), "\xF0\x9F\x90\xB0 \"x\"");

    // Deep nesting in a skipped entry neither crashes nor hides the entries after it.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"lang\":{\"i\":2}}";
    // A reader that recursed once per bracket would go 100000 calls deep. The entry x is lost for
    // its shape, yet lang after it still reads.
    const auto nested = PlayerPrefs::Parse(deep);
    EXPECT_FALSE(nested.whole);
    EXPECT_EQ(std::get<int>(nested.values.at("lang")), 2);
    EXPECT_EQ(nested.lost, std::vector<std::string>{"x"});
}

}  // namespace
