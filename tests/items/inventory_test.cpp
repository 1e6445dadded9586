/*
 * Checks the Inventory functions against a 40-entry test catalogue and an in-memory save. A test
 * fills the slot list through Give, calls Inventory or a GameManager wrapper, then reads the slots
 * back, while two counters record save requests and grid refreshes. The catalogue, save, game
 * manager pointer and service table are process-wide, so the fixture installs them before each
 * test and undoes that afterwards. Slots hold a name and a quantity rather than an item number,
 * which is why many cases turn on how a name resolves in the catalogue.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "item_test_support.h"
#include "items/inventory.h"
#include "persistence/save_manager.h"

namespace {

using namespace itemtest;
using Slot = GameManagerTypes::InventoryItem;
using Slots = std::vector<Slot>;

// Takes the place of the real screens and counts RefreshGrids calls, so a test can tell a change
// that made the grids re-check from one that did not.
struct CountingGrids : InventoryScreens {
    int refreshes = 0;
    void RefreshGrids() override { ++refreshes; }
    void FlyToBag(int, float, float) override {}
};

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = SmallCatalogue();
        PilcoItemData::SetInstance(data);
        SaveManager::save = std::make_unique<GameManagerTypes::Save>();
        SaveManager::save->inventoryItems.emplace();
        // Counts requests, not finished saves. The lambda captures this fixture, so TearDown has
        // to drop the subscription before the fixture is destroyed.
        SaveManager::saveRequested.Connect([this] { ++saves; });
        GameManager::instance = &gm;
        WireGameServices();
        Services().Provide(&grids);
    }
    // The globals point at members of this fixture (gm, grids, the saves lambda), so they are all
    // detached or rewired here, before those members go away.
    void TearDown() override {
        GameManager::instance = nullptr;
        SaveManager::ResetSubscribers();
        WireGameServices();
        SaveManager::save.reset();
        PilcoItemData::SetInstance(nullptr);
    }
    // Recreates the optional list if a test has reset it, as ItemNumberQueries does, so Give can
    // always assign through the reference.
    Slots& slots() {
        if (!SaveManager::save->inventoryItems) SaveManager::save->inventoryItems.emplace();
        return *SaveManager::save->inventoryItems;
    }
    void Give(Slots s) { slots() = std::move(s); }
    // Empty slots come out as "", so one comparison checks order, length and gaps together.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& s : slots()) out.push_back(s.name);
        return out;
    }

    std::shared_ptr<PilcoItemData> data;
    GameManager gm;
    int saves = 0;
    CountingGrids grids;
    // Refers into grids, so it must stay declared after it: members are initialised in declaration
    // order.
    int& refreshes = grids.refreshes;
};

TEST_F(InventoryTest, AddingStacksByKeyAndStoresTheCatalogueSpelling) {
    // A name in another case, a number and a catalogue entry all lead to the same key, so three
    // adds give one slot of 3. The stored name is the catalogue's, although the slot was opened
    // with "fishing rod".
    Inventory::AddInventoryItem("fishing rod");
    Inventory::AddInventoryItem(kRod);
    Inventory::AddInventoryItem(data->items[kRod]);
    ASSERT_EQ(slots().size(), 1u);
    EXPECT_EQ(slots()[0].name, "Fishing Rod");
    EXPECT_EQ(slots()[0].quantity, 3);
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(refreshes, 1);  // only the new slot made the grids re-check
    // Taking 5 from a stack of 3 erases the slot instead of leaving -2.
    Inventory::RemoveInventoryItem(kRod, 5);
    EXPECT_TRUE(slots().empty());
}

TEST_F(InventoryTest, AnOldNameOpensASecondSlotThatStillCountsAsTheItem) {
    Inventory::AddInventoryItem(kSardine);
    // The name is matched against the slots as given, before its alias is resolved. "Sardine" and
    // "Silver Sardine" have different keys, so a new slot opens, stored under the entry's current
    // name.
    Inventory::AddInventoryItem("Sardine");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Silver Sardine", "Silver Sardine"}));
    for (auto& s : slots()) EXPECT_EQ(s.GetNum(), kSardine);
    // A slot saved under the old name by an earlier release is the same item.
    Give({{"Sardine", 2}});
    // Asking by number resolves the slot's own name, alias included, and finds item 16. Asking by
    // name compares keys only, so the current name misses a slot still called "Sardine".
    EXPECT_TRUE(Inventory::HasInventoryItem(kSardine));
    EXPECT_FALSE(Inventory::HasInventoryItem("Silver Sardine"));
}

TEST_F(InventoryTest, HiddenItemsGoInFrontAndOthersFillTheFirstGap) {
    Give({{"Fishing Rod", 1}, Slot(true), {"Paper Kite", 1}});
    // The cake takes the gap at index 1, so the list keeps its length and no refresh is sent. The
    // hidden note below is inserted at index 0 instead, shifts the rest and leaves the gap open,
    // which does refresh.
    Inventory::AddInventoryItem(kCake);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Fishing Rod", "Carrot Cake", "Paper Kite"}));
    EXPECT_EQ(refreshes, 0);
    Give({{"Fishing Rod", 1}, Slot(true), {"Paper Kite", 1}});
    Inventory::AddInventoryItem(kNote);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Secret Note", "Fishing Rod", "", "Paper Kite"}));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(InventoryTest, RemovingWhatIsNotThereOnlyAsksForTheSave) {
    Give({{"Fishing Rod", 1}});
    Inventory::RemoveInventoryItem("Paper Kite", 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(slots().size(), 1u);
    // A slot whose count went below zero is left as it is, but the grids still re-check.
    Give({{"Paper Kite", -2}});
    Inventory::RemoveInventoryItem(kKite, 1);
    EXPECT_EQ(slots()[0].quantity, -2);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(InventoryTest, QuantitiesStopAtTheTopOfTheCountInsteadOfWrapping) {
    Give({{"Fishing Rod", INT_MAX}, {"Paper Kite", 3}});
    Inventory::AddInventoryItem(kRod);
    EXPECT_EQ(slots()[0].quantity, INT_MAX);
    // Removing INT_MIN from 3 would mean adding 2147483648, and that negation does not fit in an
    // int, so the result must be clamped to INT_MAX.
    Inventory::RemoveInventoryItem(kKite, INT_MIN);  // a removal that would add
    EXPECT_EQ(slots()[1].quantity, INT_MAX);
    Give({{"Carrot Cake", INT_MAX}, {"Red Apple", INT_MAX}});
    // The total over slots is clamped as well: two full stacks would overflow a plain int sum.
    EXPECT_EQ(Inventory::NumberFoodLeft(), INT_MAX);
}

TEST_F(InventoryTest, ItemNumberQueries) {
    EXPECT_TRUE(Inventory::HasInventoryItem(0));  // with nothing at all
    // Drops the list itself, not just its contents. Item 0, the entry with the empty name, still
    // counts as held, while a real item does not.
    SaveManager::save->inventoryItems.reset();
    EXPECT_TRUE(Inventory::HasInventoryItem(0));
    EXPECT_FALSE(Inventory::HasInventoryItem(kRod));
    Give({{"Mail", 2}, {"Carrot Cake", 3}});
    EXPECT_TRUE(Inventory::HasInventoryItem("Mail"));
    EXPECT_TRUE(Inventory::HasInventoryItem("mail"));
    EXPECT_TRUE(Inventory::HasInventoryItem(kMail));
    EXPECT_EQ(Inventory::NumberOfInventoryItem(kCake), 3);
    EXPECT_EQ(Inventory::NumberOfInventoryItem(kKite), 0);
    EXPECT_EQ(Inventory::NumberOfInventoryItem(kCount + 5), 0);
    EXPECT_FALSE(Inventory::HasInventoryItem(kCount + 5));
    // Item 9 shares item 1's key: no slot can ever be item 9.
    Give({{"Fishing Rod", 1}});
    EXPECT_FALSE(Inventory::HasInventoryItem(kRodAgain));
}

TEST_F(InventoryTest, UnknownNamesAreKeptAndCountAsNothing) {
    Give({{"Moon Rock", 2}, {"Fishing Rod", 1}});
    EXPECT_EQ(slots()[0].GetNum(), 0);
    EXPECT_EQ(slots()[0].GetItem(), nullptr);
    // The result holds slot indexes, not item numbers: "Moon Rock" sits in slot 0.
    EXPECT_EQ(Inventory::UnknownInventorySlots(), (std::vector<int>{0}));
    Inventory::AddInventoryItem(kKite);
    // Removing the last rod erases its slot and closes up the list, so the kite added behind it
    // moves from index 2 to 1.
    Inventory::RemoveInventoryItem(kRod, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Moon Rock", "Paper Kite"}));
    EXPECT_EQ(slots()[0].quantity, 2);
    // Adding one by its name stacks on it as any name would.
    Inventory::AddInventoryItem("moon rock");
    EXPECT_EQ(slots()[0].quantity, 3);
    // A number outside the catalogue names nothing and adds nothing.
    Inventory::AddInventoryItem(kCount);
    EXPECT_EQ(slots().size(), 2u);
}

TEST_F(InventoryTest, CountsByKindAskForEveryBit) {
    Give({{"Carrot Cake", 2}, {"Cake Recipe", 1}, {"Old Boot", 4}, Slot(true), {"Mail", 1}, {"Moon Rock", 1}});
    // Counts are of slots, not pieces: four boots give 1. "Cake Recipe" is both KEY and FOOD, so
    // it appears in both of those counts and is the only match for the combined mask.
    struct { Type type; int count; } cases[] = {
        {Type::UNASSIGNED, 5}, {Type::FOOD, 2}, {Type::KEY, 2}, {Type::GARBAGE, 1},
        {Type::KEY | Type::FOOD, 1}, {Type::HIDDEN, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Inventory::ItemCount(c.type), c.count);
    }
}

TEST_F(InventoryTest, FoodQueries) {
    EXPECT_EQ(Inventory::GetRandomFood(), nullptr);
    Give({{"Carrot Cake", 2}, {"Fishing Rod", 9}, {"Red Apple", 1}, {"Honey Jar", 4}});
    // Adds up quantities, 2 + 1 + 4, and skips the nine rods.
    EXPECT_EQ(Inventory::NumberFoodLeft(), 7);
    std::set<const PilcoItem*> seen;
    // Random picks need many tries to show all three foods. Even if they were weighted by
    // quantity, the single apple would be missed 200 times with a chance of (6/7)^200, about 4 in
    // 10^14.
    for (int i = 0; i < 200; ++i) {
        const PilcoItem* f = Inventory::GetRandomFood();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->food);
        seen.insert(f);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(InventoryTest, TheSweepDropsHiddenAndUnknownButKeepsRubbish) {
    Give({{"Secret Note", 1}, {"Old Boot", 2}, Slot(true), {"Moon Rock", 1}, {"Paper Kite", 1}});
    // Despite the name, an item of type GARBAGE stays. The hidden and unknown slots are erased,
    // while the empty slot survives as a gap between its neighbours.
    Inventory::RemoveGarbageItems();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Old Boot", "", "Paper Kite"}));
}

struct MoveCase {
    const char* what;
    bool shift;  // ShiftInventoryItem, else MoveInventoryItem
    int from, to;
    std::vector<std::string> before, after;
};

TEST_F(InventoryTest, DraggingAndMovingSlots) {
    const std::vector<std::string> five{"A", "B", "C", "D", "E"};
    // Shifting onto a full slot takes the item out and slides those between along: 0 to 3 turns A
    // B C D into B C D A. Onto a gap or past the end nothing slides; the source becomes a gap and
    // the list grows as needed, so 1 to 7 makes eight slots. Moving swaps two places. A source
    // outside the list or a negative target changes nothing.
    const MoveCase cases[] = {
        {"drag onto a full slot", true, 0, 3, five, {"B", "C", "D", "A", "E"}},
        {"drag backwards", true, 4, 1, five, {"A", "E", "B", "C", "D"}},
        {"drag onto a gap", true, 0, 2, {"A", "B", "", "D"}, {"", "B", "A", "D"}},
        {"drag beyond the end", true, 1, 7, five, {"A", "", "C", "D", "E", "", "", "B"}},
        {"drag to the end", true, 0, 5, five, {"", "B", "C", "D", "E", "A"}},
        {"swap", false, 0, 3, five, {"D", "B", "C", "A", "E"}},
        {"swap with a gap", false, 1, 2, {"A", "B", ""}, {"A", "", "B"}},
        {"move beyond the end", false, 0, 6, five, {"", "B", "C", "D", "E", "", "A"}},
        {"from outside the list", true, 9, 1, five, five},
        {"to a negative place", false, 1, -1, five, five},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Slots s;
        for (auto& n : c.before) s.push_back(n.empty() ? Slot(true) : Slot(n, 1));
        Give(std::move(s));
        if (c.shift) Inventory::ShiftInventoryItem(c.from, c.to);
        else Inventory::MoveInventoryItem(c.from, c.to);
        EXPECT_EQ(Names(), c.after);
        // Quantities must travel with their names, and gaps added as padding must hold 0.
        for (auto& slot : slots()) EXPECT_EQ(slot.quantity, slot.name.empty() ? 0 : 1);
    }
}

TEST_F(InventoryTest, SlotDescriptions) {
    // Each kind adds its own word with a leading space, so an item with no kind gives an empty
    // string.
    EXPECT_EQ(Slot("Cake Recipe", 1).GetTypeName(), " food KeyItem");
    EXPECT_EQ(Slot("Secret Note", 1).GetTypeName(), " hidden");
    EXPECT_EQ(Slot("Old Boot", 1).GetTypeName(), " garbage");
    EXPECT_EQ(Slot("Fishing Rod", 1).GetTypeName(), "");
    EXPECT_EQ(Slot(data->items[kKite]).quantity, 1);
}

TEST_F(InventoryTest, GameManagerWrappers) {
    gm.AddItemSingleInstance(kKite);
    gm.AddItemSingleInstance(kKite);
    EXPECT_EQ(Inventory::NumberOfInventoryItem(kKite), 1);
    gm.RemoveItem(kRod);  // not owned: nothing, not even a save request
    // Still 1 after two adds: the second found the kite already owned and asked for no save.
    EXPECT_EQ(saves, 1);
    gm.RemoveItem(kKite);
    EXPECT_FALSE(Inventory::HasInventoryItem(kKite));
    saves = 0;
    gm.AddGachaTix(3);
    EXPECT_EQ(Inventory::NumberOfInventoryItem(kTicket), 3);
    EXPECT_EQ(saves, 3);  // one request per ticket; the manager coalesces them into one save
    // A negative amount adds nothing and takes nothing away.
    gm.AddGachaTix(-4);
    EXPECT_EQ(Inventory::NumberOfInventoryItem(kTicket), 3);
    gm.AddItem100(kRod);
    gm.RemoveItem100(kRod);  // the hundred button has always taken fifty
    EXPECT_EQ(Inventory::NumberOfInventoryItem(kRod), 50);
    EXPECT_EQ(gm.GetItem(kMail), &data->items[kMail]);
    EXPECT_EQ(gm.GetItem(kCount), nullptr);
}

}  // namespace
