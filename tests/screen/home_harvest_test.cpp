// The shipped home, end to end: a tap on the ripe carrot sends pick-ups flying into the counter.
#include <gtest/gtest.h>

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "tests/support/world_fixture.h"

namespace {

using HomeHarvestTest = testsupport::GameWorldTest;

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

}  // namespace
