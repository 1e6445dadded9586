// The collections' figures: the earning check for the running activity against the shipped
// catalogue of 165 pages, drawing a catch at the shipped lake, and the diary page with every
// page earned — opened, and scrolled with its logic and drawing — at 450x800 in software.
#include <algorithm>
#include <chrono>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "collections/diary_page.h"
#include "collections/fishing_script.h"
#include "core/game_manager.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/ui/scroll_view.h"
#include "persistence/save_manager.h"
#include "ui/ui_controller.h"

namespace {

struct FullDiary : pilco_bench::ShippedWorld {
    DiaryPage* page = nullptr;
    FishingScript* rod = nullptr;
    engine::Random random{3};

    FullDiary() : ShippedWorld("pilco-collections-bench", engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0)) {
        page = DiaryPage::Find();
        SaveManager::save->diarySaves = std::vector<DiaryTypes::DiarySave>{};
        for (int n = 0; n < page->diaryEntries.Count(); ++n) page->SaveDiary(n);
        for (auto& d : *SaveManager::save->diarySaves) d.triggered = true;
        GameManager::instance->SetActivity(47, false, false);
        for (int i = 0; i < 120; ++i) Step();
        const auto rods = world->FindObjectsOfType<FishingScript>();
        rod = rods.empty() ? nullptr : rods.front();
        if (rod) {
            rod->random = &random;
            rod->castEvery = 0;
        }
    }
};

FullDiary& Scene() {
    static FullDiary scene;
    return scene;
}

// The running activity is the lake's fishing, whose page is long earned: the whole walk of the
// record, then the catalogue.
void BM_DiaryEarningCheck(benchmark::State& state) {
    FullDiary& s = Scene();
    for (auto _ : state) benchmark::DoNotOptimize(s.page->CheckDiary(47));
}
BENCHMARK(BM_DiaryEarningCheck);
const int t1 = pilco_bench::SetTarget("BM_DiaryEarningCheck", "diary: earning check, 165 pages", 5000, "5 us");

void BM_DrawACatch(benchmark::State& state) {
    FullDiary& s = Scene();
    if (!s.rod) {
        state.SkipWithError("no rod at the lake");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(s.rod->GetFish(FishingTypes::RarityOfDraw(s.random.Range(0.0f, 100.0f))));
}
BENCHMARK(BM_DrawACatch);
const int t2 = pilco_bench::SetTarget("BM_DrawACatch", "fishing: drawing a catch at the lake", 5000, "5 us");

void BM_DiaryOpen(benchmark::State& state) {
    FullDiary& s = Scene();
    for (auto _ : state) {
        s.page->Open();
        s.Step();
        state.PauseTiming();
        s.page->Close();
        for (int i = 0; i < 20; ++i) s.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiaryOpen)->Unit(benchmark::kMillisecond);
const int t3 = pilco_bench::SetTarget("BM_DiaryOpen", "diary: opening with 165 pages", pilco_bench::kFrameNs, "one 60 fps frame");

// Down the whole list and back, 0.4 % of it a frame: about two thirds of a row comes in every
// frame, far faster than a thumb, so every frame has a row to bring in.
void ScrollTheDiary(benchmark::State& state, FullDiary& s, bool again = false) {
    if (!s.display) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    s.page->Open();
    for (int i = 0; i < 30; ++i) s.Draw();
    float y = 0, dy = 0.004f;
    // Down and back once before the figure: every photo has been seen and is kept.
    for (int i = 0; again && i < 500; ++i) {
        y += dy;
        if (y >= 1 || y <= 0) dy = -dy;
        s.page->_list->SetNormalizedPosition({0, y});
        s.Draw();
    }
    const std::size_t onFrame = s.display->rasterisedOnFrame(), ahead = s.display->preparedAhead();
    double worst = 0;
    for (auto _ : state) {
        y += dy;
        if (y >= 1 || y <= 0) dy = -dy;
        const auto t0 = std::chrono::steady_clock::now();
        s.page->_list->SetNormalizedPosition({0, y});
        s.Draw();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["onFrame/frame"] = static_cast<double>(s.display->rasterisedOnFrame() - onFrame) / n;
    state.counters["ahead/frame"] = static_cast<double>(s.display->preparedAhead() - ahead) / n;
    state.counters["worst_ms"] = worst;
    s.page->Close();
    for (int i = 0; i < 30; ++i) s.Draw();
}

void BM_DiaryScrolledLogicAndDrawing(benchmark::State& state) { ScrollTheDiary(state, Scene()); }
BENCHMARK(BM_DiaryScrolledLogicAndDrawing)->Unit(benchmark::kMillisecond)->Iterations(500);
const int t4 = pilco_bench::SetTarget("BM_DiaryScrolledLogicAndDrawing/iterations:500", "diary: scrolled, logic and drawing",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");

// Scrolled down and back a second time: not one photo is made again.
void BM_DiaryScrolledAgain(benchmark::State& state) { ScrollTheDiary(state, Scene(), true); }
BENCHMARK(BM_DiaryScrolledAgain)->Unit(benchmark::kMillisecond)->Iterations(500);
const int t5 = pilco_bench::SetTarget("BM_DiaryScrolledAgain/iterations:500", "diary: scrolled again, logic and drawing",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");

// The same scroll on a surface that rasterises each photo on the frame that first draws it, as
// it was before the rows were asked for ahead.
void BM_DiaryScrolledRasterisingOnFrame(benchmark::State& state) {
    FullDiary& s = Scene();
    engine::DisplayOptions o;
    o.window = false;
    o.prepareAhead = false;
    std::string error;
    auto ahead = std::move(s.display);
    s.display = engine::Display::Open(o, &error);
    ScrollTheDiary(state, s);
    s.display = std::move(ahead);
}
BENCHMARK(BM_DiaryScrolledRasterisingOnFrame)->Unit(benchmark::kMillisecond)->Iterations(500);
const int r4 = pilco_bench::SetRatio("diary scrolled: photos ahead / on the frame", "BM_DiaryScrolledLogicAndDrawing/iterations:500",
                                     "BM_DiaryScrolledRasterisingOnFrame/iterations:500");

// The same lake with the page shut: what the open diary adds to a frame is the difference.
void BM_LakeDiaryShutLogicAndDrawing(benchmark::State& state) {
    FullDiary& s = Scene();
    if (!s.display) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    s.page->Close();
    for (int i = 0; i < 30; ++i) s.Step();
    for (auto _ : state) s.Draw();
}
BENCHMARK(BM_LakeDiaryShutLogicAndDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

PILCO_BENCH_MAIN();
