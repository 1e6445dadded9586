// The shipped home on screen and over time: the world scene's circle wipe closes over the home;
// the home draws the same whether drawing is kept between frames; check passes run without
// frames (the tools do) keep no memory behind.
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/core/guard.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "tests/support/world_fixture.h"
#include "ui/blackout.h"

namespace {

using HomeOnScreenTest = testsupport::GameWorldTest;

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

TEST_F(HomeOnScreenTest, TheCircleWipeOpensOnTheHomeAndClosesToBlack) {
    ASSERT_TRUE(StartShippedWorld());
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

// The largest difference of any colour channel between the two displays' last frames, and the
// share of pixels that differ by more than one step.
struct FrameDifference {
    int most = 0;
    double share = 0;
};
FrameDifference Compare(engine::Display& a, engine::Display& b) {
    std::vector<std::uint32_t> pa, pb;
    int wa = 0, ha = 0, wb = 0, hb = 0;
    EXPECT_TRUE(a.ReadPixels(pa, wa, ha));
    EXPECT_TRUE(b.ReadPixels(pb, wb, hb));
    EXPECT_EQ(wa, wb);
    EXPECT_EQ(ha, hb);
    FrameDifference d;
    if (pa.size() != pb.size() || pa.empty()) return {255, 1};
    std::size_t off = 0;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        int m = 0;
        for (int shift : {0, 8, 16}) m = std::max(m, std::abs(static_cast<int>((pa[i] >> shift) & 255) - static_cast<int>((pb[i] >> shift) & 255)));
        d.most = std::max(d.most, m);
        off += m > 1;
    }
    d.share = static_cast<double>(off) / static_cast<double>(pa.size());
    return d;
}

// Kept drawing (the composed background, tinted copies) against drawing everything each frame,
// on the shipped home: the same picture, through a still frame, a camera move and nightfall.
// Blending a kept tinted copy rounds differently from tinting while blending, by a step or two.
TEST_F(HomeOnScreenTest, TheHomeLooksTheSameWithDrawingKeptBetweenFrames) {
    ASSERT_TRUE(StartShippedWorld());
    Frames(180);
    std::string error;
    engine::DisplayOptions kept, plain;
    kept.window = plain.window = false;
    plain.reuseDrawing = false;
    auto a = engine::Display::Open(kept, &error);
    auto b = engine::Display::Open(plain, &error);
    ASSERT_TRUE(a && b) << error;
    auto draw = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            a->Draw(*world);
            b->Draw(*world);
        }
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a still home", [] {}},
        {"the camera moved", [] {
             auto& cam = engine::Camera::main()->transform();
             auto p = cam.position();
             cam.SetPosition({p.x + 1.5f, p.y, p.z});
         }},
        {"night fell", [this] {
             clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 22, 0));
             GameManager::instance->RunChecks();
         }},
    };
    for (const auto& step : steps) {
        step.change();
        draw(4);  // long enough for the background to be composed and the tints kept
        const FrameDifference d = Compare(*a, *b);
        EXPECT_LE(d.most, 3) << step.what;
        EXPECT_LT(d.share, 0.005) << step.what;
    }
}

TEST_F(HomeOnScreenTest, CheckPassesWithoutFramesKeepNoMemoryBehind) {
    // A Friday evening: the passes run through the weekend, when the garden party's subscene
    // loads, and a load needs frames that a tool never steps.
    clock.Set(engine::DateTime::FromYMD(2026, 12, 25, 20, 0));
    ASSERT_TRUE(StartShippedWorld());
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
