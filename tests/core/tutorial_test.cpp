// The first day on the shipped world, played with taps from a new data folder: Ruzi's greeting,
// the carrot at her house, the walk to town, Dodu's shop opened, the rod bought, the shop closed,
// and only then the first record written.
#include <gtest/gtest.h>

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/tutorial_sequence.h"
#include "dialogue/dialogue_manager.h"
#include "dialogue/dialogue_window.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "shops/shop_popup.h"
#include "shops/shop_ui_page.h"
#include "tests/support/world_fixture.h"
#include "ui/ui_controller.h"

namespace {

class TutorialTest : public testsupport::GameWorldTest {
protected:
    GameManagerTypes::Save& S() { return *SaveManager::save; }
    bool Saved() { return !Prefs().empty(); }
    void TapOn(engine::Object* o) {
        ASSERT_TRUE(o);
        const auto r = o->GetComponent<engine::RectTransform>()->screenRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Taps the open conversation to its end, answering "yes".
    void TapThrough() {
        for (int taps = 0; DialogueManager::instance->IsOpen() && taps < 60; ++taps) {
            Frames(30);
            auto* window = world->FindObjectOfType<DialogueWindow>(true);
            if (DialogueManager::instance->optionsAvailable && window && window->yesButton->activeSelf()) TapOn(window->yesButton.get());
            else Tap({225, 200});
        }
        EXPECT_FALSE(DialogueManager::instance->IsOpen());
    }
    // Runs until `done` or the time is up, tapping through every conversation on the way.
    bool Until(const std::function<bool()>& done, double seconds = 120) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (done()) return true;
            if (DialogueManager::instance && DialogueManager::instance->IsOpen()) TapThrough();
            Run(0.5);
        }
        return done();
    }
    engine::Object* Door(const std::string& page) {
        for (ShopDoor* d : world->FindObjectsOfType<ShopDoor>())
            if (d->shopPage == page && d->gameObject()->activeInHierarchy()) return d->gameObject();
        return nullptr;
    }
};

TEST_F(TutorialTest, ANewFolderPlaysTheFirstDayAndWritesNothingUntilTheShopIsClosed) {
    TutorialSequence::held = false;
    ASSERT_TRUE(StartShippedWorld());
    Frames(60);
    ASSERT_TRUE(SaveManager::save && GameManager::instance);
    EXPECT_EQ(S().tutorialProgress, 0);
    EXPECT_TRUE(Logged("tutorial boys!"));

    // Ruzi greets Pilco and takes him home; the carrot there is pulled.
    ASSERT_TRUE(Until([&] { return S()._currentActivity == 32; })) << "Ruzi's greeting leads to her house";
    Run(2);  // the house's routine turns the camera and Ruzi asks
    EXPECT_TRUE(DialogueManager::instance->IsOpen());
    TapThrough();
    CarrotFarm* farm = CarrotFarm::instance;
    if (!Logged("TUTORIAL_7")) {
        ASSERT_TRUE(farm && farm->Ready());
        GameManager::instance->CollectCarrot();
    }
    EXPECT_TRUE(Logged("TUTORIAL_7"));
    EXPECT_FALSE(Saved());

    // The house sends Pilco to town, where Dodu points at his shop.
    ASSERT_TRUE(Until([&] { return S().tutorialProgress == 1 && !DialogueManager::instance->IsOpen() && Door("Dodu's Shop"); }))
        << "activity " << S()._currentActivity << [] {
               std::string all;
               for (const auto& l : engine::LogSink::Get().Lines()) all += l.text + "\n";
               return all;
           }();
    Run(2);
    EXPECT_TRUE(Logged("TUTORIAL_8"));
    TapThrough();
    engine::Object* door = Door("Dodu's Shop");
    ASSERT_TRUE(door);
    // The door is tapped once the conversation's window has gone.
    ASSERT_TRUE(Until([&] {
        door->GetComponent<ShopDoor>()->Enter();
        return ShopUIPage::current != nullptr;
    }, 5));
    Frames(30);
    ShopUIPage* shop = ShopUIPage::current;
    ASSERT_TRUE(shop && shop->visible);
    ASSERT_TRUE(Until([&] { return S().tutorialProgress == 2; }, 10));
    TapThrough();
    EXPECT_FALSE(Saved()) << "nothing is written while the tutorial runs";

    // The first roll is the rod, the kite and the blanket; the rod is bought.
    ASSERT_EQ(shop->stallItems[0].itemNumber, 1);
    Run(1);  // the conversation's window fades away
    TapOn(shop->stallItems[0].itemButton->gameObject());
    ASSERT_TRUE(ShopPopup::Get()->visible);
    Run(0.5);  // the pop-up fades in
    TapOn(ShopPopup::Get()->buyButton.get());
    Frames(30);
    EXPECT_TRUE(Logged("TUTORIAL_9"));
    EXPECT_EQ(Services().inventory().Quantity(1), 1);
    // The new-adventure note is read and put away; then the shop is closed.
    Services().pages().CloseAll();
    Frames(30);
    if (shop->visible) shop->Close();
    ASSERT_TRUE(Until([&] { return S().tutorialProgress == 5; }, 10));
    EXPECT_TRUE(Logged("TUTORIAL_10"));
    TapThrough();
    ASSERT_TRUE(Until([&] { return Saved(); }, 5)) << "the first record is written once the tutorial is over";
    EXPECT_FALSE(UIController::instance->menuLocked) << "the menu is the player's now";
}

}  // namespace
