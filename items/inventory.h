#pragma once
#include <string_view>
#include <vector>

#include "items/inventory_service.h"
#include "items/pilco_item_data.h"

// The inventory: ordered slots of the loaded record (SaveManager::save), by English name, equal
// items stacked in one slot. Every change requests the delayed save; a change that grows or
// shrinks the list also asks the inventory grids to re-check. Quantities never wrap: they stop
// at the largest count a slot can hold.
class Inventory {
public:
    static void AddInventoryItem(std::string_view name);
    static void AddInventoryItem(int Num);
    static void AddInventoryItem(const PilcoItem& item);
    static void RemoveInventoryItem(std::string_view itemName, int numRemove);
    static void RemoveInventoryItem(int itemNum, int numRemove);
    static void RemoveInventoryItem(const PilcoItem& item, int numRemove);
    // Item 0 is always owned: requiring it means requiring nothing.
    static bool HasInventoryItem(int itemNum);
    static bool HasInventoryItem(std::string_view itemName);
    static bool HasInventoryItem(const PilcoItem& item);
    static int NumberOfInventoryItem(int itemNumber);
    static int NumberOfInventoryItem(const PilcoItem& item);
    static int ItemCount(PilcoItem::ItemType itemType);
    static int NumberFoodLeft();
    static const PilcoItem* GetRandomFood();
    static void RemoveGarbageItems();
    static void ShiftInventoryItem(int oldIndex, int newIndex);
    static void MoveInventoryItem(int oldIndex, int newIndex);
    // Slots whose name is in neither the catalogue nor the alias table (kept, counted as item 0).
    static std::vector<int> UnknownInventorySlots();
};

// The inventory operations as the inventory service.
class InventoryOperations final : public InventoryService {
public:
    bool Has(int itemNum) override;
    int Quantity(int itemNum) override;
    void Add(int itemNum) override;
    void RemoveOne(int itemNum) override;
    void RemoveAll(int itemNum) override;
    void UseIfUsable(int itemNum) override;
    int FoodLeft() override;
};
