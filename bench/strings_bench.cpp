// The translations' figures. Every table at start: the files holding the texts of all nine
// families, each in all thirteen languages, read as the game reads them when it starts
// (interface, items, toys, diary, the conversations and the characters, activity names,
// notifications, the deep forest), target 30 ms; and, for the tools, the same families read
// for a push or a pull, which keeps every file's own layout (no target). A language switch on the options page of
// the shipped world (every interface string, the diary, the bag) and the frame drawn after it,
// at 450x800 in software: target one 60 fps frame, and no scene is loaded again.
#include <filesystem>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "collections/diary_types.h"
#include "core/game_manager.h"
#include "engine/io/json.h"
#include "items/pilco_item_data.h"
#include "localisation/interface_texts.h"
#include "scenes/deep_forest_lines.h"
#include "shops/gacha.h"
#include "ui/activity_names.h"
#include "localisation/localisation_helper.h"
#include "localisation/localisation_settings.h"
#include "localisation/text_families.h"
#include "ui/options_page.h"
#include "ui/ui_controller.h"

namespace {

void BM_GameReadsEveryTable(benchmark::State& state) {
    engine::LogSink::Get().SetEcho(false);
    const std::filesystem::path content = PILCO_SOURCE_CONTENT;
    engine::Resources::SetRoot(content);
    std::vector<std::string> talk;
    for (const auto& e : std::filesystem::directory_iterator(content / "data"))
        if (e.path().filename().string().starts_with("dialogue_")) talk.push_back("data/" + e.path().filename().string());
    std::vector<std::string> characters;
    for (const auto& e : std::filesystem::directory_iterator(content / "templates" / "Characters"))
        characters.push_back("Characters/" + e.path().stem().string());
    for (auto _ : state) {
        engine::Resources::ClearCache();
        std::string error;
        bool ok = InterfaceTexts::Load(InterfaceTexts::PathIn(content), &error).has_value();
        ok = ok && PilcoItemData::LoadFile(content / PilcoItemData::ResourcePath, &error);
        ok = ok && DiaryTypes::DiaryList::LoadFile((content / DiaryTypes::DiaryList::ResourcePath).string(), &error);
        ok = ok && PilcoGachaItemData::LoadResource(&error);
        ActivityNames names;
        ok = ok && engine::FromJson(*engine::files::ReadFile(content / ActivityNames::ResourcePath), names, &error);
        benchmark::DoNotOptimize(DeepForestLines::Load());
        for (const auto& f : talk) ok = ok && engine::Resources::LoadJson(f);
        for (const auto& c : characters) ok = ok && engine::Resources::LoadTemplate(c);
        ok = ok && engine::Resources::LoadTemplate("Online/NotificationManager");
        if (!ok) {
            state.SkipWithError(("not read: " + error).c_str());
            return;
        }
    }
}
BENCHMARK(BM_GameReadsEveryTable)->Unit(benchmark::kMillisecond);
const int t0 = pilco_bench::SetTarget("BM_GameReadsEveryTable", "every text family read at start, 13 languages", 30e6, "30 ms");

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


struct World : pilco_bench::ShippedWorld {
    World() : ShippedWorld("pilco-strings-bench", engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0)) {
        // As the running game does: the preference and the game are written behind the frame.
        engine::files::SetWriteBehind(true);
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
        // The writes behind the frame finish between two switches, as they would between taps.
        state.PauseTiming();
        engine::files::FlushWrites();
        state.ResumeTiming();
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
