#pragma once

// The shop's item pop-up: what an item is, and buying, selling, using or opening it. The
// inventory grids open it for a slot; the back key closes it before anything else.
class ItemPopup {
public:
    virtual ~ItemPopup() = default;
    // The pop-up for the inventory slot at this position.
    virtual void OpenDefault(int inventoryPosition) = 0;
    virtual bool Visible() = 0;
    virtual void Close() = 0;
};
