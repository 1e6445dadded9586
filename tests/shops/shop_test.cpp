// The shops on the shipped world: the kept roll and the restock, the stalls' sold-out marks, and
// buying, selling and recycling through the one item pop-up.
#include <gtest/gtest.h>

#include <set>

#include "core/game_manager.h"
#include "engine/ui/graphic.h"
#include "items/inventory.h"
#include "items/pilco_item_data.h"
#include "shops/shop_popup.h"
#include "shops/shop_ui_page.h"
#include "tests/support/world_fixture.h"

namespace {

using Save = GameManagerTypes::Save;
using ShopSave = GameManagerTypes::ShopSave;

class ShopTest : public testsupport::GameWorldTest {
protected:
    // A returning player in town; Dodu's last roll is `rolled`, with `items` on its stalls.
    Save Game(engine::DateTime rolled, std::vector<int> items = {1, 5, 6}) {
        Save s = ReturningGame(44);
        s.carrots = 1000;
        s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{};
        ShopSave dodu;
        dodu.shopName = "Dodu's Shop";
        dodu.shopItems = std::move(items);
        dodu.itemBought = std::vector<bool>(dodu.shopItems.size(), false);
        dodu.SetLastRolled(rolled);
        s.shopSaveStates = std::vector<ShopSave>{dodu};
        return s;
    }
    void Start(Save s) {
        ASSERT_TRUE(StartShippedWorldOn(std::move(s)));
        Frames(120);
        ASSERT_TRUE(SaveManager::save && GameManager::instance && ShopPopup::Get());
    }
    ShopUIPage* Page(const std::string& name = "Dodu's Shop") {
        for (ShopUIPage* p : world->FindObjectsOfType<ShopUIPage>(true))
            if (p->Name() == name) return p;
        return nullptr;
    }
    ShopUIPage& Open(const std::string& name = "Dodu's Shop") {
        Services().pages().OpenPage(name);
        Frames(60);
        ShopUIPage* p = Page(name);
        EXPECT_TRUE(p && p->visible) << name;
        return *p;
    }
    std::vector<int> Stalls(const ShopUIPage& p) {
        std::vector<int> v;
        for (const auto& s : p.stallItems) v.push_back(s.itemNumber);
        return v;
    }
    const ShopSave& Record() {
        for (const auto& r : *SaveManager::save->shopSaveStates)
            if (r.shopName == "Dodu's Shop") return r;
        throw std::runtime_error("no record");
    }
    static int Owned(int item) { return Services().inventory().Quantity(item); }
    // The bag position of an item (the pop-up opens on positions).
    static int SlotOf(int item) {
        const auto& slots = *SaveManager::save->inventoryItems;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].name == PilcoItemData::Instance()->At(item)->name.EN) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ShopTest, TheKeptRollLastsTwoHoursAndARollAheadOfTheClockCountsFromNow) {
    struct Case {
        const char* what;
        double ageHours;  // negative: the roll time is ahead of the clock
        bool kept;
    } cases[] = {
        {"1 h 59 min", 1 + 59 / 60.0, true},
        {"exactly 2 h", 2, false},
        {"a day", 24, false},
        {"30 min ahead", -0.5, true},
        {"1 h ahead", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Game(Now(), {1, 5, 6}));
        // The record keeps its roll time as a day number; the clock is put exactly `age` after it.
        const engine::DateTime rolled = Record().lastRolled();
        clock.Set(rolled.AddHours(c.ageHours));
        ShopUIPage& shop = *Page();
        shop.Open();
        const double sinceRoll = (Now() - Record().lastRolled()).TotalHours();
        if (c.kept) {
            EXPECT_EQ(Stalls(shop), (std::vector<int>{1, 5, 6}));
            // A kept roll ahead of the clock is pulled back to now (as near as the day number
            // keeps it); one behind keeps its time.
            EXPECT_NEAR(sinceRoll, c.ageHours < 0 ? 0.0 : c.ageHours, 0.1);
        } else {
            EXPECT_TRUE(Logged("shop roll"));
            EXPECT_NEAR(sinceRoll, 0.0, 0.1) << "a new roll is made now";
        }
        engine::LogSink::Get().Clear();
    }
}

TEST_F(ShopTest, AStoredRollThatDoesNotFitTheShopIsRolledAgainAndNothingElseIsLost) {
    const std::vector<std::vector<int>> bad = {{1, 5}, {1, 5, 6, 7}, {1, 5, 99999}};
    for (const auto& items : bad) {
        SCOPED_TRACE(testing::PrintToString(items));
        Save s = Game(Now().AddMinutes(-10), items);
        s.carrots = 777;
        Start(s);
        ShopUIPage& shop = Open();
        EXPECT_TRUE(Logged("shop \"Dodu's Shop\": the kept roll does not fit"));
        EXPECT_EQ(Record().shopItems.size(), shop.stallItems.size());
        for (int n : Record().shopItems) EXPECT_LT(n, PilcoItemData::Instance()->Count());
        EXPECT_EQ(SaveManager::save->carrots, 777);
        engine::LogSink::Get().Clear();
    }
}

TEST_F(ShopTest, OwnedToolsShowSoldOutAndConsumablesStayBuyable) {
    Save s = Game(Now(), {1, 37, 5});  // the rod, a capsule ticket (consumable), the kite
    s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{"Ocean Hunter", 1}, {"Capsule Ticket", 2}};
    Start(s);
    ShopUIPage& shop = Open();
    EXPECT_TRUE(shop.stallItems[0].SoldOut()) << "an owned rod cannot be bought twice";
    EXPECT_FALSE(shop.stallItems[0].itemButton->interactable);
    EXPECT_TRUE(shop.stallItems[0].soldIcon->activeSelf());
    EXPECT_FALSE(shop.stallItems[1].SoldOut()) << "tickets are bought again and again";

    // A stall whose own item was bought stays sold until the restock, consumable or not.
    shop.BuyItem(1);
    ASSERT_TRUE(ShopPopup::Get()->visible);
    ASSERT_TRUE(ShopPopup::Get()->Buy());
    Frames(10);
    EXPECT_TRUE(shop.stallItems[1].SoldOut());
    EXPECT_EQ(Owned(37), 3);
    EXPECT_EQ(SaveManager::save->carrots, 1000 - 50);
    // A tap on a sold or empty stall does nothing.
    shop.BuyItem(1);
    EXPECT_FALSE(ShopPopup::Get()->visible);
    shop.BuyItem(7);
    EXPECT_FALSE(ShopPopup::Get()->visible);
}

TEST_F(ShopTest, ABundleCostsItsQuantityTimesThePriceAndTooFewCarrotsBuyNothing) {
    for (int carrots : {99, 100}) {
        SCOPED_TRACE(carrots);
        Save s = Game(Now(), {30, 5, 6});  // dog biscuits, 20 carrots each
        s.carrots = carrots;
        Start(s);
        ShopUIPage* shop = Page();
        ASSERT_TRUE(shop);
        shop->shopItems.push_back({});
        shop->shopItems.back().itemNumber = 30;
        shop->shopItems.back().quantity = 5;
        Open();
        ASSERT_EQ(shop->stallItems[0].bundleQuantity, 5);
        EXPECT_EQ(shop->stallItems[0].priceTag->text, "100");
        shop->BuyItem(0);
        const bool bought = ShopPopup::Get()->Buy();
        Frames(10);
        EXPECT_EQ(bought, carrots >= 100);
        EXPECT_EQ(SaveManager::save->carrots, carrots >= 100 ? 0 : 99);
        EXPECT_EQ(Owned(30), carrots >= 100 ? 5 : 0);
        EXPECT_EQ(shop->stallItems[0].SoldOut(), carrots >= 100);
        if (carrots < 100) {
            EXPECT_FALSE(ShopPopup::Get()->message->text.empty()) << "the pop-up says why";
            auto* carrotPage = Obj("Canvas/Carrots");
            ASSERT_NE(carrotPage, nullptr);
            EXPECT_TRUE(carrotPage->GetComponent<UIPage>()->visible) << "and the carrot page opens over it";
        }
    }
}

TEST_F(ShopTest, SellingPaysHalfThePriceForWhatIsOwned) {
    struct Case {
        int item, owned, asked, sold, earned;
    } cases[] = {
        {16, 5, 3, 3, 21},  // three sardines at 15: 3 x 7
        {97, 1, 1, 1, 0},   // a tin can at 1 sells for nothing
        {16, 2, 9, 2, 14},  // asking for more than owned sells what is owned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Save s = Game(Now());
        s.carrots = 0;
        s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{PilcoItemData::Instance()->At(c.item)->name.EN, c.owned}};
        Start(s);
        Open();
        ShopPopup& popup = *ShopPopup::Get();
        popup.OpenDefault(SlotOf(c.item));  // with a shop open, a bag tap sells
        ASSERT_TRUE(popup.sellButton->activeSelf());
        for (int i = 1; i < c.asked; ++i) popup.AddQuantity();
        popup.maxQuantity = std::max(popup.maxQuantity, c.asked);  // as if the bag had changed under it
        popup.quantity = c.asked;
        EXPECT_TRUE(popup.Sell());
        EXPECT_EQ(SaveManager::save->carrots, c.earned);
        EXPECT_EQ(Owned(c.item), c.owned - c.sold);
    }
}

TEST_F(ShopTest, TheSellViewHidesWhatAnItemCannotDo) {
    Save s = Game(Now());
    s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{"Village Map", 1}, {"Tin Can", 2}, {"Ocean Hunter", 1}};
    Start(s);
    ShopPopup& popup = *ShopPopup::Get();
    // No page open: the bag shows the item, without a price.
    popup.OpenDefault(SlotOf(97));
    EXPECT_FALSE(popup.priceBox->activeSelf());
    EXPECT_FALSE(popup.sellButton->activeSelf());
    popup.Close();

    Open();
    popup.OpenDefault(SlotOf(159));  // a key item
    EXPECT_FALSE(popup.sellButton->activeSelf());
    EXPECT_FALSE(popup.priceBox->activeSelf());
    EXPECT_FALSE(popup.Sell());
    popup.Close();
    popup.OpenDefault(SlotOf(97));  // rubbish, sold where it cannot be recycled
    EXPECT_TRUE(popup.sellButton->activeSelf());
    EXPECT_FALSE(popup.recycleButton->activeSelf());
    EXPECT_TRUE(popup.quantityUI->activeSelf());
    popup.Close();
    Page()->Close();
    Frames(30);

    Open("Recycling Shop");
    popup.OpenDefault(SlotOf(97));
    EXPECT_TRUE(popup.recycleButton->activeSelf());
    EXPECT_FALSE(popup.sellButton->activeSelf());
    EXPECT_FALSE(popup.priceBox->activeSelf());
}

TEST_F(ShopTest, RecyclingRaisesTheLifetimeCountAndUnlocksTheWaresAtTheirThresholds) {
    Save s = Game(Now());
    s.recyclables = 8;
    s.carrots = 50;
    s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{"Old Boot", 4}};
    Start(s);
    auto* beaver = dynamic_cast<BeaverShop*>(&Open("Recycling Shop"));
    ASSERT_TRUE(beaver);
    ASSERT_GE(beaver->recycleShopItems.size(), 2u);
    EXPECT_EQ(beaver->recycleShopItems[0].recyclablesRequired, 10);
    EXPECT_EQ(beaver->recycleShopItems[1].recyclablesRequired, 25);
    EXPECT_FALSE(beaver->recycleShopItems[0].lightBulb->activeSelf());
    EXPECT_FALSE(beaver->CheckItemViable(beaver->recycleShopItems[0].itemNumber)) << "below its threshold";

    ShopPopup& popup = *ShopPopup::Get();
    popup.OpenDefault(SlotOf(96));
    for (int i = 0; i < 3; ++i) popup.AddQuantity();
    ASSERT_EQ(popup.quantity, 4);
    EXPECT_TRUE(popup.Recycle());
    EXPECT_EQ(SaveManager::save->recyclables, 12);
    EXPECT_EQ(SaveManager::save->carrots, 50) << "no carrots change hands";
    EXPECT_EQ(Owned(96), 0);
    EXPECT_TRUE(beaver->recycleShopItems[0].lightBulb->activeSelf());
    EXPECT_FALSE(beaver->recycleShopItems[1].lightBulb->activeSelf());
    EXPECT_TRUE(beaver->CheckItemViable(beaver->recycleShopItems[0].itemNumber));
    EXPECT_FLOAT_EQ(beaver->SliderTarget(12), (12 - 10) / float(25 - 10));
    EXPECT_FLOAT_EQ(beaver->SliderTarget(10), 1.0f) << "at a threshold: that ware is reached";
    EXPECT_FLOAT_EQ(beaver->SliderTarget(9), 9 / 10.0f) << "just below it";
    EXPECT_FLOAT_EQ(beaver->SliderTarget(1000), 1.0f) << "every ware passed";
}

TEST_F(ShopTest, APurchaseSurvivesARestart) {
    Start(Game(Now()));
    ShopUIPage& shop = Open();
    shop.BuyItem(1);  // the kite
    ASSERT_TRUE(ShopPopup::Get()->Buy());
    Frames(10);
    shop.Close();
    Run(3);  // the delayed save
    engine::files::FlushWrites();
    world.reset();
    SaveManager::save.reset();
    ASSERT_TRUE(StartShippedWorld());
    Frames(60);
    EXPECT_EQ(Owned(5), 1);
    EXPECT_EQ(SaveManager::save->carrots, 1000 - 90);
    ShopUIPage& again = Open();
    EXPECT_EQ(Stalls(again), (std::vector<int>{1, 5, 6}));
    EXPECT_TRUE(again.stallItems[1].SoldOut());
}

}  // namespace

// Every main place whose day has shopping in it has its shop behind a door of the place: the
// door, tapped where the game has loaded the place, opens that place's own page, its stalls
// filled from its own wares, each with a picture of its own.
TEST_F(ShopTest, EveryPlacesShopOpensFromItsDoorInTheShippedWorld) {
    using L = GameManagerTypes::Location;
    struct Place {
        const char* shop;
        L location;
        int activity;  // one that brings Pilco to the shop's place
    } places[] = {
        {"Dodu's Shop", L::MushroomVillage, 63},   // browsing Dodu's shop
        {"Recycling Shop", L::MushroomVillage, 63},
        {"City Mall", L::City, 131},               // shopping at the mall
        {"Mountain Rental", L::Yukiyama, 201},     // browsing the rental shop
        {"Hareshima Market", L::Hareshima, 279},   // strolling the market
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.shop);
        Save s = VillageGame(p.activity);
        s._location = p.location;
        s.helpViewed = true;
        s._GameStartTime = Now();  // no daily prize in front of the door
        s.gameStartOA = Now().ToOADateFloat();
        s.carrots = 1000;
        s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{};
        Start(s);
        ASSERT_EQ(SaveManager::save->_currentActivity, p.activity);
        ShopDoor* door = nullptr;
        for (ShopDoor* d : world->FindObjectsOfType<ShopDoor>())
            if (d->shopPage == p.shop && d->gameObject()->activeInHierarchy()) door = d;
        ASSERT_NE(door, nullptr) << "no door to the shop in the loaded place";
        door->Enter();
        Frames(60);
        ShopUIPage* shop = ShopUIPage::current;
        ASSERT_TRUE(shop && shop->visible);
        EXPECT_EQ(shop->Name(), p.shop);
        std::set<int> wares;
        for (const auto& w : shop->shopItems) {
            wares.insert(w.itemNumber);
            // Whatever the roll puts on a stall, the game finds its picture the way the stall does.
            EXPECT_TRUE(PilcoItemData::Instance()->At(w.itemNumber)->icon()) << "item " << w.itemNumber << " has no picture";
        }
        for (const auto& stall : shop->stallItems) {
            EXPECT_TRUE(wares.count(stall.itemNumber)) << "item " << stall.itemNumber << " is not of this shop";
            EXPECT_TRUE(stall.icon->sprite.path.starts_with("art/Items/")) << "item " << stall.itemNumber << ": " << stall.icon->sprite.path;
        }
        shop->Close();
        Frames(30);
    }
}
