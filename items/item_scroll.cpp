/*
 * Draws the saved inventory as pages of slot views and lets the player tap, drag and filter them.
 * Views and inventory positions are numbered separately, and PositionOf turns the first into the
 * second. The grid keeps no items of its own: a redraw reads the save again, so a change to the
 * inventory appears only once Check or SetupSlots has run. A drag passes from StartDrag through
 * PageUpdate to EndDrag and moves items in the inventory while it is still going on. The sorting
 * tabs gather positions by item type and hand them to the grids as the list to show.
 */
#include "items/item_scroll.h"

#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/layout_group.h"
#include "items/inventory.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace {
using InventoryItem = GameManagerTypes::InventoryItem;

// Null while there is no save or the save has no inventory list. The pointer leads into the save
// itself, so callers fetch it anew each time instead of storing it, and what they change through
// it changes the save.
std::vector<InventoryItem>* Slots() {
    return SaveManager::save && SaveManager::save->inventoryItems ? &*SaveManager::save->inventoryItems : nullptr;
}

// A null parent and a missing child both give null, so lookups can be chained and a template
// without some part just leaves that reference empty.
engine::Object* Child(engine::Object* o, std::string_view path) {
    if (!o) return nullptr;
    engine::Transform* t = o->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// An object counts as being under itself, because the walk starts at the object and not at its
// parent.
bool IsUnder(const engine::Object* o, const engine::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

// Drag state, the slot views and the `shown` filter are left unregistered; they are built up while
// the grid runs.
void ItemScroll::Describe(engine::TypeBuilder<ItemScroll>& t) {
    t.Field("inventorySlotPrefab", &ItemScroll::inventorySlotPrefab)
        .Field("inventoryPagePrefab", &ItemScroll::inventoryPagePrefab)
        .Field("inventoryTransform", &ItemScroll::inventoryTransform)
        .Field("buttonLeft", &ItemScroll::buttonLeft)
        .Field("buttonRight", &ItemScroll::buttonRight)
        .Field("draggable", &ItemScroll::draggable)
        .Field("fullPage", &ItemScroll::fullPage)
        .Field("neutralIcon", &ItemScroll::neutralIcon)
        .Method("Check", &ItemScroll::Check)
        .Method("NextPage", &ItemScroll::NextPage)
        .Method("PreviousPage", &ItemScroll::PreviousPage);
}

void ItemScroll::Start() {
    // The flag keeps a second Start from adding the listeners again, which would turn two pages
    // for one click.
    if (!listening_) {
        listening_ = true;
        if (buttonLeft) buttonLeft->onClick.AddListener([this] { PreviousPage(); });
        if (buttonRight) buttonRight->onClick.AddListener([this] { NextPage(); });
    }
    if (draggable) draggable->gameObject()->SetActive(false);
    Check();
}

// Counts over the whole inventory; it doesn't check that the hidden items really come first, which
// PositionOf relies on.
int ItemScroll::HiddenCount() {
    const auto* slots = Slots();
    if (!slots) return 0;
    int h = 0;
    for (const auto& s : *slots) {
        // A slot without a name is never looked up. The cast is there because GetItem is not a
        // const method.
        const PilcoItem* item = s.name.empty() ? nullptr : const_cast<InventoryItem&>(s).GetItem();
        if (item && item->hidden) ++h;
    }
    return h;
}

// The exact complement of HiddenCount: with 15 slots of which 2 are hidden, 13 views are needed,
// which Check rounds up to two pages or 24 views.
int ItemScroll::NeededViews() {
    const auto* slots = Slots();
    if (!slots) return 0;
    int n = 0;
    for (const auto& s : *slots) {
        const PilcoItem* item = s.name.empty() ? nullptr : const_cast<InventoryItem&>(s).GetItem();
        if (!item || !item->hidden) ++n;
    }
    return n;
}

// With `shown` set to {3, 7}, view 1 gives 7 and view 2 gives -1. Without a filter and with 2
// hidden items, view 0 gives 2; that result is not checked against the inventory's size, so
// callers that index with it must do so.
int ItemScroll::PositionOf(int view) const {
    if (view < 0) return -1;
    if (shown) return view < static_cast<int>(shown->size()) ? (*shown)[static_cast<std::size_t>(view)] : -1;
    return view + HiddenCount();
}

// Pages are only ever added. After switching to a shorter list the surplus views stay and
// SetupSlots draws them empty.
void ItemScroll::Check() {
    const int needed = shown ? static_cast<int>(shown->size()) : NeededViews();
    if (needed > 0 || !inventorySlots.empty()) {
        while (static_cast<int>(inventorySlots.size()) < needed) {
            const std::size_t before = inventorySlots.size();
            AddPage();
            // Without this the loop would never end when AddPage can't create any slot.
            if (inventorySlots.size() == before) break;  // the templates are missing: logged
        }
    } else {
        AddPage();  // the grid always has a page
    }
    SetupSlots();
}

void ItemScroll::AddPage() {
    engine::ScrollView* scroll = inventoryTransform.get();
    engine::World* w = world();
    if (!scroll || !scroll->content || !w) {
        engine::LogError("Inventory grid without its scroll view (on '" + gameObject()->path() + "')");
        return;
    }
    engine::Object* page = w->InstantiateTemplate(inventoryPagePrefab, scroll->content->gameObject());
    if (!page) return;
    page->name = "Page" + std::to_string(totalPages);
    if (auto* rt = page->GetComponent<engine::RectTransform>()) {
        const auto view = engine::RectTransform::RectOf(*scroll->gameObject());
        // A full-page grid takes the width of the whole interface when the controller exists;
        // otherwise a page is as wide as the scroll view's own rectangle.
        rt->sizeDelta.x = fullPage && UIController::instance ? UIController::instance->GetUIWidth() : view.w;
        rt->sizeDelta.y = view.h;
    }
    ++totalPages;
    for (int i = 0; i < kSlotsPerPage; ++i) {
        engine::Object* o = w->InstantiateTemplate(inventorySlotPrefab, page);
        if (!o) return;
        // The number is taken before the view is appended, so it equals the view's index: the
        // first slot of the second page is view 12. The listeners below capture it by value, which
        // holds because views are never removed or reordered here.
        const int view = static_cast<int>(inventorySlots.size());
        o->name = "Slot" + std::to_string(view);
        InvSlot s;
        s.root = o;
        if (engine::Object* bg = Child(o, "Background")) s.background = bg->GetComponent<engine::Image>();
        s.highlight = Child(o, "Background/Highlight");
        s.noitem = Child(o, "Background/mask/NoItem");
        if (engine::Object* item = Child(o, "Item")) {
            s.itemDisplay = item->GetComponent<engine::Button>();
            s.itemImage = item->GetComponent<engine::Image>();
            if (engine::Object* name = Child(item, "Name")) s.itemName = name->GetComponent<engine::TextBox>();
        }
        s.quantityDisplay = Child(o, "QuantityBox");
        if (engine::Object* q = Child(o, "QuantityBox/Text")) s.quantityText = q->GetComponent<engine::TextBox>();
        if (engine::Button* b = s.itemDisplay.get()) {
            b->onClick.AddListener([this, view] { Tap(view); });
            b->onLongPress.AddListener([this, view] { StartDrag(view); });
        }
        inventorySlots.push_back(std::move(s));
    }
}

// Changes only the view and not the inventory, which is why a drag can use it to blank the slot
// whose item is under the finger.
void ItemScroll::ShowEmpty(InvSlot& s) {
    if (s.noitem) s.noitem->SetActive(true);
    if (s.itemDisplay) s.itemDisplay->gameObject()->SetActive(false);
    if (s.quantityDisplay) s.quantityDisplay->SetActive(false);
}

void ItemScroll::SetupSlots() {
    auto* slots = Slots();
    for (int k = 0; k < static_cast<int>(inventorySlots.size()); ++k) {
        InvSlot& s = inventorySlots[static_cast<std::size_t>(k)];
        s.invID = k;
        const int pos = PositionOf(k);
        // Views past the end of the inventory or of the filter get a null slot and are drawn
        // empty, so a partly filled last page needs no special case.
        InventoryItem* slot = slots && pos >= 0 && pos < static_cast<int>(slots->size()) ? &(*slots)[static_cast<std::size_t>(pos)] : nullptr;
        if (!slot || slot->Empty()) {
            ShowEmpty(s);
            continue;
        }
        if (s.noitem) s.noitem->SetActive(false);
        if (s.itemDisplay) s.itemDisplay->gameObject()->SetActive(true);
        // The entry is fetched again from the installed catalogue by number, so the picture that
        // icon() remembers is kept there and found at the next redraw.
        PilcoItem* item = slot->GetItem() ? PilcoItemData::Instance()->At(slot->GetItem()->GetNum()) : nullptr;
        const auto icon = item ? item->icon() : nullptr;
        if (engine::Image* img = s.itemImage.get()) img->sprite = engine::Sprite(icon ? "art/" + icon->resourcePath + ".svg" : neutralIcon);
        // Until an item has a picture of its own, the neutral one carries its name.
        if (engine::TextBox* name = s.itemName.get()) {
            name->gameObject()->SetActive(!icon);
            name->text = item ? item->name.Get() : slot->name;
            // In the display language, so in that language's letters.
            ApplyFontSwitch(*name, 1);
        }
        // The box appears from two pieces upwards; a single item shows no number.
        const bool several = slot->quantity > 1;
        if (s.quantityDisplay) s.quantityDisplay->SetActive(several);
        if (s.quantityText) s.quantityText->text = std::to_string(slot->quantity);
    }
    if (engine::ScrollView* scroll = inventoryTransform.get()) {
        // Read after the scroll view has been told to turn, so the arrows follow the page. With 2
        // pages, page 0 enables only the right arrow and page 1 only the left.
        currentPage = scroll->currentPage();
        if (buttonLeft) buttonLeft->interactable = currentPage > 0;
        if (buttonRight) buttonRight->interactable = currentPage < totalPages - 1;
    }
}

void ItemScroll::Tap(int view) {
    // A click that arrives while an item is being carried must not open the pop-up.
    if (dragging) return;
    const int pos = PositionOf(view);
    if (pos >= 0) Services().itemPopup().OpenDefault(pos);
}

void ItemScroll::NextPage() {
    if (inventoryTransform) inventoryTransform->NextPage();
    SetupSlots();
}

void ItemScroll::PreviousPage() {
    if (inventoryTransform) inventoryTransform->PreviousPage();
    SetupSlots();
}

void ItemScroll::StartDrag(int view) {
    // A sorting tab shows part of the inventory; moving within it would shuffle what is hidden.
    if (shown || view < 0 || view >= static_cast<int>(inventorySlots.size())) return;
    const int pos = PositionOf(view);
    auto* slots = Slots();
    // The position can lie past the end of the inventory, since PositionOf doesn't limit it, and
    // an empty slot has nothing to pick up.
    if (!slots || pos < 0 || pos >= static_cast<int>(slots->size()) || (*slots)[static_cast<std::size_t>(pos)].Empty()) return;
    InvSlot& s = inventorySlots[static_cast<std::size_t>(view)];
    if (draggable && s.itemImage) {
        // The picture is copied to the carried icon before ShowEmpty switches the slot's own item
        // off.
        draggable->sprite = s.itemImage->sprite;
        draggable->gameObject()->SetActive(true);
        draggable->GetComponent<engine::RectTransform>()->SetScreenPosition(engine::Input::mousePosition());
    }
    ShowEmpty(s);
    draggedInvSlot = view;
    dragging = true;
    if (engine::ScrollView* scroll = inventoryTransform.get()) {
        scroll->StopMovement();
        // Otherwise the scroll view would move along with the finger that carries the item.
        // EndDrag turns scrolling back on.
        scroll->dragEnabled = false;
    }
    dragTimer = pageTimer = 0;
}

// Does nothing unless a drag is running, so the owning screen can call it every frame. Releasing
// the button ends the drag here.
void ItemScroll::PageUpdate() {
    if (!dragging) return;
    if (!engine::Input::GetMouseButton(0)) {
        EndDrag();
        return;
    }
    const float dt = engine::Time::Get().unscaledDeltaTime;
    UIController* ui = UIController::instance;
    dragTimer += 4 * dt;
    if (draggable && ui) draggable->transform().localScale = ui->BounceScale(true, dragTimer);
    for (auto& s : inventorySlots)
        if (s.highlight) s.highlight->SetActive(false);
    const engine::Vector2 finger = engine::Input::mousePosition();
    const auto hovered = ui ? ui->GetHoveredUIItems() : std::vector<const engine::Graphic*>{};
    // Only the first hovered graphic counts; whether it is an arrow or a slot is decided by its
    // object's name, so renaming those objects in the templates breaks dragging.
    const engine::Object* under = hovered.empty() ? nullptr : hovered.front()->gameObject();
    const bool overArrow = under && (under->name == "btnRight" || under->name == "btnLeft");
    if (overArrow) {
        pageTimer += dt;
        if (pageTimer > 0.5f) {
            if (under->name == "btnRight") NextPage();
            else PreviousPage();
            // The first page turns after half a second on the arrow. Starting again from -0.2
            // makes each further turn take 0.7 seconds, while leaving the arrow resets the wait to
            // 0.
            pageTimer = -0.2f;
        }
    } else {
        pageTimer = 0;
    }
    auto moveIcon = [&](engine::Vector2 toward) {
        if (!draggable) return;
        auto* rt = draggable->GetComponent<engine::RectTransform>();
        const auto r = rt->screenRect();
        // The icon's present point is its pivot within the screen rectangle: x 100, width 50 and
        // pivot 0.5 give 125. Each frame covers a share of the remaining way, 0.3 of it for a
        // frame of 0.02 seconds, so the icon slows as it arrives.
        const engine::Vector2 now{r.x + r.w * rt->pivot.x, r.y + r.h * rt->pivot.y};
        rt->SetScreenPosition(engine::Vector2::Lerp(now, toward, 15 * dt));
    };
    int over = -1;
    // The names alone could belong to other parts of the interface, so the object must also lie
    // under the root of one of this grid's slots.
    if (under && (under->name == "Background" || under->name == "Item"))
        for (int j = 0; j < static_cast<int>(inventorySlots.size()); ++j)
            if (inventorySlots[static_cast<std::size_t>(j)].root && IsUnder(under, inventorySlots[static_cast<std::size_t>(j)].root.get())) over = j;
    if (over < 0) {
        moveIcon(finger);
        return;
    }
    InvSlot& target = inventorySlots[static_cast<std::size_t>(over)];
    // Over a slot the icon is drawn to the slot's centre instead of the finger.
    if (target.background) {
        const auto r = target.background->GetComponent<engine::RectTransform>()->screenRect();
        moveIcon({r.x + r.w / 2, r.y + r.h / 2});
    }
    if (target.highlight) target.highlight->SetActive(true);
    // The item moves as soon as another slot is reached, not on release. With 2 hidden items,
    // dragging from view 1 to view 4 shifts position 3 to 6, and view 4 becomes the new origin.
    // Without the comparison the shift would be repeated every frame.
    if (over != draggedInvSlot) {
        const int h = HiddenCount();
        Inventory::ShiftInventoryItem(draggedInvSlot + h, over + h);
        draggedInvSlot = over;
        SetupSlots();
        // Must follow SetupSlots, which has just drawn the carried item in its new slot.
        ShowEmpty(inventorySlots[static_cast<std::size_t>(over)]);
    }
}

// The inventory is already in its final order, so nothing is moved here; the redraw brings back
// the item in the slot that was blanked.
void ItemScroll::EndDrag() {
    dragging = false;
    if (draggable) draggable->gameObject()->SetActive(false);
    if (engine::ScrollView* scroll = inventoryTransform.get()) scroll->dragEnabled = true;
    for (auto& s : inventorySlots)
        if (s.highlight) s.highlight->SetActive(false);
    SetupSlots();
}

// ---- ItemSorting ----------------------------------------------------------------------------

void ItemSorting::Describe(engine::TypeBuilder<ItemSorting>& t) {
    t.Field("grids", &ItemSorting::grids)
        .Field("tabMarks", &ItemSorting::tabMarks)
        .Method("ShowAllItems", &ItemSorting::ShowAllItems)
        .Method("SortByKeyItems", &ItemSorting::SortByKeyItems)
        .Method("SortByFoodItems", &ItemSorting::SortByFoodItems)
        .Method("SortByGarbageItems", &ItemSorting::SortByGarbageItems)
        .Method("SortByUsableItems", &ItemSorting::SortByUsableItems);
}

// The lists hold inventory positions, not views, and go stale when the inventory changes. Food in
// slot 0, nothing in slot 1 and a key in slot 2 give foodItems {0} and keyItems {2}. Without a
// save all three lists end up empty.
void ItemSorting::Sort() {
    keyItems.clear();
    garbageItems.clear();
    foodItems.clear();
    auto* slots = Slots();
    if (!slots) return;
    for (int i = 0; i < static_cast<int>(slots->size()); ++i) {
        InventoryItem& s = (*slots)[static_cast<std::size_t>(i)];
        if (s.Empty()) continue;
        const PilcoItem* item = s.GetItem();
        if (!item) continue;
        switch (item->_type) {
            case PilcoItem::ItemType::KEY: keyItems.push_back(i); break;
            case PilcoItem::ItemType::GARBAGE: garbageItems.push_back(i); break;
            case PilcoItem::ItemType::FOOD: foodItems.push_back(i); break;
            default: break;
        }
    }
}

// No list means the whole inventory, while an empty list means a tab with nothing in it. Each grid
// gets its own copy, so a later Sort doesn't alter what a grid shows.
void ItemSorting::Show(std::optional<std::vector<int>> positions, int mark) {
    for (std::size_t i = 0; i < tabMarks.size(); ++i)
        if (tabMarks[i]) tabMarks[i]->SetActive(static_cast<int>(i) == mark);
    for (auto& g : grids) {
        if (!g) continue;
        g->shown = positions;
        // Goes back to the first page before Check, whose redraw sets the arrows from the current
        // page.
        if (g->inventoryTransform) g->inventoryTransform->GoToPage(0, true);
        g->Check();
    }
}

void ItemSorting::ShowAllItems() { Show(std::nullopt, 0); }
// The type tabs sort afresh on each press, so that the positions fit the inventory as it is now.
void ItemSorting::SortByKeyItems() {
    Sort();
    Show(keyItems, 1);
}
void ItemSorting::SortByFoodItems() {
    Sort();
    Show(foodItems, 2);
}
void ItemSorting::SortByGarbageItems() {
    Sort();
    Show(garbageItems, 3);
}
