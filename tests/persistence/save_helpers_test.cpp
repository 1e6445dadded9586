/*
 * Checks the helpers that query and change the record in SaveManager::save: sleep flags, gacha
 * toys, diary entries and fishing luck. These tests install a record first, because the helpers
 * work on that shared state; one test leaves it out to show what happens then. Time-based results
 * are tested by moving the fixture's clock between calls. The Base64 functions and the
 * folder-backed cloud store need no record, so their tests run without the fixture.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/error.h"
#include "engine/platform/cloud_store.h"
#include "save_test_support.h"

using namespace savetest;

TEST_F(SaveStoreTest, SleepFlagsAreSetFoundAndRemovedByExactName) {
    Install(Save{});
    // A new record answers both queries with "not found" rather than an error.
    EXPECT_FALSE(SaveManager::SaveSleepExists("Mochi"));
    EXPECT_EQ(SaveManager::GetSleepSave("Mochi"), nullptr);

    SaveManager::SaveSleep("Mochi");
    ASSERT_NE(SaveManager::GetSleepSave("Mochi"), nullptr);
    EXPECT_EQ(SaveManager::GetSleepSave("Mochi")->timeDone, Now());
    EXPECT_EQ(SaveManager::GetSleepSave("Mochi")->timedoneOA, Now().ToOADateFloat());
    EXPECT_FALSE(SaveManager::SaveSleepExists("mochi")) << "ordinal comparison";

    // Ten minutes exceed the float twin's step of 5.625 minutes, so a renewal that updated
    // timeDone but forgot timedoneOA would fail below.
    clock.Advance(600);
    SaveManager::SaveSleep("Mochi");
    EXPECT_EQ(SaveManager::save->savedSleep->size(), 1u) << "setting again renews the one entry";
    EXPECT_EQ(SaveManager::GetSleepSave("Mochi")->timeDone, Now());
    EXPECT_EQ(SaveManager::GetSleepSave("Mochi")->timedoneOA, Now().ToOADateFloat());

    SaveManager::RemoveSleep("Mochi");
    EXPECT_FALSE(SaveManager::SaveSleepExists("Mochi"));
    SaveManager::save->savedSleep.reset();
    SaveManager::RemoveSleep("Mochi");
    EXPECT_TRUE(SaveManager::save->savedSleep.has_value()) << "removing creates the missing list";
}

// A late game holds dozens of flags: the lookup by name must follow every change to the list,
// through the helpers or made on the list itself.
TEST_F(SaveStoreTest, ALongFlagListIsFoundByNameThroughEveryChange) {
    // Every ask is made twice: by name alone, and through a lookup kept by one asker per name
    // across all the changes below, as a sleep time keeps its own; both must always agree.
    std::map<std::string, CubicleSleepTimeTypes::FlagLookup> kept;
    auto find = [&](const std::string& name) {
        CubicleSleepTimeTypes::SleepSave* plain = SaveManager::GetSleepSave(name);
        // kept[name] creates a lookup at the first ask and hands back the same one later, so
        // whatever it remembers has to survive or notice the changes in between.
        EXPECT_EQ(SaveManager::GetSleepSave(name, kept[name]), plain) << name;
        return plain;
    };
    Install(Save{});
    for (int i = 0; i < 40; ++i) SaveManager::SaveSleep("flag" + std::to_string(i));
    ASSERT_NE(find("flag39"), nullptr);
    EXPECT_EQ(find("flag39")->name, "flag39");
    EXPECT_EQ(find("flag40"), nullptr);

    // Removing an earlier entry shifts flag39 from position 39 to 38, so a remembered position
    // would now be wrong.
    SaveManager::RemoveSleep("flag3");
    EXPECT_EQ(find("flag3"), nullptr);
    EXPECT_EQ(find("flag39")->name, "flag39") << "the entries after it moved up";
    SaveManager::SaveSleep("flag3");
    EXPECT_EQ(find("flag3")->name, "flag3");

    // Asked before the changes below, so the kept lookups hold a hit and misses to go stale.
    EXPECT_EQ(find("pushed"), nullptr);
    EXPECT_NE(find("flag0"), nullptr);
    EXPECT_EQ(find("renamed"), nullptr);
    auto& list = *SaveManager::save->savedSleep;
    // Bypasses the helpers; the list growing from 40 to 41 entries is the visible sign that the
    // earlier miss is out of date.
    list.push_back(CubicleSleepTimeTypes::SleepSave("pushed"));
    EXPECT_NE(find("pushed"), nullptr) << "grown from outside";
    // The count stays at 41 here, so the old hit for flag0 can be rejected only by checking the
    // name again.
    list.front().name = "renamed";
    EXPECT_EQ(find("flag0"), nullptr) << "renamed in place";
    // An in-place rename leaves the size unchanged, so nothing shows that a remembered miss for
    // the new name is stale. Code that renames entries directly should make this call before
    // asking for them.
    SaveManager::SleepFlagsChanged();
    EXPECT_NE(find("renamed"), nullptr) << "told of the change";

    Save other;
    other.savedSleep.emplace();
    // Forty entries again, so the position remembered for flag39 also exists in this list, under
    // another name.
    for (int i = 0; i < 40; ++i) other.savedSleep->emplace_back("other" + std::to_string(i));
    Install(std::move(other));
    EXPECT_EQ(find("flag39"), nullptr) << "another record in place";
    EXPECT_NE(find("other39"), nullptr);
}

TEST_F(SaveStoreTest, SleepFlagListQueries) {
    Install(Save{});
    SaveManager::SaveSleep("a");
    SaveManager::SaveSleep("b");
    struct Case {
        std::vector<std::string> names;
        bool any;
        bool expected;
    };
    // With any set, one match is enough; otherwise every name must be present. An empty list
    // therefore gives false for any and true for all.
    const Case cases[] = {
        {{}, true, false},          {{}, false, true},           {{"a", "b"}, false, true},
        {{"a", "zz"}, false, false}, {{"zz", "b"}, true, true},  {{"zz", "yy"}, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveManager::SaveSleepExists(c.names, c.any), c.expected)
            << c.names.size() << " names, any " << c.any;
}

TEST_F(SaveStoreTest, GachaToysAreCollectedOnce) {
    Install(Save{});
    EXPECT_TRUE(SaveManager::SaveGacha(7));
    EXPECT_EQ(delaySaves, 1);
    EXPECT_TRUE(SaveManager::HasGacha(7));
    // The result tells whether the toy was newly added, not whether it is owned.
    EXPECT_FALSE(SaveManager::SaveGacha(7));
    EXPECT_EQ(delaySaves, 1) << "a duplicate asks for no save";
    EXPECT_EQ(SaveManager::save->gachaCollected->size(), 1u);
}

TEST_F(SaveStoreTest, DiaryCollectedLooksUpEntryNumbers) {
    Install(Save{});
    EXPECT_FALSE(SaveManager::DiaryCollected(0));
    // Three entries are numbered 0 to 2, so 3 is the first number not found.
    Install(LateGame(Now(), 3));
    EXPECT_TRUE(SaveManager::DiaryCollected(2));
    EXPECT_FALSE(SaveManager::DiaryCollected(3));
}

TEST_F(SaveStoreTest, FishingLuckLastsTwoHours) {
    Install(Save{});
    EXPECT_FALSE(SaveManager::HasFishingLuck()) << "never applied: 1899 is long ago";

    SaveManager::ApplyFishingLuck();
    // Exactly two hours still counts as inside the window; the extra minute below ends it.
    clock.Advance(2 * 3600);
    EXPECT_TRUE(SaveManager::HasFishingLuck());
    clock.Advance(60);
    EXPECT_FALSE(SaveManager::HasFishingLuck());

    // Set back: the luck time is pulled to now and the window is open again.
    clock.Advance(-5 * 3600);
    // This query can also write. The clock now reads 06:01 while the luck was applied at 09:00, so
    // the future time is replaced by the current one and a fresh two hours begin.
    EXPECT_TRUE(SaveManager::HasFishingLuck());
    // This twin has double precision. A float could not hold 06:01, nor tell the two-hour limit
    // from a minute past it.
    EXPECT_DOUBLE_EQ(SaveManager::save->fishingLuckOA, Now().ToOADate());
}

TEST_F(SaveStoreTest, HelpersWithoutARecordRefuseInsteadOfCrashing) {
    EXPECT_THROW(SaveManager::SaveSleep("a"), engine::Error);
    EXPECT_THROW(SaveManager::HasGacha(1), engine::Error);
    // Even a forced save returns normally without a record, unlike the helpers above, which throw.
    SaveManager::SaveGame(true);  // nothing to write: logged, not a crash
    EXPECT_TRUE(Logged("Cloud Save - nothing to save, no record loaded"));
}

TEST(SaveBase64, EncodesUtf8AndRefusesWhatIsNotBase64) {
    EXPECT_EQ(SaveManager::Base64Encode(""), "");
    EXPECT_EQ(SaveManager::Base64Encode("P"), "UA==");
    EXPECT_EQ(SaveManager::Base64Encode("Pi"), "UGk=");
    // Five bytes make one full group of three and a rest of two, hence eight characters with a
    // single padding sign.
    EXPECT_EQ(SaveManager::Base64Encode("Pilco"), "UGlsY28=");
    const std::string text = "Pilco \xe3\x81\xa8 Dodu's Shop {\"carrots\":500}";
    EXPECT_EQ(SaveManager::Base64Decode(SaveManager::Base64Encode(text)), text);
    // A line break inside the text is skipped, not refused.
    EXPECT_EQ(SaveManager::Base64Decode("UGls\nY28="), "Pilco");
    // In order: missing padding, padding in mid-group, a single symbol whose six bits cannot fill
    // a byte, a character outside the alphabet, padding alone, and data after a padded group.
    for (const char* bad : {"UGlsY28", "UG=sY28=", "U===", "UGlsY2*=", "====", "UGk=UGk="})
        EXPECT_FALSE(SaveManager::TryBase64Decode(bad).has_value()) << bad;
    // Base64Decode turns a refusal into an empty string, so a caller that must tell it from empty
    // input needs TryBase64Decode.
    EXPECT_EQ(SaveManager::Base64Decode("!!!!"), "");
}

TEST(FolderCloudStore, KeepsOneFilePerKeyAndRefusesPathsAsKeys) {
    // The process id keeps concurrent runs apart, and the removal below clears leftovers from a
    // run that had the same id.
    const auto folder = fs::temp_directory_path() / ("pilco-cloud-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    engine::FolderCloudStore store(folder / "synced");
    EXPECT_FALSE(store.IsInitialised());
    bool reported = false;
    store.Initialise([&](bool ok) { reported = ok; });
    // The callback has to run before Initialise returns, since its result is checked at once.
    EXPECT_TRUE(reported);
    EXPECT_TRUE(store.IsInitialised());

    EXPECT_EQ(store.GetString("carrot"), "");
    ASSERT_TRUE(store.SetString("carrot", "{\"carrots\":500}"));
    EXPECT_EQ(store.GetString("carrot"), "{\"carrots\":500}");
    // This second store reads the value without a call to Initialise, so it has to come from the
    // folder.
    engine::FolderCloudStore other(folder / "synced");
    EXPECT_EQ(other.GetString("carrot"), "{\"carrots\":500}") << "another machine sees the value";

    // The key becomes the file name, so empty keys, path separators, a leading dot and spaces are
    // refused. Writing reports false, while reading gives the same empty string as an absent key.
    for (const char* key : {"", "../carrot", "a/b", ".hidden", "car rot"}) {
        EXPECT_FALSE(store.SetString(key, "x")) << key;
        EXPECT_EQ(store.GetString(key), "") << key;
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder / "synced")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"carrot.txt"}) << "no temporary files left behind";
    fs::remove_all(folder);
}
