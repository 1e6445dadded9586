// The carrot page of the shop menu and the New Year's red envelope, on the shipped world.
#include "ads/ad_bonuses.h"
#include "ads/ad_manager.h"
#include "engine/io/prefs.h"
#include "engine/physics/physics2d.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"
#include "tests/support/world_fixture.h"
#include "ui/ui_controller.h"

namespace {

class AdBonusPagesTest : public testsupport::GameWorldTest {
protected:
    // A returning player at home with `carrots`.
    void Start(int carrots = 40) {
        auto s = ReturningGame(28);
        s.carrots = carrots;
        ASSERT_TRUE(StartShippedWorldOn(s));
        Frames(180);
        page = world->FindObjectOfType<CarrotShopPage>(true);
        ASSERT_NE(page, nullptr) << "the world has its carrot page";
    }
    CashShopMultipleAds& Button() { return *page->videoButton->GetComponent<CashShopMultipleAds>(); }
    int Carrots() const { return SaveManager::save->carrots; }
    CarrotShopPage* page = nullptr;
};

// The menu's "Get carrots" opens the page; its video plays the house video and pays 25 carrots
// when watched to the end; one closed early pays nothing and does not count.
TEST_F(AdBonusPagesTest, TheMenuOpensTheCarrotPageWhoseVideoPaysTwentyFive) {
    Start();
    TapOn("Canvas/Menu/Tab", 1);
    TapOn("Canvas/Menu/Group/CarrotsBtn");
    ASSERT_TRUE(page->visible);
    EXPECT_TRUE(page->videoButton->activeInHierarchy());
    EXPECT_FALSE(page->noVideos->activeSelf());
    EXPECT_EQ(Button().remainingAds->text, "5 / 5");

    const int before = Carrots();
    TapOn("Canvas/Carrots/Card/Video", 0.2);
    ASSERT_TRUE(Services().ads().Showing()) << "the house video plays";
    EXPECT_TRUE(UIController::instance->dontClosePopups);
    Run(AdManager::instance->houseVideo->duration + 1);
    EXPECT_FALSE(Services().ads().Showing());
    Run(6);  // the carrots fly to the counter
    EXPECT_EQ(Carrots(), before + CashShopMultipleAds::kCarrotsPerVideo);
    EXPECT_EQ(Button().remainingAds->text, "4 / 5");
    EXPECT_TRUE(page->visible) << "the page stays open for the next video";
    EXPECT_FALSE(UIController::instance->dontClosePopups);

    TapOn("Canvas/Carrots/Card/Video", 2);
    ASSERT_TRUE(Services().ads().Showing());
    Tap({408, 754});  // the video's close button, before its end
    Run(6);
    EXPECT_FALSE(Services().ads().Showing());
    EXPECT_EQ(Carrots(), before + CashShopMultipleAds::kCarrotsPerVideo);
    EXPECT_EQ(CashShopMultipleAds::totalAdsWatched(), 1);
    EXPECT_EQ(Button().remainingAds->text, "4 / 5");
}

TEST_F(AdBonusPagesTest, WithAdsOffOrForAMinorThePageOffersNoVideo) {
    for (const char* key : {"adsoff", "PlayerAge"}) {
        SCOPED_TRACE(key);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(key, std::string(key) == "adsoff" ? 1 : 12);
        Start();
        Services().pages().OpenPage("Carrots");
        Frames(30);
        ASSERT_TRUE(page->visible);
        EXPECT_FALSE(page->videoButton->activeSelf());
        EXPECT_FALSE(page->offerButton->activeSelf());
        EXPECT_TRUE(page->noVideos->activeSelf());
        EXPECT_FALSE(Services().ads().Showing());
    }
}

TEST_F(AdBonusPagesTest, AfterTheDaysVideosThePageCountsDownToMidnight) {
    clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 23, 58, 0));
    engine::PlayerPrefs::SetInt("LastDayOfTheYear", Now().DayOfYear());
    engine::PlayerPrefs::SetInt("totalAdsWatched", 5);
    Start();
    Services().pages().OpenPage("Carrots");
    Frames(30);
    EXPECT_TRUE(Button().CountingDown());
    EXPECT_FALSE(Button().adBtn->interactable);
    EXPECT_EQ(Button().remainingAds->text.substr(0, 2), "01") << Button().remainingAds->text;  // 01:5x, the colon blinking
    Run(2 * 60 + 2);  // past midnight: the day's videos are back
    EXPECT_FALSE(Button().CountingDown());
    EXPECT_EQ(Button().remainingAds->text, "5 / 5");
}

// On New Year's morning an envelope waits on the kitchen table: a tap opens it on the red-packet
// page, the first tap there shakes it, the second spills its carrots; then it is gone until the
// next New Year.
TEST_F(AdBonusPagesTest, TheNewYearEnvelopeOpensOnTheSecondTapAndSpillsOnce) {
    clock.Set(engine::DateTime::FromYMD(2027, 1, 1, 10, 0, 0));
    Start(40);
    auto* gift = world->FindObjectOfType<RedPacketGift>(true);
    ASSERT_NE(gift, nullptr) << "the home has its envelope";
    engine::Object* envelope = gift->transform().GetChild(0)->gameObject();
    ASSERT_TRUE(gift->Waiting());
    EXPECT_TRUE(envelope->activeSelf());

    const engine::Vector3 at = gift->transform().position();
    CameraManager::instance->transform().SetPosition({at.x, 0, -10});
    Frames(2);
    Tap(ScreenOf({at.x, at.y + 0.26f, at.z}));
    Run(0.5);
    auto* packet = world->FindObjectOfType<RedPacketUI>(true);
    ASSERT_TRUE(packet && packet->visible) << "the tap opened the red-packet page";
    EXPECT_EQ(packet->rewardAmount, gift->amount);

    TapOn("Canvas/RedPacket/Card/Packet", 0.2);
    EXPECT_EQ(packet->shakes, 1);
    EXPECT_FALSE(packet->Spilled()) << "the first tap only shakes it";
    TapOn("Canvas/RedPacket/Card/Packet", 1);
    EXPECT_TRUE(packet->Spilled());
    packet->Shake();  // a later tap spills nothing more
    packet->SpawnC();
    Run(8);
    EXPECT_EQ(Carrots(), 40 + gift->amount);
    EXPECT_FALSE(packet->visible);
    EXPECT_FALSE(envelope->activeSelf()) << "gone once opened";
    EXPECT_FALSE(gift->Waiting());
    gift->Open();
    Frames(2);
    EXPECT_FALSE(packet->visible);

    // Reopened by hand with a new amount, the page starts over.
    packet->Packet(30);
    EXPECT_EQ(packet->shakes, 0);
    EXPECT_FALSE(packet->Spilled());
    packet->CloseInstant();

    // It waits on the first three days of January, once a year.
    struct Case {
        engine::DateTime when;
        bool waiting;
    };
    for (const Case c : {Case{engine::DateTime::FromYMD(2027, 1, 3, 9, 0, 0), false},
                         Case{engine::DateTime::FromYMD(2027, 12, 31, 23, 0, 0), false},
                         Case{engine::DateTime::FromYMD(2028, 1, 3, 23, 0, 0), true},
                         Case{engine::DateTime::FromYMD(2028, 1, 4, 0, 0, 0), false}}) {
        clock.Set(c.when);
        EXPECT_EQ(gift->Waiting(), c.waiting) << c.when.ToString();
    }
}

}  // namespace
