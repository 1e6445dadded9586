// The translations' figures. Every table at start: all nine text families of the shipped content
// read with all their languages (interface, items, toys, diary, conversations, names, activity
// names, notifications, the deep forest), target 30 ms. A language switch on the options page of
// the shipped world (every interface string, the diary, the bag) and the frame drawn after it,
// at 450x800 in software: target one 60 fps frame, and no scene is loaded again.
#include <filesystem>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_manager.h"
#include "localisation/localisation_helper.h"
#include "localisation/localisation_settings.h"
#include "localisation/text_families.h"
#include "ui/options_page.h"
#include "ui/ui_controller.h"

namespace {

void BM_LoadEveryTable(benchmark::State& state) {
    engine::LogSink::Get().SetEcho(false);
    const std::filesystem::path content = PILCO_SOURCE_CONTENT;
    std::size_t texts = 0;
    for (auto _ : state) {
        texts = 0;
        for (auto& family : TextFamilies::All()) {
            std::string error;
            if (!family->Load(content, &error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            texts += family->TableTexts().size();
        }
    }
    state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(BM_LoadEveryTable)->Unit(benchmark::kMillisecond);
const int t1 = pilco_bench::SetTarget("BM_LoadEveryTable", "every text family, 13 languages, read", 30e6, "30 ms");

struct World : pilco_bench::ShippedWorld {
    World() : ShippedWorld("pilco-strings-bench", engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0)) {
        GameManager::instance->OpenPage("Options");
        for (int i = 0; i < 60; ++i) Step();
    }
};

World& Scene() {
    static World w;
    return w;
}

void BM_LanguageSwitchAndFrame(benchmark::State& state) {
    World& w = Scene();
    OptionsUIPage* options = UIController::instance ? UIController::instance->settingsPage.get() : nullptr;
    if (!options) {
        state.SkipWithError("no options page");
        return;
    }
    engine::Scene* scene = GameManager::instance->gameObject()->scene();
    // German and Japanese in turn: a new font and every text anew each time.
    int i = 0;
    for (auto _ : state) {
        options->SetLanguage(++i % 2 ? static_cast<int>(LocalisationHelper::Language::GER)
                                     : static_cast<int>(LocalisationHelper::Language::JPN));
        w.Draw();
    }
    if (GameManager::instance->gameObject()->scene() != scene) state.SkipWithError("a scene was loaded again");
    options->SetLanguage(0);
}
BENCHMARK(BM_LanguageSwitchAndFrame)->Unit(benchmark::kMillisecond);
const int t2 = pilco_bench::SetTarget("BM_LanguageSwitchAndFrame", "language switch and its frame", pilco_bench::kFrameNs,
                                      "a 60 fps frame");

// The frame without a switch, for what the switch adds.
void BM_FrameWithoutSwitch(benchmark::State& state) {
    World& w = Scene();
    for (auto _ : state) w.Draw();
}
BENCHMARK(BM_FrameWithoutSwitch)->Unit(benchmark::kMillisecond);
const int r1 = pilco_bench::SetRatio("switch frame / plain frame", "BM_LanguageSwitchAndFrame", "BM_FrameWithoutSwitch");

}  // namespace

PILCO_BENCH_MAIN();
