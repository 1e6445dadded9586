#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"

// The inventory grid of the items menu and of the inventory page beside a shop: pages of
// 3 rows × 4 slots scrolled sideways, one slot view per inventory slot that is not hidden.
// A tap opens the item pop-up for the slot; a long press picks the item up, and dragging it
// onto another slot moves it there (holding it over an arrow turns the page).
class ItemScroll : public engine::Component {
public:
    struct InvSlot {
        int invID = -1;
        engine::Ref<engine::Object> root;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Object> highlight;
        engine::Ref<engine::Object> noitem;
        engine::Ref<engine::Button> itemDisplay;
        engine::Ref<engine::Image> itemImage;
        engine::Ref<engine::TextBox> itemName;
        engine::Ref<engine::Object> quantityDisplay;
        engine::Ref<engine::TextBox> quantityText;
    };
    static constexpr int kSlotsPerPage = 12;

    std::string inventorySlotPrefab = "UI/InventorySlot";
    std::string inventoryPagePrefab = "UI/InventoryPage";
    engine::Ref<engine::ScrollView> inventoryTransform;
    std::vector<InvSlot> inventorySlots;
    engine::Ref<engine::Button> buttonLeft, buttonRight;
    int currentPage = 0;
    int totalPages = 0;
    engine::Ref<engine::Image> draggable;
    bool dragging = false;
    float dragTimer = 0, pageTimer = 0;
    int draggedInvSlot = -1;
    bool fullPage = false;
    // The picture of an item without art of its own; its name is written over it.
    std::string neutralIcon = "art/ui/item_neutral.svg";

    // A sorting tab shows only these inventory positions; none: the whole inventory.
    std::optional<std::vector<int>> shown;

    static void Describe(engine::TypeBuilder<ItemScroll>& t);
    void Start() override;

    // After the inventory grew, after sorting and when the grid opens.
    void Check();
    void AddPage();
    void SetupSlots();
    // The drag's step, every frame of the screen that shows the grid.
    void PageUpdate();
    void StartDrag(int view);
    void NextPage();
    void PreviousPage();

    // Hidden items sit at the front of the inventory; view k shows position k + HiddenCount().
    static int HiddenCount();
    // Slot views the inventory needs: its slots that are empty or not hidden.
    static int NeededViews();
    // The inventory position view k shows, or -1.
    int PositionOf(int view) const;

private:
    void Tap(int view);
    void EndDrag();
    void ShowEmpty(InvSlot& s);
    bool listening_ = false;
};

// The tabs over a grid: everything, or only key items, food or garbage. A tab changes only what
// the grids show; the record keeps the whole inventory.
class ItemSorting : public engine::Component {
public:
    enum class ItemTab { UNASSIGNED = 0, FOOD = 1, HIDDEN = 2, KEYITEM = 4, GARBAGE = 8, USABLE = 16 };
    ItemTab itemTab = ItemTab::UNASSIGNED;
    std::vector<engine::Ref<ItemScroll>> grids;
    std::vector<engine::Ref<engine::Object>> tabMarks;  // all, key, food, garbage
    std::vector<int> keyItems, garbageItems, foodItems;

    static void Describe(engine::TypeBuilder<ItemSorting>& t);
    void Start() override { Sort(); }
    void Sort();
    void ShowAllItems();
    void SortByKeyItems();
    void SortByFoodItems();
    void SortByGarbageItems();
    void SortByUsableItems() {}

private:
    void Show(std::optional<std::vector<int>> positions, int mark);
};
