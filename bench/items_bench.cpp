// The inventory operations every check pass and shop asks, on a late-game inventory of 240
// slots with the shipped 300-item catalogue; and the fixed physics steps of a harvest's worth of
// flying carrots (59 pick-ups, the most one reward makes).
#include "bench/bench_main.h"
#include "core/carrot_burst.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/physics/physics2d.h"
#include "items/inventory.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"

namespace {

using Slot = GameManagerTypes::InventoryItem;

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::LogSink::Get().SetEcho(false);
    engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
    PilcoItemData::SetInstance(PilcoItemData::LoadResource());
}

// 240 slots: most catalogue items once, some stacked, a few gaps left by dragging.
void LateInventory() {
    Setup();
    const PilcoItemData& data = *PilcoItemData::Instance();
    SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    auto& slots = SaveManager::save->inventoryItems.emplace();
    for (int n = 1; static_cast<int>(slots.size()) < 240 && n < data.Count(); ++n) {
        if (n % 23 == 0) slots.push_back(Slot(true));
        slots.emplace_back(data.At(n)->name.EN, 1 + n % 7);
    }
}

// The item asked for sits at the end of the list: the whole list is walked.
constexpr int kLateItem = 260;

void HasInventoryItem(benchmark::State& state) {
    LateInventory();
    for (auto _ : state) benchmark::DoNotOptimize(Inventory::HasInventoryItem(kLateItem));
}
BENCHMARK(HasInventoryItem);

void HasInventoryItemMissing(benchmark::State& state) {
    LateInventory();
    for (auto _ : state) benchmark::DoNotOptimize(Inventory::HasInventoryItem(295));
}
BENCHMARK(HasInventoryItemMissing);

// An item with old names: every slot is also compared with the alias table.
void HasInventoryItemWithOldNames(benchmark::State& state) {
    LateInventory();
    Inventory::RemoveInventoryItem(16, 1 << 20);
    for (auto _ : state) benchmark::DoNotOptimize(Inventory::HasInventoryItem(16));
}
BENCHMARK(HasInventoryItemWithOldNames);

void AddInventoryItem(benchmark::State& state) {
    LateInventory();
    for (auto _ : state) Inventory::AddInventoryItem(kLateItem);
}
BENCHMARK(AddInventoryItem);

// Adding and taking away one slot's worth, so the list keeps its size between rounds.
void AddThenRemoveNewSlot(benchmark::State& state) {
    LateInventory();
    SaveManager::save->inventoryItems->erase(SaveManager::save->inventoryItems->begin() + 100);
    for (auto _ : state) {
        Inventory::AddInventoryItem(295);
        Inventory::RemoveInventoryItem(295, 1);
    }
}
BENCHMARK(AddThenRemoveNewSlot);

void RemoveInventoryItem(benchmark::State& state) {
    LateInventory();
    (*SaveManager::save->inventoryItems).back().quantity = 1 << 30;
    const int last = (*SaveManager::save->inventoryItems).back().GetNum();
    for (auto _ : state) Inventory::RemoveInventoryItem(last, 1);
}
BENCHMARK(RemoveInventoryItem);

// One frame's fixed steps (at 60 frames a second and 50 steps a second, most frames hold one)
// with 59 pick-ups flying.
void PickUpsFixedStep(benchmark::State& state) {
    Setup();
    RegisterGameTypes();
    engine::World world;
    auto* o = world.CreateObject("GameManager");
    SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    auto* gm = o->AddComponent<GameManager>();
    GameManager::instance = gm;
    gm->_carrot.clear();
    gm->carrotCounterPosition = {1e6f, 1e6f, 0};  // never reached: the flight goes on
    world.Step(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* b : world.FindObjectsOfType<CarrotBurst>()) world.Destroy(b->gameObject());
        world.Step(0);
        gm->SpawnCarrots(59, {0, 0, 0}, false);  // 30 pick-ups and 29 more: the most one reward makes
        state.ResumeTiming();
        world.Step(0.02f);
    }
    state.counters["pickups"] = CarrotBurst::inFlight;
    GameManager::instance = nullptr;
    SaveManager::save.reset();
}
BENCHMARK(PickUpsFixedStep);

const int targets = (pilco_bench::SetTarget("HasInventoryItem", "HasInventoryItem, 240 slots, found last", 5e3, "5 us"),
                     pilco_bench::SetTarget("HasInventoryItemMissing", "HasInventoryItem, 240 slots, not owned", 5e3, "5 us"),
                     pilco_bench::SetTarget("HasInventoryItemWithOldNames", "HasInventoryItem of an aliased item, not owned", 5e3, "5 us"),
                     pilco_bench::SetTarget("AddInventoryItem", "AddInventoryItem onto the last stack", 5e3, "5 us"),
                     pilco_bench::SetTarget("AddThenRemoveNewSlot", "Add + Remove of a new slot (two calls)", 10e3, "2 x 5 us"),
                     pilco_bench::SetTarget("RemoveInventoryItem", "RemoveInventoryItem from the last stack", 5e3, "5 us"),
                     pilco_bench::SetTarget("PickUpsFixedStep", "one fixed step, 59 pick-ups flying", pilco_bench::kFrameNs * 0.02,
                                            "2 % of a 60 fps frame"),
                     0);

}  // namespace

PILCO_BENCH_MAIN()
