#include <memory>

#include "ads/ad_bonuses.h"
#include "ads/ad_manager.h"
#include "core/text_helpers.h"
#include "engine/core/random.h"
#include "engine/io/prefs.h"
#include "engine/physics/physics2d.h"
#include "scenes/camera_manager.h"
#include "tests/ads/ads_test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using testsupport::FakeAnalytics;
using adtest::FakeVideo;

class AdManagerTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        fakes.Use(analytics);
    }
    AdManager& Manager() {
        LoadScene(R"({"name":"Village","objects":[{"name":"AdManager","components":[
            {"type":"AdManager","videoTimeout":5}]}]})");
        Frames(1);
        AdManager::instance->UseService(&video);
        return *AdManager::instance;
    }
    // Asks for a video through the game's service and counts the answers.
    struct Answers {
        int count = 0;
        bool last = false;
    };
    std::shared_ptr<Answers> Ask(const std::string& placement = "Village_Moca") {
        auto a = std::make_shared<Answers>();
        Services().ads().StartRewardedVideo(placement, [a](bool w) {
            ++a->count;
            a->last = w;
        });
        return a;
    }
    FakeVideo video;
    FakeAnalytics analytics;
};

// What a service reports after the video starts, and what the caller and analytics see.
TEST_F(AdManagerTest, EachVideoAnswersOnceAndNeverLeavesTheLoopHeld) {
    struct Case {
        const char* what;
        std::function<void(VideoEvents&)> events;
        bool watched;
        std::vector<std::string> statuses;
    };
    const std::vector<Case> cases = {
        {"reward, end, close",
         [](VideoEvents& e) { e.OnRewarded("p", "Carrots", 25), e.OnVideoEnded(), e.OnVideoClosed(); }, true, {"2"}},
        {"reward then close", [](VideoEvents& e) { e.OnRewarded("p", "Carrots", 25), e.OnVideoClosed(); }, true, {"2"}},
        {"closed early", [](VideoEvents& e) { e.OnVideoClosed(); }, false, {"1"}},
        {"failed to show", [](VideoEvents& e) { e.OnShowFailed("520", "no fill"); }, false, {"0"}},
        {"watched twice, closed twice",
         [](VideoEvents& e) {
             e.OnRewarded("p", "Carrots", 25), e.OnRewarded("p", "Carrots", 25);
             e.OnVideoClosed(), e.OnVideoClosed(), e.OnVideoEnded();
         },
         true, {"2"}},
        {"reward after the close", [](VideoEvents& e) { e.OnVideoClosed(), e.OnRewarded("p", "Carrots", 25); }, false,
         {"1"}},
        {"never closes (times out)", nullptr, false, {"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        analytics.sent.clear();
        AdManager& m = Manager();
        auto answer = Ask();
        EXPECT_TRUE(Services().ads().Showing());
        if (c.events) c.events(*video.events);
        Run(6);  // past the manager's 5 s limit
        EXPECT_EQ(answer->count, 1);
        EXPECT_EQ(answer->last, c.watched);
        EXPECT_FALSE(Services().ads().Showing());
        EXPECT_FALSE(m.AdIsRunning());
        EXPECT_EQ(adtest::Statuses(analytics), c.statuses);
        // A late event of the finished video changes nothing and answers nobody.
        video.events->OnRewarded("p", "Carrots", 25);
        video.events->OnVideoClosed();
        Run(0.2);
        EXPECT_EQ(answer->count, 1);
        EXPECT_EQ(adtest::Statuses(analytics), c.statuses);
    }
}

TEST_F(AdManagerTest, TheSecondCallerOfOneVideoEarnsNothing) {
    Manager();
    auto first = Ask("MultipleUIAds_0");
    auto second = Ask("Village_Moca");
    EXPECT_EQ(video.shown, std::vector<std::string>{"MultipleUIAds_0"});
    video.events->OnRewarded("p", "Carrots", 25);
    video.events->OnVideoClosed();
    Run(0.2);
    EXPECT_EQ(first->count, 1);
    EXPECT_TRUE(first->last);
    EXPECT_EQ(second->count, 1);
    EXPECT_FALSE(second->last);
    ASSERT_EQ(analytics.custom.size(), 1u);
    EXPECT_EQ(analytics.custom[0].name, "AdWatched");
    EXPECT_EQ(adtest::Param(analytics.custom[0], "AdPlacement"), "MultipleUIAds_0");
}

TEST_F(AdManagerTest, CapsuleVideoAlwaysLetsTheRollThrough) {
    Manager();
    video.available = false;
    bool rolled = false;
    Services().ads().ShowAdThen([&](bool ok) { rolled = ok; });
    Run(0.1);
    EXPECT_TRUE(rolled);
    EXPECT_TRUE(video.shown.empty());
}

TEST_F(AdManagerTest, AdsOffShowsNothingAndStartsNoService) {
    engine::PlayerPrefs::SetInt("adsoff", 1);
    Manager();
    EXPECT_FALSE(Services().ads().VideoReady());
    auto answer = Ask();
    bool rolled = false;
    Services().ads().ShowAdThen([&](bool ok) { rolled = ok; });
    Run(0.2);
    EXPECT_EQ(answer->count, 1);
    EXPECT_FALSE(answer->last);
    EXPECT_TRUE(rolled);
    EXPECT_EQ(video.initialised, 0);
    EXPECT_TRUE(video.shown.empty());
    EXPECT_TRUE(analytics.sent.empty());
    EXPECT_TRUE(analytics.custom.empty());
}

TEST_F(AdManagerTest, AMinorIsChildDirectedWithNoIdentifierAndSeesNoVideo) {
    engine::PlayerPrefs::SetInt("PlayerAge", 12);
    Manager();
    ASSERT_EQ(video.initialised, 1);
    EXPECT_TRUE(video.privacy.childDirected);
    EXPECT_EQ(video.privacy.userId, "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("ADID", "unset"), "");
    // And no video is offered to a minor.
    EXPECT_FALSE(Services().ads().VideoReady());
    auto answer = Ask();
    Run(0.2);
    EXPECT_EQ(answer->count, 1);
    EXPECT_FALSE(answer->last);
    EXPECT_TRUE(video.shown.empty());
}

// The shipped world's own house video: it plays to the end and pays, or is closed and does not.
TEST_F(AdManagerTest, TheHouseVideoOfTheShippedWorldPaysOnlyWhenWatchedToTheEnd) {
    ASSERT_TRUE(StartShippedWorld());
    Frames(2);
    ASSERT_NE(AdManager::instance, nullptr);
    ASSERT_TRUE(AdManager::instance->houseVideo);
    HouseVideo& house = *AdManager::instance->houseVideo;
    ASSERT_TRUE(Services().ads().VideoReady());

    auto watched = Ask("Pilcorama_Balloon");
    Frames(2);
    EXPECT_TRUE(house.card->activeInHierarchy());
    EXPECT_TRUE(Services().ads().Showing());
    EXPECT_FALSE(Services().ads().VideoReady());
    Run(house.duration - 1);
    EXPECT_EQ(watched->count, 0);
    EXPECT_TRUE(Services().ads().Showing());
    Run(1.5);
    EXPECT_EQ(watched->count, 1);
    EXPECT_TRUE(watched->last);
    EXPECT_FALSE(house.card->activeInHierarchy());
    EXPECT_FALSE(Services().ads().Showing());

    auto closed = Ask("Pilcorama_Balloon");
    Run(3);
    // The close button in the card's top right corner (screen points from the bottom left).
    Tap({408, 754});
    Run(0.2);
    EXPECT_EQ(closed->count, 1);
    EXPECT_FALSE(closed->last);
    EXPECT_FALSE(Services().ads().Showing());
}

TEST(DailyAdButton, CountdownToMidnight) {
    struct Case {
        engine::DateTime now;
        bool colon;
        const char* text;
    };
    const Case cases[] = {
        {engine::DateTime::FromYMD(2026, 12, 22, 18, 52, 51), true, "5:07:09"},
        {engine::DateTime::FromYMD(2026, 12, 22, 18, 52, 51), false, "5:07 09"},
        {engine::DateTime::FromYMD(2026, 12, 22, 23, 52, 51), true, "07:09"},
        {engine::DateTime::FromYMD(2026, 12, 22, 23, 59, 51), true, "09"},
    };
    for (const auto& c : cases) EXPECT_EQ(CashShopMultipleAds::CountdownText(c.now, c.colon), c.text);
}

TEST_F(AdManagerTest, DailyCountResetsOnANewDayOfTheYearOnly) {
    clock.Set(engine::DateTime::FromYMD(2026, 3, 1, 10, 0, 0));
    CashShopMultipleAds::totalAdsWatched();
    CashShopMultipleAds::SetTotalAdsWatched(5);
    clock.Set(engine::DateTime::FromYMD(2026, 3, 1, 23, 59, 0));
    EXPECT_EQ(CashShopMultipleAds::totalAdsWatched(), 5);
    clock.Set(engine::DateTime::FromYMD(2026, 3, 2, 0, 0, 1));
    EXPECT_EQ(CashShopMultipleAds::totalAdsWatched(), 0);
    CashShopMultipleAds::SetTotalAdsWatched(3);
    // The same day number a year on (2027 is no leap year: 2 March is day 61 both times).
    clock.Set(engine::DateTime::FromYMD(2027, 3, 2, 9, 0, 0));
    EXPECT_EQ(CashShopMultipleAds::totalAdsWatched(), 3);
}

}  // namespace

namespace {

// The balloon over the shipped home: it shows while a video can start, a tap plays the house
// video, the balloon stands still meanwhile, and a video watched to the end pays its carrots.
class ShippedAdBalloonTest : public testsupport::GameWorldTest {};

TEST_F(ShippedAdBalloonTest, ATapOnTheBalloonPlaysTheHouseVideoAndPays) {
    // The balloon sets off from a drawn point of its path; fixed seeds keep it where the
    // camera can follow it, run after run.
    engine::Random::Shared().InitState(7);
    IEnumerableExtension::SetShuffleSeed(7);
    auto s = ReturningGame(28);  // weeding the garden, under the balloon's path
    ASSERT_TRUE(StartShippedWorldOn(s));
    Frames(180);
    auto* balloon = world->FindObjectOfType<AdBaloonMovement>();
    ASSERT_NE(balloon, nullptr) << "the home has its ad balloon";
    auto* courier = balloon->GetComponentInChildren<ClickAdCharacters>();
    ASSERT_NE(courier, nullptr);
    engine::Object* picture = courier->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(picture->activeSelf()) << "shown while a video can start";

    const engine::Vector3 at = courier->transform().position();
    // Where a player looking at the home can see it: the camera is brought over it.
    CameraManager::instance->transform().SetPosition({at.x, 0, -10});
    Frames(1);
    EXPECT_TRUE(engine::Camera::main()->FullyInView({{at.x - 0.5f, at.y - 0.8f}, {at.x + 0.5f, at.y + 0.8f}}));
    const int before = SaveManager::save->carrots;
    Tap(ScreenOf(courier->transform().position()));
    ASSERT_TRUE(Services().ads().Showing()) << "the tap started the house video";
    const float fraction = balloon->Fraction();
    Run(5);
    EXPECT_FLOAT_EQ(balloon->Fraction(), fraction) << "the balloon waits for the video";
    Run(AdManager::instance->houseVideo->duration);
    EXPECT_FALSE(Services().ads().Showing());
    EXPECT_FALSE(picture->activeInHierarchy()) << "the courier leaves after its video";
    Run(6);
    EXPECT_EQ(SaveManager::save->carrots, before + courier->carrotAmount);
}

}  // namespace

namespace {

// The daily ad button, as the carrot page holds it: five paid videos a day, then a countdown
// that gives way at midnight.
TEST_F(AdManagerTest, TheDailyButtonCountsDownAfterItsFifthVideo) {
    clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 23, 50, 0));
    Manager();
    auto* button = world->InstantiateTemplate("Ads/DailyAdButton");
    ASSERT_NE(button, nullptr);
    auto* ads = button->GetComponent<CashShopMultipleAds>();
    Frames(1);
    EXPECT_EQ(ads->remainingAds->text, "5 / 5");
    EXPECT_TRUE(ads->adBtn->interactable);
    video.onShow = [](VideoEvents& e) { e.OnRewarded("p", "Carrots", 25), e.OnVideoClosed(); };
    for (int i = 0; i < 5; ++i) {
        ads->InitiateAd();
        Run(0.2);
    }
    EXPECT_EQ(CashShopMultipleAds::totalAdsWatched(), 5);
    EXPECT_EQ(video.shown.back(), "MultipleUIAds_4");
    EXPECT_TRUE(ads->CountingDown());
    EXPECT_FALSE(ads->adBtn->interactable);
    EXPECT_NE(ads->remainingAds->text.find(':'), std::string::npos) << ads->remainingAds->text;
    ads->InitiateAd();  // a sixth tap plays nothing
    Run(0.2);
    EXPECT_EQ(video.shown.size(), 5u);
    Run(10 * 60 + 5);  // past midnight
    EXPECT_FALSE(ads->CountingDown());
    EXPECT_EQ(ads->remainingAds->text, "5 / 5");
    EXPECT_TRUE(ads->adBtn->interactable);
}

}  // namespace

namespace {

TEST_F(ShippedAdBalloonTest, WithAdsOffTheBalloonCarriesNoCourier) {
    engine::PlayerPrefs::SetInt("adsoff", 1);
    auto s = ReturningGame(28);
    ASSERT_TRUE(StartShippedWorldOn(s));
    Frames(180);
    auto* courier = world->FindObjectOfType<ClickAdCharacters>();
    ASSERT_NE(courier, nullptr);
    EXPECT_FALSE(courier->transform().GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(courier->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(Services().ads().VideoReady());
}

}  // namespace

namespace {

engine::Routine AwaitVideo(std::shared_ptr<int> answers, std::shared_ptr<bool> watched) {
    engine::Routine ad = Services().ads().ShowRewardedVideo(
        [answers, watched](bool w) {
            ++*answers;
            *watched = w;
        },
        "MushroomVillage_Moca");
    co_await ad;
}

// A conversation waits for its video inside its own routine.
TEST_F(AdManagerTest, ARoutineWaitsForItsVideo) {
    AdManager& m = Manager();
    auto answers = std::make_shared<int>(0);
    auto watched = std::make_shared<bool>(false);
    m.StartRoutine(AwaitVideo(answers, watched));
    Run(0.5);
    EXPECT_EQ(*answers, 0);
    video.events->OnRewarded("p", "Carrots", 1);
    video.events->OnVideoClosed();
    Run(0.2);
    EXPECT_EQ(*answers, 1);
    EXPECT_TRUE(*watched);
}

}  // namespace
