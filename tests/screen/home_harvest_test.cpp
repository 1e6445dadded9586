// The shipped home, end to end: the carrot farm's taps, played on the shipped scenes as a player
// would.
#include <gtest/gtest.h>

#include <functional>

#include "core/carrot_burst.h"
#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/world_props.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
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
    const engine::Vector3 at = carrot->transform().position();
    const engine::Vector2 screen =
        engine::Camera::main()->WorldToScreenPoint({at.x, at.y + 0.6f, at.z}).xy();
    Tap(screen);
    std::vector<int> balances{SaveManager::save->carrots};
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

    void StartInTheGarden(int activity = kWeedingTheGarden) {
        auto s = savetest::LateGame(Now());
        s._location = GameManagerTypes::Location::MushroomVillage;
        s._currentActivity = activity;
        s._activityStartTime = Now();
        s.activityStartOA = Now().ToOADateFloat();
        s.carrotTime = 1;
        s.fertiliser = 0;
        s.carrotFertilised = 0;
        adjust(s);
        Install(s);
        SaveManager::SaveGame(true);
        engine::files::FlushWrites();
        engine::PlayerPrefs::Save();
        ASSERT_TRUE(StartShippedWorld());
        Frames(180);
        farm = CarrotFarm::instance;
        ASSERT_NE(farm, nullptr);
        ASSERT_EQ(SaveManager::save->_currentActivity, activity);
    }
    GameManagerTypes::Save& s() { return *SaveManager::save; }
    void PlantedAgo(TimeSpan age) {
        s()._CarrotStartTime = Now() - age;
        s().carrotStartOA = s()._CarrotStartTime.ToOADateFloat();
        farm->UpdateCarrot();
    }
    // The camera where the player would drag it to see the point.
    void Look(float x) { CameraManager::instance->transform().SetPosition({x, 0, -10}); }
    void TapWorld(engine::Vector3 at) {
        Look(at.x);
        Frames(1);
        Tap(ScreenOf(at));
    }
    engine::Vector3 CarrotPoint() const {
        const engine::Vector3 p = farm->bigCarrot->transform().position();
        return {p.x, p.y + 0.7f, p.z};
    }
    int Pending() {
        int sum = 0;
        for (auto* b : world->FindObjectsOfType<CarrotBurst>()) sum += b->rewardAmount;
        return sum;
    }

    std::function<void(GameManagerTypes::Save&)> adjust = [](GameManagerTypes::Save&) {};
    CarrotFarm* farm = nullptr;
};

TEST_F(ShippedHomeTest, OnlyTheRipeCarrotCanBeHarvestedByATap) {
    StartInTheGarden();
    struct Case {
        int minutes;
        bool harvested;
    } cases[] = {{20, false}, {61, false}, {119, false}, {121, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " minutes old");
        PlantedAgo(TimeSpan::FromMinutes(c.minutes));
        const engine::DateTime planted = s()._CarrotStartTime;
        ASSERT_TRUE(farm->bigCarrot->activeInHierarchy()) << "the carrot is in sight";
        TapWorld(CarrotPoint());
        EXPECT_EQ(CarrotBurst::inFlight > 0, c.harvested);
        EXPECT_EQ(s()._CarrotStartTime != planted, c.harvested) << "an innocent tap must not restart the growth";
        Frames(300);
    }
}

}  // namespace
