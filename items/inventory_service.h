#pragma once

// The player's inventory as the other folders use it: what is owned, one more, one fewer.
// The inventory operations (items/inventory.h) provide it.
class InventoryService {
public:
    virtual ~InventoryService() = default;
    virtual bool Has(int itemNum) = 0;
    virtual int Quantity(int itemNum) = 0;
    virtual void Add(int itemNum) = 0;
    // One of it, when one is owned.
    virtual void RemoveOne(int itemNum) = 0;
    // Every one of it.
    virtual void RemoveAll(int itemNum) = 0;
    // One of it, when the catalogue calls it usable (an activity's consumable); tools are kept.
    virtual void UseIfUsable(int itemNum) = 0;
    virtual int FoodLeft() = 0;
};
