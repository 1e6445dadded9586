/*
 * Enters one code into a stored game without a window and prints the replies. Storage, content
 * and, with --clock, the time are set up before SaveManager::Init; then the world starts and
 * frames run until the game is ready. PromoCodes acts on the code and reports through
 * PrintedReplies, while further frames drive its sweeps and a claim on the network. The exit code
 * is 2 for bad arguments, 1 when the game cannot start, its tutorial is unfinished or a reply
 * reports failure, and 0 otherwise.
 */
#include "app/tools/code_tool.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/tools/cli.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/web_request.h"
#include "engine/time/clock.h"
#include "online/promo_codes.h"
#include "persistence/save_manager.h"

namespace {

constexpr const char* kUsage =
    "usage: pilco code CODE [--data-dir DIR] [--clock \"YYYY-MM-DD HH:MM\"]\n"
    "\n"
    "  Types CODE into the code page of the stored game, as a player would, and prints what the\n"
    "  game answers (the loading popup, the debug field). The game is started headless, the code\n"
    "  acts on it, and it is saved as a player leaving would save it. A code of several words (a\n"
    "  command with arguments) is given as one quoted word or as several.\n"
    "  Codes the game does not know go to the reward-claim service: claimHost in config.json, or\n"
    "  $PILCO_CLAIM_HOST (such as the local one of 'pilco claim-service').\n";

constexpr float kFrame = 1.0f / 60.0f;

// The code page's answers as lines: what a player would read on screen.
class PrintedReplies final : public PromoReplies {
public:
    void OpenLoading(const std::string& text) override { Say("popup", text); }
    void SetLoadingText(const std::string& text) override { Say("popup", text); }
    void EndLoading() override {}
    void ShowDebugField() override {}
    void AppendDebug(const std::string& line) override { Say("debug", line); }
    void SetCodeField(const std::string& text) override { Say("code field", text); }
    void OpenPrivacyPage() override { Say("opens", "the privacy page (in the game's window)"); }
    void LoadScene(const std::string& name) override {
        Say("opens", "the scene " + name + " (in the game's window; 'pilco save backups' lists what a reset keeps)");
    }
    void ShowJumpToActivity() override { Say("opens", "the jump-to-activity control (in the game's window)"); }

    bool said = false;
    bool failed = false;

private:
    // The replies that print come through here, so said tells whether the code showed anything,
    // and failed whether a text began with kFailed. Line breaks become " / " to keep a reply on
    // one line: "a\nb" prints as "a / b".
    void Say(const char* where, const std::string& text) {
        said = true;
        if (text.rfind(OrvanNetPromo::kFailed, 0) == 0) failed = true;
        std::string shown = text;
        for (std::size_t at; (at = shown.find('\n')) != std::string::npos;) shown.replace(at, 1, " / ");
        std::printf("%-10s %s\n", where, shown.c_str());
        std::fflush(stdout);
    }
};

}  // namespace

int RunCodeTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "code");
    if (args.Help()) return cli::Usage("code", "", kUsage);
    const auto dataDir = args.Take("--data-dir");
    const auto clockAt = cli::ClockValue(args, "--clock");
    // The options are taken out first, so the words left make up the code, joined by single spaces
    // whether they came quoted or apart.
    std::string code;
    while (auto word = args.Positional()) code += (code.empty() ? "" : " ") + *word;
    if (code.empty()) args.Fail("which code?");
    if (!args.Finish()) return cli::Usage("code", args.Error(), kUsage);

    engine::LogSink::Get().SetEcho(false);
    GameBoot::ConfigureStorage(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt, true);
    engine::Resources::SetRoot(GameBoot::ContentFolder());
    engine::VirtualClock virtualClock;
    if (clockAt) {
        virtualClock.Set(*clockAt);
        engine::Clock::SetCurrent(&virtualClock);
    }
    SaveManager::Init();

    int exitCode = 0;
    {
        engine::World world;
        // Web requests are polled inside a frame, so waiting for a reply means stepping the world,
        // not just sleeping.
        world.AddHook(engine::FramePhase::EarlyUpdate, [] { engine::WebRequest::PollAll(); });
        if (!GameBoot::StartWorldScene(world) || !GameManager::instance) {
            std::fprintf(stderr, "pilco code: the game could not be started\n");
            return 1;
        }
        // With --clock, the virtual time moves on by the same 1/60 s as the world, before the
        // frame that sees it.
        auto step = [&] {
            if (clockAt) virtualClock.Advance(kFrame);
            world.Step(kFrame);
        };
        // Waits at most 600 frames, 10 seconds of game time.
        for (int i = 0; i < 600 && !GameManager::instance->gameInit; ++i) step();

        if (!GameManager::instance->TutorialFinished()) {
            // Nothing of a game is kept before its tutorial is over: a code would be spent for nothing.
            std::fprintf(stderr, "pilco code: this game's tutorial is not finished yet, and nothing is kept until it "
                                 "is; play it through first\n");
            return 1;
        }
        PrintedReplies replies;
        PromoCodes codes(replies, *GameManager::instance);
        // A file that is missing or not an array adds no keys, and items that are not strings are
        // passed over.
        if (auto keys = engine::Resources::LoadJson("data/basement_keys.json"))
            if (keys->is_array())
                for (const auto& k : *keys)
                    if (k.is_string()) codes.BasementKeys.push_back(k.get<std::string>());
        codes.CheckPromocode(code);
        // The sweeps go one item a frame, a claim as long as the service takes: frames run until
        // both are done, waiting for the network in real time.
        const auto giveUp = std::chrono::steady_clock::now() + OrvanNetPromo::replyTimeout + std::chrono::seconds(5);
        // The limit runs on the steady clock, so --clock does not affect it; the 5 seconds beyond
        // replyTimeout give a claim room to time out by itself and report it.
        for (int frames = 0; (codes.Busy() || OrvanNetPromo::Claiming()) && std::chrono::steady_clock::now() < giveUp;
             ++frames) {
            step();
            // Sweeps alone run at full speed; the sleep keeps a slow network from making this loop
            // spin.
            if (OrvanNetPromo::Claiming()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // 70 frames of 1/60 s are about 1.17 seconds of game time.
        for (int i = 0; i < 70; ++i) step();  // the delayed save comes due
        if (!replies.said) std::printf("done       (the game shows nothing for this code)\n");
        if (replies.failed) exitCode = 1;
        world.SetPaused(true);
        if (!GameManager::instance->gameInit) GameManager::instance->LeaveGame();
    }
    engine::PlayerPrefs::Save();
    engine::files::FlushWrites();
    // virtualClock is local to this function, so the clock must let go of it before the return.
    engine::Clock::SetCurrent(nullptr);
    return exitCode;
}
