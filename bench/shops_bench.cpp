// What the shops and the capsule machines cost: opening a shop (its kept roll put on the stalls,
// or a new roll made), a capsule turned to its revealed toy, and the collection page of nine
// toys drawn with the world behind it.
#include <algorithm>
#include <chrono>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_manager.h"
#include "persistence/save_manager.h"
#include "shops/gacha.h"
#include "shops/shop_ui_page.h"

namespace {

pilco_bench::ShippedWorld& World() {
    static pilco_bench::ShippedWorld w("pilco-shops-bench", engine::DateTime::FromYMD(2026, 12, 22, 10, 0));
    return w;
}

ShopUIPage* Dodu() {
    for (ShopUIPage* p : World().world->FindObjectsOfType<ShopUIPage>(true))
        if (p->Name() == "Dodu's Shop") return p;
    return nullptr;
}

void ShopOpenKeptRoll(benchmark::State& state) {
    ShopUIPage* shop = Dodu();
    shop->InitShop();
    for (auto _ : state) shop->InitShop();
}
BENCHMARK(ShopOpenKeptRoll);

void ShopOpenNewRoll(benchmark::State& state) {
    ShopUIPage* shop = Dodu();
    for (auto _ : state) {
        shop->Record()->SetLastRolled(GameManager::CurrentTime().AddHours(-3));
        shop->InitShop();
    }
}
BENCHMARK(ShopOpenNewRoll);

void CapsuleRollToToy(benchmark::State& state) {
    GachaponManager* page = GachaponManager::Get();
    std::vector<int> none;
    for (auto _ : state) {
        SaveManager::save->gachaCollected = none;
        page->OpenToy(false, nullptr);
        page->Wriggle();
        page->Wriggle();
        page->Wriggle();
        page->Dismiss();
    }
}
BENCHMARK(CapsuleRollToToy);

// The page's own share of a frame: a frame with the page shown less the same frame without it.
void CollectionPageFrame(benchmark::State& state) {
    GachaponManager* page = GachaponManager::Get();
    page->Open();
    for (int i = 0; i < 30; ++i) World().Step();
    engine::Object* o = page->gameObject();
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        World().Draw();
        const auto b = std::chrono::steady_clock::now();
        o->SetActive(false);
        World().Draw();
        const auto c = std::chrono::steady_clock::now();
        o->SetActive(true);
        const double with = std::chrono::duration<double>(b - a).count();
        const double without = std::chrono::duration<double>(c - b).count();
        state.SetIterationTime(std::max(0.0, with - without));
    }
    page->Close();
}
BENCHMARK(CollectionPageFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void WorldFrame(benchmark::State& state) {
    for (auto _ : state) World().Draw();
}
BENCHMARK(WorldFrame)->Unit(benchmark::kMillisecond);

const int targets = (pilco_bench::SetTarget("ShopOpenKeptRoll", "open a shop: its kept roll on the stalls", 50e3, "50 us"),
                     pilco_bench::SetTarget("ShopOpenNewRoll", "open a shop: a new roll of the stalls", 50e3, "50 us"),
                     pilco_bench::SetTarget("CapsuleRollToToy", "a capsule turned to its revealed toy", 20e3, "20 us"),
                     pilco_bench::SetTarget("CollectionPageFrame/manual_time", "the toy collection page's share of a frame", pilco_bench::kFrameNs * 0.15,
                                            "15 % of a frame"),
                     0);

}  // namespace

PILCO_BENCH_MAIN()
