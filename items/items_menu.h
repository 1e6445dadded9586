#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "items/item_scroll.h"
#include "ui/ui_page.h"

// The bag of the menu: its button opens a panel that bounces out to the inventory grid.
class ItemsMenu : public engine::Component {
public:
    engine::Ref<engine::RectTransform> itemsMenu;  // the panel
    engine::Ref<engine::Image> bagImage;          // the bag button's picture
    bool itemsOpened = false;
    float itemsMenuProgress = 0;
    std::string openBag = "art/ui/bag_open.svg";
    std::string closedBag = "art/ui/bag.svg";
    engine::Ref<ItemScroll> itemScroll;
    engine::Vector2 closedSize{250, 250};
    engine::Vector2 openSize{990, 800};

    static void Describe(engine::TypeBuilder<ItemsMenu>& t);
    void Update() override;
    void ToggleItems();
};

// The inventory page beside a shop: the carrots and the grid; selling there is the shop's.
class ItemDisplay : public UIPage {
public:
    engine::Ref<engine::TextBox> carrotsDisplay;
    bool allowSell = false;
    bool init = false;
    engine::Ref<ItemScroll> itemScroll;

    static void Describe(engine::TypeBuilder<ItemDisplay>& t);
    void Open() override;
    void UIUpdate() override;
    void UpdateCarrots();
};
