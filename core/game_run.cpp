#include "core/game_run.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <thread>

#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/game_script.h"
#include "core/tutorial_sequence.h"
#include "engine/platform/later_jobs.h"
#include "engine/audio/mixer.h"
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
#include "core/content_files.h"
#include "engine/platform/application.h"
#include "online/first_run.h"
#include "persistence/save_manager.h"
#include "ui/audio_manager.h"
#include "ui/loading_screen_controller.h"
#include "ui/shared_popups.h"
#include "ui/splash_scene_loader.h"

#include <nlohmann/json.hpp>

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

// SDL quietly falls back to its offscreen driver when it finds no display, and the game would
// run in a window nobody sees. A driver the player names is tried as asked.
std::optional<std::string> NoDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) return std::nullopt;
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return std::nullopt;
}

}  // namespace

void ShowStorageWarning(engine::World& world, const std::string& problem) {
    auto warning = nlohmann::json::parse(R"({ "name": "StorageWarning",
        "components": [ { "type": "Canvas", "sortingOrder": 1000 } ],
        "children": [ { "name": "Band",
            "components": [
                { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 360] },
                { "type": "Image", "color": [0.62, 0.12, 0.1, 1], "raycastTarget": false } ],
            "children": [
                { "name": "Title", "components": [
                    { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                      "anchoredPosition": [0, -30], "sizeDelta": [-60, 80] },
                    { "type": "TextBox", "fontSize": 54, "color": [1, 1, 1, 1],
                      "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" } ] },
                { "name": "Text", "components": [
                    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1],
                      "anchoredPosition": [0, -110], "sizeDelta": [-60, -130] },
                    { "type": "TextBox", "fontSize": 34, "color": [1, 1, 1, 1] } ] } ] } ] })");
    auto& parts = warning["children"][0]["children"];
    parts[0]["components"][1]["text"] = kStorageWarningTitle;
    parts[1]["components"][1]["text"] = StorageWarningText(problem);
    engine::Object* shown = world.InstantiateJson(warning);
    if (!shown) engine::LogError("The warning that progress can't be kept could not be shown");
    // It stays over every scene of the road, the world's included.
    else world.scenes().DontDestroyOnLoad(shown);
}

bool TakesTheStartRoad(const GameRunOptions& options, bool windowed) {
    return !options.skipIntro && (windowed || options.fromSplash);
}

std::string StorageWarningText(const std::string& problem) {
    std::string reason = problem;
    if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    return reason + ". Nothing you do now will be saved: quit, and start the game with another folder (--data-dir).";
}

int RunGame(const GameRunOptions& options) {
    // A folder where nothing can be kept is said at once: headless the run stops there, a
    // window warns on screen for as long as it is open.
    const std::filesystem::path dataFolder =
        options.dataDir ? std::filesystem::absolute(*options.dataDir) : engine::files::DefaultDataFolder();
    const std::optional<std::string> storageProblem = GameBoot::DataFolderProblem(dataFolder, true);
    auto refuse = [&] {
        std::fprintf(stderr,
                     "pilco: %s; progress can't be kept there. Choose another folder with --data-dir or "
                     "$PILCO_DATA_DIR.\n",
                     storageProblem->c_str());
        return 1;
    };
    if (storageProblem && options.headless) return refuse();

    std::optional<GameScript> script;
    TutorialSequence::beginAfter = options.afterTutorial;
    if (options.script) {
        std::string why;
        script = GameScript::Load(*options.script, &why);
        if (!script) {
            std::fprintf(stderr, "pilco: the script cannot be played: %s\n", why.c_str());
            return 2;
        }
    }
    bool scriptShots = false;
    if (script)
        for (const auto& step : script->steps) scriptShots = scriptShots || step.kind == GameScript::Step::Kind::Screenshot;

    // A window unless asked for none; without a display the game says so and goes on
    // headless. A picture of the last frame needs a surface even when headless.
    std::unique_ptr<engine::Display> display;
    if (!options.headless) {
        std::string error;
        if (auto none = NoDisplay()) error = *none;
        else display = engine::Display::Open({}, &error);
        if (!display)
            std::fprintf(stderr, "No window could be opened (%s); running headless.\n",
                         error.empty() ? "no display" : error.c_str());
    }
    if (storageProblem && !display) return refuse();
    if (!display && (options.screenshot || scriptShots)) {
        engine::DisplayOptions offscreen;
        offscreen.window = false;
        std::string error;
        display = engine::Display::Open(offscreen, &error);
        if (!display) std::fprintf(stderr, "No picture surface could be made (%s).\n", error.c_str());
    }
    const bool windowed = display && display->isWindow();
    if (!display) engine::Screen::Set(450, 800);
    if (storageProblem) std::fprintf(stderr, "Progress can't be kept: %s.\n", storageProblem->c_str());

    GameBoot::ConfigureStorage(options.dataDir, true);
    // The frame never waits for the disk; the writer thread keeps every copy atomic.
    engine::files::SetWriteBehind(true);
    engine::Resources::SetRoot(GameBoot::ContentFolder());

    // --seconds runs game time flat out; on the real clock the date would hardly move, so the
    // game's clock then starts at the real time and runs with the game.
    engine::VirtualClock virtualClock;
    // A script played headless runs flat out too.
    const bool flatOut = options.seconds || (script && !windowed);
    const bool virtualTime = options.clock || flatOut;
    if (virtualTime) {
        virtualClock.Set(options.clock ? *options.clock : engine::RealClock().Now());
        engine::Clock::SetCurrent(&virtualClock);
    }
    // Notifications for after the game closes are real timers: only a game on the real clock
    // in a window sets them.
    engine::LaterJobs::Enable(windowed && !virtualTime);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Sound plays when the game runs in real time; a run of --seconds flat out stays silent,
    // as do the tools and the time-lapse, which never open the device.
    if (!options.seconds) engine::Mixer::Get().Open();
    AudioManager::UseSoundFolders();

    int exitCode = 0;
    {
        engine::World world;
        engine::InstallFrameInput(world);
        // Web replies are delivered on the main thread, first thing in a frame.
        world.AddHook(engine::FramePhase::EarlyUpdate, [] { engine::WebRequest::PollAll(); });
        // A player who can answer the first screens takes the whole road from the splash; a
        // run nobody watches (headless) or one told to skip it starts in the world,
        // signed in as the loading screen would sign it in.
        const bool road = TakesTheStartRoad(options, windowed);
        engine::Application::ResetQuit();
        SplashSceneLoader::ResetStartProblem();
        bool started = false;
        if (road) {
            GameBoot::PrepareWorld();
            started = world.scenes().LoadScene("Splash") != nullptr;
            if (!started) engine::LogError("The splash scene could not be loaded");
        } else if (const ContentFiles::Result files = ContentFiles::Check(GameBoot::ContentFolder()); !files.ok()) {
            // The splash's check, for a start that passes it: stopped here, named.
            engine::LogError("The game cannot start: " + files.Describe());
            std::fprintf(stderr, "pilco: the game cannot start: %s\n", files.Describe().c_str());
        } else {
            LoadingScreenController::SignInWithoutScreen();
            started = GameBoot::StartWorldScene(world);
            if (!started) engine::LogError("The world scene \"Pilcorama\" could not be loaded");
        }
        if (!started) {
            exitCode = 1;
        } else {
            std::optional<StatusLine> status;
            bool worldReadySaid = false;
            bool wasPaused = false;
            if (storageProblem) ShowStorageWarning(world, *storageProblem);
            std::optional<ScriptPlayer> player;
            if (script) {
                player.emplace(std::move(*script));
                player->takeScreenshot = [&display, &world, &exitCode](const std::string& file) {
                    std::string error;
                    if (!display) return;
                    display->Draw(world);
                    if (display->SavePng(file, &error)) {
                        std::printf("Screenshot written: %s\n", file.c_str());
                    } else {
                        std::fprintf(stderr, "The screenshot could not be written to %s: %s\n", file.c_str(), error.c_str());
                        exitCode = 1;
                    }
                };
            }
            // Leaving from the exit popup: a desktop has no background to go to, so the game
            // saves and closes as a phone's pause would.
            ExitPopup::sendToBackground = [] { g_quit = true; };
            // With --seconds, frames of exactly 1/60 s run back to back; otherwise the loop
            // follows the wall clock at the frame rate the game asks for and waits between
            // frames instead of spinning a core.
            using SteadyClock = std::chrono::steady_clock;
            auto last = SteadyClock::now();
            auto next = last;
            while (!g_quit && !engine::Application::QuitRequested()) {
                if (windowed && !display->PumpEvents(world)) break;
                // Losing the player to the background ends the first run, as leaving does.
                if (world.paused() && !wasPaused) FirstRun::Leaving();
                wasPaused = world.paused();
                if (windowed && world.paused()) {
                    // Minimised: a phone would not run the game at all; sleep until restored.
                    display->WaitEvents(0.25);
                    next = last = SteadyClock::now();
                    continue;
                }
                float dt = 1.0f / 60.0f;
                if (!flatOut) {
                    const auto now = SteadyClock::now();
                    dt = std::chrono::duration<float>(now - last).count();
                    last = now;
                }
                if (virtualTime) virtualClock.Advance(dt);
                if (player) player->Frame(dt);
                world.Step(dt);
                if (windowed) display->Draw(world);
                for (const auto& error : engine::files::TakeWriteErrors()) engine::LogError(error);
                const double played = world.time().unscaledTime;
                // The status line starts with the world; the screens before it are the player's.
                if (!status && !windowed && GameManager::instance) status.emplace();
                if (status) status->Show(GameManager::instance, played, false);
                if (!worldReadySaid && GameManager::instance && GameManager::instance->gameInit &&
                    !GameManager::instance->FadeInProgress()) {
                    worldReadySaid = true;
                    engine::Log("The world is ready");
                }
                // Files missing or damaged stop the start at the splash; nobody headless would
                // read the screen that says so.
                if (SplashSceneLoader::StartProblem()) {
                    if (!windowed) {
                        std::fprintf(stderr, "pilco: the game cannot start: %s\n", SplashSceneLoader::StartProblem()->c_str());
                        break;
                    }
                }
                const bool secondsDone = !options.seconds || played >= *options.seconds;
                if (player ? player->done() && secondsDone : options.seconds && secondsDone) break;
                if (!flatOut) {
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
            if (status) status->Show(GameManager::instance, world.time().unscaledTime, true);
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
            ExitPopup::sendToBackground = nullptr;
            if (!world.paused()) FirstRun::Leaving();
            world.SetPaused(true);
            if (GameManager::instance && !GameManager::instance->gameInit) GameManager::instance->LeaveGame();
        }
    }
    engine::Mixer::Get().Close();
    display.reset();
    // The timers the last pause asked for are set before the program ends.
    engine::LaterJobs::Flush();
    engine::PlayerPrefs::Save();
    engine::files::SetWriteBehind(false);
    for (const auto& error : engine::files::TakeWriteErrors()) engine::LogError(error);
    engine::Clock::SetCurrent(nullptr);
    if (SplashSceneLoader::StartProblem()) exitCode = 1;
    return storageProblem ? 1 : exitCode;
}
