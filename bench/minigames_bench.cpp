// The rides as they ship: a snowboard-run frame and a surf-ride frame at 450x800 with the
// software renderer (scrolling, rocks, the physics step, drawing), their game logic alone, and
// the ski lift's cable with its chairs laid for a frame.
#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_manager.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "minigames/scene_animations.h"
#include "minigames/snowboarding.h"
#include "minigames/surfing.h"
#include "scenes/camera_manager.h"
#include "ui/daily_indicator.h"
#include "ui/ui_controller.h"

namespace {

struct Rides : pilco_bench::ShippedWorld {
    Rides() : ShippedWorld("pilco-minigames-bench", engine::DateTime::FromYMD(2026, 12, 22, 11, 0, 0)) {
        SaveManager::save->tutorialProgress = 5;
        SaveManager::save->helpViewed = true;
    }
    // The activity running with its place loaded, the camera on Pilco, a few frames on.
    void Show(int activity) {
        GameManager& gm = *GameManager::instance;
        auto& s = *SaveManager::save;
        s._location = gm.activities[activity].mainLocation;
        s._NextActivity = 0;
        gm.SetActivity(activity, true, false);
        for (int i = 0; i < 600 && (i < 3 || gm.SceneLoadInProgress() || gm.rollingSleep || gm.FadeInProgress()); ++i) Step();
        if (gm.cameraManager) gm.cameraManager->FindPilco();
        // The day's gift pops up on a new game; a ride is measured as it is played, without it.
        if (UIController* ui = UIController::instance; ui && ui->dailyPopup) ui->dailyPopup->CloseInstant();
        for (int i = 0; i < 30; ++i) Draw();
    }
    // A ride that never ends while it is measured: rocks come and go, the rider never crashes.
    void KeepRiding() {
        if (Snowboarding* s = Snowboarding::instance.get()) {
            if (s->wipedOut) s->ResetEverything();
            s->score = 50;
            s->UpdateScore();
            s->isGrounded = true;
            s->transform().SetPosition({s->transform().position().x, s->groundY + 3, 0});  // riding above the rocks
        }
        if (Surfing* f = Surfing::instance.get()) {
            if (f->washedUp) f->Reset();
            if (f->_Pilco) f->_Pilco->transform().SetPosition({f->_Pilco->transform().position().x, 40, 0});
        }
    }
    // What a frame draws: its pictures and how many screens of pixels they cover (the software
    // renderer's cost goes with the second).
    std::string Overdraw() {
        engine::DrawList list;
        engine::BuildDrawList(*world, list);
        const float sw = static_cast<float>(engine::Screen::width), sh = static_cast<float>(engine::Screen::height);
        double area = 0;
        int sprites = 0;
        for (const auto& c : list.commands) {
            if (c.kind != engine::DrawCommand::Kind::Sprite) continue;
            ++sprites;
            const float w = std::max(0.0f, std::min(c.rect.x + c.rect.w, sw) - std::max(c.rect.x, 0.0f));
            const float h = std::max(0.0f, std::min(c.rect.y + c.rect.h, sh) - std::max(c.rect.y, 0.0f));
            area += static_cast<double>(w) * h;
        }
        char buf[96];
        std::snprintf(buf, sizeof buf, "%d pictures, %.1f screens of pixels", sprites, area / (sw * sh));
        return buf;
    }
    int shown = -1;
};

Rides& TheRides() {
    static Rides r;
    return r;
}

void Ride(benchmark::State& state, int activity, bool draw) {
    Rides& r = TheRides();
    if (draw && !r.display) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    if (r.shown != activity) {
        r.Show(activity);
        r.shown = activity;
    }
    int n = 0;
    for (auto _ : state) {
        if (n++ % 60 == 0) r.KeepRiding();
        draw ? r.Draw() : r.Step();
    }
    if (draw) state.SetLabel(r.Overdraw());
}

void BM_SnowboardFrameLogic(benchmark::State& state) { Ride(state, 192, false); }
void BM_SnowboardFrameLogicAndDrawing(benchmark::State& state) { Ride(state, 192, true); }
void BM_SurfFrameLogic(benchmark::State& state) { Ride(state, 302, false); }
void BM_SurfFrameLogicAndDrawing(benchmark::State& state) { Ride(state, 302, true); }
BENCHMARK(BM_SnowboardFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnowboardFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurfFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);
const int t1 = pilco_bench::SetTarget("BM_SnowboardFrameLogic", "snowboard-run frame: game logic", pilco_bench::kFrameNs * 0.01,
                                      "1 % of a 60 fps frame");
const int t2 = pilco_bench::SetTarget("BM_SnowboardFrameLogicAndDrawing", "snowboard-run frame: logic and drawing at 450x800",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");
const int t3 = pilco_bench::SetTarget("BM_SurfFrameLogic", "surf-ride frame: game logic", pilco_bench::kFrameNs * 0.01,
                                      "1 % of a 60 fps frame");
const int t4 = pilco_bench::SetTarget("BM_SurfFrameLogicAndDrawing", "surf-ride frame: logic and drawing at 450x800",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");

// The lift's two cables with their chairs, as a frame steps them: the ropes laid and the
// chairs moved along them.
void BM_SkiLiftCableAndChairs(benchmark::State& state) {
    Rides& r = TheRides();
    if (r.shown != 204) {
        r.Show(204);
        r.shown = 204;
    }
    GameManager& gm = *GameManager::instance;
    engine::Object* content = gm.activities[204]._activities.get();
    if (!content) {
        state.SkipWithError("no ski lift content");
        return;
    }
    auto ropes = content->GetComponentsInChildren<Rope>();
    auto chairs = content->GetComponentsInChildren<Skilift>();
    for (auto _ : state) {
        for (Rope* rope : ropes) rope->Update();
        for (Skilift* chair : chairs) chair->Update();
    }
    state.SetLabel(std::to_string(ropes.size()) + " cables, " + std::to_string(chairs.size()) + " chairs");
}
BENCHMARK(BM_SkiLiftCableAndChairs)->Unit(benchmark::kMicrosecond);
const int t5 = pilco_bench::SetTarget("BM_SkiLiftCableAndChairs", "ski lift: cables and chairs", pilco_bench::kFrameNs * 0.002,
                                      "0.2 % of a 60 fps frame");

}  // namespace

PILCO_BENCH_MAIN()
