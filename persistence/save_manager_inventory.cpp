// The inventory: ordered slots of the record, by English name, equal items stacked in one slot.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/game_manager.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "persistence/save_hooks.h"
#include "persistence/save_manager.h"

namespace {

using InventoryItem = GameManagerTypes::InventoryItem;

// Creates the list when the record has none, so callers that change the inventory can write to it
// straight away. It dereferences the record, so HaveRecord must have passed first. The queries
// below test the list themselves, so that asking a question never adds a list to the record.
std::vector<InventoryItem>& Slots() {
    auto& list = SaveManager::save->inventoryItems;
    if (!list) list.emplace();
    return *list;
}

bool HaveRecord() {
    if (SaveManager::save) return true;
    engine::LogWarning("Inventory changed with no game loaded");
    return false;
}

void RequestSave() {
    if (SaveHooks::delaySave) SaveHooks::delaySave();
}

// Does nothing while no GameManager exists, so the record can be changed without a running game.
void RefreshGrids() {
    if (GameManager::instance) CallSeam(GameManager::instance->seams.refreshInventoryGrids);
}

PilcoItemData& Catalogue() { return *PilcoItemData::Instance(); }

// Counts are worked out in 64 bits and brought back to int here, so a stack at INT_MAX stays there
// when one more is added instead of overflowing.
int ClampCount(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX)); }

// The first slot with this slug key, or -1.
int FindSlot(const std::vector<InventoryItem>& slots, std::string_view slug) {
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

// Tries four places in order: the slot already holding the item, the front of the list for a
// hidden item, the first empty slot, then a new slot at the end. The grids are refreshed only in
// the two cases where the list grows.
void SaveManager::AddInventoryItem(std::string_view name) {
    RequestSave();
    if (!HaveRecord()) return;
    auto& slots = Slots();
    const std::string slug = DirediDarez::SlugKey(name);
    const PilcoItem* entry = Catalogue().FindItem(name);
    if (const int at = FindSlot(slots, slug); at >= 0) {
        InventoryItem& slot = slots[static_cast<std::size_t>(at)];
        slot.quantity = ClampCount(static_cast<std::int64_t>(slot.quantity) + 1);
        return;
    }
    // Reached only when no slot matched, so an unknown name is logged when its slot is made and
    // not each time the stack grows.
    if (!entry) engine::LogWarning("Adding an item the catalogue does not know: " + std::string(name));
    if (entry && entry->hidden) {
        // Inserting at the front moves every other slot up by one, so slot numbers and references
        // taken earlier no longer fit.
        slots.insert(slots.begin(), InventoryItem(StoredName(entry, name), 1));
        RefreshGrids();
        return;
    }
    for (auto& slot : slots)
        if (slot.Empty()) {
            slot = InventoryItem(StoredName(entry, name), 1);
            return;
        }
    slots.emplace_back(StoredName(entry, name), 1);
    RefreshGrids();
}

// Goes through the catalogue's English name, so the stacking and placing rules are those of the
// overload by name.
void SaveManager::AddInventoryItem(int Num) {
    const PilcoItem* entry = Catalogue().At(Num);
    if (!entry) {
        // A number beyond the catalogue names nothing; adding it would store a nameless slot.
        RequestSave();
        engine::LogWarning("No item number " + std::to_string(Num) + " to add");
        return;
    }
    AddInventoryItem(std::string_view(entry->name.EN));
}

void SaveManager::AddInventoryItem(const PilcoItem& item) { AddInventoryItem(std::string_view(item.name.EN)); }

// Takes from the first matching slot and erases it when nothing is left, which moves later slots
// down by one. With 3 held, removing 2 leaves 1, while removing 5 gives -2 and the slot goes. An
// item that is not held changes nothing.
void SaveManager::RemoveInventoryItem(std::string_view itemName, int numRemove) {
    RequestSave();
    if (!HaveRecord()) return;
    auto& slots = Slots();
    const int at = FindSlot(slots, DirediDarez::SlugKey(itemName));
    if (at < 0) return;
    InventoryItem& slot = slots[static_cast<std::size_t>(at)];
    // A slot with a negative quantity is neither reduced nor erased, whatever number is asked for.
    if (slot.quantity >= 0) {
        const std::int64_t left = static_cast<std::int64_t>(slot.quantity) - numRemove;
        if (left <= 0) slots.erase(slots.begin() + at);
        else slot.quantity = ClampCount(left);
    }
    RefreshGrids();
}

void SaveManager::RemoveInventoryItem(int itemNum, int numRemove) {
    const PilcoItem* entry = Catalogue().At(itemNum);
    if (!entry) {
        RequestSave();
        return;
    }
    RemoveInventoryItem(std::string_view(entry->name.EN), numRemove);
}

void SaveManager::RemoveInventoryItem(const PilcoItem& item, int numRemove) {
    RemoveInventoryItem(std::string_view(item.name.EN), numRemove);
}

bool SaveManager::HasInventoryItem(int itemNum) {
    // Item 0 counts as held even with no game loaded, because this test comes before the one for
    // the record.
    if (itemNum == 0) return true;
    if (!save || !save->inventoryItems) return false;
    const PilcoItemData& data = Catalogue();
    if (!data.At(itemNum)) return false;
    // A slot is item n when its key is n's own key and no earlier entry shares it, or when its
    // name is an old name of n that no entry has taken over.
    const std::string& slug = data.SlugOf(itemNum);
    // If items 4 and 9 shared a key, a slot with that key would count as item 4 only; 9 could then
    // be found only through an old name.
    const bool ownKey = data.FirstWithSlug(slug) == itemNum;
    std::string_view oldNames[4];
    std::size_t nOld = 0;
    for (const auto& a : PilcoItemData::Aliases())
        if (a.number == itemNum && nOld < std::size(oldNames)) oldNames[nOld++] = a.name;
    for (const auto& slot : *save->inventoryItems) {
        if (ownKey && SlugMatches(slot.name, slug)) return true;
        for (std::size_t i = 0; i < nOld; ++i)
            if (slot.name == oldNames[i] && slot.GetNum() == itemNum) return true;
    }
    return false;
}

// Only the slot's presence counts; its quantity is not looked at.
bool SaveManager::HasInventoryItem(std::string_view itemName) {
    if (!save || !save->inventoryItems) return false;
    return FindSlot(*save->inventoryItems, DirediDarez::SlugKey(itemName)) >= 0;
}

bool SaveManager::HasInventoryItem(const PilcoItem& item) { return HasInventoryItem(std::string_view(item.name.EN)); }

int SaveManager::NumberOfInventoryItem(int itemNumber) {
    const PilcoItem* entry = Catalogue().At(itemNumber);
    return entry ? NumberOfInventoryItem(*entry) : 0;
}

int SaveManager::NumberOfInventoryItem(const PilcoItem& item) {
    if (!save || !save->inventoryItems) return 0;
    const std::string slug = DirediDarez::SlugKey(item.name.EN);
    const int at = FindSlot(*save->inventoryItems, slug);
    return at < 0 ? 0 : (*save->inventoryItems)[static_cast<std::size_t>(at)].quantity;
}

// Counts slots, not units: a stack of 12 adds 1. UNASSIGNED takes in every slot that is not empty,
// including names the catalogue does not know.
int SaveManager::ItemCount(PilcoItem::ItemType itemType) {
    if (!save || !save->inventoryItems) return 0;
    int n = 0;
    for (auto& slot : *save->inventoryItems) {
        if (slot.Empty()) continue;
        const PilcoItem* entry = slot.GetItem();
        if (itemType == PilcoItem::ItemType::UNASSIGNED || (entry && entry->HasType(itemType))) ++n;
    }
    return n;
}

// Adds up units, unlike ItemCount: food stacks of 3 and 2 give 5.
int SaveManager::NumberFoodLeft() {
    if (!save || !save->inventoryItems) return 0;
    std::int64_t n = 0;
    for (const auto& slot : *save->inventoryItems) {
        const PilcoItem* entry = slot.GetItem();
        if (entry && entry->food) n += slot.quantity;
    }
    return ClampCount(n);
}

const PilcoItem* SaveManager::GetRandomFood() {
    if (!save || !save->inventoryItems) return nullptr;
    // Shuffles a copy, since the order of the real list is the player's own arrangement. The first
    // food found wins, so a large stack is no likelier to be picked than a single item.
    std::vector<InventoryItem> shuffled = *save->inventoryItems;
    IEnumerableExtension::Shuffle(shuffled);
    for (const auto& slot : shuffled) {
        const PilcoItem* entry = slot.GetItem();
        if (entry && entry->food) return entry;
    }
    return nullptr;
}

// Drops slots without a catalogue entry and slots of hidden items. It asks for no save itself.
void SaveManager::RemoveGarbageItems() {
    if (!save || !save->inventoryItems) return;
    auto& slots = *save->inventoryItems;
    // Runs backwards so that an erase moves only slots already checked.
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
    // Needs newIndex at or past the end; a smaller one would cut slots off. With 5 slots, dragging
    // slot 2 to 8 grows the list to 9: slots 5 to 7 are empty, 8 takes the item and 2 becomes
    // empty. The resize comes first because it can move the storage.
    slots.resize(static_cast<std::size_t>(newIndex) + 1, InventoryItem(true));
    slots.back().Copy(slots[static_cast<std::size_t>(oldIndex)]);
    slots[static_cast<std::size_t>(oldIndex)].SetEmpty(true);
}

bool ValidMove(const std::vector<InventoryItem>& slots, int oldIndex, int newIndex) {
    // Slot numbers come from the grid; one outside the list (or a wild drop place) changes nothing.
    constexpr int kLargestGrid = 100000;
    // The drop place may lie past the end, but the limit bounds how far MoveBeyondEnd can grow the
    // stored list.
    return oldIndex >= 0 && oldIndex < static_cast<int>(slots.size()) && newIndex >= 0 && newIndex < kLargestGrid;
}
}  // namespace

void SaveManager::ShiftInventoryItem(int oldIndex, int newIndex) {
    if (!HaveRecord()) return;
    auto& slots = Slots();
    if (!ValidMove(slots, oldIndex, newIndex) || oldIndex == newIndex) return;
    if (newIndex < static_cast<int>(slots.size())) {
        InventoryItem& target = slots[static_cast<std::size_t>(newIndex)];
        if (!target.Empty()) {
            // Dropping on an occupied slot pushes the ones between along: in A B C D, moving 0 to
            // 2 gives B C A D, and moving 3 to 1 gives A D B C. The item is copied out before the
            // erase destroys it, and newIndex still fits the shortened list, at most as its end.
            InventoryItem moving = slots[static_cast<std::size_t>(oldIndex)];
            slots.erase(slots.begin() + oldIndex);
            slots.insert(slots.begin() + newIndex, std::move(moving));
        } else {
            // An empty target takes the item and the old place becomes the gap, so no other slot
            // moves.
            target.Copy(slots[static_cast<std::size_t>(oldIndex)]);
            slots[static_cast<std::size_t>(oldIndex)].SetEmpty(true);
        }
    } else {
        MoveBeyondEnd(slots, oldIndex, newIndex);
    }
    RequestSave();
}

// Differs from ShiftInventoryItem on an occupied target: the two slots trade places and the rest
// stay, so in A B C D moving 0 to 2 gives C B A D.
void SaveManager::MoveInventoryItem(int oldIndex, int newIndex) {
    if (!HaveRecord()) return;
    auto& slots = Slots();
    if (!ValidMove(slots, oldIndex, newIndex) || oldIndex == newIndex) return;
    if (newIndex < static_cast<int>(slots.size()))
        slots[static_cast<std::size_t>(oldIndex)].Swap(slots[static_cast<std::size_t>(newIndex)]);
    else
        MoveBeyondEnd(slots, oldIndex, newIndex);
    RequestSave();
}

// Lists, in rising order, the slots whose name matches neither a catalogue key nor an old name.
// Nameless slots are passed over. The numbers hold only until the list next changes.
std::vector<int> SaveManager::UnknownInventorySlots() {
    std::vector<int> out;
    if (!save || !save->inventoryItems) return out;
    const auto& slots = *save->inventoryItems;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name.empty()) continue;
        if (Catalogue().FirstWithSlug(DirediDarez::SlugKey(slots[i].name)) < 0 &&
            !PilcoItemData::AliasNumber(slots[i].name))
            out.push_back(static_cast<int>(i));
    }
    return out;
}
