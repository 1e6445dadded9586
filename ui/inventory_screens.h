#pragma once

// The two inventory grids of the interface.
class InventoryScreens {
public:
    virtual ~InventoryScreens() = default;
    // The slots were added to or taken from: the grids re-check their slots and pages.
    virtual void RefreshGrids() = 0;
};
