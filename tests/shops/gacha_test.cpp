// The capsule machines: the toy pick, a roll for carrots, a ticket or an advertisement, the
// capsule's taps, and the collection's pages, on the shipped toy list and world.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "shops/gacha.h"
#include "tests/support/world_fixture.h"

namespace {

using Location = GameManagerTypes::Location;
using Rarity = GachaItem::GachaRarity;

// Normal toys come first and rare ones after them, and a toy's index is its number: Toys(4, 1)
// gives normals 0 to 3 and the rare toy 4.
PilcoGachaItemData Toys(int normal, int rare, Location at = Location::MushroomVillage) {
    PilcoGachaItemData d;
    for (int i = 0; i < normal + rare; ++i) {
        GachaItem t;
        t.location = at;
        t.rarity = i < normal ? Rarity::NORMAL : Rarity::RARE;
        d.gachaItems.push_back(t);
    }
    return d;
}

TEST(GachaPickTest, UncollectedToysComeFirstAndAFullSetGivesDuplicates) {
    // A fixed seed makes the rolls repeat from run to run, so the count of duplicates below cannot
    // fail by chance.
    std::mt19937 rng{7};
    const auto toys = Toys(4, 1);
    struct Case {
        const char* what;
        std::vector<int> collected;
        Rarity rarity;
        Location at;
        int toy;  // -1: any of the place's toys of that rarity
        bool duplicate;
    } cases[] = {
        {"one normal left", {0, 1, 2}, Rarity::NORMAL, Location::MushroomVillage, 3, false},
        {"every normal collected", {0, 1, 2, 3}, Rarity::NORMAL, Location::MushroomVillage, -1, true},
        {"the rare one", {}, Rarity::RARE, Location::MushroomVillage, 4, false},
        {"no toys at that place", {}, Rarity::NORMAL, Location::City, -2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // PickToy learns what is collected through this callback, so the cases need no save.
        auto has = [&](int n) { return std::find(c.collected.begin(), c.collected.end(), n) != c.collected.end(); };
        int duplicates = 0;
        for (int i = 0; i < 200; ++i) {
            const GachaPick p = PickToy(toys, c.rarity, c.at, has, rng);
            // In the table -2 means that no toy fits, which PickToy reports as toy -1.
            if (c.toy == -2) {
                EXPECT_EQ(p.toy, -1);
                continue;
            }
            ASSERT_GE(p.toy, 0);
            EXPECT_EQ(toys.gachaItems[static_cast<std::size_t>(p.toy)].rarity, c.rarity);
            if (c.duplicate) EXPECT_TRUE(p.duplicate && !p.newToy);
            else if (p.toy != c.toy) ++duplicates;  // the one-in-ten branch may give any of them
        }
        // With toys 0 to 2 collected, about 20 of 200 rolls take the repeating branch and three
        // quarters of those, some 15, miss toy 3. The bound of 40 leaves room for spread but fails
        // if repeats become common. The other cases count none.
        EXPECT_LT(duplicates, 40) << "about one roll in ten may repeat a collected toy";
    }
}

TEST(GachaPickTest, TwentyToysFillThreePagesRowByRow) {
    // A page is three by three: 19 is page 19 / 9 = 2 with 1 left over, so column 1, row 0. That
    // case also tells x from y, which the positions on the diagonal cannot.
    struct Case {
        int pos, page, x, y;
    } cases[] = {{0, 0, 0, 0}, {4, 0, 1, 1}, {8, 0, 2, 2}, {9, 1, 0, 0}, {17, 1, 2, 2}, {19, 2, 1, 0}};
    for (const auto& c : cases) {
        const GachaPosition p = GachaPosition::Of(c.pos);
        EXPECT_EQ(p.pageNumber, c.page) << c.pos;
        EXPECT_EQ(p.xPos, c.x) << c.pos;
        EXPECT_EQ(p.yPos, c.y) << c.pos;
    }
}

class GachaTest : public testsupport::GameWorldTest {
protected:
    // The collection starts empty, so a toy found in it later came from the test's own rolls. The
    // page and machine are looked up anew on each call, since a test may start more than once.
    void Start(int carrots, std::vector<GameManagerTypes::InventoryItem> bag = {}) {
        auto s = ReturningGame(63);  // browsing in town, beside the machine
        s.carrots = carrots;
        s.gachaCollected = std::vector<int>{};
        s.inventoryItems = std::move(bag);
        ASSERT_TRUE(StartShippedWorldOn(s));
        Frames(120);
        page = GachaponManager::Get();
        ASSERT_TRUE(page);
        machine = world->FindObjectsOfType<GachaMachine>().empty() ? nullptr : world->FindObjectsOfType<GachaMachine>().front();
        ASSERT_TRUE(machine) << "the village has a capsule machine";
    }
    GachaponManager* page = nullptr;
    GachaMachine* machine = nullptr;
};

TEST_F(GachaTest, ATurnCostsAHundredCarrotsAndTheThirdTapOpensTheCapsule) {
    // One carrot short of the price and exactly the price: the first must be refused with nothing
    // taken, the second leaves 0.
    for (int carrots : {99, 100}) {
        SCOPED_TRACE(carrots);
        Start(carrots);
        const bool rolled = machine->Roll(true);
        EXPECT_EQ(rolled, carrots >= 100);
        EXPECT_EQ(SaveManager::save->carrots, carrots >= 100 ? 0 : 99);
        EXPECT_EQ(page->loaded, rolled);
        if (!rolled) continue;
        const int toy = page->loadedGacha;
        EXPECT_EQ(PilcoGachaItemData::Instance().gachaItems[static_cast<std::size_t>(toy)].location, Location::MushroomVillage);
        page->Wriggle();
        page->Wriggle();
        EXPECT_FALSE(page->opened) << "two taps wriggle";
        // Rolling loads the capsule but records nothing; the toy enters the collection when the
        // third tap opens it.
        EXPECT_FALSE(SaveManager::HasGacha(toy));
        page->Wriggle();
        EXPECT_TRUE(page->opened) << "the third opens";
        EXPECT_TRUE(SaveManager::HasGacha(toy));
        page->Wriggle();
        EXPECT_EQ(SaveManager::save->gachaCollected->size(), 1u) << "further taps do nothing";
    }
}

TEST_F(GachaTest, AnEmptyMachineKeepsGivingNormalToys) {
    Start(1000);
    // Each ball is a flag, true for rare. With none left a roll falls back to a normal toy instead
    // of failing, and the 1000 carrots cover the four paid rolls here.
    machine->balls.clear();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(machine->Roll(true));
        EXPECT_EQ(PilcoGachaItemData::Instance().gachaItems[static_cast<std::size_t>(page->loadedGacha)].rarity, Rarity::NORMAL);
        page->Dismiss();
    }
    machine->balls = {true};
    ASSERT_TRUE(machine->Roll(true));
    EXPECT_TRUE(page->rare) << "a rare ball gives a rare toy";
}

TEST_F(GachaTest, RollingAgainUsesATicketElseAWatchedAdvertisement) {
    Start(0, {{"Capsule Ticket", 2}});
    // Passing false rolls without payment: it works with 0 carrots and leaves both tickets, as the
    // count of 1 after RollAgain shows.
    ASSERT_TRUE(machine->Roll(false));
    page->Wriggle(), page->Wriggle(), page->Wriggle();
    page->RollAgain();
    EXPECT_TRUE(page->loaded) << "a ticket rolls at once";
    EXPECT_EQ(Services().inventory().Quantity(GachaMachine::kTicket), 1);
    page->Wriggle(), page->Wriggle(), page->Wriggle();
    // With the last ticket gone and no carrots, RollAgain is left with the advertisement, and none
    // has paid out after ten frames.
    Services().inventory().RemoveAll(GachaMachine::kTicket);
    page->RollAgain();
    Frames(10);
    EXPECT_FALSE(page->loaded) << "without a ticket only an advertisement that pays rolls again";
    EXPECT_EQ(SaveManager::save->carrots, 0);
}

TEST_F(GachaTest, TheCollectionPageShowsEveryToyNineAtATime) {
    Start(0);
    // Toy 0 exists and 9999 does not, so one entry colours a slot while the other must be logged
    // and skipped without upsetting the page.
    SaveManager::save->gachaCollected = std::vector<int>{0, 9999};
    page->Open();
    Frames(10);
    const int toys = PilcoGachaItemData::Instance().Count();
    // Adding 8 before dividing rounds up: 20 toys would give 28 / 9 = 3 pages.
    EXPECT_EQ(page->PageCount(), (toys + 8) / 9);
    EXPECT_TRUE(Logged("toy collection: toy 9999 is not in the toy list"));
    EXPECT_EQ(page->slots[0]->color, engine::Color::White()) << "a collected toy in colour";
    EXPECT_NE(page->slots[1]->color, engine::Color::White()) << "the others as silhouettes";
    page->ShowPage(page->PageCount() - 1);
    int shown = 0;
    for (auto& s : page->slots) shown += s->gameObject()->activeSelf() ? 1 : 0;
    // The last page shows just the remainder, 20 - 18 = 2 for twenty toys, and its spare slots are
    // switched off.
    EXPECT_EQ(shown, toys - 9 * (page->PageCount() - 1));
    EXPECT_EQ(SaveManager::save->gachaCollected->size(), 2u) << "the unknown toy is kept in the record";
}

}  // namespace
