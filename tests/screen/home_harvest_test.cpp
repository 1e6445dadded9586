// The shipped home, end to end: a tap on the ripe carrot sends pick-ups flying into the counter.
#include <gtest/gtest.h>

#include "core/game_boot.h"
#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "../persistence/save_test_support.h"

namespace {

class HomeHarvestTest : public savetest::SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        SaveManager::ResetSubscribers();  // the manager answers the store itself
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        engine::Screen::Set(450, 800);
        engine::Input::Reset();
    }
    void TearDown() override {
        world.reset();
        engine::Input::Reset();
        SaveStoreTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0f / 60);
            world->Step(1.0f / 60);
        }
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(HomeHarvestTest, ATapOnTheRipeCarrotPaysIntoTheCounter) {
    world = std::make_unique<engine::World>();
    engine::InstallFrameInput(*world);
    ASSERT_TRUE(GameBoot::StartWorldScene(*world));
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
    engine::Input::PointerDown(0, screen);
    Frames(1);
    engine::Input::PointerUp(0, screen);
    Frames(1);
    std::vector<int> balances{SaveManager::save->carrots};
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (SaveManager::save->carrots != balances.back()) balances.push_back(SaveManager::save->carrots);
    }
    EXPECT_GT(SaveManager::save->carrots, before);
    EXPECT_GT(balances.size(), 3u) << "the reward arrives one pick-up at a time";
}

}  // namespace
