/*
 * Checks how names resolve to catalogue entries, how icons are loaded and shared, and what the
 * catalogue checks report. The fixture tests use the small catalogue and replace global state, the
 * catalogue instance and the icon loader, which TearDown undoes. The later tests load the shipped
 * catalogue, first expecting no problems, then damaging it in one way per case to see that the
 * checks notice, and finally feed broken files to the loader. Lookups go through an index built
 * from the names, so a test that renames an entry calls Reindex before relying on it.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include <unistd.h>
#include "items/item_checks.h"
#include "items/pilco_item_data.h"
#include "item_test_support.h"

namespace {

using namespace itemtest;

class ItemCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = SmallCatalogue();
        PilcoItemData::SetInstance(data);
        // The loader is static, and the icon test replaces it with a lambda that refers to a local
        // map. TearDown must put the old one back, or later icon requests would touch a dead map.
        savedLoader = PilcoItemData::iconLoader;
        // Empties the log so that a match can only come from the running test.
        engine::LogSink::Get().Clear();
    }
    void TearDown() override {
        PilcoItemData::iconLoader = savedLoader;
        PilcoItemData::SetInstance(nullptr);
    }
    std::shared_ptr<PilcoItemData> data;
    decltype(PilcoItemData::iconLoader) savedLoader;
};

// Number 0 is the answer both for an unknown name and for the empty name of entry 0, so the found
// flag is needed to tell them apart.
struct LookupCase {
    const char* name;
    int num;         // GetItemNum
    bool found;      // FindItem finds an entry
};

TEST_F(ItemCatalogueTest, NameLookupsGoThroughTheSlugKeyThenTheExactAliases) {
    // The key ignores case, spaces, line breaks and the full stop, so "fishing\nrod." and "FISHING
    // ROD" meet at one entry. Only when no entry has the key is the name compared with the old
    // names, letter for letter: "Sardine" gives 16 but "sardine" gives 0.
    const LookupCase cases[] = {
        {"Fishing Rod", kRod, true},
        {"FISHING ROD", kRod, true},
        {"fishing\nrod.", kRod, true},
        {" Fishing  Rod ", kRod, true},
        {"Silver Sardine", kSardine, true},
        {"Sardine", kSardine, true},           // no entry has that key: the alias answers
        {"Small Fish", kSardine, true},
        {"sardine", 0, false},                 // aliases compare exactly, with case
        {"SARDINE", 0, false},
        {"cPhone XS Mini Max Plus", kPhone, true},
        {"Cphone X", kPhone, true},
        {"cphone x", 0, false},
        {"Arcade VIP Card", kArcadePass, true},
        {"Arcade VIP card", kArcadePass, true},
        {"Rurer's Glove", kGloves, true},
        {"Rurer's Gloves", kGloves, true},
        {"Unheard-of Thing", 0, false},
        {"", 0, true},                          // the empty name is entry 0's: empty slots find it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(data->GetItemNum(c.name), c.num);
        const PilcoItem* found = data->FindItem(c.name);
        EXPECT_EQ(found != nullptr, c.found);
        EXPECT_EQ(data->ItemExists(c.name), c.found);
        if (found) {
            // Both lookups must agree on the very same entry, compared by address.
            EXPECT_EQ(found, data->At(c.num));
        }
    }
}

TEST_F(ItemCatalogueTest, AnUnknownNameIsLoggedByFindItem) {
    EXPECT_EQ(data->FindItem("Wobbly Spoon"), nullptr);
    EXPECT_TRUE(engine::LogSink::Get().Contains("Wobbly Spoon"));
}

TEST_F(ItemCatalogueTest, AnEntryWithTheAliasNameTakesPrecedenceOverTheAlias) {
    // Entry 20 is a filler until it takes this name. The key step then answers before the alias is
    // tried, so even "sardine", which the alias refuses, now finds 20 rather than 16.
    data->items[20].name.EN = "Sardine";
    data->Reindex();
    EXPECT_EQ(data->GetItemNum("Sardine"), 20);
    EXPECT_EQ(data->GetItemNum("sardine"), 20);
}

TEST_F(ItemCatalogueTest, TheLowerNumberOwnsASharedKeyAndTheHigherHasNoName) {
    EXPECT_EQ(data->GetItemNum("fishing  rod."), kRod);
    // An entry finds its number through its name, not its position. Entry 9 shares the key of
    // entry 1 and so reports 1, and asking for the name of number 9 gives nothing.
    EXPECT_EQ(data->items[kRodAgain].GetNum(), kRod);
    EXPECT_EQ(data->GetItemName(kRod), "Fishing Rod");
    EXPECT_EQ(data->GetItemName(kRodAgain), std::nullopt);
    EXPECT_EQ(data->GetItemName(kCount), std::nullopt);
    EXPECT_EQ(data->GetItemName(-1), std::nullopt);
    // Entry 0 has a name that happens to be empty, which differs from the nullopt given for
    // numbers outside the catalogue.
    EXPECT_EQ(data->GetItemName(0), "");
}

TEST_F(ItemCatalogueTest, IconsLoadByKeyAndSharedIconsLoadOnceForEveryItemThatSharesThem) {
    std::map<std::string, int> loads;
    // Counts requests per path, so the test can tell a cached icon from a fresh load; one path
    // fails on purpose.
    PilcoItemData::iconLoader = [&loads](const std::string& path) -> std::shared_ptr<const ItemIcon> {
        ++loads[path];
        if (path == "Items/missing") return nullptr;
        return std::make_shared<ItemIcon>(ItemIcon{path});
    };
    auto rod = data->items[kRod].icon();
    ASSERT_TRUE(rod);
    EXPECT_EQ(rod->resourcePath, "Items/fishingrod");
    data->items[kRod].icon();
    EXPECT_EQ(loads["Items/fishingrod"], 1);

    // A custom directory replaces the name as the source of the path, here "Items/cinematicket".
    // Two entries with the same directory get the same icon object from a single load.
    data->items[20].customItemDir = "Cinema Ticket";
    data->items[21].customItemDir = "Cinema Ticket";
    auto first = data->items[20].icon();
    auto second = data->items[21].icon();
    EXPECT_EQ(loads["Items/cinematicket"], 1);
    EXPECT_EQ(first, second);

    data->items[22].name.EN = "Missing";
    data->Reindex();
    EXPECT_FALSE(data->items[22].icon());
    EXPECT_FALSE(data->items[22].icon());
    EXPECT_EQ(loads["Items/missing"], 2);  // a missing picture is asked for again next time
}

TEST_F(ItemCatalogueTest, KindFlagsAskForAllBits) {
    // The recipe has the KEY and FOOD bits. A mask passes only if all its bits are set, so KEY
    // with HIDDEN fails, while UNASSIGNED asks for no bits and passes.
    const PilcoItem& recipe = data->items[kCakeRecipe];
    EXPECT_TRUE(recipe.HasType(Type::KEY));
    EXPECT_TRUE(recipe.HasType(Type::FOOD));
    EXPECT_TRUE(recipe.HasType(Type::KEY | Type::FOOD));
    EXPECT_FALSE(recipe.HasType(Type::KEY | Type::HIDDEN));
    EXPECT_TRUE(recipe.HasType(Type::UNASSIGNED));
}

TEST_F(ItemCatalogueTest, OpenableItemsComeFromTheGameManagersList) {
    EXPECT_FALSE(data->items[kMail].Openable());  // no game manager: nothing opens
    GameManager gm;
    GameManager::instance = &gm;
    OpenItemLogic letter;
    letter.itemNum = kMail;
    gm.openItemLogic.push_back(letter);
    EXPECT_TRUE(data->items[kMail].Openable());
    // The list holds a copy of letter, so the event must be the one inside the list, not the local
    // one. Such a pointer goes stale if the vector grows and moves its elements.
    EXPECT_EQ(data->items[kMail].OpenEvent(), &gm.openItemLogic.front().openEvent);
    EXPECT_FALSE(data->items[kKite].Openable());
    EXPECT_EQ(data->items[kKite].OpenEvent(), nullptr);
    // gm is local and the fixture does not reset this pointer, so it must be cleared before the
    // test returns.
    GameManager::instance = nullptr;
}

TEST(ShippedItemCatalogue, PassesEveryCheckAndHoldsTheNamedItems) {
    auto data = ShippedCatalogue();
    ASSERT_TRUE(data);
    // A lower bound, so items may be added at the end; the numbers checked below must keep their
    // names.
    EXPECT_GE(data->Count(), 291);
    for (const auto& problem : ItemChecks::Run(*data, PILCO_SOURCE_CONTENT)) ADD_FAILURE() << problem;
    EXPECT_EQ(data->At(1)->name.EN, "Ocean Hunter");
    EXPECT_EQ(data->At(5)->name.EN, "Paper Kite");
    EXPECT_EQ(data->At(6)->name.EN, "Picnic Blanket");
    EXPECT_EQ(data->At(32)->name.EN, "Mail");
    EXPECT_EQ(data->At(71)->name.EN, "Snowboard");
    EXPECT_EQ(data->At(186)->name.EN, "Golden Hoe");
    // Old names must lead to these numbers. The small catalogue puts its alias targets at the same
    // places: 16, 27, 29 and 31.
    EXPECT_EQ(data->GetItemNum("Sardine"), 16);
    EXPECT_EQ(data->GetItemNum("Cphone X"), 27);
    EXPECT_EQ(data->GetItemNum("Arcade VIP Card"), 29);
    EXPECT_EQ(data->GetItemNum("Rurer's Gloves"), 31);
}

// The damage is a plain function pointer, so the lambdas in the table cannot capture anything. The
// reported text is a fragment to find, not the whole message.
struct DamageCase {
    const char* what;
    void (*damage)(PilcoItemData&);
    const char* reported;
};

TEST(ShippedItemCatalogue, TheChecksReportEachKindOfDamage) {
    // The two cuts reach different checks: 150 entries lose the start-up gift 158, while 180
    // entries keep it but lose an item that an activity needs.
    const DamageCase cases[] = {
        {"two entries with one key", [](PilcoItemData& d) { d.items[200].name.EN = "ocean hunter."; },
         "has the same lookup key as item 1"},
        {"an alias shadowed", [](PilcoItemData& d) { d.items[120].name.EN = "Small Fish"; },
         "the old name \"Small Fish\" of item 16 is taken by item 120"},
        {"the letter renamed", [](PilcoItemData& d) { d.items[32].name.EN = "Letter"; }, "item 32 (the letter"},
        {"a sellable start-up gift", [](PilcoItemData& d) { d.items[158].keyItem = false; }, "item 158 (a start-up gift"},
        {"entry 0 with a name", [](PilcoItemData& d) { d.items[0].name.EN = "Nothing"; }, "item 0 (the nothing entry"},
        {"a text ID out of step", [](PilcoItemData& d) { d.items[40].name.ID = "ITEM_41_NAME"; }, "item 40 has name ID"},
        {"a missing description", [](PilcoItemData& d) { d.items[41].description.EN.clear(); }, "has no English description"},
        {"a reserved item renamed", [](PilcoItemData& d) { d.items[3].name.EN = "Longbow"; }, "reserved item 3 should be \"Kyudo Bow\""},
        {"a consumable that is kept", [](PilcoItemData& d) { d.items[22].usableItem = false; }, "reserved item 22 (Flower Seeds) should be consumable"},
        {"a catalogue cut short", [](PilcoItemData& d) { d.items.resize(150); }, "item 158 (a start-up gift) is missing"},
        {"an activity needing an item that is gone", [](PilcoItemData& d) { d.items.resize(180); }, "beyond the catalogue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = ShippedCatalogue();
        ASSERT_TRUE(data);
        c.damage(*data);
        // The damage changes names or the number of entries, so the index must be rebuilt before
        // the checks look anything up.
        data->Reindex();
        bool seen = false;
        // One match is enough, because a single kind of damage may set off several reports.
        for (const auto& p : ItemChecks::Run(*data, PILCO_SOURCE_CONTENT)) seen = seen || p.find(c.reported) != std::string::npos;
        EXPECT_TRUE(seen) << "expected a problem containing: " << c.reported;
    }
}

TEST(ShippedItemCatalogue, ADamagedCatalogueFileIsRefusedWithAReason) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("pilco-items-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Covers text that is not JSON, a field of the wrong type and a list that is not a list. The
    // reason must name the field at fault, not merely say that loading failed.
    struct { const char* text; const char* why; } cases[] = {
        {"", "not valid JSON"},
        {"{\"items\": [ {\"price\": \"twelve\"} ]}", "price"},
        {"{\"items\": 4}", "items"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = dir / "items.json";
        ASSERT_TRUE(engine::files::WriteFileAtomic(file, c.text));
        std::string error;
        EXPECT_FALSE(PilcoItemData::LoadFile(file, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
