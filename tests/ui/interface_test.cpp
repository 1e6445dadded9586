// The shipped world's interface, driven the way a player drives it: taps, long presses and drags
// on the screen, the back key, and scripts of them.
#include <cmath>

#include <gtest/gtest.h>

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/game_script.h"
#include "engine/io/prefs.h"
#include "engine/ui/slider.h"
#include "items/inventory.h"
#include "items/item_scroll.h"
#include "items/items_menu.h"
#include "localisation/localisation_helper.h"
#include "localisation/translation_popup.h"
#include "tests/support/world_fixture.h"
#include "ui/activity_label.h"
#include "ui/blackout.h"
#include "ui/daily_indicator.h"
#include "ui/interface_settings.h"
#include "ui/options_page.h"
#include "ui/shared_popups.h"
#include "ui/ui_controller.h"

namespace {

struct FakeItemPopup : ItemPopup {
    bool open = false;
    std::vector<int> opened;
    void OpenDefault(int position) override {
        opened.push_back(position);
        open = true;
    }
    bool Visible() override { return open; }
    void Close() override { open = false; }
};

class InterfaceTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        fakes.Use(itemPopup);
    }
    UIController& Start() {
        EXPECT_TRUE(StartShippedWorld());
        fakes.Use(itemPopup);  // boot gives the shop's pop-up; these tests watch the calls
        Frames(180);  // the home loads and the screen fades in
        EXPECT_NE(UIController::instance, nullptr);
        return *UIController::instance;
    }
    void Back(double settle = 0.8) {
        engine::Input::BackKey();
        Run(settle);
    }
    void Play(const std::string& text) {
        std::string error;
        auto script = GameScript::Parse(text, &error);
        ASSERT_TRUE(script) << error;
        ScriptPlayer player(std::move(*script));
        for (int i = 0; i < 60 * 120 && !player.done(); ++i) {
            player.Frame(1.0f / 60.0f);
            Frames(1);
        }
        ASSERT_TRUE(player.done());
    }
    bool Showing(const std::string& page) {
        auto* p = Obj("Canvas/" + page);
        return p && p->GetComponent<UIPage>() && p->GetComponent<UIPage>()->Showing();
    }
    void OpenMenu() {
        TapOn("Canvas/Menu/Tab", 1);
        ASSERT_TRUE(UIController::instance->menuOpened);
    }
    void FillBag(int items) {
        auto& slots = SaveManager::save->inventoryItems.emplace();
        for (int i = 0; i < items; ++i) {
            const PilcoItem* item = PilcoItemData::Instance()->At(100 + i);
            slots.emplace_back(item->name.EN, 1);
        }
        Services().inventoryScreens().RefreshGrids();
    }
    static std::vector<std::string> SlotNames() {
        std::vector<std::string> out;
        for (auto& s : *SaveManager::save->inventoryItems) out.push_back(s.name);
        return out;
    }
    FakeItemPopup itemPopup;
};

TEST(CanvasMatch, WidthBelowAspectPointFiveFiveHeightFromIt) {
    const struct {
        float w, h, match;
    } cases[] = {{1080, 2340, 0}, {1080, 1920, 1}, {1100, 2000, 1}, {1099, 2000, 0}, {1920, 1080, 1}, {450, 800, 1}};
    for (const auto& c : cases) EXPECT_EQ(UIController::MatchFor(c.w, c.h), c.match) << c.w << "x" << c.h;
}

TEST(MenuHeight, GrowsByOneEntryAtATime) {
    for (int n : {0, 1, 2, 6}) EXPECT_EQ(UIController::MenuTargetHeight(n), n * 176.0f + 180.0f) << n;
}

TEST_F(InterfaceTest, TheCanvasFollowsTheScreensShape) {
    engine::Screen::Set(1080, 2340);
    UIController& ui = Start();
    EXPECT_EQ(ui.uiCanvas->matchWidthOrHeight, 0.0f);
    engine::Screen::Set(1080, 1920);
    Frames(1);
    EXPECT_EQ(ui.uiCanvas->matchWidthOrHeight, 1.0f);
}

TEST_F(InterfaceTest, TheMenuOpensToItsEntriesAndShutsBehindTheTab) {
    UIController& ui = Start();
    auto* backing = Obj("Canvas/Menu/Backing")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(backing->sizeDelta.y, 160);
    OpenMenu();
    int entries = 0;  // the shipped menu's buttons, however many the game has
    for (const auto& c : ui.menuGroup->gameObject()->children()) entries += c->activeSelf() ? 1 : 0;
    EXPECT_GE(entries, 2);
    EXPECT_NEAR(backing->sizeDelta.y, ui.UIOffsetY + UIController::MenuTargetHeight(entries), 0.5);
    EXPECT_NEAR(ui.menuGroup->spacing, 16, 0.01);
    TapOn("Canvas/Menu/Tab", 1);
    EXPECT_FALSE(ui.menuOpened);
    EXPECT_FLOAT_EQ(backing->sizeDelta.y, 160);
    EXPECT_FLOAT_EQ(ui.menuGroup->spacing, -160);

    // A page with news puts the dot on the tab; opening it takes the dot away.
    engine::Object* dot = Obj("Canvas/Menu/Tab/Notification");
    EXPECT_FALSE(dot->activeSelf());
    ui.settingsPage->Notify();
    EXPECT_TRUE(dot->activeSelf());
    ui.OpenOptions();
    EXPECT_FALSE(dot->activeSelf());
}

// Shown, the counter comes down from above the screen; then its number slides in from the right;
// left alone it goes back up.
TEST_F(InterfaceTest, TheCarrotCounterSlidesDownThenItsNumberSlidesIn) {
    UIController& ui = Start();
    auto* counter = ui.coinsTransform.get();
    auto* number = ui.carrotsDisplay.get();
    Run(ui.coinsShowSeconds + 2);
    EXPECT_EQ(counter->anchoredPosition, ui.coinsHidden);
    ui.Display();
    Run(0.25);
    EXPECT_LT(counter->anchoredPosition.y, ui.coinsHidden.y);
    EXPECT_NEAR(number->anchoredPosition.x, 300, 0.01) << "the number waits until the counter is down";
    Run(0.35);
    EXPECT_NEAR(counter->anchoredPosition.y, ui.coinsShown.y - ui.UIOffsetY, 0.5);
    const float midway = number->anchoredPosition.x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 300);
    Run(0.6);
    EXPECT_NEAR(number->anchoredPosition.x, 0, 0.5);
    Run(ui.coinsShowSeconds + 1.5);
    EXPECT_EQ(counter->anchoredPosition, ui.coinsHidden);
}

// The back key, one state at a time: the shop pop-up first, then pages, the exit popup when
// nothing is open and the menu is shut, the bag before the menu, then the menu.
TEST_F(InterfaceTest, TheBackKeyClosesInItsOrder) {
    UIController& ui = Start();
    Back();
    EXPECT_TRUE(Showing("Exit")) << "nothing open, the menu shut: the exit popup";
    Back(1.5);
    EXPECT_FALSE(Showing("Exit")) << "a second press closes it again";

    OpenMenu();
    TapOn("Canvas/Menu/Group/OptionsBtn");
    ASSERT_TRUE(Showing("Options"));
    itemPopup.open = true;
    Back();
    EXPECT_FALSE(itemPopup.open) << "the shop pop-up goes first";
    EXPECT_TRUE(Showing("Options")) << "and alone";
    Back(1.5);
    EXPECT_FALSE(Showing("Options"));
    EXPECT_TRUE(ui.menuOpened) << "closing a page leaves the menu as it was";

    TapOn("Canvas/Menu/Group/ItemsBtn", 1);
    ASSERT_TRUE(ui.itemsMenu->itemsOpened);
    Back();
    EXPECT_FALSE(ui.itemsMenu->itemsOpened);
    EXPECT_TRUE(ui.menuOpened) << "the bag closes before the menu";
    Back();
    EXPECT_FALSE(ui.menuOpened);
    EXPECT_FALSE(Showing("Exit"));
}

// A ripe carrot is harvested by a tap, except while a page is open or still fading out, and
// except by the tap that closed the page.
TEST_F(InterfaceTest, WorldTapsWaitWhileTheInterfaceIsActive) {
    UIController& ui = Start();
    CarrotFarm* farm = world->FindObjectOfType<CarrotFarm>();
    ASSERT_TRUE(farm && farm->Ready());
    const engine::Vector3 c = farm->bigCarrot->transform().position();
    const engine::Vector2 carrot = ScreenOf({c.x, c.y + 0.6f, c.z});
    const int before = SaveManager::save->carrots;

    ui.OpenOptions();
    Run(0.5);
    EXPECT_TRUE(Services().pages().UIActive());
    Tap(carrot);
    Run(0.5);
    EXPECT_TRUE(farm->Ready()) << "a tap on the world behind a page";

    ui.settingsPage->Close();
    Frames(2);
    ASSERT_TRUE(ui.settingsPage->Showing()) << "the page is still fading out";
    Tap(carrot);
    EXPECT_TRUE(farm->Ready()) << "a tap during the page's fade";
    Run(1);
    ASSERT_FALSE(Services().pages().UIActive());

    Tap(carrot);
    Run(4);
    EXPECT_FALSE(farm->Ready());
    EXPECT_GT(SaveManager::save->carrots, before) << "with nothing open the same tap harvests";
}

TEST_F(InterfaceTest, EveryPageAndPopupOpensAndClosesWithTouches) {
    UIController& ui = Start();
    OpenMenu();
    // Options: the menu's button, then its close button.
    TapOn("Canvas/Menu/Group/OptionsBtn");
    EXPECT_TRUE(Showing("Options"));
    TapOn("Canvas/Options/Card/Close");
    EXPECT_FALSE(Showing("Options"));
    // The bag: the menu's bag button opens and shuts the panel.
    TapOn("Canvas/Menu/Group/ItemsBtn", 1);
    EXPECT_TRUE(Obj("Canvas/Bag/Panel")->activeSelf());
    TapOn("Canvas/Menu/Group/ItemsBtn", 1);
    EXPECT_FALSE(Obj("Canvas/Bag/Panel")->activeSelf());
    // The custom translation: the last language button, then its close button.
    ui.OpenOptions();
    Run(0.5);
    TapOn("Canvas/Options/Card/Scroll/Content/Languages/Lang13", 0.5);
    Play("drag 225 600 225 200 0.4\nwait 1");  // the list scrolls up to show the last row
    TapOn("Canvas/Options/Card/Scroll/Content/Languages/Lang13");
    EXPECT_TRUE(Showing("Translation"));
    TapOn("Canvas/Translation/Card/Close");
    EXPECT_FALSE(Showing("Translation"));
    TapOn("Canvas/Options/Card/Close");
    // Information: shown by the game, read, closed with its button once it takes taps.
    ui.info->ShowInfoById("UI_INFO_NEW_ADVENTURE");
    Run(0.3);
    TapOn("Canvas/Info/Card/Ok", 0.3);
    EXPECT_TRUE(Showing("Info")) << "it takes no tap in its first second";
    Run(1);
    TapOn("Canvas/Info/Card/Ok", 1);
    EXPECT_FALSE(Showing("Info"));
    // Exit: the back key opens it, "No" closes it; "Yes" leaves.
    ui.ToggleMenu(true);
    Run(1);
    Back();
    ASSERT_TRUE(Showing("Exit"));
    TapOn("Canvas/Exit/Card/Stay");
    EXPECT_FALSE(Showing("Exit"));
    bool left = false;
    ExitPopup::sendToBackground = [&] { left = true; };
    Back();
    TapOn("Canvas/Exit/Card/Leave");
    ExitPopup::sendToBackground = nullptr;
    EXPECT_TRUE(left);
    // Loading: opened and ended by the game, a second after its end it is gone.
    ui.StartLoad();
    Run(0.3);
    EXPECT_TRUE(Showing("Loading"));
    EXPECT_EQ(Obj("Canvas/Loading/Card/Text")->GetComponent<engine::TextBox>()->text, "Loading...");
    ui.EndLoad();
    Run(1.5);
    EXPECT_FALSE(Showing("Loading"));
    // Help: a tap after its first second closes it and hands over to the daily prize.
    SaveManager::save->_GameStartTime = GameManager::CurrentTime().AddHours(-50);
    ui.OpenHelp();
    Run(1.2);
    Tap({225, 400});
    Run(1);
    EXPECT_FALSE(Showing("Help"));
    EXPECT_TRUE(SaveManager::save->helpViewed);
    EXPECT_TRUE(ui.dailyPopup->Showing()) << "closing the help page checks the daily prize";
    TapOn("Canvas/Daily/Card/Collect", 1.5);
    EXPECT_FALSE(ui.dailyPopup->Showing());
    // The inventory page beside a shop, by name as a scene control opens it.
    GameManager::instance->OpenPage("Inventory");
    Run(0.5);
    EXPECT_TRUE(Showing("Inventory"));
    TapOn("Canvas/Inventory/Card/Close");
    EXPECT_FALSE(Showing("Inventory"));
}

// Day 6 pays three tickets and 100 carrots once, however often the button is pressed, and the
// next week starts at day 0.
TEST_F(InterfaceTest, TheSeventhDailyPrizeWrapsToTheFirst) {
    UIController& ui = Start();
    SaveManager::save->_dailyPrizeNum = 6;
    const int tickets = Inventory::NumberOfInventoryItem(37), carrots = SaveManager::save->carrots;
    GameManager::instance->DailyPrizePopUp();
    Run(0.5);
    ASSERT_TRUE(ui.dailyPopup->Showing());
    auto* slider = Obj("Canvas/Daily/Card/Nodes/Slider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 5) << "preset: the slider stands one before today";
    Tap(At("Canvas/Daily/Card/Collect"));
    Tap(At("Canvas/Daily/Card/Collect"));
    Run(4);
    EXPECT_EQ(Inventory::NumberOfInventoryItem(37), tickets + 3);
    EXPECT_EQ(SaveManager::save->carrots, carrots + 100);
    EXPECT_EQ(SaveManager::save->_dailyPrizeNum, 0);
    EXPECT_FALSE(ui.dailyPopup->Showing());
    EXPECT_NEAR(slider->value(), 5.75, 0.05) << "the slider stays where the step left it";
}

TEST_F(InterfaceTest, TheFirstPrizeEverEndsTheFirstRun) {
    Start();
    engine::PlayerPrefs::SetString("tutorialTracking", "false");
    engine::PlayerPrefs::SetInt("dialogs", 10);
    SaveManager::save->_dailyPrizeNum = 0;
    GameManager::instance->DailyPrizePopUp();
    Run(0.5);
    TapOn("Canvas/Daily/Card/Collect", 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("tutorialTracking"), "true");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("dialogs"), 11);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("stepTutorial"), 13);
    EXPECT_TRUE(Logged("stepTutorial 13"));
    EXPECT_EQ(SaveManager::save->_dailyPrizeNum, 1);
}

// In the bag: a long press picks an item up, carrying it over a filled slot puts it there and
// shifts the rest, holding it over the right arrow turns pages, and a tap opens the pop-up.
TEST_F(InterfaceTest, ItemsAreDraggedBetweenSlotsAndAcrossPages) {
    UIController& ui = Start();
    FillBag(40);
    const auto before = SlotNames();
    OpenMenu();
    TapOn("Canvas/Menu/Group/ItemsBtn", 1.2);
    ItemScroll* grid = ui.itemsMenu->itemScroll.get();
    ASSERT_EQ(grid->totalPages, 4) << "40 items fill four pages of twelve";

    TapOn("Canvas/Bag/Panel/Grid/Viewport/Content/Page0/Slot1/Item");
    EXPECT_EQ(itemPopup.opened, std::vector<int>{1});
    itemPopup.open = false;

    const auto slot = [&](int view) { return At("Canvas/Bag/Panel/Grid/Viewport/Content/Page" + std::to_string(view / 12) +
                                                "/Slot" + std::to_string(view) + "/Background"); };
    const auto toTL = [](engine::Vector2 p) { return std::to_string(p.x) + " " + std::to_string(800 - p.y); };
    Play("hold " + toTL(slot(0)) + " " + toTL(slot(3)) + " 0.3\nwait 0.5");
    auto after = SlotNames();
    EXPECT_EQ(after[3], before[0]) << "dropped onto a filled slot";
    EXPECT_EQ(after[0], before[1]);
    EXPECT_EQ(after[2], before[3]) << "the items in between moved up one";
    EXPECT_EQ(after[4], before[4]);
    EXPECT_FALSE(grid->dragging);

    // Two seconds over the arrow turn about three pages; the item lands on the last page.
    const engine::Vector2 arrow = At("Canvas/Bag/Panel/Grid/btnRight");
    Play("hold " + toTL(slot(4)) + " " + toTL(arrow) + " 2.1\nwait 0.1");
    EXPECT_EQ(grid->inventoryTransform->currentPage(), 3);
    Play("wait 1");
    after = SlotNames();
    EXPECT_EQ(after[4], before[5]) << "the dragged item left its place";
    Play("hold " + toTL(slot(39)) + " " + toTL(slot(45)) + " 0.3\nwait 0.5");
    EXPECT_EQ(SlotNames().size(), 46u) << "dropping beyond the end grows the inventory to that slot";
}

TEST_F(InterfaceTest, TheOptionsChangeVolumeLanguageAndMotionAtOnce) {
    UIController& ui = Start();
    ui.OpenOptions();
    Run(0.5);
    auto* slider = Obj("Canvas/Options/Card/Scroll/Content/Music/MusicSlider")->GetComponent<engine::RectTransform>();
    const auto r = slider->screenRect();
    Play("drag " + std::to_string(r.x + r.w * 0.5f) + " " + std::to_string(800 - r.y - r.h / 2) + " " +
         std::to_string(r.x + r.w * 0.9f) + " " + std::to_string(800 - r.y - r.h / 2) + " 0.3");
    EXPECT_NEAR(SaveManager::save->_volumn, 0.9, 0.03);
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("MUSIC_LEVEL"), SaveManager::save->_volumn, 1e-6);
    EXPECT_EQ(Obj("Canvas/Options/Card/Scroll/Content/Saved")->GetComponent<engine::TextBox>()->text, "")
        << "a game never saved to the cloud says nothing of when it was";

    auto* title = Obj("Canvas/Options/Card/Title")->GetComponent<engine::TextBox>();
    auto* items = Obj("Canvas/Menu/Group/ItemsBtn/Label")->GetComponent<engine::TextBox>();
    EXPECT_EQ(title->text, "Options");
    TapOn("Canvas/Options/Card/Scroll/Content/Languages/Lang1");
    EXPECT_EQ(LocalisationHelper::language, LocalisationHelper::Language::SP);
    EXPECT_EQ(title->text, "Opciones");
    EXPECT_EQ(items->text, "Objetos") << "texts off the page follow too";
    TapOn("Canvas/Options/Card/Scroll/Content/Languages/Lang7");
    EXPECT_EQ(title->text, "設定");
    EXPECT_NE(title->font.find("CJK"), std::string::npos) << "with a font that has the letters";
    TapOn("Canvas/Options/Card/Scroll/Content/Languages/Lang0");

    TapOn("Canvas/Options/Card/Scroll/Content/ReducedMotion/Toggle");
    EXPECT_TRUE(InterfaceSettings::ReducedMotion());
    EXPECT_EQ(ui.BounceScale(true, 0.2f), (engine::Vector3{1, 1, 1}));
    TapOn("Canvas/Options/Card/Scroll/Content/TextSizes/Size2");
    EXPECT_FLOAT_EQ(engine::TextBox::textScale, InterfaceSettings::TextScale(InterfaceSettings::TextSize::Large));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(InterfaceSettings::kTextSizeKey), 2);
    TapOn("Canvas/Options/Card/Scroll/Content/TextSizes/Size1");

    // With reduced motion the circle wipe is a plain half-second fade.
    Blackout* cover = Blackout::instance;
    ASSERT_NE(cover, nullptr);
    bool dark = false;
    cover->CircleOutSimple([&] { dark = true; });
    Run(0.6);
    EXPECT_TRUE(dark);
    EXPECT_FLOAT_EQ(cover->transitionDuration, 0.5f);
    cover->SetInstant(Blackout::FadeStatus::White);
    InterfaceSettings::SetReducedMotion(false);

    // Support lines land in the debug field while the page is open.
    ui.AddDebugText("Manual Sign-In Success");
    EXPECT_NE(ui.settingsPage->debugText->text.find("Manual Sign-In Success\n"), std::string::npos);
}

TEST_F(InterfaceTest, StoredVolumesOutsideTheRangeAreClamped) {
    const struct {
        float stored, kept;
    } cases[] = {{-1, 0}, {3, 1}, {0.25f, 0.25f}, {NAN, 0}};
    UIController& ui = Start();
    for (const auto& c : cases) {
        SaveManager::save->_volumn = SaveManager::save->_sfx = c.stored;
        engine::PlayerPrefs::SetFloat("MUSIC_LEVEL", c.stored);
        ui.OpenOptions();
        Run(0.3);
        EXPECT_EQ(SaveManager::save->_volumn, c.kept) << c.stored;
        EXPECT_EQ(SaveManager::save->_sfx, c.kept) << c.stored;
        EXPECT_EQ(engine::PlayerPrefs::GetFloat("MUSIC_LEVEL"), c.kept) << c.stored;
        ui.TurnOffPages(true, false);
    }
}

TEST_F(InterfaceTest, ATapOnPilcoSaysWhatHeIsDoing) {
    UIController& ui = Start();
    engine::Object* panel = Obj("Canvas/ActivityLabel/Panel");
    EXPECT_FALSE(panel->activeSelf());
    engine::Object* pilco = nullptr;
    for (engine::Object* o : world->FindObjectsWithTag("Pilco")) pilco = o;
    ASSERT_NE(pilco, nullptr);
    Tap(ScreenOf(pilco->transform().position()));
    Frames(2);
    ASSERT_TRUE(panel->activeSelf());
    const auto& a = GameManager::instance->GetCurrentActivity();
    EXPECT_EQ(Obj("Canvas/ActivityLabel/Panel/Text")->GetComponent<engine::TextBox>()->text.rfind(a.displayName, 0), 0u);
    Run(ui.activityLabel->showSeconds + 0.5);
    EXPECT_FALSE(panel->activeSelf());
}

// A scene control shows a new item flying to the bag: the menu opens, the picture lands on the
// bag button and bounces it.
TEST_F(InterfaceTest, ANewItemFliesToTheBag) {
    UIController& ui = Start();
    GameManager::instance->SpawnItem(37);
    Frames(1);
    EXPECT_TRUE(ui.menuOpened);
    ASSERT_NE(world->Find("Canvas/FlyingItem"), nullptr);
    Run(1);
    EXPECT_EQ(world->Find("Canvas/FlyingItem"), nullptr);
    EXPECT_GT(ui.itemsBounce, 0);
    EXPECT_LT(ui.itemsBounce, 1) << "the bag bounces as it lands";
    GameManager::instance->SpawnItem(100000);
    EXPECT_TRUE(Logged("SpawnItem: no item 100000"));
}

TEST(ActivityLabelText, NameAndTimeLeft) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{0, "Fishing"}, {-5, "Fishing"}, {25, "Fishing\n25 min left"}, {135, "Fishing\n2 h 15 min left"}};
    for (const auto& c : cases) EXPECT_EQ(ActivityLabel::TextFor("NoSuchActivity", "Fishing", c.minutes), c.text);
}

}  // namespace
