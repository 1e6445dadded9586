/*
 * Fills a shop's stalls with a shuffled choice of what it may sell now and keeps that roll in the
 * save. Open calls InitShop, which first tries GetSave and rolls again only when the kept roll is
 * absent, too old or does not fit. A tap goes through BuyItem to the shared ShopPopup, whose Close
 * comes back to StallItem::Buy to raise the ware's event and store the sold flag. While a shop is
 * open, current points to it, and the pop-up uses that to sell from the bag. BeaverShop adds wares
 * unlocked by a recycling count and a slider that eases towards the next threshold.
 */
#include "shops/shop_ui_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/ui/slider.h"
#include "items/items_menu.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"
#include "shops/shop_popup.h"
#include "ui/ui_controller.h"

ShopUIPage* ShopUIPage::current = nullptr;

namespace {

constexpr const char* kNeutralIcon = "art/ui/item_neutral.svg";

engine::DateTime Now() { return GameManager::CurrentTime(); }

std::string IconOf(PilcoItem& item) {
    const auto icon = item.icon();
    return icon ? "art/" + icon->resourcePath + ".svg" : kNeutralIcon;
}

// The bag beside an open shop: the inventory page of the interface.
ItemDisplay* Bag() {
    if (!UIController::instance) return nullptr;
    for (const auto& p : UIController::instance->pages)
        if (auto* d = dynamic_cast<ItemDisplay*>(p.get())) return d;
    return nullptr;
}

// The bag's card moves below the stalls while a shop is open, and back to the middle after; its
// shade steps aside so that the stalls stay bright and tappable.
void PlaceBagCard(bool besideShop) {
    // The shade and the card are looked up by child name, and a missing one is passed over.
    ItemDisplay* bag = Bag();
    if (!bag) return;
    if (engine::Transform* shade = bag->transform().Find("Backdrop")) shade->gameObject()->SetActive(!besideShop);
    engine::Transform* cardT = bag->transform().Find("Card");
    engine::Object* card = cardT ? cardT->gameObject() : nullptr;
    if (!card) return;
    if (auto* r = card->GetComponent<engine::RectTransform>()) r->anchoredPosition = {0, besideShop ? -430.0f : 0.0f};
}

bool FunnelTracking() { return engine::PlayerPrefs::GetString("tutorialTracking", "false") == "false"; }

}  // namespace

// ---- the assortment ----

bool ShopUIPage::ShopItem::CheckViable() const {
    // Skips all the checks below, including the catalogue lookup, so a forced entry needs a valid
    // item number.
    if (forceAvail) return true;
    // A requirement of 10 fails at 9 and passes at 10; without a save it cannot be met.
    if (recyclablesRequired > 0 && (!SaveManager::save || SaveManager::save->recyclables < recyclablesRequired)) return false;
    // One matching date range is enough, and an empty list means no limit, whereas the custom
    // conditions below must all hold.
    if (!dateRanges.empty()) {
        const auto today = Now();
        if (std::none_of(dateRanges.begin(), dateRanges.end(), [&](const GameDateRange& r) { return r.Check(today); }))
            return false;
    }
    for (const auto& c : customConditions)
        if (!c.Check()) return false;
    const PilcoItem* item = PilcoItemData::Instance()->At(itemNumber);
    if (!item) return false;
    // Usable items can be offered again and again; other items only while the player has none.
    if (item->usableItem) return true;
    return !Services().inventory().Has(itemNumber);
}

// ---- a stall ----

void ShopUIPage::StallItem::LoadItem(const PilcoItem& itemToLoad, ShopUIPage* _shop, bool _sold) {
    // Fetched again from the catalogue because the parameter is const and IconOf needs an item it
    // may change.
    PilcoItem& item = *PilcoItemData::Instance()->At(itemToLoad.GetNum());
    itemNumber = item.GetNum();
    if (icon) {
        icon->sprite = engine::Sprite(IconOf(item));
        icon->color = engine::Color::White();
    }
    // The bundle size is settled before the price tag is written, since Price multiplies by it: an
    // item at 20 in a bundle of 3 shows "x3" and 60. The button and the sold icon are left alone
    // here, so callers run Check afterwards.
    if (bundleBacking) bundleBacking->gameObject()->SetActive(false);
    bundleQuantity = 1;
    if (_shop)
        for (const auto& entry : _shop->shopItems)
            if (entry.itemNumber == itemNumber && entry.quantity > 1) bundleQuantity = entry.quantity;
    if (bundleQuantity > 1) {
        if (bundleBacking) bundleBacking->gameObject()->SetActive(true);
        if (bundleNumber) bundleNumber->text = "x" + std::to_string(bundleQuantity);
    }
    if (priceTag) priceTag->text = std::to_string(Price());
    shop = _shop;
    loaded = true;
    sold = _sold;
}

// An item number of 0 marks the stall as empty. Check and BuyItem both return early on it, so the
// hidden icon, dead button and sold icon set here stay as they are.
void ShopUIPage::StallItem::Empty(ShopUIPage* _shop) {
    shop = _shop;
    itemNumber = 0;
    loaded = false;
    sold = false;
    bundleQuantity = 1;
    if (icon) icon->color = engine::Color{1, 1, 1, 0};
    if (itemButton) itemButton->interactable = false;
    if (priceTag) priceTag->text.clear();
    if (bundleBacking) bundleBacking->gameObject()->SetActive(false);
    if (soldIcon) soldIcon->SetActive(true);
}

int ShopUIPage::StallItem::Price() const {
    const PilcoItem* item = PilcoItemData::Instance()->At(itemNumber);
    return item ? item->price * bundleQuantity : 0;
}

// A stall is out when its own flag is set, or when the player already owns an item that is neither
// usable nor garbage. The second case is worked out anew at each call and does not set the flag.
bool ShopUIPage::StallItem::SoldOut() const {
    if (itemNumber <= 0) return true;
    if (sold) return true;
    const PilcoItem* item = PilcoItemData::Instance()->At(itemNumber);
    return item && Services().inventory().Has(itemNumber) && !item->usableItem && !item->garbage;
}

bool ShopUIPage::StallItem::Check() {
    if (itemNumber <= 0) return true;  // an empty stall stays as Empty left it
    const bool out = SoldOut();
    if (itemButton) itemButton->interactable = !out;
    if (soldIcon) soldIcon->SetActive(out);
    if (out) {
        // Stores the flags of the whole shop, not just this stall, so Check must not run while
        // some stalls are still waiting to be loaded.
        if (shop) shop->SaveItems();
        if (bundleBacking) bundleBacking->gameObject()->SetActive(false);
    }
    return out;
}

// Called from ShopPopup::Close after a paid purchase. The flag is set before Check, which then
// shows the stall as sold and writes the flag to the save.
void ShopUIPage::StallItem::Buy() {
    if (shop) shop->BoughtItem(itemNumber);
    sold = true;
    Check();
}

// ---- the page ----

void ShopUIPage::Describe(engine::TypeBuilder<ShopUIPage>& t) {
    t.Inherit<UIPage>()
        .Field("stallItems", &ShopUIPage::stallItems)
        .Field("shopItems", &ShopUIPage::shopItems)
        .Field("openShopEvent", &ShopUIPage::openShopEvent)
        .Field("shopName", &ShopUIPage::shopName)
        .Field("restockText", &ShopUIPage::restockText)
        .Field("title", &ShopUIPage::title)
        .Method("Open", &ShopUIPage::Open)
        .Method("Close", &ShopUIPage::Close)
        .Method("BuyItem", &ShopUIPage::BuyItem)
        .Method("PrintViable", &ShopUIPage::PrintViable);
}

const std::string& ShopUIPage::Name() const { return shopName.empty() ? gameObject()->name : shopName; }

// The pop-up sells from the bag only once current is set and the page is visible. The open event
// comes last, so its listeners find the stalls already filled.
void ShopUIPage::Open() {
    UIPage::Open();
    current = this;
    Services().audio().OpenShop();
    if (ItemDisplay* bag = Bag()) {
        PlaceBagCard(true);
        if (!bag->visible) bag->Open();
    }
    InitShop();
    if (SaveManager::save && SaveManager::save->tutorialProgress == 1) {
        Services().tutorial().StartStep(4);
        if (UIController::instance && UIController::instance->backButton) {
            backWasOn_ = UIController::instance->backButton->activeSelf();
            // The back button is hidden at this tutorial step; ShopPopup::Buy shows it again after
            // the tutorial purchase.
            UIController::instance->ShowBackButton(false);
        }
    }
    openShopEvent.Invoke();
}

void ShopUIPage::Close() {
    // Read before the base class closes the page, so that the sound and the tutorial step below
    // run only if the shop was really open.
    const bool wasVisible = visible;
    if (wasVisible) Services().audio().CloseShop();
    UIPage::Close();
    // Another shop may have become current meanwhile, and its entry must stay.
    if (current == this) current = nullptr;
    if (ItemDisplay* bag = Bag()) {
        if (bag->visible) bag->Close();
        PlaceBagCard(false);
    }
    if (wasVisible && SaveManager::save && SaveManager::save->tutorialProgress == 2) {
        SaveManager::save->tutorialProgress = 3;
        Services().tutorial().StartStep(5);
        if (GameManager::instance) GameManager::instance->DelaySave();
    }
}

void ShopUIPage::UIUpdate() {
    if (restockText) {
        const engine::DateTime next = NextRestock();
        char at[8];
        std::snprintf(at, sizeof at, "%02d:%02d", next.Hour(), next.Minute());
        restockText->text = at;
    }
}

// A roll made at 13:30 gives 15:30. With no record, the two hours are counted from now.
engine::DateTime ShopUIPage::NextRestock() const {
    const ShopSave* r = Record();
    return (r ? r->lastRolled() : Now()).AddHours(kRollHours);
}

// Looks up by Name, so two shops with the same name would share one roll. The pointer leads into
// the save's vector and may dangle once Save appends a record.
ShopUIPageTypes::ShopSave* ShopUIPage::Record() const {
    if (!SaveManager::save || !SaveManager::save->shopSaveStates) return nullptr;
    for (auto& s : *SaveManager::save->shopSaveStates)
        if (s.shopName == Name()) return &s;
    return nullptr;
}

bool ShopUIPage::CheckItemViable(int x) const {
    return std::any_of(shopItems.begin(), shopItems.end(), [&](const ShopItem& e) { return e.itemNumber == x && e.CheckViable(); });
}

// Does nothing more when the kept roll could be loaded. Otherwise it gathers the viable item
// numbers, shuffles them and deals one to each stall, leaving surplus stalls empty: 4 viable items
// on 6 stalls give 2 empty ones. Each number is tried once, so no item fills two stalls.
void ShopUIPage::InitShop() {
    if (GetSave()) return;
    engine::Log("shop roll");
    std::vector<int> viable;
    const int count = PilcoItemData::Instance()->Count();
    for (int x = 0; x < count; ++x)
        if (CheckItemViable(x)) viable.push_back(x);
    std::mt19937 rng{std::random_device{}()};
    // A Fisher-Yates shuffle: each place from the end swaps with a random place at or before it,
    // which makes every order equally likely.
    for (int i = static_cast<int>(viable.size()) - 1; i > 0; --i)
        std::swap(viable[static_cast<std::size_t>(i)], viable[std::uniform_int_distribution<int>(0, i)(rng)]);
    for (std::size_t i = 0; i < stallItems.size(); ++i) {
        if (i < viable.size())
            stallItems[i].LoadItem(*PilcoItemData::Instance()->At(viable[i]), this, false);
        else
            stallItems[i].Empty(this);
    }
    // Stored first, so that a stall found sold out at once keeps its flag in the new roll.
    Save();
    for (auto& stall : stallItems) stall.Check();
}

bool ShopUIPage::RecordFits(const ShopSave& save) const {
    // Stall counts must match because items are stored by position. An empty flag list is accepted
    // and means nothing is sold, and numbers of 0 or less stand for empty stalls.
    if (save.shopItems.size() != stallItems.size()) return false;
    if (!save.itemBought.empty() && save.itemBought.size() != stallItems.size()) return false;
    const int count = PilcoItemData::Instance()->Count();
    return std::all_of(save.shopItems.begin(), save.shopItems.end(), [&](int n) { return n <= 0 || n < count; });
}

// Returns false when a new roll is needed, which InitShop then makes.
bool ShopUIPage::GetSave() {
    ShopSave* record = Record();
    if (!record) return false;
    const auto now = Now();
    const double hours = (now - record->lastRolled()).TotalHours();
    engine::Log("Shop time: " + std::to_string(static_cast<int>(std::trunc(hours))));
    if (FunnelTracking()) engine::PlayerPrefs::SetString("InTutorialShop", "true");
    const int whole = static_cast<int>(std::trunc(hours));
    // Truncation goes towards zero, so an age of 1.9 hours gives 1 and is kept, 2.0 gives 2 and is
    // rolled again, -0.5 gives 0 and is kept, and -1.2 gives -1 and is rolled again. The limit of
    // 1 goes with kRollHours being 2, so change both together.
    if (whole < 0 || whole > 1) return false;
    if (!RecordFits(*record)) {
        engine::LogWarning("shop \"" + Name() + "\": the kept roll does not fit the shop's stalls or the catalogue; rolled again");
        return false;
    }
    engine::Log("shop load");
    // A roll made "later" than now (the clock was set back) counts from now, so it never lasts
    // past two hours of the player's time.
    if (hours < 0) record->SetLastRolled(now);
    Load(*record);
    return true;
}

void ShopUIPage::Load(const ShopSave& save) {
    for (std::size_t i = 0; i < stallItems.size(); ++i) {
        const int n = i < save.shopItems.size() ? save.shopItems[i] : 0;
        const PilcoItem* item = n > 0 ? PilcoItemData::Instance()->At(n) : nullptr;
        if (!item) {
            stallItems[i].Empty(this);
            continue;
        }
        const bool sold = !save.itemBought.empty() && i < save.itemBought.size() && save.itemBought[i];
        stallItems[i].LoadItem(*item, this, sold);
    }
    // Waits until every stall is loaded. GetSave passes the kept record itself, and Check can
    // reach SaveItems, which clears and rewrites the very itemBought list the loop above reads.
    for (auto& stall : stallItems) stall.Check();
}

void ShopUIPage::Save() {
    if (!SaveManager::save) return;
    ShopSave record;
    record.shopName = Name();
    for (const auto& stall : stallItems) {
        record.shopItems.push_back(stall.itemNumber > 0 ? stall.itemNumber : 0);
        record.itemBought.push_back(stall.sold);
    }
    // Starts a new two-hour period, so this method is for fresh rolls; SaveItems is the one for
    // sales.
    record.SetLastRolled(Now());
    if (ShopSave* existing = Record()) {
        *existing = record;
        return;
    }
    if (!SaveManager::save->shopSaveStates) SaveManager::save->shopSaveStates.emplace();
    SaveManager::save->shopSaveStates->push_back(record);
}

// Rewrites only the sold flags and leaves the roll time alone, so buying something does not put
// off the restock.
void ShopUIPage::SaveItems() {
    ShopSave* record = Record();
    if (!record) return;
    record->itemBought.clear();
    for (const auto& stall : stallItems) record->itemBought.push_back(stall.sold);
}

void ShopUIPage::BuyItem(int i) {
    if (i < 0 || i >= static_cast<int>(stallItems.size())) return;
    StallItem& stall = stallItems[static_cast<std::size_t>(i)];
    // Checked again here because the method is also bound by name and can be called without the
    // stall's button.
    if (stall.itemNumber <= 0 || stall.SoldOut()) return;
    if (engine::PlayerPrefs::GetInt("dialogs", 0) == 5 && FunnelTracking()) {
        engine::PlayerPrefs::SetInt("dialogs", 6);
        engine::PlayerPrefs::SetInt("stepTutorial", 9);
        engine::PlayerPrefs::SetInt("FirstItemStoreSelected", i);
        engine::LogWarning("stepTutorial 9");
    }
    if (ShopPopup* popup = ShopPopup::Get()) popup->OpenBuy(stall);
}

// Raises the event of the first matching entry only, even if the item is listed twice.
void ShopUIPage::BoughtItem(int itemNum) {
    for (auto& e : shopItems)
        if (e.itemNumber == itemNum) {
            e.buyEvent.Invoke();
            return;
        }
}

void ShopUIPage::PrintViable() const {
    for (const auto& e : shopItems)
        if (e.CheckViable()) engine::Log(std::to_string(e.itemNumber));
}

// ---- the recycling shop ----

void BeaverShop::Describe(engine::TypeBuilder<BeaverShop>& t) {
    t.Inherit<ShopUIPage>()
        .Field("trashSlider", &BeaverShop::trashSlider)
        .Field("sliderGlow", &BeaverShop::sliderGlow)
        .Field("countText", &BeaverShop::countText)
        .Field("recycleShopItems", &BeaverShop::recycleShopItems)
        .Method("Open", &BeaverShop::Open)
        .Method("Close", &BeaverShop::Close);
}

// Either list is enough. InitShop calls this override, so the recycling wares join the same
// shuffle as the ordinary stock.
bool BeaverShop::CheckItemViable(int x) const {
    if (ShopUIPage::CheckItemViable(x)) return true;
    return std::any_of(recycleShopItems.begin(), recycleShopItems.end(), [&](const ShopItem& e) { return e.itemNumber == x && e.CheckViable(); });
}

// Updates the bulbs and the count but not the stalls, so a ware unlocked by recycling can appear
// only from the next roll.
void BeaverShop::CheckWares() {
    const int count = SaveManager::save ? SaveManager::save->recyclables : 0;
    for (auto& ware : recycleShopItems)
        if (ware.lightBulb) ware.lightBulb->SetActive(count >= ware.recyclablesRequired);
    if (countText) countText->text = std::to_string(count);
}

void BeaverShop::Open() {
    ShopUIPage::Open();
    CheckWares();
    ShopPopup::recyclingAvailable = true;
}

// Ends recycling, so OpenSell no longer replaces the sell button for garbage.
void BeaverShop::Close() {
    ShopUIPage::Close();
    ShopPopup::recyclingAvailable = false;
}

// The recycling wares are searched first, and a match ends the search, so an item in both lists
// raises just one event.
void BeaverShop::BoughtItem(int itemNum) {
    for (auto& e : recycleShopItems)
        if (e.itemNumber == itemNum) {
            e.buyEvent.Invoke();
            return;
        }
    ShopUIPage::BoughtItem(itemNum);
}

void BeaverShop::OnRecycled(int itemNum) {
    (void)itemNum;
    // Lights the glow at once; UIUpdate fades it out over the following frames.
    if (sliderGlow) sliderGlow->color.a = 0.75f;
    CheckWares();
}

// With thresholds of 5, 10 and 20, a count of 12 lies between 10 and 20 and gives 0.2. A count of
// exactly 10 gives 1, because a threshold just reached still counts as the next one; 11 then
// starts again at 0.1. Past the last threshold the slider stays full.
float BeaverShop::SliderTarget(int count) const {
    int below = 0;
    int atOrAbove = -1;
    for (const auto& w : recycleShopItems) {
        if (w.recyclablesRequired < count) below = std::max(below, w.recyclablesRequired);
        else if (atOrAbove < 0 || w.recyclablesRequired < atOrAbove) atOrAbove = w.recyclablesRequired;
    }
    if (atOrAbove < 0) return 1.0f;
    // Happens when a threshold of 0 meets a count of 0, and keeps the division below from being 0
    // by 0.
    if (atOrAbove == below) return 1.0f;
    return static_cast<float>(count - below) / static_cast<float>(atOrAbove - below);
}

void BeaverShop::UIUpdate() {
    ShopUIPage::UIUpdate();
    const float dt = engine::Time::Get().unscaledDeltaTime;
    const int count = SaveManager::save ? SaveManager::save->recyclables : 0;
    // The share of the remaining distance covered in this frame: a frame of 0.02 seconds gives
    // 0.1, so a glow of 0.75 falls to 0.675. The cap at 1 keeps a long frame from overshooting the
    // target.
    const float k = std::min(1.0f, 5 * dt);
    if (trashSlider) trashSlider->SetValueWithoutNotify(trashSlider->value() + (SliderTarget(count) - trashSlider->value()) * k);
    if (sliderGlow) sliderGlow->color.a += (0 - sliderGlow->color.a) * k;
}

// ---- a shop's door ----

void ShopDoor::Describe(engine::TypeBuilder<ShopDoor>& t) {
    t.Field("shopPage", &ShopDoor::shopPage).Method("Enter", &ShopDoor::Enter);
}

void ShopDoor::Enter() {
    // A tap is ignored while the interface is already active, so a door cannot open a shop over
    // another page.
    if (Services().pages().UIActive()) return;
    Services().pages().OpenPage(shopPage);
}
