/*
 * Drives SaveManager against stored copies of a game that are whole, damaged, empty or absent, and
 * checks which copy it loads. A typical test builds a record, stores it as a binary file, as
 * preference text or as a cloud string, calls LoadGame and then looks at SaveManager::save, the
 * logged lines and the files kept aside. The copies and the manager's static state outlive a
 * single load, so the loops over damaged copies wipe the data folder and reset the manager before
 * each case.
 */
#include <gtest/gtest.h>

#include "engine/io/binary.h"
#include "engine/io/json.h"
#include "save_test_support.h"

using namespace savetest;

namespace {

// Copies that compete in a test get different carrot counts, so this number tells which of them
// was loaded.
std::string Marker(const Save& s) { return std::to_string(s.carrots); }

// Damaged stored copies, each of which must be refused, kept, and fallen back from.
struct Damage {
    // Passed to SCOPED_TRACE, so a failure inside the loop names the damage that caused it.
    const char* what;
    // Takes the text or bytes of a good copy and returns the damaged one. A plain function pointer
    // is enough because the lambdas capture nothing; those that invent their content ignore the
    // argument.
    std::string (*make)(const std::string& good);
};

const Damage kBinaryDamage[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"random bytes",
     [](const std::string&) {
         // A linear congruential generator with a fixed seed gives the same 600 bytes on every
         // run, so a failure can be repeated. The shift by 24 takes the high bits, which vary far
         // better than the low ones in such a generator.
         std::string r;
         unsigned x = 12345;
         for (int i = 0; i < 600; ++i) r.push_back(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
         return r;
     }},
    {"foreign file", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }},
    {"one bit flipped",
     [](const std::string& good) {
         std::string b = good;
         // Only one bit of the fifth byte from the end changes and the length stays the same, so a
         // reader that checks sizes alone would accept this copy. The good copy must have at least
         // five bytes, or the unsigned index would wrap.
         b[b.size() - 5] ^= 0x10;
         return b;
     }},
};

// The last two entries are well-formed JSON that is still no record, so a successful parse is not
// enough to accept a copy. The random bytes are given with their length of 8 because a zero byte
// among them would otherwise end the string early.
const Damage kJsonDamage[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"random bytes", [](const std::string&) { return std::string("\x01\xfe\x7f\x80zz\x00q", 8); }},
    {"foreign file", [](const std::string&) { return std::string("<?xml version=\"1.0\"?><save/>"); }},
    {"bad JSON", [](const std::string&) { return std::string("{\"carrots\":500,,}"); }},
    {"wrong-typed field", [](const std::string&) { return std::string("{\"carrots\":\"lots\"}"); }},
    {"not an object", [](const std::string&) { return std::string("[1,2,3]"); }},
};

}  // namespace

// Both copies are readable here, so the result depends on their order of precedence and not on
// damage.
TEST_F(SaveStoreTest, BinaryCopyWinsOverThePreferenceCopy) {
    Save s = LateGame(Now());
    s._AwayTime = Now().AddTicks(12345);  // a binary load keeps every tick
    s.carrots = 1;
    ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), engine::ToBinary(s)));
    Save other = LateGame(Now());
    other.carrots = 2;
    engine::PlayerPrefs::SetString("save", engine::ToJson(other));

    SaveManager::LoadGame();
    ASSERT_TRUE(SaveManager::save);
    EXPECT_EQ(SaveManager::save->carrots, 1);
    // Compared to the tick: a time that had passed through a float date would have lost the odd
    // 12345 ticks.
    EXPECT_EQ(SaveManager::save->_AwayTime, s._AwayTime);
    EXPECT_TRUE(DebugOverlay::Contains("loading from binary"));
    EXPECT_FALSE(DebugOverlay::Contains("Loading from playerprefs"));
}

TEST_F(SaveStoreTest, DamagedBinaryFallsBackToPreferencesAndIsKeptAside) {
    Save good = LateGame(Now());
    // Serialised once, outside the loop, so that every kind of damage starts from the same good
    // bytes.
    const std::string goodBinary = engine::ToBinary(good);
    for (const auto& d : kBinaryDamage) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        cloud->values.clear();  // a newer cloud copy (the last case's save) would win the fallback
        SaveManager::ResetState();
        DebugOverlay::Clear();
        const std::string damaged = d.make(goodBinary);
        ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), damaged));
        // The count 4242 is given to the preference copy alone, so finding it after the load
        // proves where the record came from.
        Save inPrefs = good;
        inPrefs.carrots = 4242;
        engine::PlayerPrefs::SetString("save", engine::ToJson(inPrefs));

        SaveManager::LoadGame();
        ASSERT_TRUE(SaveManager::save);
        EXPECT_EQ(Marker(*SaveManager::save), "4242");
        EXPECT_TRUE(DebugOverlay::Contains("Cloud Save - local save failed to load"));
        EXPECT_TRUE(DebugOverlay::Contains("Loading from playerprefs"));
        const auto kept = FilesStartingWith("savedGames.gd.unreadable-");
        // The stamp is the test clock's date, hour and minute. Comparing the whole list also
        // proves that exactly one file was kept.
        ASSERT_EQ(kept, std::vector<std::string>{"savedGames.gd.unreadable-2026-12-22-0900"});
        // The kept file must match byte for byte. That holds for the empty case too, where a file
        // of zero bytes is kept.
        EXPECT_EQ(*engine::files::ReadFile(dir / kept[0]), damaged);
        EXPECT_TRUE(Logged("Cloud Save - unreadable binary save kept as savedGames.gd.unreadable-2026-12-22-0900"));

        // Loading the same damaged file again keeps no second copy; the next save replaces it.
        SaveManager::ResetState();
        SaveManager::LoadGame();
        EXPECT_EQ(FilesStartingWith("savedGames.gd.unreadable-").size(), 1u);
        SaveManager::SaveGame(false);
        Save back;
        // Reading the file back proves that the damaged bytes were replaced by a real record and
        // not merely left in place.
        EXPECT_TRUE(engine::FromBinary(*engine::files::ReadFile(SaveManager::BinaryPath()), back));
    }
}

TEST_F(SaveStoreTest, DamagedPreferenceTextFallsBackToTheCloudThenToANewGame) {
    Save inCloud = LateGame(Now());
    inCloud.carrots = 99;
    for (const auto& d : kJsonDamage) {
        // Each damage runs twice: with a cloud copy the load must stop there, and without one it
        // must go on to a new game.
        for (bool cloudHasCopy : {true, false}) {
            SCOPED_TRACE(std::string(d.what) + (cloudHasCopy ? ", cloud copy" : ", no cloud copy"));
            fs::remove_all(dir);
            fs::create_directories(dir);
            SaveManager::ResetState();
            DebugOverlay::Clear();
            newSaves = 0;
            const std::string damaged = d.make(engine::ToJson(LateGame(Now())));
            engine::PlayerPrefs::SetString("save", damaged);
            // An empty cloud string counts as no copy, so the key can stay in the map.
            cloud->values["carrot"] = cloudHasCopy ? engine::ToJson(inCloud) : "";

            // Existence means that something is stored, not that it reads: even the empty
            // preference text with no cloud copy has to count.
            ASSERT_TRUE(SaveManager::SaveExists());
            SaveManager::LoadGame();
            ASSERT_TRUE(SaveManager::save);
            // A new game holds 500 carrots and the cloud copy 99. The bad JSON text also mentions
            // 500, so the newSaves check below is what proves that a new game was really started.
            EXPECT_EQ(SaveManager::save->carrots, cloudHasCopy ? 99 : 500);
            EXPECT_EQ(newSaves, cloudHasCopy ? 0 : 1);
            EXPECT_TRUE(SaveManager::save->stats.has_value()) << "post-processing ran";
            const auto kept = FilesStartingWith("save.unreadable-");
            ASSERT_EQ(kept, std::vector<std::string>{"save.unreadable-2026-12-22-0900.json"});
            EXPECT_EQ(*engine::files::ReadFile(dir / kept[0]), damaged);
        }
    }
}

// Neither a binary nor a preference copy is stored by this test, so the damaged cloud text is the
// only thing to load and nothing is left to fall back on.
TEST_F(SaveStoreTest, DamagedCloudCopyIsKeptAndANewGameStarts) {
    for (const auto& d : kJsonDamage) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveManager::ResetState();
        newSaves = 0;
        const std::string damaged = d.make(engine::ToJson(LateGame(Now())));
        if (damaged.empty()) continue;  // an empty cloud string is no cloud copy at all
        cloud->values["carrot"] = damaged;
        ASSERT_TRUE(SaveManager::SaveExists());
        SaveManager::LoadGame();
        EXPECT_TRUE(DebugOverlay::Contains("Loading from cloud..."));
        EXPECT_EQ(newSaves, 1);
        ASSERT_EQ(FilesStartingWith("carrot.unreadable-").size(), 1u);
    }
}

TEST_F(SaveStoreTest, ZeroByteBinaryLoadsFromThePreferenceCopy) {
    // The file exists but has no content, so a check for existence alone would choose it over the
    // preference copy.
    ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), ""));
    Save s = LateGame(Now());
    s.carrots = 31;
    engine::PlayerPrefs::SetString("save", engine::ToJson(s));
    SaveManager::LoadGame();
    ASSERT_TRUE(SaveManager::save);
    EXPECT_EQ(SaveManager::save->carrots, 31);
}

TEST_F(SaveStoreTest, JsonLoadRestoresTheFiveDateTimesFromTheirTwins) {
    Save s = LateGame(Now());
    // A float date near day 46376 moves in steps of 1/256 day, or 337.5 seconds. 13:30 is 144/256
    // of a day, and the offsets of 1.5, 3 and 6 hours are 16, 32 and 64 steps, so each time
    // survives the float exactly and can be compared with ==.
    const engine::DateTime when = engine::DateTime::FromYMD(2026, 12, 20, 13, 30, 0);  // whole steps
    s.carrotStartOA = when.ToOADateFloat();
    s.gameStartOA = when.AddHours(-3).ToOADateFloat();
    s.activityStartOA = when.AddHours(1.5).ToOADateFloat();
    s.awayTimeOA = when.AddHours(3).ToOADateFloat();
    s.travelTimeOA = when.AddHours(6).ToOADateFloat();
    // Set on purpose to show that it is lost: JSON carries times only through the float fields,
    // and this one has none.
    s._ShopStartTime = when;
    cloud->values["carrot"] = engine::ToJson(s);

    for (bool fromCloud : {false, true}) {
        SCOPED_TRACE(fromCloud ? "cloud" : "preferences");
        SaveManager::ResetState();
        // The cloud holds the same text in both rounds, so the preference key has to go in the
        // second one for the cloud copy to be the one read.
        if (!fromCloud) engine::PlayerPrefs::SetString("save", engine::ToJson(s));
        else engine::PlayerPrefs::DeleteKey("save");
        SaveManager::LoadGame();
        ASSERT_TRUE(SaveManager::save);
        const Save& l = *SaveManager::save;
        EXPECT_EQ(l._CarrotStartTime, when);
        EXPECT_EQ(l._GameStartTime, when.AddHours(-3));
        EXPECT_EQ(l._activityStartTime, when.AddHours(1.5));
        EXPECT_EQ(l._AwayTime, when.AddHours(3));
        EXPECT_EQ(l._travelStartTime, when.AddHours(6));
        EXPECT_TRUE(l._ShopStartTime.IsUnset()) << "it has no twin";
        EXPECT_TRUE(l.diarySaves->at(0).dateAchieved.IsUnset()) << "nested dates are the post-load steps' work";
    }
}

TEST_F(SaveStoreTest, RecordsLackingListsLoadAndGetThemWhenNeeded) {
    engine::PlayerPrefs::SetString("save", "{\"carrots\":500,\"tutorialProgress\":5,\"_currentActivity\":37}");
    SaveManager::LoadGame();
    ASSERT_TRUE(SaveManager::save);
    // The reference stays bound to the loaded record, so the lists created by the calls below show
    // up through it.
    Save& s = *SaveManager::save;
    EXPECT_FALSE(s.gachaCollected.has_value());
    EXPECT_FALSE(s.savedSleep.has_value());
    EXPECT_FALSE(s.charSave.has_value());
    // Unlike the lists above, stats is filled in during the load itself, with eight default
    // numbers.
    EXPECT_EQ(s.stats, (std::vector<int>{5, 1, 1, 1, 1, 1, 1, 20}));
    EXPECT_EQ(s.lastDiaryPage, -1);

    // Asking is enough to create the list: the answer is no, yet gachaCollected has a value
    // afterwards.
    EXPECT_FALSE(SaveManager::HasGacha(3));
    EXPECT_TRUE(s.gachaCollected.has_value());
    SaveManager::SaveSleep("snowman");
    ASSERT_TRUE(s.savedSleep.has_value());
    EXPECT_EQ(s.savedSleep->size(), 1u);
}

TEST_F(SaveStoreTest, NewGameMarkerStartsANewGame) {
    engine::PlayerPrefs::SetString("save", "newSave");
    // The marker is not JSON, yet the load reports success, because starting a new game is the
    // right way to handle it.
    EXPECT_TRUE(SaveManager::LoadFromJSON());
    EXPECT_EQ(newSaves, 1);
    EXPECT_FALSE(SaveManager::GetJSONRaw().has_value());
}

TEST_F(SaveStoreTest, GetJSONRawPeeksWithoutRestoringDates) {
    EXPECT_FALSE(SaveManager::GetJSONRaw().has_value());
    Save s = LateGame(Now());
    engine::PlayerPrefs::SetString("save", engine::ToJson(s));
    auto raw = SaveManager::GetJSONRaw();
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->carrots, s.carrots);
    // The date is still unset because this call parses the text without the later step that
    // rebuilds times from their float fields.
    EXPECT_TRUE(raw->_CarrotStartTime.IsUnset());
    engine::PlayerPrefs::SetString("save", "{oops");
    EXPECT_FALSE(SaveManager::GetJSONRaw().has_value());
}

TEST_F(SaveStoreTest, ExistenceChecksLogEachCopy) {
    // With an uninitialised store the cloud cannot be asked, and that gets a log line of its own,
    // different from a cloud that has no copy.
    cloud->initialised = false;
    EXPECT_FALSE(SaveManager::SaveExists());
    EXPECT_TRUE(Logged("Cloud Save - Cloud save not initialized!"));
    EXPECT_FALSE(Logged("Cloud Save - Local binary save exists!"));

    cloud->initialised = true;
    // Cleared before each group of checks, so a line from an earlier call cannot satisfy a later
    // one.
    engine::LogSink::Get().Clear();
    EXPECT_FALSE(SaveManager::CloudSaveExists());
    EXPECT_TRUE(Logged("Cloud Save - Cloud save doesn't exist!"));

    cloud->values["carrot"] = "{}";
    engine::PlayerPrefs::SetString("save", "newSave");
    // One byte is no readable save, but existence checks do not parse.
    ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), "x"));
    engine::LogSink::Get().Clear();
    EXPECT_TRUE(SaveManager::SaveExists());
    EXPECT_TRUE(Logged("Cloud Save - Local binary save exists!"));
    EXPECT_TRUE(Logged("Cloud Save - Playerprefs save exists!"));
    EXPECT_TRUE(Logged("Cloud Save - Cloud save exists!"));
    engine::LogSink::Get().Clear();
    EXPECT_TRUE(SaveManager::LocalSaveExists());
    EXPECT_TRUE(Logged("Cloud Save - Playerprefs save exists!")) << "both are evaluated";
}

TEST_F(SaveStoreTest, CloudInitialisationMovesTheStatusOnce) {
    struct Case {
        bool deferred;
        bool succeeds;
        // The status expected right after Init returns, before any deferred completion.
        SaveManager::CloudStatus after;
        const char* line;
    };
    const Case cases[] = {
        {false, true, SaveManager::CloudStatus::INITIALISED, "Cloud Save - Initialised, _success: True"},
        {false, false, SaveManager::CloudStatus::FAILED, "Cloud Save - Initialised, _success: False"},
        {true, true, SaveManager::CloudStatus::PENDING, nullptr},
    };
    for (const auto& c : cases) {
        SaveManager::ResetState();
        engine::LogSink::Get().Clear();
        // The fixture's pointer is replaced along with the manager's, so the flags and counters
        // below belong to the store that the manager uses.
        cloud = std::make_shared<engine::MemoryCloudStore>();
        cloud->deferCompletion = c.deferred;
        cloud->initialiseSucceeds = c.succeeds;
        SaveManager::SetCloudStore(cloud);
        EXPECT_EQ(SaveManager::cloudStatus, SaveManager::CloudStatus::NONE);
        SaveManager::Init();
        EXPECT_TRUE(Logged("Cloud Save - Init"));
        EXPECT_EQ(SaveManager::cloudStatus, c.after);
        EXPECT_EQ(cloud->synchronises, 1);
        if (c.line) {
            EXPECT_TRUE(Logged(c.line));
        }
    }
    // Completes the store of the last case, the deferred one, so that case has to stay last in the
    // table.
    cloud->Complete();
    EXPECT_EQ(SaveManager::cloudStatus, SaveManager::CloudStatus::INITIALISED);

    // Nobody signed in to ask: the loading screen must not wait forever.
    SaveManager::ResetState();
    SaveManager::SetCloudStore(nullptr);
    SaveManager::Init();
    EXPECT_EQ(SaveManager::cloudStatus, SaveManager::CloudStatus::FAILED);
}

TEST_F(SaveStoreTest, CheckCopiesAndWhichCopyWouldLoadOnlyLook) {
    EXPECT_EQ(SaveManager::WhichCopyWouldLoad().source, SaveManager::LoadSource::NewGame);

    Install(LateGame(Now(), 3));
    // One ordinary save fills the preference, binary, cloud and backup copies that the reports
    // below describe.
    SaveManager::SaveGame(false);
    EXPECT_EQ(SaveManager::WhichCopyWouldLoad().source, SaveManager::LoadSource::Binary);

    ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), "PLCO garbage"));
    engine::LogSink::Get().Clear();
    const auto choice = SaveManager::WhichCopyWouldLoad();
    EXPECT_EQ(choice.source, SaveManager::LoadSource::Preference);
    EXPECT_NE(choice.description.find("binary copy does not read"), std::string::npos) << choice.description;

    const auto reports = SaveManager::CheckCopies();
    // Stops the test before the indexing below can run past the end; the checks rely on this order
    // of copies.
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(reports[0].copy, "preference");
    EXPECT_TRUE(reports[0].readable);
    EXPECT_EQ(reports[0].diaryEntries, 3);
    EXPECT_EQ(reports[1].copy, "binary");
    EXPECT_TRUE(reports[1].present);
    EXPECT_FALSE(reports[1].readable);
    EXPECT_FALSE(reports[1].problem.empty());
    EXPECT_EQ(reports[2].copy, "cloud");
    EXPECT_TRUE(reports[2].readable);
    EXPECT_EQ(reports[3].copy, "backup");
    EXPECT_TRUE(reports[3].readable);
    EXPECT_TRUE(engine::LogSink::Get().Lines().empty()) << "inspection logs nothing";
    EXPECT_TRUE(FilesStartingWith("savedGames.gd.unreadable-").empty()) << "inspection keeps nothing aside";

    // The marker decides even though the cloud copy still reads, and it is reported apart from the
    // NewGame result of an empty store.
    engine::PlayerPrefs::SetString("save", "newSave");
    EXPECT_EQ(SaveManager::WhichCopyWouldLoad().source, SaveManager::LoadSource::NewGameMarker);
}

TEST_F(SaveStoreTest, CustomTranslationIsReadFromTheDataFolder) {
    EXPECT_EQ(SaveManager::LoadCustomTranslation(), nullptr);
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir / "customTranslation.json", "{\"fontStyle\":0}"));
    auto translation = SaveManager::LoadCustomTranslation();
    ASSERT_NE(translation, nullptr);
    // The text is cut off after the colon. The result is null just as for an absent file, so the
    // log line is what tells the two apart.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir / "customTranslation.json", "{\"fontStyle\":"));
    EXPECT_EQ(SaveManager::LoadCustomTranslation(), nullptr);
    EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("Custom translation not loaded: "));
}
