// The deep forest on the shipped scene: a walk with and without food to the faint, the way
// taken, the forest's items gone at the end.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "items/inventory.h"
#include "persistence/save_manager.h"
#include "scenes/deep_forest_manager.h"
#include "tests/support/world_fixture.h"

namespace {

// The article goes by sound, not by the first letter: "Unicorn Taiyaki" takes "a" although
// "Onigiri" takes "an", and the plural "Marshmallows" takes none.
TEST(DeepForestRules, FoodNamesInEnglish) {
    const struct {
        const char* name;
        const char* line;
    } cases[] = {{"Apple Pie", "an Apple Pie"}, {"Onigiri", "an Onigiri"}, {"Taiyaki", "a Taiyaki"},
                 {"Unicorn Taiyaki", "a Unicorn Taiyaki"}, {"Marshmallows", "Marshmallows"}};
    for (const auto& c : cases) EXPECT_EQ(DeepForestInterlude::EnglishFoodName(c.name), c.line);
}

class DeepForestTest : public testsupport::GameWorldTest {
protected:
    // All food is cleared once the world is running, so withFood alone decides whether there is a
    // meal, and one at most. The checks use EXPECT because gtest's ASSERT macros need a function
    // that returns void.
    DeepForestManager& IntoTheForest(bool withFood) {
        auto s = VillageGame(256);
        s._location = GameManagerTypes::Location::Forest;
        EXPECT_TRUE(StartShippedWorldOn(std::move(s)));
        Frames(180);
        DeepForestManager* m = DeepForestManager::Find();
        EXPECT_NE(m, nullptr);
        // Nothing to eat, or one onigiri; the forest's treasures found earlier.
        for (int item = 0; item < 300; ++item)
            if (Inventory::NumberOfInventoryItem(item) > 0 && PilcoItemData::Instance()->At(item)->food)
                Inventory::RemoveInventoryItem(item, 9999);
        if (withFood) Inventory::AddInventoryItem(48);
        // Handed out before the walk, so that a count of 0 at its end shows they were taken away,
        // not that none was ever found.
        for (int item = 178; item <= 182; ++item) Inventory::AddInventoryItem(item);
        return *m;
    }
    // One way chosen, the card waited for and tapped away, the next stop started.
    std::string Step(DeepForestManager& m, bool right) {
        m.Explore(right);
        Run(4.5);  // the fade, the circle opening and the meal unveiled
        // Copied before the tap, which dismisses this card and lets the next stop begin.
        const std::string card = m.interlude->card;
        Tap({225, 400});
        Run(3);
        return card;
    }
};

// Hunger shows on even steps: the second without a meal tires Pilco, the fourth brings the faint.
// The odd steps are plain hiking, and the turn to the left on the third changes nothing in this.
TEST_F(DeepForestTest, WithoutFoodPilcoTiresThenFaintsAndTheWalkEndsWithItsItems) {
    DeepForestManager& m = IntoTheForest(false);
    std::vector<std::string> cards;
    for (bool right : {true, true, false, true}) cards.push_back(Step(m, right));
    EXPECT_EQ(cards, (std::vector<std::string>{"hiking", "tired", "hiking", "faint"}));
    EXPECT_EQ(SaveManager::save->_currentActivity, m.faintActivityNum);
    EXPECT_EQ(SaveManager::save->currExploration, 0);
    EXPECT_EQ(DeepForestManager::exploration, 0);
    for (int item = 178; item <= 182; ++item) EXPECT_EQ(Inventory::NumberOfInventoryItem(item), 0) << item;
    // The record outlasts the walk: the current count is back at 0 while the maximum keeps at
    // least 3.
    EXPECT_GE(SaveManager::save->maxExploration, 3);
}

// The only onigiri goes on step two, not step one. Step four then finds no food, but as the meal
// took the place of the first tiredness, it gives "tired" where the walk without food gave
// "faint".
TEST_F(DeepForestTest, WithFoodPilcoEatsOnEverySecondStepOnly) {
    DeepForestManager& m = IntoTheForest(true);
    EXPECT_EQ(Step(m, true), "hiking");
    EXPECT_EQ(Inventory::NumberOfInventoryItem(48), 1);
    const int stop = SaveManager::save->_currentActivity;
    EXPECT_EQ(GameManager::instance->activities.activities[static_cast<std::size_t>(stop)].location,
              GameManager::SubLocation::Forest_Deep);
    EXPECT_EQ(Step(m, true), "eating");
    EXPECT_EQ(Inventory::NumberOfInventoryItem(48), 0) << "the onigiri was eaten";
    EXPECT_NE(m.interlude->line.find("n Onigiri"), std::string::npos) << m.interlude->line;  // "an", capitalised at the start
    EXPECT_EQ(Step(m, false), "hiking");
    // One digit for each step, in order: right, right, left gives 0, 0, 1.
    EXPECT_EQ(DeepForestManager::path, "001");
    EXPECT_EQ(Step(m, true), "tired");
    EXPECT_NE(SaveManager::save->_currentActivity, m.faintActivityNum);
}

TEST_F(DeepForestTest, AStepWithNowhereToGoEndsTheWalkTheNormalWay) {
    DeepForestManager& m = IntoTheForest(true);
    // Taken by reference, so the manager's own lists are emptied and RunActivity has no stop to
    // pick. The walk then ends at the faint activity and loses its items, even with food in hand
    // and no step taken.
    for (auto& env : m.dfEnvironments) env.activities.clear();
    m.RunActivity();
    Frames(10);
    EXPECT_EQ(SaveManager::save->_currentActivity, m.faintActivityNum);
    for (int item = 178; item <= 182; ++item) EXPECT_EQ(Inventory::NumberOfInventoryItem(item), 0) << item;
}

}  // namespace
