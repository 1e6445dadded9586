#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "shops/item_popup.h"
#include "shops/shop_ui_page.h"
#include "ui/ui_page.h"

#include "items/pilco_item_data.h"

// The one item pop-up: buying from a stall, selling or recycling from the bag while a shop is
// open, and looking at (or opening) an item from the bag elsewhere.
class ShopPopup : public UIPage {
public:
    static ShopPopup* instance;
    // The pop-up of the interface, found among its pages before it has first been shown.
    static ShopPopup* Get();
    // True while the recycling shop is open.
    static bool recyclingAvailable;

    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::TextBox> itemName, price, descriptionText, quantityText, message;
    engine::Ref<engine::Object> priceBox, sellButton, buyButton, openButton, recycleButton, quantityUI;

    int currentItem = -1;
    int quantity = 1;
    int maxQuantity = 1;
    bool bought = false;

    // Raised with the item's number after a purchase, a sale and a recycling.
    engine::BasicEvent<int> onBought, onSold, onRecycled;

    static void Describe(engine::TypeBuilder<ShopPopup>& t);
    void Awake() override;
    void OnDestroy() override;

    void OpenBuy(ShopUIPage::StallItem& stall);
    void OpenDefault(int inventoryPosition);
    void OpenSell(int inventoryPosition);
    void LoadItem(int itemNum, bool sell);

    // What the buttons do; each answers whether anything changed hands.
    bool Buy();
    bool Sell();
    bool Recycle();
    void OpenItem();
    void BuyButton() { Buy(); }
    void SellButton() { Sell(); }
    void RecycleButton() { Recycle(); }
    void AddQuantity();
    void SubtractQuantity();
    void Close() override;

    // The item's price when the player sells one.
    static int SellPrice(const PilcoItem& item);

private:
    enum class View { None, Buy, Sell, Default };
    void Show(engine::Object* o, bool on);
    void ShowPrice();
    View view_ = View::None;
    ShopUIPage::StallItem* stall_ = nullptr;
};

// The item pop-up service over the scene's pop-up.
class ShopItemPopup final : public ItemPopup {
public:
    void OpenDefault(int inventoryPosition) override;
    bool Visible() override;
    void Close() override;
};
