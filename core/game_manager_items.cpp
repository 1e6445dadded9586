// The game manager's inventory operations: the ones scene events, dialogue and codes call.
#include <algorithm>
#include <climits>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "items/inventory.h"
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

// The result can be null, so callers must test it before use, as SpawnItem does.
const PilcoItem* GameManager::GetItem(int num) const { return PilcoItemData::Instance()->At(num); }

void GameManager::AddItem(int itemNum) { Services().inventory().Add(itemNum); }

// Shows the item only; whoever gave it has added it already.
void GameManager::SpawnItem(int itemNum) {
    if (!GetItem(itemNum)) {
        engine::LogWarning("SpawnItem: no item " + std::to_string(itemNum));
        return;
    }
    // The flight to the bag starts wherever the pointer is at the moment of the call.
    const engine::Vector2 from = engine::Input::mousePosition();
    Services().inventoryScreens().FlyToBag(itemNum, from.x, from.y);
}

void GameManager::OpenPage(const std::string& pageName) { Services().pages().OpenPage(pageName); }

// Units go in one at a time through AddItem, and a zero or negative quantity adds nothing.
void GameManager::AddItemQuantity(int itemNum, int quantity) {
    for (int i = 0; i < quantity; ++i) AddItem(itemNum);
}

void GameManager::AddItem20(int itemNum) { AddItemQuantity(itemNum, 20); }
void GameManager::AddItem50(int itemNum) { AddItemQuantity(itemNum, 50); }
void GameManager::AddItem100(int itemNum) { AddItemQuantity(itemNum, 100); }

// Adds only when none is held, so an event that fires twice does not hand out a second one.
void GameManager::AddItemSingleInstance(int itemNum) {
    if (!Inventory::HasInventoryItem(itemNum)) Inventory::AddInventoryItem(itemNum);
}

void GameManager::RemoveItem(int itemNum) {
    if (Inventory::HasInventoryItem(itemNum)) Inventory::RemoveInventoryItem(itemNum, 1);
}

// RemoveItem checks the holding again for each unit, so asking for too many is harmless: with 3
// held and 5 asked, three rounds take one each and two do nothing.
void GameManager::RemoveItemQuantity(int itemNum, int itemQuantity) {
    for (int i = 0; i < itemQuantity; ++i) RemoveItem(itemNum);
}

void GameManager::RemoveItem50(int itemNum) { Inventory::RemoveInventoryItem(itemNum, 50); }
// Both scene buttons take fifty, as they always have.
void GameManager::RemoveItem100(int itemNum) { Inventory::RemoveInventoryItem(itemNum, 50); }

void GameManager::AddGachaTix(int tixCount) {
    // A count of 40000 is cut to 32767, while a negative one passes through and the loop never
    // runs.
    const int n = std::min(tixCount, kMostTicketsAtOnce);
    for (int i = 0; i < n; ++i) Inventory::AddInventoryItem(kGachaTicket);
}

void GameManager::GoldenHoeCount() {
    // The tally goes in before the count is read, so this call's own one is included: with 999
    // held beforehand, the count reads 1000 and the hoe is given now.
    Inventory::AddInventoryItem(kGoldenHoeTally);
    const int count = Inventory::NumberOfInventoryItem(kGoldenHoeTally);
    engine::Log("Golden hoe count: " + std::to_string(count));
    if (count < kTalliesForTheHoe) return;
    Inventory::AddInventoryItem(kGoldenHoe);
    Services().diary().Record(kGoldenHoeDiary);
}

void GameManager::EnsureStartItems() {
    // Each gift is tested on its own, so a save holding 158 but not 159 gains only 159.
    for (int gift : kStartGifts)
        if (!Inventory::HasInventoryItem(gift)) Inventory::AddInventoryItem(gift);
}
