#pragma once
#include <string>
#include <vector>

#include "core/date_range.h"
#include "dialogue/custom_dialogue_condition.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "shops/shop_save.h"
#include "ui/ui_page.h"

struct PilcoItem;
class ShopUIPage;

// A shop: a fixed row of stalls showing a roll of what the shop may sell now. The roll is kept
// in the record for two hours of world time, so leaving, coming back or restarting shows the
// same stalls until the restock.
class ShopUIPage : public UIPage, public ShopUIPageTypes {
public:
    // One entry of the assortment.
    struct ShopItem {
        int itemNumber = 0;
        int quantity = 1;  // a bundle above 1: this many at once, for this many times the price
        std::vector<GameDateRange> dateRanges;
        std::vector<CustomDialogueCondition> customConditions;
        engine::Event buyEvent;
        bool forceAvail = false;
        // The recycling shop's wares: the lifetime count that unlocks this entry (0: always).
        int recyclablesRequired = 0;
        engine::Ref<engine::Object> lightBulb;

        bool CheckViable() const;

        template <class V>
        void Fields(V& v) {
            v("itemNumber", itemNumber);
            v("quantity", quantity);
            v("dateRanges", dateRanges);
            v("customConditions", customConditions);
            v("buyEvent", buyEvent);
            v("forceAvail", forceAvail);
            v("recyclablesRequired", recyclablesRequired);
            v("lightBulb", lightBulb);
        }
    };

    struct StallItem {
        engine::Ref<engine::Button> itemButton;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Object> soldIcon;
        engine::Ref<engine::TextBox> priceTag;
        engine::Ref<engine::Image> bundleBacking;
        engine::Ref<engine::TextBox> bundleNumber;
        int itemNumber = 0;
        bool loaded = false;
        bool sold = false;
        int bundleQuantity = 1;
        ShopUIPage* shop = nullptr;

        void LoadItem(const PilcoItem& itemToLoad, ShopUIPage* _shop, bool _sold);
        void Empty(ShopUIPage* _shop);
        // Whether it shows sold out now (and says so on the stall).
        bool Check();
        void Buy();
        // What one purchase costs.
        int Price() const;
        bool SoldOut() const;

        template <class V>
        void Fields(V& v) {
            v("itemButton", itemButton);
            v("icon", icon);
            v("soldIcon", soldIcon);
            v("priceTag", priceTag);
            v("bundleBacking", bundleBacking);
            v("bundleNumber", bundleNumber);
        }
    };

    std::vector<StallItem> stallItems;
    std::vector<ShopItem> shopItems;
    engine::Event openShopEvent;
    // The name the record keeps the roll under; the object's own name when empty.
    std::string shopName;
    // The time of the next restock, as the page shows it.
    engine::Ref<engine::TextBox> restockText;
    // The shop's own title, in the display language.
    engine::Ref<engine::TextBox> title;

    static constexpr double kRollHours = 2;

    static void Describe(engine::TypeBuilder<ShopUIPage>& t);

    void Open() override;
    void Close() override;
    void UIUpdate() override;
    virtual void BoughtItem(int itemNum);
    virtual void OnBought(int itemNum) { (void)itemNum; }
    virtual void OnSold(int itemNum) { (void)itemNum; }
    virtual void OnRecycled(int itemNum) { (void)itemNum; }
    virtual bool CheckItemViable(int x) const;

    const std::string& Name() const;
    void InitShop();
    bool GetSave();
    void Load(const ShopSave& save);
    void Save();
    void SaveItems();
    void BuyItem(int i);
    void PrintViable() const;
    // The kept record of this shop; none when it has never rolled.
    ShopSave* Record() const;
    // When the stalls are rolled again.
    engine::DateTime NextRestock() const;

    // The page that is open now (a shop's stalls and the bag beside them); none when none is.
    static ShopUIPage* current;

private:
    // Whether a stored roll fits this shop: one entry per stall, every item in the catalogue.
    bool RecordFits(const ShopSave& save) const;
    bool backWasOn_ = true;
};

// The recycling shop: a shop that also takes rubbish. Each piece raises a lifetime count, and
// the wares with a requirement come on offer as the count reaches it.
class BeaverShop : public ShopUIPage {
public:
    engine::Ref<engine::Slider> trashSlider;
    engine::Ref<engine::Image> sliderGlow;
    engine::Ref<engine::TextBox> countText;
    std::vector<ShopItem> recycleShopItems;

    static void Describe(engine::TypeBuilder<BeaverShop>& t);

    void Open() override;
    void Close() override;
    void UIUpdate() override;
    void OnRecycled(int itemNum) override;
    void BoughtItem(int itemNum) override;
    bool CheckItemViable(int x) const override;
    // The slider's aim for a lifetime count: the way from the last threshold passed to the next.
    float SliderTarget(int count) const;
    void CheckWares();
};

// The door of a shop in its place: a tap on it opens the shop's page.
class ShopDoor : public engine::Component {
public:
    std::string shopPage;

    static void Describe(engine::TypeBuilder<ShopDoor>& t);
    void Enter();
};
