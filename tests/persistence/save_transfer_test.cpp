// Replacing or erasing the stored game as a whole: a transfer code, the reset, an exported file.
// Whatever goes is kept as a backup the save tool lists and restores; refused input changes
// nothing at all.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/base64.h"
#include "engine/io/binary.h"
#include "engine/io/json.h"
#include "items/pilco_item_data.h"
#include "persistence/save_transfer.h"
#include "save_test_support.h"
#include "tests/items/item_test_support.h"

namespace {

using namespace savetest;

// Adds the shipped catalogue to the store fixture, because the inventories used here name real
// items. It is set after the base SetUp and withdrawn before the base TearDown.
class SaveTransferTest : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        PilcoItemData::SetInstance(itemtest::ShippedCatalogue());
    }
    void TearDown() override {
        PilcoItemData::SetInstance(nullptr);
        SaveStoreTest::TearDown();
    }

    // The game that moves: real items, a flag, a diary.
    Save Moving() {
        // Six diary entries instead of the default ten; the tests below count them after the move.
        Save s = LateGame(Now(), 6);
        s.carrots = 777;
        // The empty slot in the middle shows whether positions survive: if it were dropped, Paper
        // Kite would move from index 2 to index 1.
        s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{"Ocean Hunter", 1}, {}, {"Paper Kite", 4}};
        s.savedSleep = std::vector<GameManagerTypes::SleepSave>{GameManagerTypes::SleepSave("JFUnlocked")};
        return s;
    }
    // The game already on this computer.
    void InstallHere() {
        Save s;
        s.tutorialProgress = 5;
        // Seven carrots against the 777 of Moving() tell which of the two games is in place.
        s.carrots = 7;
        Install(s);
        // Saved as well as installed, so there are stored copies for a transfer, import or reset
        // to replace.
        SaveManager::SaveGame(true);
    }
    // Gives the position of the first match in ListBackups(), which is what RestoreBackup() takes.
    // Look it up just before use, since a position from an older list need not fit the present
    // one.
    std::optional<std::size_t> BackupNamed(const std::string& part) const {
        const auto list = SaveManager::ListBackups();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].path.filename().string().find(part) != std::string::npos) return i;
        return std::nullopt;
    }
    // Restoring replaces SaveManager::save, so check the incoming game before calling this. A
    // failed ASSERT here leaves this helper but not the test that called it.
    void ExpectRestoresTheGameHere(const std::string& part) {
        const auto n = BackupNamed(part);
        ASSERT_TRUE(n) << "no backup named *" << part << "*";
        std::string error;
        ASSERT_TRUE(SaveManager::RestoreBackup(*n, &error)) << error;
        EXPECT_EQ(SaveManager::save->carrots, 7);
    }
};

TEST_F(SaveTransferTest, AGoodCodeReplacesTheGameAndKeepsTheOldOneAsABackup) {
    Install(Moving());
    const auto code = SaveTransfer::CurrentCode();
    ASSERT_TRUE(code);

    // Comes after the code is made, because CurrentCode() works on the live record, which this
    // call replaces.
    InstallHere();
    // Two minutes on, well within the five for which a code is sure to be good.
    clock.Advance(120);
    const auto out = SaveTransfer::LoadCode(*code);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(SaveManager::save->carrots, 777);
    EXPECT_EQ(SaveManager::save->diarySaves->size(), 6u);
    EXPECT_EQ((*SaveManager::save->inventoryItems)[2].name, "Paper Kite");
    // LateGame() fills in no characters, so the name Chi can only come from TestSaveSource.
    EXPECT_EQ((*SaveManager::save->charSave)[0].name, "Chi") << "the characters as the game holds them";
    EXPECT_FALSE(SaveManager::save->savedSleep) << "flags do not travel in a code";
    // Parsed from the preferences rather than read from memory, to show that loading the code also
    // stored the game.
    Save stored;
    ASSERT_TRUE(engine::FromJson(Prefs(), stored));
    EXPECT_EQ(stored.carrots, 777) << "saved at once, to every copy";
    // The player is told the name of the backup, so the message has to contain it.
    EXPECT_NE(out.message.find(out.backup), std::string::npos) << out.message;

    // Goes last, since it puts the game with 7 carrots back in place of the moved one.
    ExpectRestoresTheGameHere("before-transfer");
}

TEST_F(SaveTransferTest, AMovedGameIsSavedOverWhatCameBeforeItButNotOverWhatCameAfter) {
    Install(Moving());
    const std::string code = *SaveTransfer::CurrentCode();
    InstallHere();
    // A cloud copy from before the move: the move replaces it.
    Save before;
    before.tutorialProgress = 5;
    before.carrots = 300;
    // Dated at the present moment, two minutes before the move below, so the cloud copy is the
    // older of the two.
    before.awayTimeOA = Now().ToOADateFloat();
    cloud->values["carrot"] = engine::ToJson(before);
    clock.Advance(120);
    ASSERT_TRUE(SaveTransfer::LoadCode(code).ok);
    ASSERT_EQ(SaveManager::save->carrots, 777);
    EXPECT_EQ(engine::Json::parse(Cloud())["carrots"], 777) << "the moved game reaches the cloud";

    // Half an hour later another computer puts its own game in the shared cloud; four hours
    // later an ordinary save here must not overwrite it.
    Save after = before;
    // Starts as a copy of the earlier cloud record; the new carrot count and date make it a
    // different game saved after the move.
    after.carrots = 999;
    after.awayTimeOA = Now().AddMinutes(30).ToOADateFloat();
    cloud->values["carrot"] = engine::ToJson(after);
    // The save here comes three and a half hours after the cloud copy's date, so a rule of newest
    // wins would overwrite it. The test expects the foreign copy to be kept all the same.
    clock.Advance(4 * 3600);
    SaveManager::save->carrots = 778;
    SaveManager::SaveGame(false);
    EXPECT_EQ(engine::Json::parse(Cloud())["carrots"], 999) << "kept, not overwritten";
    // Holding back from the cloud does not hold back the local save.
    EXPECT_EQ(engine::Json::parse(Prefs())["carrots"], 778);
}

TEST_F(SaveTransferTest, TwoGamesReplacedInTheSameMinuteAreBothKept) {
    Install(Moving());
    const std::string code = *SaveTransfer::CurrentCode();
    InstallHere();
    // The clock stands still between the two loads, so a name made from the time alone would be
    // the same for both backups.
    const auto first = SaveTransfer::LoadCode(code);
    // Changed in memory and not saved by the test, so the second backup has to take in the live
    // record and not just the last stored one.
    SaveManager::save->carrots = 778;
    const auto second = SaveTransfer::LoadCode(code);
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_NE(first.backup, second.backup);
    ExpectRestoresTheGameHere(first.backup);
    // Looked up only now, after the first restore, so the position fits the list as it stands.
    const auto n = BackupNamed(second.backup);
    ASSERT_TRUE(n);
    ASSERT_TRUE(SaveManager::RestoreBackup(*n));
    EXPECT_EQ(SaveManager::save->carrots, 778);
}

TEST_F(SaveTransferTest, ARefusedCodeChangesNothing) {
    Install(Moving());
    const std::string good = *SaveTransfer::CurrentCode();
    InstallHere();
    // Whole texts are compared at the end, so a change to any stored field shows, not only one to
    // the carrots.
    const std::string before = engine::ToJson(*SaveManager::save), prefsBefore = Prefs();

    struct Case {
        const char* what;
        std::string code;
        SimpleSave::Problem problem;
    };
    const Case cases[] = {
        {"nothing", "", SimpleSave::Problem::Empty},
        {"not a code", "carrots please", SimpleSave::Problem::NotACode},
        {"cut short", good.substr(0, good.size() - 20), SimpleSave::Problem::Truncated},
    };
    for (const auto& c : cases) {
        const auto out = SaveTransfer::LoadCode(c.code);
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_EQ(out.problem, c.problem) << c.what << ": " << out.message;
    }
    // An hour puts the good code past its life. The clock moves only now, because the cases above
    // expect other reasons for the refusal.
    clock.Advance(3600);
    EXPECT_EQ(SaveTransfer::LoadCode(good).problem, SimpleSave::Problem::Expired);
    EXPECT_EQ(engine::ToJson(*SaveManager::save), before);
    EXPECT_EQ(Prefs(), prefsBefore);
    EXPECT_FALSE(BackupNamed("replaced-")) << "nothing replaced, nothing kept";
}

TEST_F(SaveTransferTest, WithoutRoomForTheBackupNothingIsReplaced) {
    Install(Moving());
    const std::string good = *SaveTransfer::CurrentCode();
    InstallHere();
    // With a plain file under the folder's name, no backup can be written there. Unlike taking
    // away permissions, this also works when the tests run as root.
    fs::remove_all(SaveManager::BackupFolder());
    std::ofstream(SaveManager::BackupFolder()) << "a file where the backups would go";
    const auto out = SaveTransfer::LoadCode(good);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("nothing was changed"), std::string::npos) << out.message;
    // The code itself is good, so the missing backup is the only reason to refuse: the backup has
    // to succeed before anything is replaced.
    EXPECT_EQ(SaveManager::save->carrots, 7);
    EXPECT_FALSE(SaveTransfer::ResetGame().ok);
    // A finished reset leaves this word in the preferences, as the next test shows; its absence
    // means the stored game was left alone.
    EXPECT_NE(Prefs(), "newSave") << "nothing erased either";
}

TEST_F(SaveTransferTest, TheResetErasesEveryCopyAndTheBackupBringsTheGameBack) {
    InstallHere();
    // Checked first, because the binary copy being gone after the reset means nothing unless it
    // was there before.
    ASSERT_TRUE(SaveManager::BinarySaveExists());
    const auto out = SaveTransfer::ResetGame();
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(Prefs(), "newSave");
    EXPECT_FALSE(SaveManager::BinarySaveExists());
    EXPECT_TRUE(Cloud().empty());
    ExpectRestoresTheGameHere("before-reset");
}

TEST_F(SaveTransferTest, AnExportedGameComesBackWholeAndTheGameItReplacesIsKept) {
    Save moving = Moving();
    // The odd seconds would show up a format that rounds times to the minute. Set before
    // Install(), which takes a copy, so `moving` stays here for the comparison.
    moving.savedSleep->front().SetTimeDone(Now().AddMinutes(-3).AddSeconds(-7));
    Install(moving);
    const auto file = dir / "moving.pilco";
    std::string error;
    ASSERT_TRUE(SaveTransfer::ExportGame(file, &error)) << error;

    InstallHere();
    const auto out = SaveTransfer::ImportGame(file);
    ASSERT_TRUE(out.ok) << out.message;
    // Bound after the import, which replaces the record. The restore at the end replaces it again,
    // so `s` must not be used after that.
    const Save& s = *SaveManager::save;
    EXPECT_EQ(s.carrots, 777);
    ASSERT_EQ(s.diarySaves->size(), 6u);
    // An export keeps the full time of each entry, where a transfer code keeps only the day.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ((*s.diarySaves)[i].dateAchieved, (*moving.diarySaves)[i].dateAchieved) << "to the tick";
    ASSERT_TRUE(s.savedSleep);
    EXPECT_EQ(s.savedSleep->front().timeDone, moving.savedSleep->front().timeDone) << "flags and their times too";
    EXPECT_EQ(s.shopSaveStates->size(), 1u);
    ExpectRestoresTheGameHere("before-import");
}

TEST_F(SaveTransferTest, ADamagedOrForeignExportIsRefusedAndChangesNothing) {
    Install(Moving());
    // Made while the moving game is still the live record; InstallHere() below replaces it.
    const std::string good = SaveTransfer::ExportText(*SaveManager::save, Now());
    engine::Json doc = engine::Json::parse(good);
    // Works on a copy of the good document, so each case has exactly one field changed and the
    // rest intact.
    auto with = [&](const char* key, engine::Json value) {
        engine::Json d = doc;
        d[key] = std::move(value);
        return d.dump();
    };
    std::string bytes = *engine::TryBase64Decode(doc["record"].get<std::string>());
    // XOR with a value other than zero always changes the byte, whatever it held.
    bytes[bytes.size() / 2] ^= 0x55;
    // Eight hexadecimal digits and the closing NUL.
    char crc[9];
    // Computed over the damaged bytes, so the checksum agrees with them and the refusal has to
    // come from reading the record itself.
    std::snprintf(crc, sizeof crc, "%08x", engine::binary_detail::Crc32(bytes));
    engine::Json damagedRecord = doc;
    damagedRecord["record"] = engine::Base64Encode(bytes);
    damagedRecord["checksum"] = crc;

    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The expected words tell the stages apart: the text as a whole, its version, the Base64, the
    // checksum, then the record inside. Each case gets through the stages before its own.
    const Case cases[] = {
        {"not JSON", "hello", "not a game exported"},
        {"cut short", good.substr(0, good.size() / 2), "not a game exported"},
        {"another program's JSON", R"({"game":"Other","version":1})", "not a game exported"},
        {"a newer version", with("version", 2), "newer version"},
        {"a record that is not Base64", with("record", "!!!"), "damaged"},
        {"a changed record", with("checksum", "00000000"), "checksum"},
        {"a damaged record behind a good checksum", damagedRecord.dump(), "damaged"},
    };
    InstallHere();
    const std::string before = engine::ToJson(*SaveManager::save);
    for (const auto& c : cases) {
        const auto file = dir / "in.pilco";
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete before the import reads it.
        std::ofstream(file, std::ios::binary) << c.text;
        const auto out = SaveTransfer::ImportGame(file);
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_NE(out.message.find(c.says), std::string::npos) << c.what << ": " << out.message;
    }
    EXPECT_FALSE(SaveTransfer::ImportGame(dir / "absent.pilco").ok);
    // Compared once after all the refusals, so a change made by any of them would show here.
    EXPECT_EQ(engine::ToJson(*SaveManager::save), before);
    EXPECT_FALSE(BackupNamed("replaced-")) << "nothing replaced, nothing kept";
}

}  // namespace
