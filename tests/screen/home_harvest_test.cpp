// The shipped home, end to end: a tap on the ripe carrot sends pick-ups flying into the counter;
// the world scene's circle wipe closes over the home; check passes run without frames (the tools
// do) keep no memory behind.
#include <malloc.h>

#include <gtest/gtest.h>

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "ui/blackout.h"
#include "../persistence/save_test_support.h"

namespace {

class HomeHarvestTest : public savetest::SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        RegisterGameTypes();
        SaveHooks::newSave = nullptr;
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
    ASSERT_TRUE(world->scenes().LoadScene("Pilcorama"));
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

// Whether the frame's interface covers the centre of the screen with solid black.
bool CentreBlack(engine::World& world) {
    engine::DrawList list;
    engine::BuildDrawList(world, list);
    const engine::Vector2 c{engine::Screen::width / 2.0f, engine::Screen::height / 2.0f};
    for (const auto& cmd : list.commands) {
        const bool black = cmd.color.r < 0.01f && cmd.color.g < 0.01f && cmd.color.b < 0.01f && cmd.color.a > 0.99f;
        if (!black) continue;
        const auto& r = cmd.rect;
        const bool inside = c.x >= r.x && c.x <= r.x + r.w && c.y >= r.y && c.y <= r.y + r.h;
        if (cmd.kind == engine::DrawCommand::Kind::Fill && inside) return true;
        if (cmd.kind == engine::DrawCommand::Kind::Ring && inside && (c - cmd.center).magnitude() >= cmd.radius) return true;
    }
    return false;
}

TEST_F(HomeHarvestTest, TheCircleWipeOpensOnTheHomeAndClosesToBlack) {
    world = std::make_unique<engine::World>();
    engine::InstallFrameInput(*world);
    ASSERT_TRUE(world->scenes().LoadScene("Pilcorama"));
    Frames(180);
    ASSERT_NE(Blackout::instance, nullptr);
    Blackout& b = *Blackout::instance;
    ASSERT_EQ(b.fadeStatus, Blackout::FadeStatus::White);
    ASSERT_FALSE(CentreBlack(*world));
    bool closed = false;
    b.CircleOutSimple([&] { closed = true; });
    // The home shows through the circle from the first frame until the circle has nearly closed.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(CentreBlack(*world)) << "frame " << frame << " of the wipe";
        Frames(1);
    }
    for (int i = 0; i < 60 && !closed; ++i) Frames(1);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(CentreBlack(*world)) << "closed, the wipe covers everything";
    b.CircleInSimple(nullptr);
    EXPECT_TRUE(CentreBlack(*world)) << "it opens from a point";
    Frames(70);
    EXPECT_EQ(b.fadeStatus, Blackout::FadeStatus::White);
    EXPECT_FALSE(CentreBlack(*world));
}

TEST_F(HomeHarvestTest, CheckPassesWithoutFramesKeepNoMemoryBehind) {
    // A Friday evening: the passes run through the weekend, when the garden party's subscene
    // loads, and a load needs frames that a tool never steps.
    clock.Set(engine::DateTime::FromYMD(2026, 12, 25, 20, 0));
    world = std::make_unique<engine::World>();
    engine::InstallFrameInput(*world);
    ASSERT_TRUE(world->scenes().LoadScene("Pilcorama"));
    Frames(180);
    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    SaveManager::save->tutorialProgress = 5;
    // A pass a minute, with its sleep-time roll, and never a frame in between.
    auto passes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(60);
            engine::Guarded([&] { gm->RunChecks(); });
            if (i % 50 == 0) engine::LogSink::Get().Clear();
        }
        engine::LogSink::Get().Clear();
    };
    passes(300);  // whatever the first hours of passes build up to stays
    const int rolled = gm->rollPassesDone;
    const std::size_t before = mallinfo2().uordblks;
    passes(3000);
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_GT(gm->rollPassesDone, rolled + 500) << "the passes before the weekend rolled";
    EXPECT_TRUE(gm->rollingSleep) << "a pass waits for the party's subscene to load";
    // Half a kilobyte a pass would be 1.5 MB here.
    EXPECT_LT(after, before + 128 * 1024) << "grew by " << (after - before) << " bytes over 3000 passes";
    // Frames finish the load, the pass that waited for it, and the one asked for meanwhile.
    Frames(30);
    EXPECT_FALSE(gm->rollingSleep);
    const int settled = gm->rollPassesDone;
    passes(10);
    EXPECT_EQ(gm->rollPassesDone, settled + 10);
}

}  // namespace
