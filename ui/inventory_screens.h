#pragma once

// The two inventory grids of the interface.
class InventoryScreens {
public:
    virtual ~InventoryScreens() = default;
    // The slots were added to or taken from: the grids re-check their slots and pages.
    virtual void RefreshGrids() = 0;
    // A new item's picture flies from a screen point (pixels, bottom-left origin) to the bag.
    virtual void FlyToBag(int itemNum, float screenX, float screenY) = 0;
};
