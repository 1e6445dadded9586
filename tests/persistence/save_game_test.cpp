/*
 * Drives SaveManager's storing side with a settable clock and a cloud store whose state and
 * refusals the tests control. Install puts a record in place, SaveGame refreshes it and carries it
 * to the binary file, the JSON text in the preferences and the JSON text in the cloud, and the
 * tests then read those copies back. Each copy has its own rule for when it may be overwritten, so
 * a single save can update one and leave another. The record under test is the shared
 * SaveManager::save, which is why later steps change and inspect that rather than the local Save.
 * Later tests cover wiping, date precision, daily backups and restoring.
 */
#include <gtest/gtest.h>

#include "engine/io/binary.h"
#include "engine/io/json.h"
#include "save_test_support.h"

using namespace savetest;

TEST_F(SaveStoreTest, NothingIsWrittenBeforeTheTutorialEndsUnlessForced) {
    Save s = LateGame(Now());
    // Progress 4 is the last value that still blocks an ordinary save; the wipe test below shows
    // that 5 lets it through.
    s.tutorialProgress = 4;
    Install(s);
    SaveManager::SaveGame(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("save"));
    EXPECT_FALSE(engine::files::Exists(SaveManager::BinaryPath()));
    EXPECT_TRUE(Cloud().empty());
    EXPECT_FALSE(Logged("Cloud Save - Saving game..."));

    SaveManager::SaveGame(true);
    EXPECT_TRUE(Logged("Cloud Save - Saving game..."));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("save"));
    EXPECT_TRUE(engine::files::Exists(SaveManager::BinaryPath()));
    EXPECT_EQ(Cloud(), Prefs()) << "one JSON text for both copies";
}

TEST_F(SaveStoreTest, EverySaveRefreshesAwayTimeStatsCharactersAndDiaryTwins) {
    Save s = LateGame(Now());
    s.stats.reset();
    // Zeroing the twin makes the refresh visible, since a save that skipped diary entries would
    // leave 0 here.
    s.diarySaves->at(0).dateAchievedOA = 0;
    Install(s);
    // The 90 seconds catch an _AwayTime left at its earlier value. The float twin cannot show
    // this: its step is 5.625 minutes at these dates, so 09:01:30 rounds back to 09:00.
    clock.Advance(90);
    SaveManager::SaveGame(false);
    const Save& saved = *SaveManager::save;
    EXPECT_EQ(saved._AwayTime, Now());
    EXPECT_EQ(saved.awayTimeOA, Now().ToOADateFloat());
    // The list was reset above, so all eight values have to be produced during the save.
    EXPECT_EQ(saved.stats, (std::vector<int>{5, 1, 1, 1, 1, 1, 1, 20}));
    ASSERT_TRUE(saved.charSave.has_value());
    ASSERT_EQ(saved.charSave->size(), 1u);
    EXPECT_EQ(saved.charSave->at(0).name, "Chi");
    EXPECT_EQ(saved.diarySaves->at(0).dateAchievedOA, saved.diarySaves->at(0).dateAchieved.ToOADateFloat());

    // Without the game manager there is no character table to rebuild from: the stored list
    // stays, and the log says so.
    SaveManager::SetSource(nullptr);
    // A level set by hand would be lost in a rebuild, so finding 7 afterwards proves the list was
    // left alone.
    SaveManager::save->charSave->at(0).friendshipLevel = 7;
    SaveManager::SaveGame(false);
    EXPECT_EQ(SaveManager::save->charSave->at(0).friendshipLevel, 7);
    EXPECT_TRUE(Logged("Cloud Save - no character hook installed, charSave kept as it is"));
}

TEST_F(SaveStoreTest, PreferenceCopyNeverLosesDiaryEntriesToAnOrdinarySave) {
    Install(LateGame(Now(), 10));
    SaveManager::SaveGame(false);
    const std::string withTen = Prefs();

    struct Case {
        const char* what;
        std::optional<int> diaryEntries;  // none: the record has no diary list
        bool force;
        bool prefsWritten;
    };
    const Case cases[] = {
        {"fewer entries", 9, false, false},
        {"no diary list", std::nullopt, false, false},
        {"as many entries", 10, false, true},
        {"more entries", 11, false, true},
        {"fewer entries, forced", 9, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back for each case, because a case that writes would otherwise change the count the
        // next one is compared with.
        engine::PlayerPrefs::SetString("save", withTen);
        Save s = LateGame(Now(), c.diaryEntries.value_or(0));
        // A missing list and an empty one are different inputs; value_or(0) alone would give the
        // empty one.
        if (!c.diaryEntries) s.diarySaves.reset();
        // The changed amount makes the new text differ from withTen even at ten entries each, so
        // inequality means a write took place. It also identifies the binary file as the product
        // of this save.
        s.carrots = 777;
        Install(s);
        // With the previous file gone, the read below cannot succeed on a leftover from an earlier
        // case.
        fs::remove(SaveManager::BinaryPath());
        SaveManager::SaveGame(c.force);
        EXPECT_EQ(Prefs() != withTen, c.prefsWritten);
        // The binary copy is written on every save, without the comparison.
        Save fromFile;
        ASSERT_TRUE(engine::FromBinary(*engine::files::ReadFile(SaveManager::BinaryPath()), fromFile));
        EXPECT_EQ(fromFile.carrots, 777);
    }
}

TEST_F(SaveStoreTest, CloudCopyNeverLosesDiaryEntries) {
    struct Case {
        const char* what;
        std::optional<int> cloudEntries;  // none: cloud record without a diary list
        std::optional<int> currentEntries;
        bool written;
    };
    const Case cases[] = {
        {"fewer than the cloud", 10, 9, false},
        {"no list against a non-empty cloud list", 1, std::nullopt, false},
        {"no list against an empty cloud list", 0, std::nullopt, true},
        {"as many as the cloud", 10, 10, true},
        {"cloud record without a list", std::nullopt, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Save inCloud = LateGame(Now(), c.cloudEntries.value_or(0));
        if (!c.cloudEntries) inCloud.diarySaves.reset();
        inCloud.carrots = 1;
        // Placed straight into the store's values, so the record under test has not been stamped
        // by a cloud save of its own.
        cloud->values["carrot"] = engine::ToJson(inCloud);
        Save s = LateGame(Now(), c.currentEntries.value_or(0));
        if (!c.currentEntries) s.diarySaves.reset();
        Install(s);
        // The preferences are not reset between cases. In the third case they still hold nine
        // entries and refuse a record without a list, yet the cloud accepts it: each copy is
        // compared with its own stored text.
        SaveManager::SaveGame(false);
        EXPECT_EQ(Cloud() != engine::ToJson(inCloud), c.written);
        // The stamp follows the outcome of the write. A skipped write leaves it at zero, so the
        // three-hour wait does not start.
        EXPECT_EQ(SaveManager::save->lastCloudSaveOA != 0.0f, c.written);
    }
}

TEST_F(SaveStoreTest, CloudIsWrittenAtMostOnceEveryThreeHours) {
    // 09:00 is 0.375 of a day, or 96 steps of 1/256, so the float stamp holds it exactly. A start
    // between steps could move the three-hour limit by up to 2.8 minutes and upset the one-minute
    // check below.
    Install(LateGame(Now()));  // 09:00, a whole number of 32-bit day-number steps
    SaveManager::SaveGame(false);
    EXPECT_TRUE(DebugOverlay::Contains("Never cloud saved!"));
    EXPECT_EQ(cloud->writes, 1);
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, Now().ToOADateFloat());
    EXPECT_EQ(SaveManager::LastCloudSave(), Now());
    // The text is built before the stamp is set, and the stamp waits for an accepted write, so the
    // cloud copy carries the stamp from before this save.
    Save firstCloud;
    ASSERT_TRUE(engine::FromJson(Cloud(), firstCloud));
    EXPECT_EQ(firstCloud.lastCloudSaveOA, 0.0f) << "the text written predates its own stamp";

    // Cleared so that the check below sees messages from the second save alone.
    DebugOverlay::Clear();
    clock.Advance(2 * 3600 + 59 * 60);
    SaveManager::SaveGame(false);
    EXPECT_EQ(cloud->writes, 1);
    EXPECT_FALSE(DebugOverlay::Contains("Never cloud saved!"));

    // This brings the gap from 2 h 59 min to exactly three hours, which already counts as long
    // enough.
    clock.Advance(60);
    SaveManager::SaveGame(false);
    EXPECT_EQ(cloud->writes, 2);
    EXPECT_GE(cloud->synchronises, 2);
}

TEST_F(SaveStoreTest, ClockSetBackPullsTheLastCloudSaveToNowWithoutWriting) {
    Save s = LateGame(Now());
    // Left alone, a stamp five hours ahead would hold back cloud writes for about eight hours.
    // Pulled to now, it costs the usual three.
    s.lastCloudSaveOA = Now().AddHours(5).ToOADateFloat();
    Install(s);
    SaveManager::SaveGame(false);
    EXPECT_EQ(cloud->writes, 0);
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, Now().ToOADateFloat());
}

TEST_F(SaveStoreTest, CloudStepIsSkippedWhenDisabledOrNotInitialised) {
    Save s = LateGame(Now());
    s.cloudDisabled = true;
    Install(s);
    SaveManager::SaveGame(false);
    EXPECT_EQ(cloud->writes, 0);
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, 0.0f);

    SaveManager::save->cloudDisabled = false;
    cloud->initialised = false;
    SaveManager::SaveGame(false);
    EXPECT_EQ(cloud->writes, 0);
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, 0.0f) << "an unwritten cloud copy is not stamped";

    cloud->initialised = true;
    cloud->refuseWrites = true;
    SaveManager::SaveGame(false);
    EXPECT_EQ(SaveManager::save->lastCloudSaveOA, 0.0f) << "a refused write is retried at the next save";
    cloud->refuseWrites = false;
    // The clock has not moved since the refusal, so this write gets through just because the stamp
    // stayed at zero. The count of 1 also shows that the store does not count refused writes.
    SaveManager::SaveGame(false);
    EXPECT_EQ(cloud->writes, 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("save"));
}

TEST_F(SaveStoreTest, UnreadableStoredPreferenceTextIsKeptAsideThenReplaced) {
    engine::PlayerPrefs::SetString("save", "{\"carrots\":");
    Save s = LateGame(Now());
    s.diarySaves.reset();  // would never overwrite a readable record
    Install(s);
    SaveManager::SaveGame(false);
    EXPECT_EQ(Prefs(), Cloud());
    const auto kept = FilesStartingWith("save.unreadable-");
    // The name carries the clock's date and time to the minute. The assertion also guards the use
    // of kept[0] below.
    ASSERT_EQ(kept, std::vector<std::string>{"save.unreadable-2026-12-22-0900.json"});
    EXPECT_EQ(*engine::files::ReadFile(dir / kept[0]), "{\"carrots\":");
    EXPECT_TRUE(Logged("Cloud Save - unreadable playerprefs save kept as save.unreadable-2026-12-22-0900.json"));
}

TEST_F(SaveStoreTest, UnreadableCloudCopyIsKeptAsideThenReplaced) {
    // The lone high byte is not valid UTF-8, and the CR LF pair would expose newline translation,
    // so the comparison below proves the bytes are kept exactly.
    cloud->values["carrot"] = "\x89PNG\r\n";
    Install(LateGame(Now()));
    SaveManager::SaveGame(false);
    EXPECT_EQ(Cloud(), Prefs());
    ASSERT_EQ(FilesStartingWith("carrot.unreadable-"), std::vector<std::string>{"carrot.unreadable-2026-12-22-0900.json"});
    EXPECT_EQ(*engine::files::ReadFile(dir / "carrot.unreadable-2026-12-22-0900.json"), "\x89PNG\r\n");
}

TEST_F(SaveStoreTest, WipeDataLeavesOnlyTheNewGameMarker) {
    Install(LateGame(Now()));
    SaveManager::SaveGame(false);
    // An unrelated key, to show that wiping clears the other preferences as well as the save.
    engine::PlayerPrefs::SetInt("sessionCount", 9);
    SaveManager::WipeData();

    EXPECT_TRUE(SaveManager::JSONSaveExists());
    EXPECT_EQ(SaveManager::GetJsonSave(), "newSave");
    EXPECT_FALSE(SaveManager::BinarySaveExists());
    EXPECT_TRUE(Cloud().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sessionCount"));
    engine::PlayerPrefs::Open(dir / "prefs.json");
    EXPECT_EQ(SaveManager::GetJsonSave(), "newSave") << "the marker is on disk, not only in memory";

    // The next start finds the marker, starts a new game, and the first save after its
    // tutorial replaces the marker with the record.
    SaveManager::ResetState();
    ASSERT_TRUE(SaveManager::SaveExists());
    SaveManager::LoadGame();
    EXPECT_EQ(newSaves, 1);
    ASSERT_TRUE(SaveManager::save);
    SaveManager::SaveGame(false);
    EXPECT_EQ(SaveManager::GetJsonSave(), "newSave") << "tutorial not finished";
    SaveManager::save->tutorialProgress = 5;
    SaveManager::SaveGame(false);
    EXPECT_EQ(SaveManager::GetJsonSave(), Cloud());
    EXPECT_NE(SaveManager::GetJsonSave(), "newSave");
}

TEST_F(SaveStoreTest, ADateTimeBackFromItsTwinIsWithinHalfAStep) {
    Save s = LateGame(Now());
    s._CarrotStartTime = engine::DateTime::FromYMD(2026, 12, 21, 10, 0, 0);
    // 10:00 lies between float steps: 106.67 steps of 1/256 day round to 107, which reads back as
    // 10:01:52.5, an error of 1.875 minutes.
    s.carrotStartOA = s._CarrotStartTime.ToOADateFloat();
    Install(s);
    SaveManager::SaveGame(false);
    // Without the binary file, loading has to fall back on a JSON copy, where the date is rebuilt
    // from its float twin.
    fs::remove(SaveManager::BinaryPath());
    SaveManager::ResetState();
    SaveManager::LoadGame();
    ASSERT_TRUE(SaveManager::save);
    const double minutes = (SaveManager::save->_CarrotStartTime - s._CarrotStartTime).TotalMinutes();
    // Day numbers from 32768 to 65535 leave a 32-bit float a step of 1/256 day, or 5.625 minutes;
    // half of that is the largest rounding error.
    EXPECT_LE(std::abs(minutes), 2.8125);
    EXPECT_EQ(SaveManager::save->_CarrotStartTime.Date(), s._CarrotStartTime.Date());
}

TEST_F(SaveStoreTest, DailyBackupsKeepOneADayForFiveDays) {
    Install(LateGame(Now()));
    for (int day = 0; day < 7; ++day) {
        SaveManager::SaveGame(false);
        clock.Advance(3600);
        SaveManager::save->carrots = 100 + day;
        SaveManager::SaveGame(false);  // the same day: no second backup
        // Together with the hour above this makes 24, so each round starts at 09:00 on the next
        // day. Seven rounds cover 22 to 28 December, and the five newest remain.
        clock.Advance(23 * 3600);
    }
    const auto backups = SaveManager::ListBackups();
    ASSERT_EQ(backups.size(), 5u);
    EXPECT_EQ(backups.front().stamp, "2026-12-28");
    EXPECT_EQ(backups.back().stamp, "2026-12-24");
    EXPECT_EQ(backups.front().kind, "daily");
    // The backup of a day is the record of that day's first save.
    Save newest;
    ASSERT_TRUE(engine::FromBinary(*engine::files::ReadFile(backups.front().path), newest));
    // The last day's first save still holds the 105 set on the day before; 106 would mean that the
    // second save had replaced the backup.
    EXPECT_EQ(newest.carrots, 105);
}

TEST_F(SaveStoreTest, RestoreBackupKeepsWhatItReplaces) {
    Install(LateGame(Now()));
    SaveManager::save->carrots = 1000;
    SaveManager::SaveGame(false);
    clock.Advance(24 * 3600);
    SaveManager::save->carrots = 3;
    SaveManager::SaveGame(false);

    const auto backups = SaveManager::ListBackups();
    ASSERT_EQ(backups.size(), 2u);
    std::string error;
    // Only indexes 0 and 1 exist, so 7 must fail and fill in the error text.
    EXPECT_FALSE(SaveManager::RestoreBackup(7, &error));
    EXPECT_FALSE(error.empty());

    // The list runs from newest to oldest, so index 1 is the first day's record with 1000 carrots.
    ASSERT_TRUE(SaveManager::RestoreBackup(1, &error)) << error;
    EXPECT_EQ(SaveManager::save->carrots, 1000);
    Save fromFile;
    ASSERT_TRUE(engine::FromBinary(*engine::files::ReadFile(SaveManager::BinaryPath()), fromFile));
    EXPECT_EQ(fromFile.carrots, 1000);
    Save fromPrefs;
    ASSERT_TRUE(engine::FromJson(Prefs(), fromPrefs));
    EXPECT_EQ(fromPrefs.carrots, 1000);

    const auto after = SaveManager::ListBackups();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.front().kind, "replaced");
    Save replaced;
    ASSERT_TRUE(engine::FromBinary(*engine::files::ReadFile(after.front().path), replaced));
    EXPECT_EQ(replaced.carrots, 3);
    // The two files form one entry in ListBackups, which is why the list grew from two to three.
    EXPECT_EQ(FilesStartingWith("replaced-", SaveManager::BackupFolder()).size(), 2u) << "binary and preference";
}
