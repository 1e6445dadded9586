// The save store at its edges: records without a diary, a fallback that must pick the newer
// copy, copies another machine wrote, a disk too full to keep a damaged copy, cloud writes that
// fail on their way, the first save of a day, oversized copies and values out of range.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <cstdlib>
#include <future>

#include "engine/io/binary.h"
#include "engine/io/json.h"
#include "save_test_support.h"

using namespace savetest;

namespace {

// A record stamped as a save at `when` writes it.
Save SavedAt(engine::DateTime when, int carrots, int diaryEntries = 10) {
    Save s = LateGame(when, diaryEntries);
    s.carrots = carrots;
    // The time is set twice because the two formats keep it differently: binary stores the exact
    // time, JSON only the float. The float moves in steps of about 5.6 minutes at these dates, so
    // copies meant to differ in age should be hours apart, as they are in the tests below.
    s._AwayTime = when;
    s.awayTimeOA = when.ToOADateFloat();
    return s;
}

// Returns -1 for text that does not read, so a broken copy shows up as a wrong number in the
// comparison instead of needing a check of its own.
int CarrotsIn(const std::string& json) {
    Save s;
    return engine::FromJson(json, s) ? s.carrots : -1;
}

// The same length gives the same bytes on every run, so a test can search for them again later.
std::string Garbage(std::size_t n) {
    std::string g;
    unsigned x = 7;
    for (std::size_t i = 0; i < n; ++i) g.push_back(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
    return g;
}

// Adds helpers that read the binary copy back and search the data folder, and puts the file layer
// back to normal after each test.
class SaveStoreEdgeTest : public SaveStoreTest {
protected:
    // The fault list, the write hold and the write-behind switch belong to the file layer and not
    // to the fixture, so they would carry over into the next test. They are undone here and not in
    // the test bodies because a failed ASSERT leaves a body early. Collected write errors are
    // taken and dropped for the same reason.
    void TearDown() override {
        engine::files::SetFaultsForTests({});
        engine::files::HoldWritesForTests(false);
        engine::files::SetWriteBehind(false);
        engine::files::TakeWriteErrors();
        SaveStoreTest::TearDown();
    }
    // A failed ASSERT in here returns from this helper only; the calling test carries on with the
    // failure recorded.
    void StoreBinary(const Save& s) { ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), engine::ToBinary(s))); }
    int BinaryCarrots() {
        Save s;
        // An absent file and one that does not parse both give -1; the test of bytes comes first,
        // so an empty result is never dereferenced.
        auto bytes = engine::files::ReadFile(SaveManager::BinaryPath());
        return bytes && engine::FromBinary(*bytes, s) ? s.carrots : -1;
    }
    // Whether `bytes` are still somewhere in the data folder: in place or kept aside.
    bool StillThere(const std::string& bytes) const {
        // Looks at the top level of the data folder only, not in subfolders. The size is compared
        // first, so only files of the right length are read.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && fs::file_size(e.path()) == bytes.size() &&
                engine::files::ReadFile(e.path()) == bytes)
                return true;
        return false;
    }
};

// A save is refused when the stored copy has more diary entries than the record in memory. With 3
// stored and 2 current the preference text keeps its 1 carrot; with 3 and 3 it is replaced and
// shows 2. No list at all counts the same as an empty one, on either side.
TEST_F(SaveStoreEdgeTest, AnAbsentOrEmptyDiaryProtectsNothing) {
    struct Case {
        std::optional<int> stored, current;  // none: no diary list
        bool written;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true}, {0, std::nullopt, true}, {std::nullopt, 0, true}, {0, 0, true},
        {3, std::nullopt, false},           {3, 0, false},           {3, 2, false},           {3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : std::string("none")) + ", current " +
                     (c.current ? std::to_string(*c.current) : std::string("none")));
        SaveManager::ResetState();
        // LateGame needs a number, so the case without a list is built with 0 entries and the list
        // is then removed.
        Save stored = LateGame(Now(), c.stored.value_or(0));
        if (!c.stored) stored.diarySaves.reset();
        stored.carrots = 1;
        engine::PlayerPrefs::SetString("save", engine::ToJson(stored));
        Save s = LateGame(Now(), c.current.value_or(0));
        if (!c.current) s.diarySaves.reset();
        s.carrots = 2;
        Install(s);
        SaveManager::SaveGame(false);
        EXPECT_EQ(CarrotsIn(Prefs()), c.written ? 2 : 1);
    }
}

// Ages decide between copies only where the binary one is unusable or older than the preference
// copy. On a tie the preference copy wins over the cloud, as the case with both an hour old shows:
// 100 is expected, not 200.
TEST_F(SaveStoreEdgeTest, TheNewerCopyLoadsWhenTheBinaryIsDamagedOrBehind) {
    const auto yearAgo = Now().AddDays(-365), twoHoursAgo = Now().AddHours(-2), hourAgo = Now().AddHours(-1);
    enum class Binary { Damaged, Missing, Behind, Newest };
    struct Case {
        const char* what;
        Binary binary;
        engine::DateTime prefsAt, cloudAt;
        int carrots;  // binary 50, preference 100, cloud 200
        // The start of the log line that explains an unexpected choice, or null where the usual
        // order holds and no line is checked.
        const char* line;
    };
    const Case cases[] = {
        {"damaged binary, preference copy a year old", Binary::Damaged, yearAgo, hourAgo, 200,
         "Cloud Save - the cloud copy (saved "},
        {"damaged binary, cloud copy older", Binary::Damaged, hourAgo, yearAgo, 100, nullptr},
        {"no binary, preference copy a year old", Binary::Missing, yearAgo, hourAgo, 200, "Cloud Save - the cloud copy (saved "},
        {"damaged binary, both from the same save", Binary::Damaged, hourAgo, hourAgo, 100, nullptr},
        {"the binary write fell behind the preference copy's", Binary::Behind, hourAgo, yearAgo, 100,
         "Cloud Save - the playerprefs copy (saved "},
        {"the binary copy is the newest", Binary::Newest, twoHoursAgo, yearAgo, 50, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveManager::ResetState();
        engine::LogSink::Get().Clear();
        // Missing needs no branch of its own, because the folder has just been wiped.
        if (c.binary == Binary::Damaged) ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), "PLCO damaged"));
        if (c.binary == Binary::Behind) StoreBinary(SavedAt(twoHoursAgo, 50));
        if (c.binary == Binary::Newest) StoreBinary(SavedAt(hourAgo, 50));
        engine::PlayerPrefs::SetString("save", engine::ToJson(SavedAt(c.prefsAt, 100)));
        cloud->values["carrot"] = engine::ToJson(SavedAt(c.cloudAt, 200));
        // Asked before the load, so the forecast and the real choice are checked against the same
        // stored copies.
        const auto source = SaveManager::WhichCopyWouldLoad().source;
        EXPECT_EQ(source, c.carrots == 200   ? SaveManager::LoadSource::Cloud
                          : c.carrots == 100 ? SaveManager::LoadSource::Preference
                                             : SaveManager::LoadSource::Binary);
        SaveManager::LoadGame();
        ASSERT_TRUE(SaveManager::save);
        EXPECT_EQ(SaveManager::save->carrots, c.carrots);
        if (c.line) EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix(c.line));
        // The first save carries the newer game everywhere; a newer copy is never replaced by
        // an older one.
        SaveManager::SaveGame(false);
        EXPECT_EQ(CarrotsIn(Prefs()), c.carrots);
        EXPECT_EQ(BinaryCarrots(), c.carrots);
        // At least, not equal: where the preference copy with 100 was loaded, the cloud may still
        // hold its 200 or may have been given the 100, and both are acceptable here.
        EXPECT_GE(CarrotsIn(Cloud()), c.carrots);
    }
}

TEST_F(SaveStoreEdgeTest, NoOrdinarySaveOverwritesACopyNewerThanTheRecord) {
    // The game loaded its binary copy; meanwhile another machine put a newer game in the shared
    // cloud folder (or the copy the load did not pick is the newer one).
    const auto loadedAt = Now().AddHours(-6);
    StoreBinary(SavedAt(loadedAt, 100));
    engine::PlayerPrefs::SetString("save", engine::ToJson(SavedAt(loadedAt, 100)));
    // Two hours newer than the binary copy, yet the load does not turn to it, because the binary
    // copy reads and is no older than the preference text.
    cloud->values["carrot"] = engine::ToJson(SavedAt(Now().AddHours(-4), 300));
    SaveManager::LoadGame();
    ASSERT_EQ(SaveManager::save->carrots, 100) << "the binary copy loads first";
    // Changed after the load, so a copy written from now on shows 101 and an untouched one does
    // not.
    SaveManager::save->carrots = 101;
    SaveManager::SaveGame(false);
    // The second save is there to show that the refusal holds and that its log line is not
    // repeated.
    clock.Advance(60);
    SaveManager::SaveGame(false);
    EXPECT_EQ(BinaryCarrots(), 101);
    EXPECT_EQ(CarrotsIn(Prefs()), 101);
    EXPECT_EQ(CarrotsIn(Cloud()), 300) << "kept, not overwritten";
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, 0.0f) << "no cloud save was made";
    int said = 0;
    // The prefix stops inside the hour because the cloud copy's time went through a float: 05:00
    // is 53.3 steps of 1/256 day, and step 53 is 04:58. The record's own 03:00 is exactly 32
    // steps, so it can be spelled out.
    for (const auto& l : engine::LogSink::Get().Lines())
        said += l.text.starts_with("Cloud Save - the cloud copy (saved 2026-12-22 0") &&
                l.text.ends_with(") is newer than this game's record (from 2026-12-22 03:00): it is kept, not overwritten");
    EXPECT_EQ(said, 1) << "said once, not at every save";
    // The player's own choice (a transfer code) writes every copy the other rules allow.
    SaveManager::SaveGame(true);
    // With true the age rule no longer holds the save back, so the cloud's newer 300 gives way to
    // 101.
    EXPECT_EQ(CarrotsIn(Prefs()), 101);
    EXPECT_EQ(CarrotsIn(Cloud()), 101);
}

TEST_F(SaveStoreEdgeTest, ADamagedCopyIsNeverLostToAFullDisk) {
    // Room for a record, not for the damaged copy (a long foreign file) that would be kept.
    const std::string damaged = Garbage(100000);
    enum class Copy { Binary, Preference, Cloud };
    // Exactly one of the three copies is damaged in each round; the other two start out empty.
    for (const Copy copy : {Copy::Binary, Copy::Preference, Copy::Cloud}) {
        SCOPED_TRACE(static_cast<int>(copy));
        fs::remove_all(dir);
        fs::create_directories(dir);
        cloud->values.clear();
        engine::PlayerPrefs::DeleteAll();
        SaveManager::ResetState();
        engine::LogSink::Get().Clear();
        if (copy == Copy::Binary) ASSERT_TRUE(engine::files::WriteFileAtomic(SaveManager::BinaryPath(), damaged));
        if (copy == Copy::Preference) engine::PlayerPrefs::SetString("save", damaged);
        if (copy == Copy::Cloud) cloud->values["carrot"] = damaged;
        // The record is put in place without a load, so it is SaveGame itself that has to notice
        // the damaged copy before writing over it.
        Install(SavedAt(Now(), 77));
        engine::files::SetFaultsForTests({{dir, engine::files::Fault::Kind::NoSpace, 0, 20000}});
        // Saved twice, so a copy spared by the first save is not overwritten by the second while
        // the disk is still full.
        SaveManager::SaveGame(false);
        SaveManager::SaveGame(false);
        if (copy == Copy::Binary) {
            // A file can be kept by a second name, which needs no room.
            EXPECT_EQ(BinaryCarrots(), 77) << "kept by a second name, then replaced";
            EXPECT_TRUE(StillThere(damaged));
        } else {
            // These two copies are strings, not files in the data folder, so keeping one means
            // writing all its bytes again. When that fails, the old text has to stay where it is.
            EXPECT_EQ(copy == Copy::Cloud ? Cloud() : Prefs(), damaged) << "not overwritten";
            EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("Cloud Save - could not keep the unreadable "));
        }
        // Room again: kept, then replaced.
        engine::files::SetFaultsForTests({});
        SaveManager::SaveGame(false);
        // Both halves matter: the damaged bytes must still be found somewhere, and all three
        // copies below must now hold the new record.
        EXPECT_TRUE(StillThere(damaged));
        EXPECT_EQ(CarrotsIn(Prefs()), 77);
        EXPECT_EQ(CarrotsIn(Cloud()), 77);
        EXPECT_EQ(BinaryCarrots(), 77);
    }
}

// With write-behind a save only queues its cloud write, so success is not known when SaveGame
// returns. The result is picked up by a later save, which is why the test alternates saving and
// flushing.
TEST_F(SaveStoreEdgeTest, ACloudWriteThatFailsOnItsWayIsNoCloudSave) {
    const fs::path cloudDir = dir / "cloud";
    auto folder = std::make_shared<engine::FolderCloudStore>(cloudDir);
    folder->Initialise(nullptr);
    SaveManager::SetCloudStore(folder);
    engine::files::SetWriteBehind(true);
    Install(LateGame(Now()));

    // Only the cloud folder fails, so the preference and binary copies can still be written
    // normally.
    engine::files::SetFaultsForTests({{cloudDir, engine::files::Fault::Kind::ReadOnlyDisk}});
    SaveManager::SaveGame(false);
    // Lets the queued write run and fail now, so the next save finds the result waiting.
    engine::files::FlushWrites();
    clock.Advance(60);
    SaveManager::SaveGame(false);
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, 0.0f) << "a failed write is not stamped";
    EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("Cloud Save - the cloud copy was not written ("));
    engine::files::FlushWrites();
    EXPECT_FALSE(fs::exists(cloudDir / "carrot.txt"));

    // The next save tries again, and a write that arrives is stamped with the time it was sent.
    engine::files::SetFaultsForTests({});
    clock.Advance(60);
    // Taken before the save, because the stamp must hold the time the write was sent and not the
    // time the following save learned of it.
    const auto sent = Now();
    SaveManager::SaveGame(false);
    engine::files::FlushWrites();
    clock.Advance(60);
    SaveManager::SaveGame(false);
    // The clock moves by one minute, less than a float step, but the two times still differ:
    // counted from 09:00, 09:02 rounds down to 09:00 while 09:03 rounds up to the next step.
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, sent.ToOADateFloat());
    EXPECT_EQ(CarrotsIn(folder->GetString("carrot")), SaveManager::save->carrots);
}

TEST_F(SaveStoreEdgeTest, TheLastCloudWriteOfASessionStillPacesTheNextSession) {
    Install(SavedAt(Now(), 5));
    SaveManager::SaveGame(false);  // the session's only save writes the cloud copy
    ASSERT_EQ(cloud->writes, 1);
    // The preference text is made before the cloud write is stamped, so it still says 0. A new
    // session that relied on this field alone would write to the cloud again at once.
    Save stored;
    ASSERT_TRUE(engine::FromJson(Prefs(), stored));
    EXPECT_EQ(stored.lastCloudSaveOA, 0.0f) << "the stamp came after the texts";
    const auto written = Now();

    // The next session, half an hour later.
    SaveManager::ResetState();
    clock.Advance(30 * 60);
    SaveManager::LoadGame();
    SaveManager::SaveGame(false);
    // Only 30 minutes have passed, so the loaded session must know of the earlier write and hold
    // back.
    EXPECT_EQ(cloud->writes, 1) << "three hours have not passed since the cloud write";
    EXPECT_EQ(SaveManager::LastCloudSave(), written);
    // Brings the total to three and a half hours since the first cloud write, past the three-hour
    // pause.
    clock.Advance(3 * 3600);
    SaveManager::SaveGame(false);
    EXPECT_EQ(cloud->writes, 2);
}

TEST_F(SaveStoreEdgeTest, TheFirstSaveOfADayLeavesTheDiskToTheWriterThread) {
    engine::files::SetWriteBehind(true);
    Install(LateGame(Now()));
    // A disk so slow that the writer thread is busy the whole time.
    engine::files::HoldWritesForTests(true);
    // Each round moves the clock on by a day, so every save here is the first of its day and has a
    // backup to make as well.
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        // Runs on a thread of its own so that a save which blocks can be timed out and reported
        // instead of hanging the test.
        auto saving = std::async(std::launch::async, [] { SaveManager::SaveGame(false); });
        if (saving.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // The hold has to end before the wait, or the stuck save could never finish. Waiting
            // is needed in any case, as the future from std::async blocks in its destructor until
            // the task is done.
            engine::files::HoldWritesForTests(false);
            saving.wait();
            FAIL() << "the save waited for the writer thread";
        }
        const fs::path backup = SaveManager::BackupFolder() / ("save-" + Now().ToString().substr(0, 10) + ".gd");
        // The two checks ask different things: the file layer already counts the queued write as
        // present, while the file system shows that nothing has reached the disk.
        EXPECT_TRUE(engine::files::Exists(backup));
        EXPECT_FALSE(fs::exists(backup)) << "the backup is written behind the frame";
        clock.Advance(24 * 3600);
    }
    engine::files::HoldWritesForTests(false);
    engine::files::FlushWrites();
    const auto backups = SaveManager::ListBackups();
    // Seven days were saved, from the 22nd to the 28th, and only the newest five stay, listed
    // newest first.
    ASSERT_EQ(backups.size(), 5u);
    EXPECT_EQ(backups.front().stamp, "2026-12-28");
    EXPECT_EQ(backups.back().stamp, "2026-12-24");
}

TEST_F(SaveStoreEdgeTest, OversizedCopiesAreRefusedUnreadAndKeptAside) {
    const auto sparse = [](const fs::path& p) {
        fs::create_directories(p.parent_path());
        // resize_file needs an existing file, so an empty one is made first. Growing it gives a
        // 200 MB file without writing its content.
        std::ofstream(p).close();
        fs::resize_file(p, 200u << 20);
    };
    const fs::path cloudDir = dir / "cloud";
    auto folder = std::make_shared<engine::FolderCloudStore>(cloudDir);
    folder->Initialise(nullptr);
    SaveManager::SetCloudStore(folder);

    sparse(SaveManager::BinaryPath());
    sparse(cloudDir / "carrot.txt");
    // The only copy that can be read, so 88 carrots after the load show that both large ones were
    // passed over.
    engine::PlayerPrefs::SetString("save", engine::ToJson(SavedAt(Now().AddHours(-1), 88)));
    const auto reports = SaveManager::CheckCopies();
    for (const auto& r : reports)
        if (r.copy == "binary" || r.copy == "cloud") {
            EXPECT_FALSE(r.readable) << r.copy;
            // 200u << 20 bytes print as 200.0 MB, so the message counts a megabyte as 2 to the
            // power of 20 bytes.
            EXPECT_EQ(r.problem, "too large: 200.0 MB (a stored game may be at most 16.0 MB)") << r.copy;
        }
    SaveManager::LoadGame();
    ASSERT_TRUE(SaveManager::save);
    EXPECT_EQ(SaveManager::save->carrots, 88);
    EXPECT_TRUE(Logged("Cloud Save - binary save does not read: too large: 200.0 MB (a stored game may be at most 16.0 MB)"));
    SaveManager::SaveGame(false);
    EXPECT_EQ(BinaryCarrots(), 88);
    EXPECT_EQ(CarrotsIn(folder->GetString("carrot")), 88);
    const auto keptBinary = FilesStartingWith("savedGames.gd.unreadable-");
    // The damaged cloud copy is kept beside the original in the cloud folder, not in the data
    // folder.
    const auto keptCloud = FilesStartingWith("carrot.unreadable-", cloudDir);
    ASSERT_EQ(keptBinary.size(), 1u);
    ASSERT_EQ(keptCloud.size(), 1u);
    // The full size shows that the whole file was kept, not a shortened part of it.
    EXPECT_EQ(fs::file_size(dir / keptBinary[0]), 200u << 20);
    EXPECT_EQ(fs::file_size(cloudDir / keptCloud[0]), 200u << 20);
}

TEST_F(SaveStoreEdgeTest, ValuesOutOfRangeAreRepairedOnLoadWithALogLine) {
    struct Case {
        // Holds bare fields without braces, because it is spliced into the end of a complete
        // record.
        const char* json;  // laid over a stored late-game record
        bool (*repaired)(const Save&);
        // Compared as a prefix, so some entries stop before the range and the repaired value.
        const char* line;
    };
    // Not every repair goes to the nearest bound: carrotFertilised above 5 becomes 5 and a volume
    // of 7.5 becomes 1, but _location 99 and _dailyPrizeNum 9 go back to 0, and a stats list of
    // the wrong length is replaced as a whole.
    const Case cases[] = {
        {R"("_location":99)", [](const Save& s) { return s._location == GameManagerTypes::Location::MushroomVillage; },
         "Stored _location 99 is out of range (0 to 5); repaired to 0"},
        {R"("travelLocation":-1)", [](const Save& s) { return s.travelLocation == GameManagerTypes::Location::MushroomVillage; },
         "Stored travelLocation -1 is out of range (0 to 5); repaired to 0"},
        {R"("language":40)", [](const Save& s) { return s.language == GameManagerTypes::Language::EN; },
         "Stored language 40 is out of range (0 to 13); repaired to 0"},
        {R"("carrots":-250)", [](const Save& s) { return s.carrots == 0; },
         "Stored carrots -250 is out of range (0 or more); repaired to 0"},
        {R"("fertiliser":-3)", [](const Save& s) { return s.fertiliser == 0; }, "Stored fertiliser -3 is out of range"},
        {R"("recyclables":-1)", [](const Save& s) { return s.recyclables == 0; }, "Stored recyclables -1 is out of range"},
        {R"("carrotFertilised":2000000000)", [](const Save& s) { return s.carrotFertilised == 5; },
         "Stored carrotFertilised 2000000000 is out of range (0 to 5); repaired to 5"},
        {R"("tutorialProgress":-2)", [](const Save& s) { return s.tutorialProgress == 0; },
         "Stored tutorialProgress -2 is out of range"},
        {R"("_dailyPrizeNum":9)", [](const Save& s) { return s._dailyPrizeNum == 0; }, "Stored _dailyPrizeNum 9 is out of range"},
        {R"("_volumn":7.5)", [](const Save& s) { return s._volumn == 1.0f; }, "Stored _volumn 7.5 is out of range (0 to 1); repaired to 1"},
        {R"("currExploration":-4,"maxExploration":-4)", [](const Save& s) { return s.currExploration == 0 && s.maxExploration == 0; },
         "Stored currExploration -4 is out of range"},
        {R"("inventoryItems":[{"name":"Carrot Cake","quantity":-6}])",
         [](const Save& s) { return s.inventoryItems->at(0).quantity == 0; },
         "Stored quantity of inventory slot 0 (Carrot Cake) -6 is out of range"},
        {R"("charSave":[{"name":"Chi","friendshipLevel":250}])", [](const Save& s) { return s.charSave->at(0).friendshipLevel == 100; },
         "Stored friendship level of Chi 250 is out of range (0 to 100); repaired to 100"},
        {R"("stats":[5,1])", [](const Save& s) { return s.stats == std::vector<int>{5, 1, 1, 1, 1, 1, 1, 20}; },
         "Stored stats 2 numbers is out of range"},
    };
    Save inRange = LateGame(Now());
    // Eight stats, so the base record needs no repair and any logged line comes from the field
    // under test.
    inRange.stats = std::vector<int>{5, 1, 1, 1, 1, 1, 1, 20};
    // The text ends in a closing brace, which the loop cuts off to add a field. For the carrots
    // case the record then ends in ,"carrots":-250} and that value replaces the earlier one.
    const std::string base = engine::ToJson(inRange);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        SaveManager::ResetState();
        engine::LogSink::Get().Clear();
        // The last of two equal keys is the one that counts.
        engine::PlayerPrefs::SetString("save", base.substr(0, base.size() - 1) + "," + c.json + "}");
        SaveManager::LoadGame();
        ASSERT_TRUE(SaveManager::save);
        EXPECT_TRUE(c.repaired(*SaveManager::save));
        EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix(c.line));
    }
    // A record in range is left exactly as it is, without a word.
    SaveManager::ResetState();
    engine::LogSink::Get().Clear();
    engine::PlayerPrefs::SetString("save", base);
    SaveManager::LoadGame();
    EXPECT_FALSE(engine::LogSink::Get().ContainsPrefix("Stored "));
    // Compares the whole text, so a change to any stored field during the load would show, not
    // only to those in the table.
    EXPECT_EQ(engine::ToJson(*SaveManager::save), base);
}

// Runs the built game as a separate process on this data folder, so the repair is checked on the
// real way into the game and not only through SaveManager.
TEST_F(SaveStoreEdgeTest, TheGameStartsARecordOutOfRangeRepaired) {
    Save s = LateGame(Now());
    s._location = static_cast<GameManagerTypes::Location>(99);
    s.carrots = -5;
    engine::PlayerPrefs::SetString("save", engine::ToJson(s));
    // The child process reads the preferences from disk, so they have to be written out before it
    // starts.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    const std::string cmd = std::string("PILCO_CONTENT_DIR=") + PILCO_SOURCE_CONTENT + " SDL_VIDEODRIVER=offscreen " +
                            PILCO_BINARY + " --headless --data-dir " + dir.string() +
                            " --clock \"2026-12-22 10:00\" --seconds 2 >/dev/null 2>&1";
    // Zero means that the shell ran the command and the game itself ended normally with the bad
    // record.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // An unreadable log becomes an empty string, so the searches just below fail with a message
    // instead of dereferencing nothing.
    const std::string log = engine::files::ReadFile(dir / "pilco.log").value_or("");
    EXPECT_NE(log.find("Stored _location 99 is out of range (0 to 5); repaired to 0"), std::string::npos) << log;
    EXPECT_NE(log.find("Stored carrots -5 is out of range (0 or more); repaired to 0"), std::string::npos) << log;
    // A place no name stands for has neither activities nor a way home.
    EXPECT_EQ(log.find("at Unknown"), std::string::npos) << log;
    EXPECT_EQ(log.find("Leave parameters don't exist!"), std::string::npos) << log;
    // Opened again to pick up what the child process stored, in place of the record this process
    // wrote before the run.
    engine::PlayerPrefs::Open(dir / "prefs.json");
    Save after;
    ASSERT_TRUE(engine::FromJson(Prefs(), after));
    EXPECT_EQ(after._location, GameManagerTypes::Location::MushroomVillage);
    // Not compared with exactly 0, because the game runs for a while after the repair and may
    // change the count.
    EXPECT_GE(after.carrots, 0);
}

}  // namespace
