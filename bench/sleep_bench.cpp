// A full roll pass over the shipped home scene: the world scene's sleep times, the home with its
// wallpaper, room variants and visitors, the garden-party subscene it loads on a Saturday, and the
// running activity's content. Target: the pass, with all its routine steps, under 10 % of a
// 60 fps frame.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "scenes/scene_data.h"

namespace {

constexpr double kPassTargetNs = pilco_bench::kFrameNs * 0.10;

struct HomeFixture {
    // A Saturday noon: the garden party is on.
    engine::VirtualClock clock{engine::DateTime::FromYMD(2026, 6, 13, 12, 10)};
    std::unique_ptr<engine::World> world;
    GameManager* gm = nullptr;

    HomeFixture() {
        pilco_bench::UseTemporaryGameFolder("pilco-sleep-bench");
        engine::Clock::SetCurrent(&clock);
        SaveManager::Init();
        world = std::make_unique<engine::World>();
        GameBoot::StartWorldScene(*world);
        gm = GameManager::instance;
        auto& s = *SaveManager::save;
        s.tutorialProgress = 5;
        s._currentActivity = 1;
        s._activityStartTime = clock.Now();
        s._NextActivity = 0;
        for (int i = 0; i < 600 && (gm->rollPassesDone < 1 || gm->rollingSleep || !world->scenes().GetSceneByName("MushroomVillage_GardenParty")); ++i)
            world->Step(1.0f / 600);
        if (!world->scenes().GetSceneByName("MushroomVillage_GardenParty") || !SceneData::currentScene)
            std::fprintf(stderr, "sleep_bench: the home and its garden party did not load\n");
    }
};

HomeFixture& Fixture() {
    static HomeFixture f;
    return f;
}

void BM_RollPassOverTheHome(benchmark::State& state) {
    HomeFixture& f = Fixture();
    for (auto _ : state) {
        const int before = f.gm->rollPassesDone;
        f.gm->StartRollSleepTimes();
        // A pass that waited for a load would need frames; in the steady state it never does.
        while (f.gm->rollPassesDone == before) f.world->Step(1.0f / 600);
        // The log keeps its last lines in memory; do not let it dominate the figure.
        if (state.iterations() % 64 == 0) engine::LogSink::Get().Clear();
    }
}
BENCHMARK(BM_RollPassOverTheHome)->Unit(benchmark::kMicrosecond);
const int kTarget = pilco_bench::SetTarget("BM_RollPassOverTheHome", "roll pass over the home and its subscene",
                                           kPassTargetNs, "10 % of a 60 fps frame");

}  // namespace

PILCO_BENCH_MAIN();
