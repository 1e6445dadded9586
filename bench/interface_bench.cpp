// The home with the side menu open and the bag open over it (two pages of items), at 450x800
// with the software renderer: the interface's own update (controller, pages, menu and counter,
// bag panel and grid, layout groups, scroll views) as a share of the 16.7 ms budget, and the
// whole frame's logic and drawing.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "items/items_menu.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"
#include "ui/ui_controller.h"

namespace fs = std::filesystem;

namespace {

struct MenuAndBag : pilco_bench::ShippedWorld {
    std::vector<engine::LayoutGroup*> layouts;
    std::vector<engine::ScrollView*> scrolls;

    MenuAndBag() : ShippedWorld("pilco-interface-bench", engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0)) {
        auto& slots = SaveManager::save->inventoryItems.emplace();
        for (int i = 0; i < 20; ++i) slots.emplace_back(PilcoItemData::Instance()->At(100 + i)->name.EN, 1 + i % 3);
        UIController* ui = UIController::instance;
        ui->ToggleMenu(false);
        ui->ToggleItems();
        for (int i = 0; i < 90; ++i) Step();
        layouts = world->FindObjectsOfType<engine::LayoutGroup>();
        scrolls = world->FindObjectsOfType<engine::ScrollView>();
        for (int i = 0; i < 10; ++i) Draw();
    }
    // What the interface adds to a frame: the controller's update and late step, the bag, and
    // the canvas's layouts and scroll views, as the frame runs them.
    void InterfaceUpdate() {
        UIController* ui = UIController::instance;
        ui->UIUpdate();
        ui->LateUpdate();
        if (ui->itemsMenu) ui->itemsMenu->Update();
        for (auto* l : layouts) l->Apply();
        for (auto* s : scrolls) s->LateUpdate();
    }
};

MenuAndBag& Scene() {
    static MenuAndBag scene;
    return scene;
}

void BM_MenuAndBagInterfaceUpdate(benchmark::State& state) {
    MenuAndBag& s = Scene();
    for (auto _ : state) s.InterfaceUpdate();
}
BENCHMARK(BM_MenuAndBagInterfaceUpdate)->Unit(benchmark::kMicrosecond);
const int t1 = pilco_bench::SetTarget("BM_MenuAndBagInterfaceUpdate", "menu and bag open: interface update",
                                      pilco_bench::kFrameNs * 0.005, "0.5 % of a 60 fps frame");

void BM_MenuAndBagFrameLogic(benchmark::State& state) {
    MenuAndBag& s = Scene();
    for (auto _ : state) s.Step();
}
BENCHMARK(BM_MenuAndBagFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_MenuAndBagFrameLogicAndDrawing(benchmark::State& state) {
    MenuAndBag& s = Scene();
    if (!s.display) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    for (auto _ : state) s.Draw();
}
BENCHMARK(BM_MenuAndBagFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);
const int t2 = pilco_bench::SetTarget("BM_MenuAndBagFrameLogicAndDrawing", "menu and bag open: logic and drawing",
                                      pilco_bench::kFrameNs * 0.15, "15 % of a 60 fps frame");

// The same home with the menu and the bag shut: what the open interface adds to the drawing.
void BM_HomeShutFrameLogicAndDrawing(benchmark::State& state) {
    MenuAndBag& s = Scene();
    UIController* ui = UIController::instance;
    if (!s.display || !ui) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    ui->ToggleMenu(true);
    for (int i = 0; i < 90; ++i) s.Draw();
    for (auto _ : state) s.Draw();
    ui->ToggleMenu(false);
    ui->ToggleItems();
    for (int i = 0; i < 90; ++i) s.Draw();
}
BENCHMARK(BM_HomeShutFrameLogicAndDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pilco_bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
