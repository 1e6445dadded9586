// The shipped home, end to end: the carrot farm's taps, its bar over the farm and the fertiliser
// sack, played on the shipped scenes as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/carrot_burst.h"
#include "core/carrot_farm.h"
#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "core/pilco_fertilise.h"
#include "core/world_props.h"
#include "engine/io/prefs.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "localisation/localisation_helper.h"
#include "scenes/camera_manager.h"
#include "tests/support/world_fixture.h"

namespace {

using HomeHarvestTest = testsupport::GameWorldTest;
using engine::TimeSpan;

TEST_F(HomeHarvestTest, ATapOnTheRipeCarrotPaysIntoTheCounter) {
    ASSERT_TRUE(StartShippedWorld());
    Frames(180);  // the home loads additively and the screen fades in
    ASSERT_TRUE(SaveManager::save);
    const int before = SaveManager::save->carrots;
    CarrotFarm* farm = world->FindObjectOfType<CarrotFarm>();
    ASSERT_NE(farm, nullptr) << "the home has its farm";
    ASSERT_TRUE(farm->Ready()) << "a new game's farm is ripe";
    engine::Object* carrot = farm->bigCarrot.get();
    ASSERT_NE(carrot, nullptr);
    ASSERT_TRUE(carrot->activeInHierarchy());
    // Copied before the tap, because the harvest changes the carrot. The point aimed at lies 0.6
    // above the object's origin, on the picture itself.
    const engine::Vector3 at = carrot->transform().position();
    const engine::Vector2 screen =
        engine::Camera::main()->WorldToScreenPoint({at.x, at.y + 0.6f, at.z}).xy();
    Tap(screen);
    std::vector<int> balances{SaveManager::save->carrots};
    // Four seconds, one frame at a time, noting each new balance. Pick-ups that land in the same
    // frame count as one entry, so more than three entries means the starting balance and at least
    // three separate payments.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (SaveManager::save->carrots != balances.back()) balances.push_back(SaveManager::save->carrots);
    }
    EXPECT_GT(SaveManager::save->carrots, before);
    EXPECT_GT(balances.size(), 3u) << "the reward arrives one pick-up at a time";
}

// A returning player's game, stored where the game finds it, brought up at home in the garden.
class ShippedHomeTest : public testsupport::GameWorldTest {
protected:
    static constexpr int kWeedingTheGarden = 28;

    // Builds a village save, lets the test change it, and starts the shipped game from it. After
    // three seconds for loading and fading in, the farm is looked up and the activity checked,
    // since the tests rely on it not having switched by itself.
    void StartInTheGarden(int activity = kWeedingTheGarden) {
        auto s = VillageGame(activity);
        s.carrotTime = 1;
        // Seen the help and claimed today's prize: no page opens over the garden.
        s.helpViewed = true;
        s._GameStartTime = Now();
        // The save holds this moment twice, as a date and as a number, and the two have to agree.
        s.gameStartOA = Now().ToOADateFloat();
        s.fertiliser = 0;
        s.carrotFertilised = 0;
        // Runs after all the defaults, so a test's own values win over the empty sack and the
        // unfertilised carrot set above.
        adjust(s);
        ASSERT_TRUE(StartShippedWorldOn(s));
        Frames(180);
        farm = CarrotFarm::instance;
        ASSERT_NE(farm, nullptr);
        ASSERT_EQ(SaveManager::save->_currentActivity, activity);
    }
    GameManagerTypes::Save& s() { return *SaveManager::save; }
    // Ages the carrot by moving its planting time back and leaving the clock alone. Both stored
    // forms of the time are changed, and UpdateCarrot makes the farm follow at once, without
    // waiting for its next tick.
    void PlantedAgo(TimeSpan age) {
        s()._CarrotStartTime = Now() - age;
        s().carrotStartOA = s()._CarrotStartTime.ToOADateFloat();
        farm->UpdateCarrot();
    }
    // The camera where the player would drag it to see the point.
    void Look(float x) { CameraManager::instance->transform().SetPosition({x, 0, -10}); }
    void TapWorld(engine::Vector3 at) {
        // The camera moves first and gets a frame to settle within its borders. Only then is the
        // screen point worked out, because it depends on where the camera ended up.
        Look(at.x);
        Frames(1);
        Tap(ScreenOf(at));
    }
    engine::Vector3 CarrotPoint() const {
        const engine::Vector3 p = farm->bigCarrot->transform().position();
        return {p.x, p.y + 0.7f, p.z};
    }
    // Adds up the rewards still on their way to the counter. Read it right after a harvest, before
    // the first burst lands.
    int Pending() {
        int sum = 0;
        for (auto* b : world->FindObjectsOfType<CarrotBurst>()) sum += b->rewardAmount;
        return sum;
    }

    // Steps until the running activity is `activity` (a switch waits for its fade).
    bool RunUntilActivity(int activity) {
        // Waits up to ten seconds for the switch, then half a second more. The activity is
        // compared again at the end, so one that came and went at once does not pass.
        for (int i = 0; i < 600 && s()._currentActivity != activity; ++i) Frames(1);
        Frames(30);
        return s()._currentActivity == activity;
    }
    // The text commands of the frame as it would be drawn now.
    std::vector<engine::DrawCommand> DrawnTexts() {
        // Builds the draw list without stepping a frame, so the world stays as it is. The commands
        // are copied out because the list ends with this call.
        engine::DrawList list;
        engine::BuildDrawList(*world, list);
        std::vector<engine::DrawCommand> texts;
        for (auto& c : list.commands)
            if (c.kind == engine::DrawCommand::Kind::Text) texts.push_back(c);
        return texts;
    }
    void TearDown() override {
        // The language is static, so it goes back to English for the tests that follow.
        LocalisationHelper::language = LocalisationHelper::Language::EN;
        GameWorldTest::TearDown();
    }

    // Does nothing unless a test replaces it, which must happen before StartInTheGarden.
    std::function<void(GameManagerTypes::Save&)> adjust = [](GameManagerTypes::Save&) {};
    CarrotFarm* farm = nullptr;
};

TEST_F(ShippedHomeTest, OnlyTheRipeCarrotCanBeHarvestedByATap) {
    StartInTheGarden();
    // The carrot takes 120 minutes, so 119 and 121 lie on either side of the limit.
    struct Case {
        int minutes;
        bool harvested;
    } cases[] = {{20, false}, {61, false}, {119, false}, {121, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " minutes old");
        PlantedAgo(TimeSpan::FromMinutes(c.minutes));
        // Read after PlantedAgo, which changes it. Only a harvest plants anew, so afterwards a
        // different time means that the tap harvested.
        const engine::DateTime planted = s()._CarrotStartTime;
        ASSERT_TRUE(farm->bigCarrot->activeInHierarchy()) << "the carrot is in sight";
        TapWorld(CarrotPoint());
        EXPECT_EQ(CarrotBurst::inFlight > 0, c.harvested);
        EXPECT_EQ(s()._CarrotStartTime != planted, c.harvested) << "an innocent tap must not restart the growth";
        Frames(300);
    }
}

TEST_F(ShippedHomeTest, TheSackSendsPilcoToFertiliseAndTheNextHarvestIsLarger) {
    adjust = [](GameManagerTypes::Save& s) { s.fertiliser = 3; };
    StartInTheGarden();
    FertiliserSystem* sack = FertiliserSystem::instance;
    ASSERT_NE(sack, nullptr) << "the home's sack has its system";
    // Three charges fill the sack, and a full sack shows a word instead of the number.
    EXPECT_EQ(sack->chargesText, "MAX");
    EXPECT_EQ(sack->fertiliserNum->text, "MAX");
    EXPECT_TRUE(sack->fertiliserUI->gameObject()->activeInHierarchy());
    PlantedAgo(TimeSpan::FromMinutes(30));

    const engine::Vector3 at = sack->transform().position();
    TapWorld({at.x, at.y + 0.4f, at.z});
    ASSERT_TRUE(RunUntilActivity(36)) << "the fertilising activity runs";
    EXPECT_EQ(s().fertiliser, 2);
    EXPECT_EQ(sack->fertiliserNum->text, "2");
    PilcoFertilise* pilco = nullptr;
    // The activity's content loads over several frames, so Pilco is looked for after each one, for
    // five seconds at most.
    for (int i = 0; i < 300 && !pilco; ++i, Frames(1)) pilco = world->FindObjectOfType<PilcoFertilise>();
    ASSERT_NE(pilco, nullptr) << "Pilco fertilises in the activity's content";
    Frames(10);
    EXPECT_TRUE(farm->carrotBlock) << "the carrot waits for Pilco";
    // The animation gets the number of charges left after this one was used: 3 - 1 = 2.
    EXPECT_EQ(pilco->pilcoAnim->GetInteger("fertiliserNum"), 2);
    Run(5);
    EXPECT_TRUE(Logged("updating carrot"));
    EXPECT_FALSE(farm->carrotBlock);
    EXPECT_EQ(farm->carrotSize, 1);
    EXPECT_EQ(CameraManager::instance->camMode, CameraManager::CamMode::Free) << "the camera is free again";

    // Only the planting time changes here; the carrot keeps the size that the fertiliser gave it.
    PlantedAgo(TimeSpan::FromMinutes(121));
    TapWorld(CarrotPoint());
    EXPECT_EQ(Pending(), CarrotFarm::HarvestReward(1)) << "the fertilised carrot pays 70";
}

TEST_F(ShippedHomeTest, TheBarOverTheFarmDrawsTheCountdownTheStarsAndTheRipeText) {
    adjust = [](GameManagerTypes::Save& s) { s.carrotFertilised = 2; };
    StartInTheGarden();
    PlantedAgo(TimeSpan::FromMinutes(10));
    Look(farm->transform().position().x);
    Frames(70);  // the manager's one-second tick
    ASSERT_NE(farm->carrotTimer, nullptr);
    EXPECT_EQ(farm->carrotTimer->text, "1h 49m");
    EXPECT_TRUE(farm->starsGroup->gameObject()->activeInHierarchy());
    // The stars count from 0, so a level of 2 lights stars 0 and 1 and leaves star 2 idle.
    EXPECT_EQ(farm->stars[1]->color, farm->starColor);
    EXPECT_EQ(farm->stars[2]->color, farm->starIdleColor);
    // Drawn on the screen, over the farm.
    const auto texts = DrawnTexts();
    const auto it = std::find_if(texts.begin(), texts.end(), [](const auto& c) { return c.path == "1h 49m"; });
    ASSERT_NE(it, texts.end()) << "the countdown is drawn";
    // Screen points count y from the bottom, while drawn rectangles count it from the top. That is
    // why the check on the height below uses 800 - y.
    const engine::Vector2 farmOnScreen = ScreenOf(farm->transform().position());
    EXPECT_GT(it->rect.x, 0);
    EXPECT_LT(it->rect.x + it->rect.w, 450);
    EXPECT_NEAR(it->rect.x + it->rect.w / 2, farmOnScreen.x, 2);
    EXPECT_LT(it->rect.y, 800 - farmOnScreen.y) << "above the farm's ground";

    PlantedAgo(TimeSpan::FromMinutes(121));
    Frames(70);
    EXPECT_EQ(farm->carrotTimer->text, "Ready!");
}

TEST_F(ShippedHomeTest, TheFarmSpeaksThePlayersLanguage) {
    // Stored before the game starts, so that the start-up already finds the player's language.
    engine::PlayerPrefs::SetInt("lang", static_cast<int>(LocalisationHelper::Language::JPN));
    StartInTheGarden();
    Look(farm->transform().position().x);
    // A full minute is shown as 60 seconds of the minute before. With 110 minutes left that gives
    // 1 hour 49, as seconds are dropped beside hours; 20 minutes left read 19 minutes 60 seconds,
    // and one minute reads 60 seconds.
    struct Case {
        int minutes;
        const char* shown;
    } cases[] = {{10, "1時間49分"}, {100, "19分60秒"}, {119, "60秒"}, {121, "収穫できます！"}};
    for (const auto& c : cases) {
        PlantedAgo(TimeSpan::FromMinutes(c.minutes));
        farm->UpdateTime();  // the tick, at the exact minute
        EXPECT_EQ(farm->carrotTimer->text, c.shown) << c.minutes;
        // Japanese needs a face that has its letters.
        EXPECT_NE(farm->carrotTimer->font.find("NotoSansCJK"), std::string::npos) << farm->carrotTimer->font;
        EXPECT_EQ(farm->carrotTimer->faceIndex, 0);
    }
    // The last case leaves the ripe text on the timer, so that is the one to look for among the
    // drawn texts.
    const auto texts = DrawnTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& c) { return c.path == "収穫できます！"; }));
}

}  // namespace
