// Fishing: the draw's rarities and their luck, the catch picked by season with rubbish only in
// place of a common fish, and a bite tapped at the shipped lake.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "collections/fishing_diary.h"
#include "localisation/localisation_helper.h"
#include "ui/options_page.h"
#include "collections/fishing_script.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "items/inventory.h"
#include "persistence/save_manager.h"
#include "tests/support/world_fixture.h"
#include "ui/ui_controller.h"

namespace {

using Rarity = FishingTypes::Rarity;

TEST(FishingRules, RarityByDrawAndByPrice) {
    const struct {
        float draw;
        Rarity r;
    } draws[] = {{0, Rarity::Legendary}, {0.1f, Rarity::Legendary}, {0.11f, Rarity::Rare}, {2, Rarity::Rare},
                 {2.01f, Rarity::Uncommon}, {10, Rarity::Uncommon}, {10.01f, Rarity::Common}, {100, Rarity::Common}};
    for (const auto& c : draws) EXPECT_EQ(FishingTypes::RarityOfDraw(c.draw), c.r) << c.draw;
    const struct {
        int price;
        Rarity r;
    } prices[] = {{9, Rarity::Garbage}, {10, Rarity::Common}, {19, Rarity::Common}, {20, Rarity::Uncommon},
                  {50, Rarity::Rare}, {99, Rarity::Rare}, {100, Rarity::Legendary}};
    for (const auto& c : prices) EXPECT_EQ(FishingTypes::Fishes::RarityOfPrice(c.price), c.r) << c.price;
}

TEST(FishingRules, LuckDoublesOnlyTheBetterRarities) {
    for (Rarity r : {Rarity::Uncommon, Rarity::Rare, Rarity::Legendary})
        EXPECT_FLOAT_EQ(FishingTypes::RarityChance(r, true), 2 * FishingTypes::RarityChance(r, false));
    EXPECT_FLOAT_EQ(FishingTypes::RarityChance(Rarity::Common, false), 0.9f);
    EXPECT_FLOAT_EQ(FishingTypes::RarityChance(Rarity::Common, true), 0.8f);
}

class FishingTest : public testsupport::GameWorldTest {
protected:
    // The shipped lake with Pilco fishing, its rod found in the activity's content.
    FishingScript& AtTheLake(int hour = 10) {
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, hour, 0, 0));
        EXPECT_TRUE(StartShippedWorldOn(VillageGame(47)));
        Frames(120);
        const auto rods = engine::FindObjectsOfType<FishingScript>(true);
        EXPECT_FALSE(rods.empty());
        FishingScript& rod = *rods.front();
        rod.random = &random;
        rod.castEvery = 0;  // the test casts
        return rod;
    }
    static FishingTypes::Fishes Kind(int item) {
        FishingTypes::Fishes f;
        f.itemNum = item;
        f.timings = {{0, 24}};
        return f;
    }
    engine::Random random{7};
};

TEST_F(FishingTest, ABiteTappedCatchesAFishThatJoinsTheBagAndTheBook) {
    FishingScript& rod = AtTheLake();
    SaveManager::save->fishSave = std::vector<FishingTypes::FishSave>{};
    rod.LoadFish();
    // Only the lake's common fish: whatever rarity a later draw asks for falls back to common,
    // so the second catch below is this same kind whatever the generator gives.
    std::erase_if(rod._fishes, [](const auto& f) { return f.GetRarity() != FishingScript::Fishes::Rarity::Common; });
    ASSERT_FALSE(rod._fishes.empty());
    rod.percentage = 100;
    rod.Fish();
    ASSERT_TRUE(rod.BubbleShowing());
    Frames(10);
    Tap({225, 400});
    Frames(10);
    ASSERT_GE(rod.lastCatch, 0);
    EXPECT_FALSE(rod.BubbleShowing());
    EXPECT_GE(Inventory::NumberOfInventoryItem(rod.lastCatch), 1);
    ASSERT_EQ(SaveManager::save->fishSave->size(), 1u);
    EXPECT_EQ(SaveManager::save->fishSave->front().item, rod.lastCatch);
    EXPECT_NEAR(SaveManager::save->fishSave->front().caughtDate, Now().ToOADateFloat(), 0.01) << "today";
    EXPECT_TRUE(UIController::instance->NewFishCaught->activeSelf()) << "the new-fish banner";
    // A second catch within the lock-out is ignored; the same kind later adds no record.
    const int caught = rod.lastCatch;
    rod._fishes = {Kind(caught)};
    rod.garbagePercentage = -1;
    Frames(20);
    rod.CaughtFish();
    EXPECT_EQ(rod.lastCatch, caught);
    rod.lastCatch = -1;
    rod.CaughtFish();
    EXPECT_EQ(rod.lastCatch, -1) << "within 0.1 s of the last catch";
    EXPECT_EQ(SaveManager::save->fishSave->size(), 1u);
    EXPECT_GE(Inventory::NumberOfInventoryItem(caught), 2);
}

TEST_F(FishingTest, TheCatchIsDrawnFromWhatIsInSeasonWithRubbishOnlyForACommonFish) {
    FishingScript& rod = AtTheLake(10);
    auto night = Kind(94);  // moonfish, legendary, evenings only
    night.timings = {{18, 24}};
    rod._fishes = {Kind(72), night, Kind(96)};  // minnow (common), moonfish, an old boot
    rod.garbagePercentage = 0;
    int boots = 0, minnows = 0;
    for (int i = 0; i < 20000; ++i) {
        const int k = rod.GetFish(i % 2 ? Rarity::Legendary : Rarity::Common);
        ASSERT_GE(k, 0);
        (rod._fishes[static_cast<std::size_t>(k)].itemNum == 96 ? boots : minnows) += 1;
        ASSERT_NE(rod._fishes[static_cast<std::size_t>(k)].itemNum, 94) << "out of season";
    }
    // A legendary draw with no legendary in season becomes common, rubbish chance and all:
    // garbagePercentage 0 still pulls rubbish once in a hundred.
    EXPECT_NEAR(boots / 20000.0, 0.01, 0.004);
    // Rubbish never stands in for the better rarities.
    rod._fishes = {Kind(80), Kind(96)};  // a bass (uncommon) and a boot
    rod.garbagePercentage = 100;
    for (int i = 0; i < 200; ++i) EXPECT_EQ(rod._fishes[static_cast<std::size_t>(rod.GetFish(Rarity::Uncommon))].itemNum, 80);
}

TEST_F(FishingTest, ASpotWithNothingToCatchGivesNoBiteAndSaysSo) {
    FishingScript& rod = AtTheLake();
    engine::LogSink::Get().Clear();
    rod._fishes.clear();
    rod.CaughtFish();
    EXPECT_EQ(rod.lastCatch, -1);
    EXPECT_TRUE(Logged("This fishing spot has no fish"));
    Frames(20);
    auto night = Kind(72);
    night.timings = {{19, 24}};
    rod._fishes = {night};
    rod.garbagePercentage = -1;
    EXPECT_EQ(rod.GetFish(Rarity::Rare), -1);
    EXPECT_TRUE(Logged("no fish available:Common"));
}

TEST_F(FishingTest, TheLuckLastsTwoHours) {
    AtTheLake();
    SaveManager::ApplyFishingLuck();
    EXPECT_TRUE(SaveManager::HasFishingLuck());
    clock.Advance(2 * 3600 - 60);
    EXPECT_TRUE(SaveManager::HasFishingLuck());
    clock.Advance(120);
    EXPECT_FALSE(SaveManager::HasFishingLuck());
}

// The fish book on the shipped interface: three kinds a page, the caught ones at full strength
// with their date, the last page's empty places blank, the pages turning both ways.
TEST_F(FishingTest, TheFishBookShowsTheCatchWithItsDateAndEndsOnItsLastPage) {
    AtTheLake();
    auto books = engine::FindObjectsOfType<FishingDiary>(true);
    ASSERT_FALSE(books.empty());
    FishingDiary& book = *books.front();
    book.OpenBook();  // wakes the page, which reads the shipped spots; the test's kinds replace them
    Frames(5);
    book.data.resize(7);
    for (int i = 0; i < 7; ++i) book.data[static_cast<std::size_t>(i)] = {72 + i, {{5, 9}}, 0};
    FishingTypes::FishSave caught;
    caught.item = 73;
    caught.caughtDate = engine::DateTime::FromYMD(2021, 3, 5, 10, 0, 0).ToOADateFloat();
    SaveManager::save->fishSave = std::vector<FishingTypes::FishSave>{caught};
    book.OpenBook();
    Frames(20);
    EXPECT_TRUE(book.onIntro);
    book.FlipIntro();
    Run(0.5);
    ASSERT_FALSE(book.onIntro);
    EXPECT_FLOAT_EQ(book.entries[0].fishIcon->color.a, 0.2f) << "never caught";
    EXPECT_EQ(book.entries[0].fishDesc->text.rfind("Found in Mushroom Village from 5am - 9am", 0), 0u) << book.entries[0].fishDesc->text;
    EXPECT_FLOAT_EQ(book.entries[1].fishIcon->color.a, 1.0f);
    EXPECT_EQ(book.entries[1].fishDesc->text.rfind("Caught on 3/5/2021\nFound in ", 0), 0u) << book.entries[1].fishDesc->text;
    // Other languages read the hours by their own clock, never "5am".
    OptionsUIPage* options = UIController::instance->settingsPage.get();
    ASSERT_NE(options, nullptr);
    const struct { LocalisationHelperTypes::Language language; const char* hours; } clocks[] = {
        {LocalisationHelperTypes::Language::GER, "5 Uhr - 9 Uhr"},
        {LocalisationHelperTypes::Language::JPN, "5時 - 9時"},
        {LocalisationHelperTypes::Language::FR, "5 h - 9 h"}};
    for (const auto& c : clocks) {
        options->SetLanguage(static_cast<int>(c.language));
        const std::string text = FishingDiary::Description(book.data[0], nullptr);
        EXPECT_NE(text.find(c.hours), std::string::npos) << text;
        EXPECT_EQ(text.find("5am"), std::string::npos) << text;
    }
    options->SetLanguage(static_cast<int>(LocalisationHelperTypes::Language::EN));
    for (int i = 0; i < 4; ++i) {
        book.FlipPage();
        Run(0.5);
    }
    EXPECT_EQ(book.currentPage, 2) << "the last page stays";
    EXPECT_TRUE(book.entries[0].fishIcon->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(book.entries[1].fishIcon->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(book.entries[2].fishIcon->gameObject()->parent()->activeSelf());
    for (int i = 0; i < 3; ++i) {
        book.ReverseFlip();
        Run(0.5);
    }
    EXPECT_TRUE(book.onIntro) << "back to the cover";
}

// Every shipped fishing activity: a newcomer who has caught nothing sees the rod glow in and out
// once a second, and the line sways where it meets the water, twelve points a sixteenth of a unit
// apart; the first catch puts the glow out.
TEST_F(FishingTest, EveryFishingActivityGlowsItsRodForANewcomerAndSwaysItsLine) {
    for (int activity : {47, 48, 335, 195, 194, 286}) {
        SCOPED_TRACE(activity);
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0));
        auto game = VillageGame(activity);
        game.fishSave = std::vector<FishingTypes::FishSave>{};
        ASSERT_TRUE(StartShippedWorldOn(game));
        Frames(120);
        const auto rods = engine::FindObjectsOfType<FishingScript>(true);
        const auto flairs = engine::FindObjectsOfType<FishFlair>(true);
        ASSERT_EQ(rods.size(), 1u);
        ASSERT_EQ(flairs.size(), 1u);
        FishingScript& spot = *rods.front();
        ASSERT_TRUE(spot.rod) << "the spot knows its rod";
        FishingRod& glow = *spot.rod;
        EXPECT_TRUE(glow.highlighted);
        float faintest = 1, brightest = 0;
        std::vector<engine::Vector3> before = flairs.front()->line->positions, after;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            faintest = std::min(faintest, glow.sr->color.a);
            brightest = std::max(brightest, glow.sr->color.a);
        }
        EXPECT_LT(faintest, 0.1f);
        EXPECT_GT(brightest, 0.9f);
        after = flairs.front()->line->positions;
        ASSERT_EQ(after.size(), 12u);
        for (std::size_t i = 1; i < after.size(); ++i) {
            const auto d = after[i] - after[i - 1];
            EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 0.0625f, 1e-3f);
        }
        EXPECT_NE(before, after) << "the line moves";
        spot.random = &random;
        spot.garbagePercentage = -1;
        spot.CaughtFish();
        ASSERT_GE(spot.lastCatch, 0);
        EXPECT_FALSE(glow.highlighted);
        EXPECT_EQ(glow.sr->color.a, 0.0f);
    }
}

TEST_F(FishingTest, ASceneLoadedOverTheLakePutsTheGlowOutAndAFishermanOfOldHasNone) {
    clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0));
    auto game = VillageGame(47);
    game.fishSave = std::vector<FishingTypes::FishSave>{};
    ASSERT_TRUE(StartShippedWorldOn(game));
    Frames(120);
    FishingRod* glow = engine::FindObjectOfType<FishingRod>(true);
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->highlighted) << "arriving at the lake is no scene on top of it";
    Load(R"({ "name": "OnTop", "objects": [ { "name": "Something" } ] })");
    Frames(2);
    EXPECT_FALSE(glow->highlighted);
    EXPECT_EQ(glow->sr->color.a, 0.0f);

    FishingTypes::FishSave caught;
    caught.item = 72;
    caught.caughtDate = Now().ToOADateFloat();
    game.fishSave = std::vector<FishingTypes::FishSave>{caught};
    ASSERT_TRUE(StartShippedWorldOn(game));
    Frames(120);
    glow = engine::FindObjectOfType<FishingRod>(true);
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->highlighted) << "a fish caught before: nothing to show";
    EXPECT_EQ(glow->sr->color.a, 0.0f);
}

// Each catch shows the badge of the rarity drawn for it, for a moment.
TEST_F(FishingTest, EachCatchShowsItsRarityBadge) {
    FishingScript& rod = AtTheLake();
    UIController& ui = *UIController::instance;
    ASSERT_TRUE(ui.rarityIcon);
    ASSERT_EQ(ui.raritySprites.size(), 4u) << "common, uncommon, rare, legendary";
    std::set<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        rod.CaughtFish();
        ASSERT_TRUE(ui.rarityIcon->gameObject()->activeSelf());
        EXPECT_EQ(ui.rarityIcon->sprite, ui.raritySprites[static_cast<std::size_t>(rod.lastRarity)]);
        shown.insert(ui.rarityIcon->sprite.path);
        Frames(10);
    }
    EXPECT_GE(shown.size(), 2u) << "forty catches draw more than one rarity";
    Frames(120);
    EXPECT_FALSE(ui.rarityIcon->gameObject()->activeSelf()) << "gone after its moment";
}

}  // namespace
