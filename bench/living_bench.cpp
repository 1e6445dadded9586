// The busiest living scene on screen at 450x800 with the software renderer: the town on a
// December Saturday, by day (the Christmas market: visitors strolling, the market stalls, the
// café board, the lights over the square) and by night (walking under the town lights), with the
// tutorial done so that every sleep time rolls. A frame's game logic and drawing as shares of the
// 16.7 ms budget.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_main.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "persistence/save_manager.h"

namespace fs = std::filesystem;

namespace {

struct Town {
    engine::VirtualClock clock;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Display> display;
    fs::path dir;
    int sprites = 0;

    Town(int activity, int hour, const char* tag) {
        dir = fs::temp_directory_path() / ("pilco-living-bench-" + std::string(tag) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::LogSink::Get().SetEcho(false);
        engine::files::SetDataFolder(dir);
        const auto at = engine::DateTime::FromYMD(2026, 12, 19, hour, 0, 0);
        // A returning player's game, in the middle of the activity.
        const std::string save = "{\"tutorialProgress\":5,\"_currentActivity\":" + std::to_string(activity) +
                                 ",\"activityStartOA\":" + std::to_string(at.ToOADate()) + ",\"_location\":0}";
        engine::PlayerPrefs::Open(dir / "prefs.json");
        engine::PlayerPrefs::SetString("save", save);
        engine::PlayerPrefs::Save();
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        clock.Set(at);
        engine::Clock::SetCurrent(&clock);
        RegisterGameTypes();
        SaveManager::Init();
        engine::DisplayOptions o;
        o.window = false;
        std::string error;
        display = engine::Display::Open(o, &error);
        world = std::make_unique<engine::World>();
        engine::InstallFrameInput(*world);
        world->scenes().LoadScene("Pilcorama");
        for (int i = 0; i < 180; ++i) Step();
        for (int i = 0; i < 10; ++i) Draw();
        for (auto* sr : engine::SpriteRenderer::All())
            if (sr->gameObject()->activeInHierarchy()) ++sprites;
    }
    ~Town() {
        world.reset();
        display.reset();
        engine::Clock::SetCurrent(nullptr);
        fs::remove_all(dir);
    }
    void Step() {
        clock.Advance(1.0f / 60);
        world->Step(1.0f / 60);
    }
    void Draw() {
        Step();
        if (display) display->Draw(*world);
    }
};

void Frame(benchmark::State& state, int activity, int hour, const char* tag, bool draw) {
    // One game per scene, kept to the end of the process: the game's singletons are not made
    // to be torn down and built again within one process.
    static Town* town = nullptr;
    static std::string current;
    if (current != tag) {
        town = new Town(activity, hour, tag);
        current = tag;
    }
    if (draw && !town->display) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    for (auto _ : state) draw ? town->Draw() : town->Step();
    state.counters["sprites"] = town->sprites;
}

// 68: the Christmas market in town; 23: walking under the town lights at night.
void BM_BusiestDayFrame(benchmark::State& s) { Frame(s, 68, 11, "day", true); }
void BM_BusiestNightFrame(benchmark::State& s) { Frame(s, 23, 21, "night", true); }
BENCHMARK(BM_BusiestDayFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestNightFrame)->Unit(benchmark::kMillisecond);
const int t1 = pilco_bench::SetTarget("BM_BusiestDayFrame", "town by day, market and visitors: logic and drawing",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");
const int t2 = pilco_bench::SetTarget("BM_BusiestNightFrame", "town by night, lights and visitors: logic and drawing",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");

}  // namespace

PILCO_BENCH_MAIN();
