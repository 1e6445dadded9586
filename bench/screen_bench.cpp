// The home on screen at 450x800 with the software renderer: a frame's game logic and its
// drawing as shares of the 16.7 ms budget, with Pilco animating, the farm counting down and
// 59 carrot pick-ups in flight, by day and by night (the night's tint on the home and the
// night sky). After the table: peak memory with every shipped scene loaded, the peak memory of
// a windowed game on an X server without a GPU (Xvfb, when installed), the time from process
// start to the first drawn frame, the CPU share of an idle window, and where the memory is at
// each phase (resident, heap in use and kept free, pictures). The table also has the
// busiest place of the game by day and by night (15 % of the frame).
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/game_boot.h"
#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"

namespace fs = std::filesystem;

namespace {

// Where the memory is at a moment: resident in all, of it anonymous (heap, stacks) and mapped
// from files (code, fonts, music played), what the allocator hands out and keeps free, and what
// the rasterised pictures hold. Printed after the figures for each phase of this benchmark.
struct MemoryAt {
    std::string phase;
    double rss = 0, anon = 0, file = 0, peak = 0, heapUsed = 0, heapFree = 0, pictures = 0;
};
std::vector<MemoryAt>& Phases() {
    static std::vector<MemoryAt> phases;
    return phases;
}
MemoryAt Now(const std::string& phase, const engine::Display* display) {
    MemoryAt m;
    m.phase = phase;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            auto kb = [&](const char* key, double& into) {
                if (std::strncmp(line, key, std::strlen(key)) == 0) into = std::atof(line + std::strlen(key)) / 1024.0;
            };
            kb("VmRSS:", m.rss);
            kb("RssAnon:", m.anon);
            kb("RssFile:", m.file);
            kb("VmHWM:", m.peak);
        }
        std::fclose(f);
    }
    const struct mallinfo2 mi = mallinfo2();
    m.heapUsed = static_cast<double>(mi.uordblks + mi.hblkhd) / (1 << 20);
    m.heapFree = static_cast<double>(mi.fordblks) / (1 << 20);
    if (display) m.pictures = static_cast<double>(display->cachedBytes()) / (1 << 20);
    return m;
}
void NotePhase(const std::string& phase, const engine::Display* display = nullptr) {
    Phases().push_back(Now(phase, display));
}
// The place of the tour in whose showing the high-water mark was last raised.
MemoryAt& PeakPlace() {
    static MemoryAt m;
    return m;
}
void PrintPhases() {
    std::printf("\n%-44s %8s %8s %8s %8s %9s %9s %8s\n", "memory by phase (MB)", "resident", "anon", "files", "peak",
                "heap used", "heap free", "pictures");
    auto line = [](const MemoryAt& m) {
        std::printf("%-44s %8.1f %8.1f %8.1f %8.1f %9.1f %9.1f %8.1f\n", m.phase.c_str(), m.rss, m.anon, m.file, m.peak,
                    m.heapUsed, m.heapFree, m.pictures);
    };
    for (const auto& m : Phases()) line(m);
    if (!PeakPlace().phase.empty()) line(PeakPlace());
}

// A carrot flying in an arc toward the counter, as the pick-ups do.
struct FlyingCarrot : engine::Component {
    float t = 0;
    engine::Vector3 from;
    void Update() override {
        t = std::fmod(t + engine::Time::Get().deltaTime, 1.2f);
        const float s = t / 1.2f;
        transform().SetPosition({from.x + 2 * s, from.y + 4 * s - 3 * s * s, -1});
        transform().localRotation = 360 * s;
    }
};

struct Home : pilco_bench::ShippedWorld {
    Home() : ShippedWorld("pilco-screen-bench", engine::DateTime::FromYMD(2026, 12, 22, 8, 0, 0)) {
        engine::Object* farm = world->Find("SceneData/MushroomVillage_Garden/Art/Farm");
        const engine::Vector3 at = farm ? farm->transform().position() : engine::Vector3{99, -2, 0};
        for (int i = 0; i < 59; ++i) {
            engine::Object* c = world->CreateObject("Carrot");
            auto* sr = c->AddComponent<engine::SpriteRenderer>();
            sr->sprite = "art/items/carrot.svg";
            sr->sortingLayer.index = 6;
            auto* f = c->AddComponent<FlyingCarrot>();
            f->from = {at.x - 2 + 0.05f * i, at.y, -1};
            f->t = 0.02f * i;
        }
        for (int i = 0; i < 10; ++i) Draw();
    }
    // The clock set to an hour of the same day and the check pass run, as on a return to the
    // game: the day part, the sky and the tint follow; then a few frames as the player sees.
    void At(int hour) {
        if (hour_ == hour) return;
        hour_ = hour;
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, hour, 0, 0));
        if (GameManager::instance) GameManager::instance->RunChecks();
        for (int i = 0; i < 30; ++i) Draw();
    }
    int hour_ = 8;
};

Home& TheHome() {
    static Home home = [] {
        NotePhase("before the world");
        return Home();
    }();
    static const bool noted = [] {
        NotePhase("home loaded and drawn", home.display.get());
        return true;
    }();
    (void)noted;
    return home;
}

void BM_HomeFrameLogic(benchmark::State& state) {
    Home& h = TheHome();
    for (auto _ : state) h.Step();
}
BENCHMARK(BM_HomeFrameLogic)->Unit(benchmark::kMicrosecond);
const int t1 = pilco_bench::SetTarget("BM_HomeFrameLogic", "home frame: game logic", pilco_bench::kFrameNs * 0.01,
                                      "1 % of a 60 fps frame");

void HomeFrames(benchmark::State& state, int hour) {
    Home& h = TheHome();
    if (!h.display) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    h.At(hour);
    for (auto _ : state) h.Draw();
}

void BM_HomeFrameLogicAndDrawing(benchmark::State& state) { HomeFrames(state, 8); }
BENCHMARK(BM_HomeFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);
const int t2 = pilco_bench::SetTarget("BM_HomeFrameLogicAndDrawing", "home frame by day: logic and drawing, 450x800",
                                      pilco_bench::kFrameNs * 0.10, "10 % of a 60 fps frame");

void BM_HomeNightFrameLogicAndDrawing(benchmark::State& state) { HomeFrames(state, 22); }
BENCHMARK(BM_HomeNightFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);
const int tNight = pilco_bench::SetTarget("BM_HomeNightFrameLogicAndDrawing",
                                          "home frame by night: logic and drawing, 450x800", pilco_bench::kFrameNs * 0.10,
                                          "10 % of a 60 fps frame");

// ---- The busiest place ------------------------------------------------------------------------
// Every sub-location's view (the camera on the activity nearest the middle of its strip) is
// drawn a few times by day and by night; the dearest view of each is the one benchmarked.

struct Place {
    int activity = -1;
    std::string name;
    double ms = 0;
};

void ShowPlace(Home& h, int activity, bool night) {
    GameManager& gm = *GameManager::instance;
    auto& s = *SaveManager::save;
    // A player past the first day: the visitors and decorations of the places are rolled.
    s.tutorialProgress = 5;
    h.clock.Set(engine::DateTime::FromYMD(2026, 12, 22, night ? 22 : 11, 0, 0));
    s._location = gm.activities[activity].mainLocation;
    s._NextActivity = 0;
    gm.CheckTime();
    gm.SetActivity(activity, true, false);
    for (int i = 0; i < 600 && (i < 3 || gm.SceneLoadInProgress() || gm.rollingSleep || gm.FadeInProgress()); ++i) h.Step();
    if (gm.cameraManager) gm.cameraManager->FindPilco();
    for (int i = 0; i < 5; ++i) h.Draw();
}

Place FindBusiest(Home& h, bool night) {
    GameManager& gm = *GameManager::instance;
    Place best;
    if (!gm.cameraManager || !h.display) return best;
    for (const auto& b : gm.cameraManager->borders) {
        const float mid = (b.minX + b.maxX) / 2;
        int n = -1;
        for (int i = 0; i < gm.activities.Length(); ++i)
            if (gm.activities[i].location == b.subLocation &&
                (n < 0 || std::fabs(gm.activities[i].activityPosition.x - mid) < std::fabs(gm.activities[n].activityPosition.x - mid)))
                n = i;
        if (n < 0) continue;
        ShowPlace(h, n, night);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 12; ++i) h.Draw();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 12;
        // The place in whose showing the high-water mark was last raised.
        MemoryAt m = Now("peak reached at: " + b.sceneName + (night ? " by night" : " by day"), h.display.get());
        if (m.peak > PeakPlace().peak) PeakPlace() = m;
        if (ms > best.ms) best = {n, b.sceneName + " (" + std::to_string(static_cast<int>(b.subLocation)) + ")", ms};
    }
    return best;
}

void BusiestPlace(benchmark::State& state, bool night) {
    Home& h = TheHome();
    if (!h.display) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    static Place byDay = FindBusiest(h, false), byNight = FindBusiest(h, true);
    const Place& p = night ? byNight : byDay;
    if (p.activity < 0) {
        state.SkipWithError("no place to draw");
        return;
    }
    ShowPlace(h, p.activity, night);
    state.SetLabel(p.name);
    for (auto _ : state) h.Draw();
}

void BM_BusiestPlaceByDay(benchmark::State& state) { BusiestPlace(state, false); }
void BM_BusiestPlaceByNight(benchmark::State& state) { BusiestPlace(state, true); }
BENCHMARK(BM_BusiestPlaceByDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestPlaceByNight)->Unit(benchmark::kMillisecond);
const int t3 = pilco_bench::SetTarget("BM_BusiestPlaceByDay", "busiest place by day: logic and drawing", pilco_bench::kFrameNs * 0.15,
                                      "15 % of a 60 fps frame");
const int t4 = pilco_bench::SetTarget("BM_BusiestPlaceByNight", "busiest place by night: logic and drawing",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");

double PeakRssMb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// Every shipped location scene loaded, and every picture of them drawn once.
void LoadEverything() {
    Home& h = TheHome();
    for (const auto& e : fs::directory_iterator(fs::path(PILCO_SOURCE_CONTENT) / "scenes")) {
        std::string name = e.path().filename().string();
        const auto dot = name.find(".scene.json");
        if (dot == std::string::npos || name == "Pilcorama.scene.json") continue;
        name = name.substr(0, dot);
        if (!h.world->scenes().GetSceneByName(name)) h.world->scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    }
    NotePhase("every shipped scene loaded", h.display.get());
    h.Draw();
}

std::string Binary() { return PILCO_BINARY; }

// Wall time of a game run until its first frame is drawn and written: an upper bound of the
// time to the first frame, since it includes writing the picture and quitting.
double FirstFrameSeconds() {
    const fs::path dir = fs::temp_directory_path() / ("pilco-first-frame-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto start = std::chrono::steady_clock::now();
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + Binary() + "' --headless --data-dir '" +
                            dir.string() + "' --seconds 0.016 --screenshot '" + (dir / "first.png").string() +
                            "' >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove_all(dir);
    return rc == 0 ? s : -1;
}

// CPU time of a windowed game standing still on the home for a few seconds, over the wall time.
double IdleCpuShare(double seconds) {
    const fs::path dir = fs::temp_directory_path() / ("pilco-idle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        const std::string bin = Binary();
        execl(bin.c_str(), bin.c_str(), "--skip-intro", "--data-dir", dir.c_str(), "--clock", "2026-12-22 08:00", nullptr);
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the start-up and the fade
    // A child's times count only once it is waited for: sample it through /proc instead.
    auto cpu = [pid] {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
        FILE* f = std::fopen(path, "r");
        if (!f) return 0.0;
        long long utime = 0, stime = 0;
        char buf[1024];
        if (std::fgets(buf, sizeof buf, f)) {
            const char* p = std::strrchr(buf, ')');
            if (p) std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &utime, &stime);
        }
        std::fclose(f);
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    };
    const double c0 = cpu();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double c1 = cpu();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(dir);
    return (c1 - c0) / seconds;
}

// Peak resident memory of the game in a window on an X server of its own without a GPU, as
// on a machine without graphics: every picture the window needs goes through the software
// renderer, and nothing of GL may be loaded. Negative when Xvfb is not installed.
double WindowPeakMb() {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return -1;
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t server = fork();
    if (server == 0) {
        close(fds[0]);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
        _exit(127);
    }
    close(fds[1]);
    // The server writes the display number it found free once it listens.
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (display.size() < 8 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    close(fds[0]);
    double mb = -1;
    if (!display.empty()) {
        const fs::path dir = fs::temp_directory_path() / ("pilco-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const pid_t game = fork();
        if (game == 0) {
            setenv("DISPLAY", (":" + display).c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            const std::string bin = Binary();
            // The world at night, as the game is played: the opening is a few pictures of its own.
            execl(bin.c_str(), bin.c_str(), "--skip-intro", "--data-dir", dir.c_str(), "--clock", "2026-12-22 22:00",
                  "--seconds", "5", nullptr);
            _exit(127);
        }
        // The game's own high-water mark, read while it runs: the peak a child reports at its end
        // starts from this benchmark's memory at the fork, all scenes loaded, before the exec.
        const std::string statusFile = "/proc/" + std::to_string(game) + "/status";
        double peak = -1;
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(game, &status, WNOHANG)) == 0) {
            if (FILE* f = std::fopen(statusFile.c_str(), "r")) {
                char line[256];
                bool game = false;  // until the exec, the child is still this benchmark
                while (std::fgets(line, sizeof line, f)) {
                    if (std::strncmp(line, "Name:", 5) == 0) game = std::strstr(line, "pilco") != nullptr;
                    if (game && std::strncmp(line, "VmHWM:", 6) == 0) peak = std::max(peak, std::atof(line + 6) / 1024.0);
                }
                std::fclose(f);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ended == game && WIFEXITED(status) && WEXITSTATUS(status) == 0) mb = peak;
        fs::remove_all(dir);
    }
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
    return mb;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pilco_bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    NotePhase("after the frame benchmarks", TheHome().display.get());
    LoadEverything();
    NotePhase("every shipped scene loaded and drawn", TheHome().display.get());
    const double rss = PeakRssMb();
    std::printf("%-52s %9.1f MB %9.1f MB %8.3fx  %s\n", "peak memory, all shipped scenes loaded and drawn", rss, 100.0,
                rss / 100.0, rss <= 100 ? "ok" : "OVER");
    const double window = WindowPeakMb();
    if (window >= 0)
        std::printf("%-52s %9.1f MB %9.1f MB %8.3fx  %s\n", "peak memory, windowed game on a display without GPU", window,
                    100.0, window / 100.0, window <= 100 ? "ok" : "OVER");
    else
        std::printf("%-52s %12s %9.1f MB %9s  %s\n", "peak memory, windowed game on a display without GPU", "-", 100.0, "-",
                    "(needs Xvfb: apt-get install xvfb)");
    const double first = FirstFrameSeconds();
    std::printf("%-52s %10.3f s %10.3f s %8.3fx  %s\n", "process start to first drawn frame (upper bound)", first, 0.4,
                first / 0.4, first >= 0 && first <= 0.4 ? "ok" : "OVER");
    const double idle = IdleCpuShare(10);
    std::printf("%-52s %10.1f %% %10s   %s\n", "CPU share of one core, idle window on the home, 10 s", idle * 100, "-",
                "(paced at 60 fps, waits between frames)");
    PrintPhases();
    benchmark::Shutdown();
    return 0;
}
