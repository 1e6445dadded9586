// The screens that act on the game as a whole, on the shipped world and driven as a player
// drives them: a game moved by code from one data folder to a new one through the clipboard,
// the reset scene's questions, the code page, and dates in each language's order.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/platform/clipboard.h"
#include "items/inventory.h"
#include "localisation/localisation_helper.h"
#include "online/promo_popup.h"
#include "persistence/save_transfer.h"
#include "tests/support/world_fixture.h"
#include "engine/ui/scroll_view.h"
#include "ui/daily_indicator.h"
#include "ui/date_format.h"
#include "ui/options_page.h"
#include "ui/reset_save.h"
#include "ui/save_popup.h"
#include "ui/shared_popups.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace {

namespace fs = std::filesystem;

// Runs whole screens with two outside effects caught: the clipboard lives in memory, and a request
// to quit only adds to a counter while the world runs on.
class MovingScreensTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Clipboard::SetCurrent(&clipboard);
        ExitPopup::sendToBackground = [this] { ++quits; };
    }
    // The hooks are static but point into this fixture, so they are taken off before its members
    // are destroyed.
    void TearDown() override {
        ExitPopup::sendToBackground = nullptr;
        engine::Clipboard::SetCurrent(nullptr);
        GameWorldTest::TearDown();
    }

    // A game some weeks in, with catalogue items, toys and friends, stored in the data folder.
    GameManagerTypes::Save Game(int carrots) const {
        auto game = VillageGame(1);
        game.carrots = carrots;
        game.helpViewed = game.reviewed = true;
        game._GameStartTime = Now();  // no daily prize in the way today
        // The start is stored twice, as a date and as an OLE Automation day number, and both are
        // set to the present.
        game.gameStartOA = Now().ToOADateFloat();
        // These values are distinct so that they can be recognised after a transfer: 3 kites, toys
        // 2 and 7, and Dodu's level 12 are looked for again by number.
        game.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{"Ocean Hunter", 1}, {"Paper Kite", 3}};
        game.gachaCollected = std::vector<int>{2, 7};
        game.charSave.emplace();
        for (auto [name, level] : {std::pair<const char*, int>{"Ruzi", 64}, {"Dodu", 12}}) {
            GameManagerTypes::CharactersTypes::CharacterSave c;
            c.name = name;
            c.friendshipLevel = level;
            game.charSave->push_back(c);
        }
        return game;
    }
    // The game started from the data folder, as the program starts it (on `record` when given).
    void StartGame(std::optional<GameManagerTypes::Save> record = std::nullopt) {
        // Without a record the world starts on what the data folder holds, so the same helper
        // gives a new game in an empty folder and a continued one after a restart.
        ASSERT_TRUE(record ? StartShippedWorldOn(std::move(*record)) : StartShippedWorld());
        Frames(180);
        ASSERT_TRUE(UIController::instance && GameManager::instance && SaveManager::save);
        // A new game greets the player with how to play and the day's prize: read and taken.
        UIController& ui = *UIController::instance;
        if (ui.helpPage && ui.helpPage->Showing()) {
            Run(1.2);
            Tap({225, 400});
            Run(1);
        }
        if (ui.dailyPopup && ui.dailyPopup->Showing()) ui.dailyPopup->CloseInstant();
        Run(0.3);
    }
    // Another computer: a fresh data folder with nothing in it.
    void MoveToNewFolder() {
        // The order matters: the world goes before the statics its objects use, and the statics
        // are cleared before the folder changes, so that no game held in memory is carried across.
        // There is no world again until StartGame is called.
        world.reset();
        SaveManager::ResetState();
        SaveManager::ResetSubscribers();
        const fs::path other = dir / "other-computer";
        fs::create_directories(other);
        engine::files::SetDataFolder(other);
        // The prefs file has a path of its own and does not follow from the line above; unless it
        // is opened here, the old computer's prefs would stay in use.
        engine::PlayerPrefs::Open(other / "prefs.json");
        // Not signed in to the same cloud either: the code is the only way the game comes across.
        otherCloud = std::make_shared<engine::MemoryCloudStore>();
        otherCloud->initialised = true;
        SaveManager::SetCloudStore(otherCloud);
    }
    // Searches the loaded scenes and gives the first match. A missing path is recorded with
    // ADD_FAILURE, because the ASSERT macros cannot be used in a function that returns a value;
    // the test then carries on with null.
    engine::Object* Obj(const std::string& path) {
        for (engine::Scene* s : world->scenes().LoadedScenes())
            if (engine::Object* o = s->FindPath(path)) return o;
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }
    void TapOn(const std::string& path) {
        engine::Object* o = Obj(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on screen";
        // Taps the screen at the object's centre instead of calling the button: a box at (100,
        // 40), 60 wide and 20 high, is tapped at (130, 50). The object must therefore be within
        // view, not just active.
        const auto r = o->GetComponent<engine::RectTransform>()->screenRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
        Run(0.6);
    }
    // From the options page's row of buttons, as the player finds them.
    void FromOptions(const std::string& entry) {
        UIController::instance->OpenOptions();
        Run(0.6);
        auto* options = UIController::instance->settingsPage.get();
        ASSERT_TRUE(options && options->scroll);
        // TapOn does not scroll, so the row of entries has to be brought into view first.
        options->scroll->SetNormalizedPosition({0, 0.75f});
        Run(0.3);

        TapOn("Canvas/Options/Card/Scroll/Content/ExtraEntries/" + entry);
    }
    // An empty result can mean an empty box, a missing object or an object without a TextBox; only
    // the missing object is reported, by Obj.
    std::string Text(const std::string& path) {
        engine::Object* o = Obj(path);
        auto* t = o ? o->GetComponent<engine::TextBox>() : nullptr;
        return t ? t->text : "";
    }
    // Looked up at each call, since tests replace the world and a kept reference would point into
    // the old one. The path must exist, as the result is dereferenced at once.
    SavePopup& Transfer() { return *Obj("Canvas/Transfer")->GetComponent<SavePopup>(); }

    engine::MemoryClipboard clipboard;
    std::shared_ptr<engine::MemoryCloudStore> otherCloud;
    int quits = 0;
};

TEST_F(MovingScreensTest, AGameCopiedInOneFolderAndPastedInANewOneArrivesWholeAndTheOldOneIsKept) {
    StartGame(Game(4321));
    // Changed on the live character and not in the save, so the 70 expected later, instead of the
    // stored 64, shows that the code is made from the state of play.
    GameManager::instance->GetCharacter("Ruzi")->friendShiplevel = 70;  // since the last save
    FromOptions("MoveOut");
    ASSERT_TRUE(Transfer().Visible());
    EXPECT_EQ(Text("Canvas/Transfer/Card/Hint"), UIString("UI_TRANSFER_SHOW_HINT"));
    TapOn("Canvas/Transfer/Card/Action");
    // Kept aside because the second copy overwrites the clipboard: the second code is the one
    // pasted on the new computer, and this first one returns at the end as the code that is too
    // old.
    const std::string code = clipboard.text;
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix check.
    ASSERT_EQ(code.rfind("@v=", 0), 0u) << code;
    EXPECT_EQ(Text("Canvas/Transfer/Card/Action/Label"), UIString("UI_TRANSFER_COPIED"));
    TapOn("Canvas/Transfer/Card/Action");
    EXPECT_NE(clipboard.text, code) << "each copy is a fresh code (the letters' case is drawn anew)";

    MoveToNewFolder();
    clock.Advance(90);
    StartGame();
    // Shows that nothing leaked across: a save carried over by folder, prefs, cloud or memory
    // would give 4321 here.
    ASSERT_EQ(SaveManager::save->carrots, 500) << "a new game on the other computer";
    FromOptions("MoveIn");
    EXPECT_EQ(Text("Canvas/Transfer/Card/Hint"), UIString("UI_TRANSFER_PASTE_HINT")) << "the page says what is kept";
    TapOn("Canvas/Transfer/Card/Paste");
    TapOn("Canvas/Transfer/Card/Action");
    EXPECT_TRUE(UIController::instance->info->Visible());
    EXPECT_EQ(UIController::instance->info->description->text, UIString("UI_TRANSFER_DONE"));
    Run(2);

    // Run twice, right after the paste and again after a restart, so it covers both the game in
    // memory and the game as stored.
    auto expectTheMovedGame = [&] {
        const auto& s = *SaveManager::save;
        EXPECT_EQ(s.carrots, 4321);
        ASSERT_TRUE(s.diarySaves);
        EXPECT_EQ(s.diarySaves->size(), 10u);
        ASSERT_TRUE(s.inventoryItems && s.inventoryItems->size() >= 2);
        EXPECT_EQ(Inventory::NumberOfInventoryItem(PilcoItemData::Instance()->GetItemNum("Paper Kite")), 3);
        EXPECT_EQ(s.gachaCollected, (std::vector<int>{2, 7}));
        EXPECT_EQ(GameManager::instance->GetCharacter("Ruzi")->friendShiplevel, 70);
        EXPECT_EQ(GameManager::instance->GetCharacter("Dodu")->friendShiplevel, 12);
        EXPECT_GE(s.tutorialProgress, 5);
    };
    expectTheMovedGame();
    // The new game the code replaced is a backup now.
    const auto backups = SaveManager::ListBackups();
    EXPECT_TRUE(std::any_of(backups.begin(), backups.end(),
                            [](const auto& b) { return b.path.filename().string().find("before-transfer") != std::string::npos; }));

    // Started again, the other computer plays the moved game.
    SaveManager::ResetState();
    StartGame();
    expectTheMovedGame();

    // A code pasted too late is refused, the field cleared, the game untouched.
    clock.Advance(30 * 60);
    FromOptions("MoveIn");
    Transfer().input->SetText(code);
    TapOn("Canvas/Transfer/Card/Action");
    EXPECT_EQ(Text("Canvas/Transfer/Card/Message"), UIString("UI_TRANSFER_EXPIRED"));
    EXPECT_TRUE(Transfer().input->text().empty());
    EXPECT_EQ(SaveManager::save->carrots, 4321);
}

TEST_F(MovingScreensTest, AClipboardThatTakesNothingIsSaidOnThePage) {
    // Reports failure from SetText, which is how the page learns that the copy did not happen.
    struct Refusing final : engine::Clipboard {
        std::string GetText() override { return {}; }
        bool SetText(const std::string&) override { return false; }
    } refusing;
    engine::Clipboard::SetCurrent(&refusing);
    StartGame(Game(4321));
    FromOptions("MoveOut");
    TapOn("Canvas/Transfer/Card/Action");
    EXPECT_EQ(Text("Canvas/Transfer/Card/Message"), UIString("UI_TRANSFER_NO_CLIPBOARD"));
    EXPECT_NE(Text("Canvas/Transfer/Card/Action/Label"), UIString("UI_TRANSFER_COPIED")) << "nothing was copied";
    // The code stays in the field, where it can still be read although the clipboard refused it.
    EXPECT_EQ(Transfer().input->text().rfind("@v=", 0), 0u) << "the code is still shown";
    // The refusing clipboard is a local of this test, so the fixture's own is put back before the
    // local goes out of scope.
    engine::Clipboard::SetCurrent(&clipboard);
}

TEST_F(MovingScreensTest, EveryRefusedPasteSaysWhyAndChangesNothing) {
    StartGame(Game(4321));
    const std::string good = *SaveTransfer::CurrentCode();
    // The whole save as JSON, so a change in any stored field shows up in the comparison at the
    // end, not only one in the carrots.
    const std::string before = engine::ToJson(*SaveManager::save);
    FromOptions("MoveIn");
    // Each case fails differently: no code at all, a good beginning that stops halfway, and a code
    // of full length whose character at index 20 is replaced by an X, so that its length gives
    // nothing away.
    const std::pair<std::string, const char*> cases[] = {
        {"my game please", "UI_TRANSFER_NOT_A_CODE"},
        {good.substr(0, good.size() / 2), "UI_TRANSFER_TRUNCATED"},
        {good.substr(0, 20) + "X" + good.substr(21), "UI_TRANSFER_ALTERED"},
    };
    // The pastes follow one another on the same open page, so a refusal must also leave the page
    // ready for the next try.
    for (const auto& [paste, says] : cases) {
        Transfer().input->SetText(paste);
        TapOn("Canvas/Transfer/Card/Action");
        EXPECT_EQ(Text("Canvas/Transfer/Card/Message"), UIString(says)) << paste;
        // Unlike an expired code, which is cleared from the field, these are left for the player
        // to correct.
        EXPECT_EQ(Transfer().input->text(), paste) << "the field stays as typed";
    }
    EXPECT_EQ(engine::ToJson(*SaveManager::save), before);
}

TEST_F(MovingScreensTest, TheResetAsksThriceErasesEveryCopyAndQuitsAndTheBackupBringsTheGameBack) {
    StartGame(Game(4321));
    FromOptions("Codes");
    auto* codes = Obj("Canvas/Codes")->GetComponent<PromoPopup>();
    ASSERT_TRUE(codes && codes->Visible());
    // Sent as keyboard input and not set on the field, so the page has to be taking keys as soon
    // as it opens.
    engine::Input::TextEntered("frostlantern");
    engine::Input::KeyDown(engine::Key::Enter);
    Run(3);
    ResetSave* reset = world->FindObjectOfType<ResetSave>();
    ASSERT_NE(reset, nullptr) << "the reset scene is loaded";
    EXPECT_EQ(GameManager::instance, nullptr) << "in place of the world";

    auto answer = [&](const char* button) {
        Run(4);  // the question is told, then the buttons wake
        TapOn(std::string("Canvas/Card/") + button);
    };
    EXPECT_EQ(reset->introText->text, UIString("UI_RESET_Q1"));
    answer("Yes");
    Run(4);
    EXPECT_EQ(reset->introText->text, UIString("UI_RESET_Q2"));
    EXPECT_NE(reset->introText->text.find("backup"), std::string::npos) << "the page says the game is kept";
    answer("Yes");
    Run(4);
    // The third asking is read from noText, while the first two are told in introText.
    EXPECT_EQ(reset->noText->text, UIString("UI_RESET_KEEP"));
    answer("Yes");
    Run(2);
    EXPECT_EQ(quits, 1) << "the game quits";
    // The save has two places to be erased from: the prefs entry, which now holds a marker instead
    // of a game, and the binary file, which must be gone.
    EXPECT_EQ(engine::PlayerPrefs::GetString("save"), "newSave");
    EXPECT_FALSE(SaveManager::BinarySaveExists());

    // The next start is a new game; the backup brings the old one back.
    SaveManager::ResetState();
    StartGame();
    EXPECT_EQ(SaveManager::save->carrots, 500);
    const auto backups = SaveManager::ListBackups();
    // Starting at the size means "not found". With three backups and a match at index 1, n goes
    // from 3 to 1; with no match it stays 3 and the check below fails before RestoreBackup is
    // given a bad index. If several match, the last one is used.
    std::size_t n = backups.size();
    for (std::size_t i = 0; i < backups.size(); ++i)
        if (backups[i].path.filename().string().find("before-reset") != std::string::npos) n = i;
    ASSERT_LT(n, backups.size()) << "a backup kept before the reset";
    ASSERT_TRUE(SaveManager::RestoreBackup(n));
    // Read straight after the restore: the old game is in memory without another start.
    EXPECT_EQ(SaveManager::save->carrots, 4321);
}

TEST_F(MovingScreensTest, SayingNoToTheResetGoesBackToTheGameAsItWas) {
    StartGame(Game(4321));
    // Loads the scene directly, as the way in through the code page is covered by the test above.
    UIController::instance->LoadScene("ResetSave");
    Run(4);
    ASSERT_NE(world->FindObjectOfType<ResetSave>(), nullptr);
    TapOn("Canvas/Card/No");
    Run(4);
    // Looked up afresh, since an earlier pointer would belong to the scene that has been left.
    EXPECT_EQ(world->FindObjectOfType<ResetSave>(), nullptr);
    ASSERT_NE(GameManager::instance, nullptr) << "the world is back";
    EXPECT_EQ(SaveManager::save->carrots, 4321);
    EXPECT_EQ(quits, 0);
}

TEST_F(MovingScreensTest, TheCodePageHoldsWhileTheLoadingPopupIsUp) {
    StartGame(Game(100));
    FromOptions("Codes");
    auto* codes = Obj("Canvas/Codes")->GetComponent<PromoPopup>();
    codes->input->SetText("goldenrabbit");
    TapOn("Canvas/Codes/Card/Use");
    // The game began with 100 carrots, so the gift is 888.
    EXPECT_EQ(SaveManager::save->carrots, 988);
    EXPECT_EQ(Text("Canvas/Loading/Card/Text"), UIString("PROMO_GIFT_FORTUNE"));
    // The same call is made twice: now, when the popup must hold the page open, and 2 seconds
    // later, when it must work.
    codes->Close();
    EXPECT_TRUE(codes->Visible()) << "not while the loading popup is up";
    Run(2);
    codes->Close();
    Run(1);
    EXPECT_FALSE(codes->Showing());
}

TEST(DateFormatTest, DatesFollowTheLanguagesOrder) {
    using L = LocalisationHelperTypes::Language;
    // The stored form is day/month/year. Day 5 and month 3 differ, so a swap shows: 5/3/2021 stays
    // as it is for FR, turns into 3/5/2021 for EN and into 2021/3/5 for JPN.
    const struct {
        L language;
        const char* shown;
    } cases[] = {{L::JPN, "2021/3/5"}, {L::EN, "3/5/2021"}, {L::FR, "5/3/2021"}, {L::GER, "2021/3/5"},
                 {L::THAI, "5/3/2021"}, {L::KOR, "2021/3/5"}, {L::CUSTOM, "3/5/2021"}};
    for (const auto& c : cases) EXPECT_EQ(DateFormat::Ordered("5/3/2021", c.language), c.shown) << static_cast<int>(c.language);
    // Japanese would reorder a stored date, so getting the text back unchanged shows that the
    // dashes kept it from being read as one.
    EXPECT_EQ(DateFormat::Ordered("5-3-2021", L::JPN), "5-3-2021") << "not a stored date: as it is";
}

}  // namespace
