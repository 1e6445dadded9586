// The inventory: ordered slots of the record, by English name, equal items stacked in one slot.
#include "items/inventory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/game_services.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "persistence/save_manager.h"

namespace {

using InventoryItem = GameManagerTypes::InventoryItem;

// Creates the list when the record has none, so it belongs on the paths that change the inventory.
// It reads SaveManager::save without a test, so HaveRecord must have passed first. The queries
// below check both themselves and thus never create a list just by asking.
std::vector<InventoryItem>& Slots() {
    auto& list = SaveManager::save->inventoryItems;
    if (!list) list.emplace();
    return *list;
}

// Guard for the changes that need a loaded record: callers return at once on false, before Slots
// touches the record.
bool HaveRecord() {
    if (SaveManager::save) return true;
    engine::LogWarning("Inventory changed with no game loaded");
    return false;
}

void RequestSave() { SaveManager::RequestSave(); }

void RefreshGrids() { Services().inventoryScreens().RefreshGrids(); }

PilcoItemData& Catalogue() { return *PilcoItemData::Instance(); }

// Counts are worked out in 64 bits and brought back here, so INT_MAX plus one stays INT_MAX
// instead of overflowing.
int ClampCount(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX)); }

// The first slot with this slug key, or -1.
int FindSlot(const std::vector<InventoryItem>& slots, std::string_view slug) {
    // The slug must already be a key made by SlugKey; only the slot names are matched against it.
    // Should two slots share a key, the lower index wins and the later one is not seen.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (SlugMatches(slots[i].name, slug)) return static_cast<int>(i);
    return -1;
}

// Names the catalogue does not know are kept in the record; a new slot for one keeps the
// caller's spelling, since there is no catalogue spelling to take.
std::string StoredName(const PilcoItem* entry, std::string_view asked) {
    return entry ? entry->name.EN : std::string(asked);
}

}  // namespace

// Tries four places in turn: the stack that already holds the item, the front for a hidden item,
// the first empty slot, then a new slot at the end.
void Inventory::AddInventoryItem(std::string_view name) {
    RequestSave();
    if (!HaveRecord()) return;
    auto& slots = Slots();
    const std::string slug = DirediDarez::SlugKey(name);
    // May be null for a name the catalogue does not know; the item is still added, under the
    // spelling asked for.
    const PilcoItem* entry = Catalogue().FindItem(name);
    if (const int at = FindSlot(slots, slug); at >= 0) {
        InventoryItem& slot = slots[static_cast<std::size_t>(at)];
        slot.quantity = ClampCount(static_cast<std::int64_t>(slot.quantity) + 1);
        return;
    }
    if (!entry) engine::LogWarning("Adding an item the catalogue does not know: " + std::string(name));
    // A hidden item goes to the front and never fills a gap. Every other slot moves up by one
    // index, so the grids must look again.
    if (entry && entry->hidden) {
        slots.insert(slots.begin(), InventoryItem(StoredName(entry, name), 1));
        RefreshGrids();
        return;
    }
    // Filling a gap keeps the length and the other positions: adding C to A, empty, B gives A, C,
    // B. That is why no grid refresh follows here.
    for (auto& slot : slots)
        if (slot.Empty()) {
            slot = InventoryItem(StoredName(entry, name), 1);
            return;
        }
    slots.emplace_back(StoredName(entry, name), 1);
    RefreshGrids();
}

void Inventory::AddInventoryItem(int Num) {
    const PilcoItem* entry = Catalogue().At(Num);
    if (!entry) {
        // A number beyond the catalogue names nothing; adding it would store a nameless slot.
        RequestSave();
        engine::LogWarning("No item number " + std::to_string(Num) + " to add");
        return;
    }
    // The number only serves to find the English name; stacking then goes by slug key, as for any
    // other name.
    AddInventoryItem(std::string_view(entry->name.EN));
}

void Inventory::AddInventoryItem(const PilcoItem& item) { AddInventoryItem(std::string_view(item.name.EN)); }

// Takes numRemove off the first matching slot and drops the slot once nothing is left. An item
// that is not held changes nothing in the list.
void Inventory::RemoveInventoryItem(std::string_view itemName, int numRemove) {
    RequestSave();
    if (!HaveRecord()) return;
    auto& slots = Slots();
    const int at = FindSlot(slots, DirediDarez::SlugKey(itemName));
    if (at < 0) return;
    InventoryItem& slot = slots[static_cast<std::size_t>(at)];
    if (slot.quantity >= 0) {
        // With 3 held and 5 to remove, left is -2 and the slot goes; with 2 to remove, 1 stays.
        // The subtraction is done in 64 bits so that extreme arguments cannot overflow.
        const std::int64_t left = static_cast<std::int64_t>(slot.quantity) - numRemove;
        // Erasing moves the later slots down by one and ends the life of the slot reference, so
        // nothing may read slot after this.
        if (left <= 0) slots.erase(slots.begin() + at);
        else slot.quantity = ClampCount(left);
    }
    RefreshGrids();
}

void Inventory::RemoveInventoryItem(int itemNum, int numRemove) {
    const PilcoItem* entry = Catalogue().At(itemNum);
    if (!entry) {
        RequestSave();
        return;
    }
    RemoveInventoryItem(std::string_view(entry->name.EN), numRemove);
}

void Inventory::RemoveInventoryItem(const PilcoItem& item, int numRemove) {
    RemoveInventoryItem(std::string_view(item.name.EN), numRemove);
}

// Ownership is a matter of a matching slot, not of its quantity. Unlike the overload by name, this
// one also recognises an item stored under one of its old names.
bool Inventory::HasInventoryItem(int itemNum) {
    // Answered before the record is looked at, so it holds even with no game loaded.
    if (itemNum == 0) return true;
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return false;
    const PilcoItemData& data = Catalogue();
    if (!data.At(itemNum)) return false;
    // A slot is item n when its key is n's own key and no earlier entry shares it, or when its
    // name is an old name of n that no entry has taken over.
    const std::string& slug = data.SlugOf(itemNum);
    // If entries 10 and 40 shared a key, FirstWithSlug would give 10, and a slot with that key
    // would count for 10 but not for 40.
    const bool ownKey = data.FirstWithSlug(slug) == itemNum;
    // Room for four old names per item; the bound on nOld keeps a longer alias list from writing
    // past the array, and further names are passed over.
    std::string_view oldNames[4];
    std::size_t nOld = 0;
    for (const auto& a : PilcoItemData::Aliases())
        if (a.number == itemNum && nOld < std::size(oldNames)) oldNames[nOld++] = a.name;
    for (const auto& slot : *SaveManager::save->inventoryItems) {
        // The item's own name is matched by slug key, an old name only by its exact spelling.
        // GetNum then confirms that the stored name still leads to this number.
        if (ownKey && SlugMatches(slot.name, slug)) return true;
        for (std::size_t i = 0; i < nOld; ++i)
            if (slot.name == oldNames[i] && slot.GetNum() == itemNum) return true;
    }
    return false;
}

// Works on the record alone, without the catalogue, so items the catalogue does not know can be
// found too.
bool Inventory::HasInventoryItem(std::string_view itemName) {
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return false;
    return FindSlot(*SaveManager::save->inventoryItems, DirediDarez::SlugKey(itemName)) >= 0;
}

bool Inventory::HasInventoryItem(const PilcoItem& item) { return HasInventoryItem(std::string_view(item.name.EN)); }

int Inventory::NumberOfInventoryItem(int itemNumber) {
    const PilcoItem* entry = Catalogue().At(itemNumber);
    return entry ? NumberOfInventoryItem(*entry) : 0;
}

// Gives the count of the first matching slot, and 0 when there is no record, no list or no such
// slot.
int Inventory::NumberOfInventoryItem(const PilcoItem& item) {
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return 0;
    const std::string slug = DirediDarez::SlugKey(item.name.EN);
    const int at = FindSlot(*SaveManager::save->inventoryItems, slug);
    return at < 0 ? 0 : (*SaveManager::save->inventoryItems)[static_cast<std::size_t>(at)].quantity;
}

// Counts slots, not pieces: a stack of 12 adds one. UNASSIGNED stands for every type and also
// counts filled slots whose name the catalogue does not know; any other type needs a catalogue
// entry.
int Inventory::ItemCount(PilcoItem::ItemType itemType) {
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return 0;
    int n = 0;
    for (auto& slot : *SaveManager::save->inventoryItems) {
        if (slot.Empty()) continue;
        const PilcoItem* entry = slot.GetItem();
        if (itemType == PilcoItem::ItemType::UNASSIGNED || (entry && entry->HasType(itemType))) ++n;
    }
    return n;
}

// Adds up quantities, unlike ItemCount. The sum runs in 64 bits and is clamped once at the end, so
// two full stacks give INT_MAX.
int Inventory::NumberFoodLeft() {
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return 0;
    std::int64_t n = 0;
    for (const auto& slot : *SaveManager::save->inventoryItems) {
        const PilcoItem* entry = slot.GetItem();
        if (entry && entry->food) n += slot.quantity;
    }
    return ClampCount(n);
}

// Picks a food without using it up, or null when none is held. The choice goes by slot, so a large
// stack has no more weight than a single piece.
const PilcoItem* Inventory::GetRandomFood() {
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return nullptr;
    // A copy is shuffled so that the player's own slot order stays as it is. The result points to
    // the catalogue entry, not into this copy, and so outlives it.
    std::vector<InventoryItem> shuffled = *SaveManager::save->inventoryItems;
    IEnumerableExtension::Shuffle(shuffled);
    for (const auto& slot : shuffled) {
        const PilcoItem* entry = slot.GetItem();
        if (entry && entry->food) return entry;
    }
    return nullptr;
}

// Drops slots whose name finds no catalogue entry and those whose entry is hidden. The garbage
// flag plays no part in the choice.
void Inventory::RemoveGarbageItems() {
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return;
    auto& slots = *SaveManager::save->inventoryItems;
    // Runs from the back so that an erase only moves slots already visited. The index is signed
    // because the loop ends at -1.
    for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i) {
        const PilcoItem* entry = slots[static_cast<std::size_t>(i)].GetItem();
        if (entry && !entry->hidden) continue;
        engine::Log("Sweeping \"" + slots[static_cast<std::size_t>(i)].name + "\" out of the inventory");
        slots.erase(slots.begin() + i);
    }
}

namespace {
// Dragging to or beyond the end: the grid grows with empty slots up to the drop place.
void MoveBeyondEnd(std::vector<InventoryItem>& slots, int oldIndex, int newIndex) {
    // With three slots and a drop on index 5, the list grows to six: 3 and 4 are gaps, 5 takes the
    // item and its old place is emptied. Growing may move the whole list in memory, so slots are
    // reached by index afterwards.
    slots.resize(static_cast<std::size_t>(newIndex) + 1, InventoryItem(true));
    slots.back().Copy(slots[static_cast<std::size_t>(oldIndex)]);
    slots[static_cast<std::size_t>(oldIndex)].SetEmpty(true);
}

bool ValidMove(const std::vector<InventoryItem>& slots, int oldIndex, int newIndex) {
    // Slot numbers come from the grid; one outside the list (or a wild drop place) changes nothing.
    constexpr int kLargestGrid = 100000;
    // The upper bound on newIndex limits how far MoveBeyondEnd can grow the list.
    return oldIndex >= 0 && oldIndex < static_cast<int>(slots.size()) && newIndex >= 0 && newIndex < kLargestGrid;
}
}  // namespace

// Drops an item between others: an occupied target makes the slots in between slide by one, while
// a gap is simply filled and nothing else moves.
void Inventory::ShiftInventoryItem(int oldIndex, int newIndex) {
    if (!HaveRecord()) return;
    auto& slots = Slots();
    if (!ValidMove(slots, oldIndex, newIndex) || oldIndex == newIndex) return;
    if (newIndex < static_cast<int>(slots.size())) {
        InventoryItem& target = slots[static_cast<std::size_t>(newIndex)];
        if (!target.Empty()) {
            // Taken out as a copy first, since the erase destroys the original. The item ends at
            // newIndex in both directions without adjusting it: in A B C D, 0 to 2 gives B C A D,
            // and 3 to 1 gives A D B C.
            InventoryItem moving = slots[static_cast<std::size_t>(oldIndex)];
            slots.erase(slots.begin() + oldIndex);
            slots.insert(slots.begin() + newIndex, std::move(moving));
        } else {
            target.Copy(slots[static_cast<std::size_t>(oldIndex)]);
            slots[static_cast<std::size_t>(oldIndex)].SetEmpty(true);
        }
    } else {
        MoveBeyondEnd(slots, oldIndex, newIndex);
    }
    RequestSave();
}

// Exchanges two slots and leaves those between them alone: in A B C, 0 to 2 gives C B A, where
// ShiftInventoryItem would give B C A.
void Inventory::MoveInventoryItem(int oldIndex, int newIndex) {
    if (!HaveRecord()) return;
    auto& slots = Slots();
    if (!ValidMove(slots, oldIndex, newIndex) || oldIndex == newIndex) return;
    if (newIndex < static_cast<int>(slots.size()))
        slots[static_cast<std::size_t>(oldIndex)].Swap(slots[static_cast<std::size_t>(newIndex)]);
    else
        MoveBeyondEnd(slots, oldIndex, newIndex);
    RequestSave();
}

// The indexes fit the list as it stands now; any later insert, erase or move makes them stale.
std::vector<int> Inventory::UnknownInventorySlots() {
    std::vector<int> out;
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return out;
    const auto& slots = *SaveManager::save->inventoryItems;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot without a name is not an unknown item, so it is left out.
        if (slots[i].name.empty()) continue;
        if (Catalogue().FirstWithSlug(DirediDarez::SlugKey(slots[i].name)) < 0 &&
            !PilcoItemData::AliasNumber(slots[i].name))
            out.push_back(static_cast<int>(i));
    }
    return out;
}

// ---- the inventory service ------------------------------------------------------------------

bool InventoryOperations::Has(int itemNum) { return Inventory::HasInventoryItem(itemNum); }
int InventoryOperations::Quantity(int itemNum) { return Inventory::NumberOfInventoryItem(itemNum); }
void InventoryOperations::Add(int itemNum) { Inventory::AddInventoryItem(itemNum); }
void InventoryOperations::RemoveOne(int itemNum) { Inventory::RemoveInventoryItem(itemNum, 1); }
// No quantity exceeds INT_MAX, so what is left is zero or less and the whole slot goes.
void InventoryOperations::RemoveAll(int itemNum) { Inventory::RemoveInventoryItem(itemNum, INT_MAX); }

// An activity that needs a consumable uses one up when it starts; tools it needs are kept.
void InventoryOperations::UseIfUsable(int itemNum) {
    // The ownership test comes before the removal because RemoveInventoryItem requests a save even
    // when it finds nothing to take.
    const PilcoItem* item = PilcoItemData::Instance()->At(itemNum);
    if (item && item->usableItem && Inventory::HasInventoryItem(itemNum)) Inventory::RemoveInventoryItem(itemNum, 1);
}

int InventoryOperations::FoodLeft() { return Inventory::NumberFoodLeft(); }
