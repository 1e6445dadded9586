// The start of the game, on the whole program: from launch to the splash's first frame (a new
// data folder, the privacy notice up), and from launch to the world for a game under way
// (splash, loading screen tapped as soon as it is ready, the world's first frame after the
// fade). In the table: the check of the shipped content against the build's list of files.
// Launch figures are wall times of the process, so they include writing the picture and
// quitting: upper bounds. Headless runs go flat out on a virtual clock, so the loading
// screen's two seconds of logo and its fade cost their frames' work, not their time.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/bench_main.h"
#include "core/content_files.h"
#include "core/game_boot.h"

namespace fs = std::filesystem;

namespace {

void BM_ContentFilesCheck(benchmark::State& state) {
    const fs::path content = GameBoot::ContentFolder();
    for (auto _ : state) {
        const auto r = ContentFiles::Check(content);
        if (r.outcome != ContentFiles::Outcome::Whole) state.SkipWithError(r.Describe().c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ContentFilesCheck)->Unit(benchmark::kMillisecond);
const int kCheckTarget = pilco_bench::SetTarget("BM_ContentFilesCheck", "content check against its list of files", 100e6,
                                                "100 ms");

// Seconds of a whole run of the game with these options, or -1 when it failed or its log
// lacks `reached`.
double Launch(const fs::path& dir, const std::string& options, const std::string& reached = "") {
    const fs::path out = dir / "out.txt";
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(PILCO_BINARY) +
                            "' --headless --from-splash --verbose --data-dir '" + (dir / "d").string() +
                            "' --clock '2026-12-22 10:00' " + options + " >'" + out.string() + "' 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream in(out);
    std::stringstream log;
    log << in.rdbuf();
    if (!reached.empty() && log.str().find(reached) == std::string::npos) {
        std::fprintf(stderr, "the run never logged \"%s\"\n", reached.c_str());
        return -1;
    }
    return rc == 0 ? s : -1;
}

// The best of a few runs: the file cache is warm after the first.
double Best(const std::function<double()>& run, int runs = 3) {
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const double s = run();
        if (s >= 0 && (best < 0 || s < best)) best = s;
    }
    return best;
}

double SplashFirstFrame(const fs::path& dir) {
    return Best([&] {
        fs::remove_all(dir / "d");
        return Launch(dir, "--seconds 0.016 --screenshot '" + (dir / "splash.png").string() + "'");
    });
}

// A game under way (a late game from the save fixtures, the questions answered), the loading
// screen tapped the moment it holds, then one frame of the world.
double ExistingGameToWorld(const fs::path& dir) {
    const fs::path fixture = fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/persistence/late_game.json";
    std::ifstream in(fixture);
    std::stringstream save;
    save << in.rdbuf();
    if (save.str().empty()) return -1;
    // The logo stays two seconds of game time; the tap comes as the screen says "continue".
    std::ofstream(dir / "world.script") << "wait 2.5\ntap 225 400\nwait 3\n";
    return Best([&] {
        fs::remove_all(dir / "d");
        fs::create_directories(dir / "d");
        const nlohmann::json prefs = {{"save", {{"s", save.str()}}},
                                      {"PlayerAge", {{"i", 30}}},
                                      {"privacy", {{"i", 1}}},
                                      {"tutorialTracking", {{"s", "true"}}}};
        std::ofstream(dir / "d/prefs.json") << prefs.dump();
        return Launch(dir, "--script '" + (dir / "world.script").string() + "'", "The world is ready");
    });
}

void Line(const char* what, double s, double target) {
    std::printf("%-52s %10.3f s %10.3f s %8.3fx  %s\n", what, s, target, s / target, s >= 0 && s <= target ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pilco_bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const fs::path dir = fs::temp_directory_path() / ("pilco-start-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Line("launch to the splash's first frame (upper bound)", SplashFirstFrame(dir), 0.4);
    Line("launch to the world, a game under way (upper bound)", ExistingGameToWorld(dir), 1.5);
    fs::remove_all(dir);
    benchmark::Shutdown();
    (void)kCheckTarget;
    return 0;
}
