// The game manager's inventory operations: the ones scene events, dialogue and codes call.
#include <algorithm>
#include <climits>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "persistence/save_manager.h"

namespace {
constexpr int kGachaTicket = 37;
constexpr int kStartGifts[] = {158, 159};
constexpr int kGoldenHoe = 186;
constexpr int kGoldenHoeTally = 237;
constexpr int kGoldenHoeDiary = 144;
constexpr int kTalliesForTheHoe = 1000;
// The ticket loop counts in 16 bits; more tickets than that in one go is not a real reward.
constexpr int kMostTicketsAtOnce = 32767;
}  // namespace

const PilcoItem* GameManager::GetItem(int num) const { return PilcoItemData::Instance()->At(num); }

// Through the seam, which the manager points at the inventory when it wakes (tests and tools
// may point it elsewhere first).
void GameManager::AddItem(int itemNum) {
    if (seams.addItem) seams.addItem(itemNum);
    else SaveManager::AddInventoryItem(itemNum);
}

void GameManager::AddItemQuantity(int itemNum, int quantity) {
    for (int i = 0; i < quantity; ++i) AddItem(itemNum);
}

void GameManager::AddItem20(int itemNum) { AddItemQuantity(itemNum, 20); }
void GameManager::AddItem50(int itemNum) { AddItemQuantity(itemNum, 50); }
void GameManager::AddItem100(int itemNum) { AddItemQuantity(itemNum, 100); }

void GameManager::AddItemSingleInstance(int itemNum) {
    if (!SaveManager::HasInventoryItem(itemNum)) SaveManager::AddInventoryItem(itemNum);
}

void GameManager::RemoveItem(int itemNum) {
    if (SaveManager::HasInventoryItem(itemNum)) SaveManager::RemoveInventoryItem(itemNum, 1);
}

void GameManager::RemoveItemQuantity(int itemNum, int itemQuantity) {
    for (int i = 0; i < itemQuantity; ++i) RemoveItem(itemNum);
}

void GameManager::RemoveItem50(int itemNum) { SaveManager::RemoveInventoryItem(itemNum, 50); }
// Both scene buttons take fifty, as they always have.
void GameManager::RemoveItem100(int itemNum) { SaveManager::RemoveInventoryItem(itemNum, 50); }

void GameManager::AddGachaTix(int tixCount) {
    const int n = std::min(tixCount, kMostTicketsAtOnce);
    for (int i = 0; i < n; ++i) SaveManager::AddInventoryItem(kGachaTicket);
}

void GameManager::GoldenHoeCount() {
    SaveManager::AddInventoryItem(kGoldenHoeTally);
    const int count = SaveManager::NumberOfInventoryItem(kGoldenHoeTally);
    engine::Log("Golden hoe count: " + std::to_string(count));
    if (count < kTalliesForTheHoe) return;
    SaveManager::AddInventoryItem(kGoldenHoe);
    CallSeam(seams.recordDiary, kGoldenHoeDiary);
}

void GameManager::InstallItemSeams() {
    if (!seams.hasInventoryItem) seams.hasInventoryItem = [](int n) { return SaveManager::HasInventoryItem(n); };
    if (!seams.addItem) seams.addItem = [](int n) { SaveManager::AddInventoryItem(n); };
    // An activity that needs a consumable uses one up when it starts; tools it needs are kept.
    if (!seams.useItemIfUsable)
        seams.useItemIfUsable = [](int n) {
            const PilcoItem* item = PilcoItemData::Instance()->At(n);
            if (item && item->usableItem && SaveManager::HasInventoryItem(n)) SaveManager::RemoveInventoryItem(n, 1);
        };
    if (!seams.removeItemEntirely) seams.removeItemEntirely = [](int n) { SaveManager::RemoveInventoryItem(n, INT_MAX); };
    if (!seams.foodLeft) seams.foodLeft = [] { return SaveManager::NumberFoodLeft(); };
    if (!seams.dailyPrize) seams.dailyPrize = [this] { DailyPrize(); };
    if (!seams.itemQuantity) seams.itemQuantity = [](int n) { return SaveManager::NumberOfInventoryItem(n); };
    if (!seams.removeItem) seams.removeItem = [](int n) { SaveManager::RemoveInventoryItem(n, 1); };
}

void GameManager::EnsureStartItems() {
    for (int gift : kStartGifts)
        if (!SaveManager::HasInventoryItem(gift)) SaveManager::AddInventoryItem(gift);
}
