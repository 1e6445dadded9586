/*
 * Runs one pop-up through three views: buying from a stall, selling or recycling from the bag, and
 * looking at or opening an item. OpenBuy, OpenSell and OpenDefault set the view and quantity, let
 * LoadItem fill in the texts, then switch the buttons on or off. The button methods act on
 * currentItem and quantity and finish through Close. A purchase is settled in two parts: Buy moves
 * the carrots and items and sets bought, then Close tells the stall. ShopItemPopup forwards the
 * pop-up service to whatever ShopPopup::Get finds.
 */
#include "shops/shop_popup.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/prefs.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"
#include "ui/shared_popups.h"
#include "ui/ui_controller.h"

ShopPopup* ShopPopup::instance = nullptr;
bool ShopPopup::recyclingAvailable = false;

namespace {

constexpr const char* kNeutralIcon = "art/ui/item_neutral.svg";
// The tutorial's first purchase: buying it opens the way to the sea.
constexpr const char* kTutorialItem = "Ocean Hunter";
// The interface strings of that moment: its title and its text.
constexpr int kNewAdventureTitle = 47;
constexpr int kNewAdventureBody = 48;
constexpr int kNotEnoughCarrots = 39;
// The carrot page of the shop menu, by its object's name on the canvas.
constexpr const char* kCarrotPage = "Carrots";

// True while the setting is absent or holds "false"; another stored value stops the funnel steps.
bool FunnelTracking() { return engine::PlayerPrefs::GetString("tutorialTracking", "false") == "false"; }

// Acts only while "dialogs" is 6, the value ShopUIPage::BuyItem leaves, and moves it to 7, so just
// the first outcome is recorded. A paid purchase records 92 before its own Close asks for 91,
// which then does nothing.
void FunnelStep(int step) {
    if (engine::PlayerPrefs::GetInt("dialogs", 0) != 6 || !FunnelTracking()) return;
    engine::PlayerPrefs::SetInt("dialogs", 7);
    engine::PlayerPrefs::SetInt("stepTutorial", step);
    engine::LogWarning("stepTutorial " + std::to_string(step));
}

PilcoItem* ItemAt(int num) { return PilcoItemData::Instance()->At(num); }

// The bag slot at a position counted over the whole inventory.
GameManagerTypes::InventoryItem* Slot(int position) {
    if (!SaveManager::save || !SaveManager::save->inventoryItems) return nullptr;
    auto& items = *SaveManager::save->inventoryItems;
    if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
    // The result points into the save's own list, so use it before anything adds or removes slots.
    auto& slot = items[static_cast<std::size_t>(position)];
    return slot.Empty() ? nullptr : &slot;
}

}  // namespace

// Integer division rounds down for each piece: at a price of 15 one sells for 7 and three for 21,
// not 22. ShowPrice and Sell both multiply this rounded figure, so the shown price agrees with the
// carrots paid for the same count.
int ShopPopup::SellPrice(const PilcoItem& item) { return item.price / 2; }

// Buy, Sell and Recycle are bound to the void wrappers, which drop the bool result.
void ShopPopup::Describe(engine::TypeBuilder<ShopPopup>& t) {
    t.Inherit<UIPage>()
        .Field("itemIcon", &ShopPopup::itemIcon)
        .Field("itemName", &ShopPopup::itemName)
        .Field("price", &ShopPopup::price)
        .Field("descriptionText", &ShopPopup::descriptionText)
        .Field("quantityText", &ShopPopup::quantityText)
        .Field("message", &ShopPopup::message)
        .Field("priceBox", &ShopPopup::priceBox)
        .Field("sellButton", &ShopPopup::sellButton)
        .Field("buyButton", &ShopPopup::buyButton)
        .Field("openButton", &ShopPopup::openButton)
        .Field("recycleButton", &ShopPopup::recycleButton)
        .Field("quantityUI", &ShopPopup::quantityUI)
        .Method("Buy", &ShopPopup::BuyButton)
        .Method("Sell", &ShopPopup::SellButton)
        .Method("Recycle", &ShopPopup::RecycleButton)
        .Method("OpenItem", &ShopPopup::OpenItem)
        .Method("AddQuantity", &ShopPopup::AddQuantity)
        .Method("SubtractQuantity", &ShopPopup::SubtractQuantity)
        .Method("Close", &ShopPopup::Close);
}

// Awake sets the instance, so until then the interface's pages are searched by type. The answer is
// null when there is no UIController or no such page, and callers must check for it.
ShopPopup* ShopPopup::Get() {
    if (instance) return instance;
    if (!UIController::instance) return nullptr;
    for (const auto& p : UIController::instance->pages)
        if (auto* popup = dynamic_cast<ShopPopup*>(p.get())) return popup;
    return nullptr;
}

void ShopPopup::Awake() {
    UIPage::Awake();
    instance = this;
}

void ShopPopup::OnDestroy() {
    // Clears only its own registration, so destroying an older pop-up leaves a newer one in place.
    if (instance == this) instance = nullptr;
}

void ShopPopup::Show(engine::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// Uses the current quantity, so OpenBuy must set it first: 3 pieces at 20 carrots add " (3)" to
// the name and show a price of 60. When selling, the price starts as that of one piece. An unknown
// number changes nothing.
void ShopPopup::LoadItem(int itemNum, bool sell) {
    PilcoItem* item = ItemAt(itemNum);
    if (!item) return;
    currentItem = itemNum;
    if (itemIcon) {
        const auto icon = item->icon();
        itemIcon->sprite = engine::Sprite(icon ? "art/" + icon->resourcePath + ".svg" : kNeutralIcon);
    }
    std::string name = item->name.Get();
    if (!sell && quantity >= 2) name += " (" + std::to_string(quantity) + ")";
    if (itemName) itemName->text = name;
    if (descriptionText) descriptionText->text = item->description.Get();
    if (message) message->text.clear();
    // Switched on here for each view, so OpenDefault and OpenSell must hide it after this call,
    // not before.
    Show(priceBox.get(), true);
    if (price) price->text = std::to_string(sell ? SellPrice(*item) : item->price * quantity);
}

// Multiplies the selling price, not the buying price, because only OpenSell shows the quantity
// box.
void ShopPopup::ShowPrice() {
    const PilcoItem* item = ItemAt(currentItem);
    if (item && price) price->text = std::to_string(quantity * SellPrice(*item));
    if (quantityText) quantityText->text = std::to_string(quantity);
}

void ShopPopup::OpenBuy(ShopUIPage::StallItem& stall) {
    if (stall.itemNumber <= 0) return;
    view_ = View::Buy;
    // Points into the shop's stallItems, so that vector must not be resized while the pop-up holds
    // the stall.
    stall_ = &stall;
    quantity = std::max(1, stall.bundleQuantity);
    // A bundle is sold whole, so the limit equals the bundle size and AddQuantity cannot raise it.
    maxQuantity = quantity;
    if (!visible) UIPage::Open();
    LoadItem(stall.itemNumber, false);
    bought = false;
    Show(buyButton.get(), true);
    Show(sellButton.get(), false);
    Show(openButton.get(), false);
    Show(quantityUI.get(), false);
    Show(recycleButton.get(), false);
}

void ShopPopup::OpenDefault(int inventoryPosition) {
    // With a shop open the bag is the shop's: the same tap sells.
    if (ShopUIPage::current && ShopUIPage::current->visible) {
        OpenSell(inventoryPosition);
        return;
    }
    auto* slot = Slot(inventoryPosition);
    const PilcoItem* item = slot ? slot->GetItem() : nullptr;
    if (!item) return;
    view_ = View::Default;
    stall_ = nullptr;
    quantity = 1;
    maxQuantity = 1;
    if (!visible) UIPage::Open();
    LoadItem(item->GetNum(), false);
    Show(buyButton.get(), false);
    Show(sellButton.get(), false);
    Show(quantityUI.get(), false);
    Show(priceBox.get(), false);
    Show(recycleButton.get(), false);
    Show(openButton.get(), item->Openable());
}

void ShopPopup::OpenSell(int inventoryPosition) {
    auto* slot = Slot(inventoryPosition);
    const PilcoItem* item = slot ? slot->GetItem() : nullptr;
    if (!item) return;
    view_ = View::Sell;
    stall_ = nullptr;
    quantity = 1;
    if (!visible) UIPage::Open();
    LoadItem(item->GetNum(), true);
    // The limit is the tapped slot's pile; Sell and Recycle compare the quantity with the
    // inventory's count again before removing anything.
    maxQuantity = std::max(1, slot->quantity);
    Show(quantityUI.get(), slot->quantity > 1);
    if (quantityText) quantityText->text = "1";
    Show(buyButton.get(), false);
    Show(openButton.get(), false);
    Show(recycleButton.get(), false);
    Show(sellButton.get(), !item->keyItem);
    Show(priceBox.get(), !item->keyItem);
    if (item->keyItem) Show(quantityUI.get(), false);
    // Recycling takes the place of selling here, but the quantity box keeps its state, so part of
    // a pile can be recycled at once.
    if (item->garbage && recyclingAvailable) {
        Show(priceBox.get(), false);
        Show(sellButton.get(), false);
        Show(recycleButton.get(), true);
    }
}

void ShopPopup::AddQuantity() {
    quantity = std::min(quantity + 1, maxQuantity);
    ShowPrice();
}

void ShopPopup::SubtractQuantity() {
    quantity = std::max(quantity - 1, 1);
    ShowPrice();
}

// Checks the balance before anything changes hands. For a bundle of 3 at 20 carrots the cost is
// 60: with 59 held it returns false and leaves the pop-up open, with 60 it goes through.
bool ShopPopup::Buy() {
    PilcoItem* item = ItemAt(currentItem);
    if (!item || quantity <= 0 || !SaveManager::save) return false;
    const int cost = item->price * quantity;
    if (SaveManager::save->carrots < cost) {
        engine::Log("shopPurchase " + item->name.EN + " status 1: " + std::to_string(cost) + " carrots wanted, " +
                    std::to_string(SaveManager::save->carrots) + " held");
        Services().analytics().Send("shopPurchase", {{"productID", item->name.ID}, {"productName", item->name.EN},
                                                      {"cost", std::to_string(item->price)}, {"status", "1"}});
        // The pop-up keeps saying why, and the carrot page opens over it with ways to earn
        // what is missing; closing that page comes back to the item.
        if (message) message->text = Services().strings().UiString(kNotEnoughCarrots);
        Services().menu().BounceCarrotCounter();
        Services().menu().ShowCarrotBalance(SaveManager::save->carrots);
        Services().pages().OpenPage(kCarrotPage);
        FunnelStep(93);
        return false;
    }
    FunnelStep(92);
    for (int i = 0; i < quantity; ++i) Services().inventory().Add(currentItem);
    if (GameManager::instance) GameManager::instance->UseCarrots(cost);
    else SaveManager::save->carrots -= cost;
    if (item->name.EN == kTutorialItem && SaveManager::save->tutorialProgress <= 4) {
        engine::LogWarning("TUTORIAL_9");
        Services().analytics().TutorialStep(9);
        if (UIController::instance) {
            UIController::instance->ShowBackButton(true);
            if (InfoPopup* info = UIController::instance->info.get())
                info->ShowInfo(Services().strings().UiString(kNewAdventureTitle), Services().strings().UiString(kNewAdventureBody));
        }
    }
    // Must be set before Close, which reads it to decide whether to mark the stall as sold.
    bought = true;
    const int num = currentItem;
    onBought.Invoke(num);
    if (ShopUIPage::current) ShopUIPage::current->OnBought(num);
    Services().analytics().Send("shopPurchase", {{"productID", item->name.ID}, {"productName", item->name.EN},
                                                  {"cost", std::to_string(item->price)}, {"status", "2"}});
    // Close settles the stall before the grids are redrawn.
    Close();
    Services().inventoryScreens().RefreshGrids();
    return true;
}

bool ShopPopup::Sell() {
    PilcoItem* item = ItemAt(currentItem);
    if (!item || quantity <= 0 || item->keyItem) return false;
    const int owned = Services().inventory().Quantity(currentItem);
    // The count is cut to what is really owned: with 5 chosen and 3 held, 3 are removed and 3 are
    // paid for.
    const int n = std::min(quantity, owned);
    if (n <= 0) return false;
    for (int i = 0; i < n; ++i) Services().inventory().RemoveOne(currentItem);
    if (GameManager::instance) GameManager::instance->AddCarrots(n * SellPrice(*item));
    else if (SaveManager::save) SaveManager::save->carrots += n * SellPrice(*item);
    const int num = currentItem;
    onSold.Invoke(num);
    if (ShopUIPage::current) ShopUIPage::current->OnSold(num);
    Services().inventoryScreens().RefreshGrids();
    Close();
    return true;
}

bool ShopPopup::Recycle() {
    PilcoItem* item = ItemAt(currentItem);
    if (!item || !item->garbage || quantity <= 0 || !SaveManager::save) return false;
    const int n = std::min(quantity, Services().inventory().Quantity(currentItem));
    if (n <= 0) return false;
    for (int i = 0; i < n; ++i) Services().inventory().RemoveOne(currentItem);
    // Raised before the shop is told, because BeaverShop::OnRecycled reads this total to update
    // its bulbs and count.
    SaveManager::save->recyclables += n;
    if (GameManager::instance) GameManager::instance->DelaySave();
    const int num = currentItem;
    onRecycled.Invoke(num);
    if (ShopUIPage::current) ShopUIPage::current->OnRecycled(num);
    Services().inventoryScreens().RefreshGrids();
    Close();
    return true;
}

void ShopPopup::OpenItem() {
    PilcoItem* item = ItemAt(currentItem);
    if (!item) return;
    if (engine::Event* e = item->OpenEvent()) e->Invoke();
    // Only a usable item is used up; another kind stays in the bag after its event has run.
    if (item->usableItem) Services().inventory().RemoveOne(currentItem);
    Close();
}

// Also the last step of a purchase. The stall and the purchase flag are copied and the members
// reset before the stall is told, so a nested Close from a buy event finds nothing left to settle
// and cannot buy twice.
void ShopPopup::Close() {
    const bool wasOpen = visible;
    if (wasOpen && currentItem >= 0) FunnelStep(91);
    if (visible) UIPage::Close();
    ShopUIPage::StallItem* stall = stall_;
    const bool purchase = view_ == View::Buy && bought;
    stall_ = nullptr;
    view_ = View::None;
    bought = false;
    if (purchase && stall) stall->Buy();
}

void ShopItemPopup::OpenDefault(int inventoryPosition) {
    if (ShopPopup* p = ShopPopup::Get()) p->OpenDefault(inventoryPosition);
    else engine::LogWarning("item pop-up: the world scene has none");
}

// With no pop-up to find, the answer is false, so callers need no check of their own.
bool ShopItemPopup::Visible() {
    ShopPopup* p = ShopPopup::Get();
    return p && p->visible;
}

void ShopItemPopup::Close() {
    if (ShopPopup* p = ShopPopup::Get()) p->Close();
}
