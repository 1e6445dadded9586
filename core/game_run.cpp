#include "core/game_run.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include "core/game_boot.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/web_request.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"

namespace {

std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

class StatusLine {
public:
    StatusLine() : tty_(::isatty(STDOUT_FILENO) == 1) { engine::LogSink::Get().SetStatusLineActive(tty_); }
    ~StatusLine() { engine::LogSink::Get().SetStatusLineActive(false); }

    // On a terminal the line is redrawn in place; into a file or pipe one line a game minute.
    void Show(const GameManager* gm, double gameSeconds, bool final) {
        const auto now = GameManager::CurrentTime();
        if (!final) {
            if (tty_ && std::chrono::steady_clock::now() - lastDraw_ < std::chrono::milliseconds(200)) return;
            if (!tty_ && gameSeconds < nextPlain_) return;
        }
        lastDraw_ = std::chrono::steady_clock::now();
        nextPlain_ = gameSeconds + 60;
        const auto* s = SaveManager::save.get();
        char line[160];
        std::snprintf(line, sizeof line, "%s  %-5s  carrots %-7d activity %d", now.ToString().c_str(),
                      gm && gm->_cycle == GameManagerTypes::Cycle::Night ? "night" : "day", s ? s->carrots : 0,
                      s ? s->_currentActivity : -1);
        if (tty_) std::printf("\r\x1b[K%s%s", line, final ? "\n" : "");
        else std::printf("%s\n", line);
        std::fflush(stdout);
    }

private:
    bool tty_;
    std::chrono::steady_clock::time_point lastDraw_{};
    double nextPlain_ = 0;
};

}  // namespace

int RunGame(const GameRunOptions& options) {
    GameBoot::ConfigureStorage(options.dataDir, true);
    // The frame never waits for the disk; the writer thread keeps every copy atomic.
    engine::files::SetWriteBehind(true);
    engine::Resources::SetRoot(GameBoot::ContentFolder());

    engine::VirtualClock virtualClock;
    if (options.clock) {
        virtualClock.Set(*options.clock);
        engine::Clock::SetCurrent(&virtualClock);
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Stands in for the loading screen's sign-in until that screen exists: the desktop's cloud
    // store is a folder and is always there.
    SaveManager::Init();

    // A window unless asked for none; without a display the game says so and goes on
    // headless. A picture of the last frame needs a surface even when headless.
    std::unique_ptr<engine::Display> display;
    if (!options.headless) {
        std::string error;
        display = engine::Display::Open({}, &error);
        if (!display)
            std::fprintf(stderr, "No window could be opened (%s); running headless.\n",
                         error.empty() ? "no display" : error.c_str());
    }
    if (!display && options.screenshot) {
        engine::DisplayOptions offscreen;
        offscreen.window = false;
        std::string error;
        display = engine::Display::Open(offscreen, &error);
        if (!display) std::fprintf(stderr, "No picture surface could be made (%s).\n", error.c_str());
    }
    const bool windowed = display && display->isWindow();
    if (!display) engine::Screen::Set(450, 800);

    int exitCode = 0;
    {
        engine::World world;
        engine::InstallFrameInput(world);
        // Web replies are delivered on the main thread, first thing in a frame.
        world.AddHook(engine::FramePhase::EarlyUpdate, [] { engine::WebRequest::PollAll(); });
        if (!GameBoot::StartWorldScene(world)) {
            engine::LogError("The world scene \"Pilcorama\" could not be loaded");
            exitCode = 1;
        } else {
            std::optional<StatusLine> status;
            if (!windowed) status.emplace();
            // With --seconds, frames of exactly 1/60 s run back to back; otherwise the loop
            // follows the wall clock at the frame rate the game asks for and waits between
            // frames instead of spinning a core.
            using SteadyClock = std::chrono::steady_clock;
            auto last = SteadyClock::now();
            auto next = last;
            while (!g_quit) {
                if (windowed && !display->PumpEvents(world)) break;
                if (windowed && world.paused()) {
                    // Minimised: a phone would not run the game at all; sleep until restored.
                    display->WaitEvents(0.25);
                    next = last = SteadyClock::now();
                    continue;
                }
                float dt = 1.0f / 60.0f;
                if (!options.seconds) {
                    const auto now = SteadyClock::now();
                    dt = std::chrono::duration<float>(now - last).count();
                    last = now;
                }
                if (options.clock) virtualClock.Advance(dt);
                world.Step(dt);
                if (windowed) display->Draw(world);
                for (const auto& error : engine::files::TakeWriteErrors()) engine::LogError(error);
                const double played = world.time().time;
                if (status) status->Show(GameManager::instance, played, false);
                if (options.seconds && played >= *options.seconds) break;
                if (!options.seconds) {
                    // Real time: wait for the next frame instead of spinning a core. A window
                    // wakes early for the player's input.
                    const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
                    next += std::chrono::microseconds(1'000'000 / fps);
                    const auto now = std::chrono::steady_clock::now();
                    if (next < now - std::chrono::milliseconds(100)) next = now;  // after a hitch, no burst
                    if (windowed) {
                        while (std::chrono::steady_clock::now() < next) {
                            display->WaitEvents(std::chrono::duration<double>(next - std::chrono::steady_clock::now()).count());
                            if (!display->PumpEvents(world)) {
                                g_quit = true;
                                break;
                            }
                        }
                    } else {
                        std::this_thread::sleep_until(next);
                    }
                }
            }
            if (status) status->Show(GameManager::instance, world.time().time, true);
            if (options.screenshot) {
                if (!display) {
                    exitCode = 1;
                } else {
                    display->Draw(world);
                    std::string error;
                    if (display->SavePng(*options.screenshot, &error)) {
                        std::printf("Screenshot written: %s\n", options.screenshot->string().c_str());
                    } else {
                        std::fprintf(stderr, "The screenshot could not be written to %s: %s\n",
                                     options.screenshot->string().c_str(), error.c_str());
                        exitCode = 1;
                    }
                }
            }
            // Leaving the game is a pause on every platform; a manager that was not yet
            // running its scene saves through the leave path instead.
            world.SetPaused(true);
            if (GameManager::instance && !GameManager::instance->gameInit) GameManager::instance->LeaveGame();
        }
    }
    display.reset();
    engine::PlayerPrefs::Save();
    engine::files::SetWriteBehind(false);
    for (const auto& error : engine::files::TakeWriteErrors()) engine::LogError(error);
    engine::Clock::SetCurrent(nullptr);
    return exitCode;
}
