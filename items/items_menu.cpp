/*
 * Runs the bag panel of the menu and the inventory page beside a shop, two screens that each drive
 * a grid. Both call Check when they open, to catch up with the inventory, and then PageUpdate
 * repeatedly so that drags advance.
 */
#include "items/items_menu.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "persistence/save_manager.h"
#include "ui/ui_controller.h"

void ItemsMenu::Describe(engine::TypeBuilder<ItemsMenu>& t) {
    t.Field("itemsMenu", &ItemsMenu::itemsMenu)
        .Field("bagImage", &ItemsMenu::bagImage)
        .Field("openBag", &ItemsMenu::openBag)
        .Field("closedBag", &ItemsMenu::closedBag)
        .Field("itemScroll", &ItemsMenu::itemScroll)
        .Field("closedSize", &ItemsMenu::closedSize)
        .Field("openSize", &ItemsMenu::openSize)
        .Method("ToggleItems", &ItemsMenu::ToggleItems);
}

void ItemsMenu::ToggleItems() {
    itemsOpened = !itemsOpened;
    if (itemsOpened && itemScroll) itemScroll->Check();
}

void ItemsMenu::Update() {
    const float dt = engine::Time::Get().unscaledDeltaTime;
    UIController* ui = UIController::instance;
    engine::Object* panel = itemsMenu ? itemsMenu->gameObject() : nullptr;
    if (itemsOpened) {
        if (bagImage) bagImage->sprite = openBag;
        if (panel && !panel->activeSelf()) panel->SetActive(true);
        // Progress runs from 0 to 1 in half a second and back at the same rate.
        itemsMenuProgress = std::min(1.0f, itemsMenuProgress + 2 * dt);
        if (itemScroll) itemScroll->PageUpdate();
    } else {
        itemsMenuProgress = std::max(0.0f, itemsMenuProgress - 2 * dt);
        // The panel stays active until it has shrunk fully; the open bag's picture stays longer if
        // the controller's bounce is still below 1.
        if (itemsMenuProgress <= 0) {
            if (panel && panel->activeSelf()) panel->SetActive(false);
            if (bagImage) bagImage->sprite = ui && ui->itemsBounce < 1 ? openBag : closedBag;
        }
    }
    if (itemsMenu) {
        const float p = ui ? ui->Curve(itemsMenuProgress) : itemsMenuProgress;
        // Unclamped, so a curve that rises above 1 makes the panel overshoot: 1.1 gives a width of
        // 250 + 740 × 1.1 = 1064 with the default sizes.
        itemsMenu->sizeDelta = engine::Vector2::LerpUnclamped(closedSize, openSize, p);
    }
}

void ItemDisplay::Describe(engine::TypeBuilder<ItemDisplay>& t) {
    t.Inherit<UIPage>()
        .Field("carrotsDisplay", &ItemDisplay::carrotsDisplay)
        .Field("allowSell", &ItemDisplay::allowSell)
        .Field("itemScroll", &ItemDisplay::itemScroll);
}

void ItemDisplay::Open() {
    UIPage::Open();
    UpdateCarrots();
    if (UIController* ui = UIController::instance)
        if (ui->itemsMenu) ui->itemsMenu->itemsOpened = false;
    if (itemScroll) itemScroll->Check();
    init = true;
}

void ItemDisplay::UIUpdate() {
    if (itemScroll) itemScroll->PageUpdate();
}

void ItemDisplay::UpdateCarrots() {
    if (carrotsDisplay && SaveManager::save) carrotsDisplay->text = std::to_string(SaveManager::save->carrots);
}
