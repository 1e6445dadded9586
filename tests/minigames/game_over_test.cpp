// The game-over page of the shipped world scene: the circle, the death counter, the bar that
// levels Pilco from 1 to 2, the stat points and their limits, confirm; and the hold-to-repeat
// button its stat buttons are.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "minigames/accel_button.h"
#include "minigames/animated_text.h"
#include "minigames/game_over.h"
#include "tests/support/world_fixture.h"
#include "ui/blackout.h"

namespace {

class GameOverTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        ASSERT_TRUE(StartShippedWorld());
        Frames(60);
        SaveManager::save->tutorialProgress = 5;
        page = GameOverUI::Find();
        ASSERT_NE(page, nullptr) << "the world scene has its game-over page";
    }
    // The sequence from the game-over event until the page's stats have come in.
    void PlayIn() {
        Services().gameOver().GameOver();
        for (int i = 0; i < 60 * 20 && !(page->statsGroup && page->statsGroup->alpha >= 1); ++i) Frames(1);
        ASSERT_FLOAT_EQ(page->statsGroup->alpha, 1);
    }
    engine::Button& Add(int i) const { return *page->addStatButtons[static_cast<std::size_t>(i)]; }
    engine::Button& Remove(int i) const { return *page->removeStatButtons[static_cast<std::size_t>(i)]; }
    GameOverUI* page = nullptr;
};

TEST_F(GameOverTest, TheCircleClosesThePageCountsTheDeathToComeAndTheBarLevelsFromOneToTwo) {
    SaveManager::save->deaths = 0;
    Services().gameOver().GameOver();
    EXPECT_EQ(page->deathsText->text, "X 1");
    Frames(30);
    ASSERT_NE(Blackout::instance, nullptr);
    EXPECT_EQ(Blackout::instance->fadeStatus, Blackout::FadeStatus::FadeToBlack) << "the circle closes first";
    EXPECT_FALSE(page->visible);
    // The gain counts up to the first level's thousand, says LEVEL UP! for 0.75 s, then counts
    // up again to 337 of the next level's 1500.
    std::vector<std::string> labels;
    int highestBefore = 0, levelUpFrames = 0;
    for (int i = 0; i < 60 * 20 && page->statsGroup->alpha < 1; ++i) {
        Frames(1);
        const std::string shown = page->expNum->text;
        if (labels.empty() || labels.back() != shown) labels.push_back(shown);
        if (shown == "LEVEL UP!") ++levelUpFrames;
        else if (levelUpFrames == 0 && shown.size() > 1 && shown[0] == '+') highestBefore = std::max(highestBefore, std::stoi(shown.substr(1)));
    }
    EXPECT_TRUE(page->visible);
    EXPECT_GE(highestBefore, 990);
    EXPECT_LE(highestBefore, 1000);
    EXPECT_NEAR(levelUpFrames / 60.0f, 0.75f, 2.0f / 60);
    EXPECT_EQ(page->expNum->text, "+337");
    EXPECT_EQ(page->levelNum->text, "<size=36>LV.</size>2");
    EXPECT_EQ(page->levelNum->Shown(), "LV.2") << "the size tag is for the text box, not the player";
    EXPECT_FLOAT_EQ(page->xpSlider->value(), 337);
    EXPECT_FLOAT_EQ(page->xpSlider->maxValue, 1500);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "LEVEL UP!"), 1) << "one level-up, whatever the frames";
}

TEST_F(GameOverTest, PointsGoWhereTheyAreSpentNeverBelowNothingNorPastWhatIsLeft) {
    page->availableStatPoints = 2;
    SaveManager::save->stats = std::vector<int>{5, 1, 1, 1, 1, 1, 1, 20};
    PlayIn();
    EXPECT_EQ(page->statsText->text, "STATS + 2");
    EXPECT_TRUE(Add(0).interactable);
    EXPECT_FALSE(Remove(0).interactable) << "nothing differs from the record yet";
    EXPECT_FALSE(page->confirmStats->interactable);
    page->AddStat(3);
    EXPECT_TRUE(Remove(3).interactable);
    EXPECT_EQ(page->stats[3]->text, "2");
    page->RemoveStat(3);
    EXPECT_FALSE(Remove(3).interactable) << "taken back, as it was";
    EXPECT_FALSE(page->confirmStats->interactable);
    EXPECT_EQ(page->statsText->text, "STATS + 2");
    // Limits hold whoever calls: not under the record's value, not past the points left.
    struct Call {
        bool add;
        int stat;
    } calls[] = {{false, 0}, {true, 7}, {true, 7}, {true, 7}, {true, 9}, {false, -1}};
    for (const auto& c : calls) c.add ? page->AddStat(c.stat) : page->RemoveStat(c.stat);
    EXPECT_EQ(page->availableStatPoints, 0);
    EXPECT_EQ(page->statChanges[0], 5);
    EXPECT_EQ(page->statChanges[7], 22);
    EXPECT_FALSE(Add(7).interactable);
    EXPECT_TRUE(page->confirmStats->interactable) << "no points left: confirm is there";
    EXPECT_TRUE(page->confirmText->playing() || page->confirmText->Shown() == "CONTINUE");
}

TEST_F(GameOverTest, ConfirmCountsOneDeathKeepsOnlyTheSpentPointsAndStartsPilcoInBed) {
    page->availableStatPoints = 1;
    SaveManager::save->deaths = 4;
    SaveManager::save->stats = std::vector<int>{5, 1, 1, 1, 1, 1, 1, 20};
    const int carrots = SaveManager::save->carrots;
    PlayIn();
    EXPECT_EQ(page->deathsText->text, "X 5");
    page->AddStat(6);
    page->Confirm();
    page->Confirm();  // a second press while it fades out counts nothing more
    EXPECT_EQ(SaveManager::save->deaths, 5);
    EXPECT_EQ(*SaveManager::save->stats, (std::vector<int>{5, 1, 1, 1, 1, 1, 2, 20}));
    Run(2);
    EXPECT_FALSE(page->visible);
    EXPECT_EQ(SaveManager::save->_currentActivity, GameOverUI::kRespawnActivity);
    EXPECT_EQ(SaveManager::save->carrots, carrots) << "a game over pays nothing";
    // The next game over offers no points: the page keeps what it had, and confirm is ready.
    PlayIn();
    EXPECT_EQ(page->availableStatPoints, 0);
    EXPECT_TRUE(page->confirmStats->interactable);
    for (int i = 0; i < GameOverUI::kStats; ++i) {
        EXPECT_FALSE(Add(i).interactable) << i;
        EXPECT_FALSE(Remove(i).interactable) << i;
    }
}

TEST_F(GameOverTest, AStatButtonHeldRepeatsFasterAndFasterAndATapClicksOnce) {
    engine::Object* o = world->CreateObject("Hold");
    auto* b = o->AddComponent<AccelButton>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    struct Case {
        float seconds;
        int clicks;
    } cases[] = {{0.1f, 1}, {0.48f, 1}, {0.7f, 1}, {1.0f, 2}, {1.2f, 3}};
    for (const auto& c : cases) {
        clicks = 0;
        engine::PointerData p;
        b->OnPointerDown(p);
        const int steps = static_cast<int>(c.seconds / 0.02f + 0.5f);
        for (int i = 0; i < steps; ++i) Frames(1, 0.02f);
        b->OnPointerUp(p, true);
        EXPECT_EQ(clicks, c.clicks) << c.seconds << " s held";
    }
    // Long enough, every repeat gives one more click than the one before.
    clicks = 0;
    engine::PointerData p;
    b->OnPointerDown(p);
    for (int i = 0; i < 150; ++i) Frames(1, 0.02f);
    EXPECT_GT(b->clickMultiplier, 2);
    const int before = clicks;
    b->OnPointerUp(p, true);
    EXPECT_EQ(clicks, before) << "no extra click on release";
}

}  // namespace
