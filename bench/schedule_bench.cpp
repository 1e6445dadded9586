// Check passes on the game's full activity table, in the real world scene. The figure that
// matters: a year of passes at one a minute (525,600) must take under a second on one core.
#include <functional>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/manager_services.h"
#include "core/game_run.h"
#include "core/text_helpers.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"
#include "scenes/scene_data.h"

namespace {

constexpr double kPassesPerYear = 525600;
constexpr double kYearTargetNs = 1e9;

struct WorldFixture {
    engine::VirtualClock clock{engine::DateTime::FromYMD(2026, 12, 21, 7, 0)};
    std::unique_ptr<engine::World> world;
    GameManager* gm = nullptr;

    WorldFixture() {
        pilco_bench::UseTemporaryGameFolder("pilco-bench");
        engine::Clock::SetCurrent(&clock);
        engine::Random::Shared().InitState(1);
        IEnumerableExtension::SetShuffleSeed(1);
        SaveManager::Init();
        world = std::make_unique<engine::World>();
        GameBoot::StartWorldScene(*world, true);
        gm = GameManager::instance;
        // Every location scene in place, as after a while of play.
        for (const auto& b : gm->cameraManager->borders)
            if (!world->scenes().GetSceneByName(b.sceneName))
                world->scenes().LoadScene(b.sceneName, engine::LoadSceneMode::Additive);
        world->Step(1.0f / 60);
        auto& s = *SaveManager::save;
        s.tutorialProgress = 5;
        s._location = GameManagerTypes::Location::MushroomVillage;
        s._travelTime = -1;
        gm->SetActivity(1, false, false);
    }
    static WorldFixture& Get() {
        static WorldFixture f;
        return f;
    }
};

// Arg 0: the schedule's own decision, with the sleep-time roll that follows it left out.
// Arg 1: the whole pass as the game runs it, roll included.
void WithRolls(WorldFixture& f, bool rolls) {
    struct NoRolls : SleepRolls {
        void Roll() override {}
        void RollThen(std::function<void()> onEnd) override { onEnd(); }
    };
    static ManagerSleepRolls real;
    static NoRolls none;
    if (rolls) Services().Provide(&real);
    else Services().Provide(&none);
}

void BM_CheckPassStillRunning(benchmark::State& state) {
    auto& f = WorldFixture::Get();
    WithRolls(f, state.range(0) != 0);
    auto& s = *SaveManager::save;
    s._location = GameManagerTypes::Location::MushroomVillage;
    f.gm->SetActivity(2, false, false);  // a night's sleep: 420 minutes
    for (auto _ : state) {
        f.gm->RunChecks();
        engine::LogSink::Get().Clear();
    }
}
BENCHMARK(BM_CheckPassStillRunning)->Arg(0)->Arg(1);

void BM_CheckPassEndsInRandomActivity(benchmark::State& state) {
    auto& f = WorldFixture::Get();
    auto& s = *SaveManager::save;
    f.clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 14, 0));
    for (auto _ : state) {
        state.PauseTiming();
        s._location = GameManagerTypes::Location::MushroomVillage;
        s._travelTime = -1;
        s._NextActivity = 0;
        s._activityStartTime = f.clock.Now().AddDays(-1);
        engine::LogSink::Get().Clear();
        state.ResumeTiming();
        f.gm->RunChecks();
    }
}
BENCHMARK(BM_CheckPassEndsInRandomActivity);

// What a pass left for the frames (a location scene or a subscene on its way, a roll pass waiting
// for it) is finished as the game's frames would finish it, outside the timing: the game steps
// sixty frames a second between its passes. Without them a waiting pass never ends, and every
// later pass would only join it instead of rolling.
int FinishWithFrames(WorldFixture& f) {
    int frames = 0;
    while (frames < 600 && (f.gm->rollingSleep || f.gm->SceneLoadInProgress() || f.gm->FadeInProgress())) {
        f.world->Step(1.0f / 60);
        ++frames;
    }
    return frames;
}

// A year of passes at one a minute: whatever Pilco gets up to, blimp tours included.
void BM_YearOfCheckPasses(benchmark::State& state) {
    auto& f = WorldFixture::Get();
    WithRolls(f, state.range(0) != 0);
    f.clock.Set(engine::DateTime::FromYMD(2027, 1, 1, 0, 0));
    const int rollsBefore = f.gm->rollPassesDone;
    std::int64_t framed = 0;
    for (auto _ : state) {
        f.clock.Advance(60);
        engine::Guarded([&] { f.gm->RunChecks(); });
        if (f.gm->rollingSleep || f.gm->SceneLoadInProgress() || f.gm->FadeInProgress()) {
            state.PauseTiming();
            FinishWithFrames(f);
            ++framed;
            state.ResumeTiming();
        }
        // The log is left at its bound, as in a game that has run a while.
    }
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rolls"] = static_cast<double>(f.gm->rollPassesDone - rollsBefore);
    state.counters["framed"] = static_cast<double>(framed);
    // What a pass has to roll: the world scene's sleep times, and the loaded places' own.
    state.counters["world sleep times"] = static_cast<double>(f.gm->sleepTimes.size());
    std::size_t places = 0, placeSleepTimes = 0;
    for (const auto& b : f.gm->cameraManager->borders)
        if (SceneData* d = SceneData::GetScene(b.sceneName)) {
            ++places;
            placeSleepTimes += d->sleepTimes.size();
        }
    if (places) state.counters["a place's sleep times"] = static_cast<double>(placeSleepTimes) / static_cast<double>(places);
}
BENCHMARK(BM_YearOfCheckPasses)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(static_cast<benchmark::IterationCount>(kPassesPerYear))
    ->Unit(benchmark::kNanosecond);

const int kTargets = [] {
    const double perPass = kYearTargetNs / kPassesPerYear;
    pilco_bench::SetTarget("BM_YearOfCheckPasses/0/iterations:525600", "a year of passes at one a minute, schedule",
                           perPass, "1 s for 525,600 passes");
    pilco_bench::SetTarget("BM_YearOfCheckPasses/1/iterations:525600", "the same year with its sleep-time rolls",
                           perPass, "1 s for 525,600 passes");
    pilco_bench::SetTarget("BM_CheckPassStillRunning/0", "check pass, activity still running, schedule", perPass,
                           "1 s for 525,600 passes");
    pilco_bench::SetTarget("BM_CheckPassStillRunning/1", "check pass, activity still running, with rolls",
                           perPass * 10, "10 s for 525,600 passes");
    pilco_bench::SetTarget("BM_CheckPassEndsInRandomActivity", "check pass ending in RandomActivity", perPass * 60,
                           "one switch an hour in that year");
    return 0;
}();

}  // namespace

PILCO_BENCH_MAIN()
