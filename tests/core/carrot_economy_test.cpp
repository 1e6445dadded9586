/*
 * Checks how carrots are earned, spent, grown and given away, on a small scene with the real
 * manager, farm, fertiliser sack and balloon. Rewards leave the manager as flying pick-ups and
 * reach the balance only when they arrive, so tests let the flight finish before reading the
 * total. Menu, diary, schedule, pop-ups and pages are fakes that record what they are told. Growth
 * and daily prizes depend on times kept in the save, so tests move the planting time or the clock
 * instead of waiting.
 */
#include <gtest/gtest.h>

#include <climits>

#include "../items/item_test_support.h"
#include "core/carrot_balloon.h"
#include "core/carrot_burst.h"
#include "core/carrot_farm.h"
#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "core/world_props.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "items/inventory.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::TimeSpan;

// A scene with just what these tests touch. Item 298 is wired to call AddCarrots with 25 on the
// manager, and the balloon points by path to its own child, Bunch.
const char* kScene = R"({ "name": "Pilcorama", "objects": [
    { "name": "GameManager", "components": [ { "type": "GameManager", "carrotCounterPosition": [6, 4, 0],
        "openItemLogic": [ { "itemNum": 298,
          "openEvent": [ { "target": "GameManager", "type": "GameManager", "method": "AddCarrots", "arg": 25 } ] } ] } ] },
    { "template": "Home/CarrotFarm", "name": "Farm", "position": [1.5, -3.2, 0] },
    { "template": "Home/FertiliserSack", "name": "Sack", "position": [3, -3, 0] },
    { "name": "Balloon", "position": [-2, 2, 0],
      "components": [ { "type": "CarrotBalloon", "carrotSprite": { "ref": "Balloon/Bunch" } } ],
      "children": [ { "name": "Bunch" } ] } ] })";

class CarrotEconomyTest : public testsupport::GameWorldTest {
protected:
    // The fakes and the catalogue go in before the scene loads, so that objects waking with it can
    // already find them. The save is set to known values, 500 carrots among them, only after the
    // first frame, and the balances recorded while starting up are dropped last.
    void SetUp() override {
        GameWorldTest::SetUp();
        fakes.Use(menu);
        fakes.Use(diaryBook);
        fakes.Use(schedule);
        fakes.Use(popups);
        fakes.Use(pages);
        PilcoItemData::SetInstance(itemtest::ShippedCatalogue());
        LoadScene(kScene);
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        Frames(1);
        farm = CarrotFarm::instance;
        ASSERT_NE(farm, nullptr);
        s().tutorialProgress = 5;
        s()._currentActivity = 1;
        s().carrots = 500;
        shown.clear();
    }
    // The catalogue is removed after the base class has finished, so it is still there for
    // anything used during that teardown.
    void TearDown() override {
        GameWorldTest::TearDown();
        PilcoItemData::SetInstance(nullptr);
    }
    GameManagerTypes::Save& s() { return *SaveManager::save; }
    // Writes the planting time in both forms the save keeps, so the two agree. A negative age puts
    // the planting in the future.
    void PlantedAgo(TimeSpan age) {
        s()._CarrotStartTime = Now() - age;
        s().carrotStartOA = s()._CarrotStartTime.ToOADateFloat();
    }
    // Steps until every pick-up has arrived (or ten seconds have passed).
    void FlyHome() {
        // The limit of 600 frames keeps a pick-up that never arrives from hanging the test; the
        // checks that follow then fail instead.
        for (int i = 0; i < 600 && CarrotBurst::inFlight > 0; ++i) Frames(1);
    }
    // What the pick-ups still in the scene are due to pay, as opposed to how many there are.
    int Pending() {
        int sum = 0;
        for (auto* b : world->FindObjectsOfType<CarrotBurst>()) sum += b->rewardAmount;
        return sum;
    }
    static TimeSpan MinSec(int m, int sec) { return TimeSpan::FromSeconds(m * 60 + sec); }

    GameManager* gm = nullptr;
    CarrotFarm* farm = nullptr;
    testsupport::FakeMenu menu;
    testsupport::FakeDiary diaryBook;
    testsupport::FakeSchedule schedule;
    testsupport::FakePopups popups;
    testsupport::FakePages pages;
    // These are references into the fakes above, so they must stay declared after them: members
    // are initialised in order of declaration.
    std::vector<int>& shown = menu.balances;
    std::vector<int>& diary = diaryBook.recorded;
    std::vector<int>& activities = schedule.activities;
    std::vector<int>& popUps = popups.dailyPrizes;
    int& newestDiaryShown = diaryBook.newestShown;
    int& helpPages = pages.helpPages;
};

// An amount becomes groups of count and worth. 75 splits into 30 pick-ups worth 2 and 15 worth 1,
// while 31 gives 30 worth 1 and one more worth 1. Zero and negative amounts give no groups.
TEST_F(CarrotEconomyTest, TheSplitIntoPickUpsAlwaysAddsUp) {
    using Groups = std::vector<std::pair<int, int>>;
    const std::pair<int, Groups> cases[] = {
        {75, {{30, 2}, {15, 1}}}, {30, {{30, 1}}}, {31, {{30, 1}, {1, 1}}}, {59, {{30, 1}, {29, 1}}},
        {60, {{30, 2}}}, {1, {{1, 1}}}, {0, {}}, {-3, {}},
    };
    for (const auto& [n, groups] : cases) EXPECT_EQ(GameManager::CarrotSplit(n), groups) << n;
    // Steps of 37 share no factor with 30, so the sweep meets every remainder that a division by
    // 30 can leave.
    for (int n = 1; n <= 5000; n += 37) {
        int total = 0, count = 0;
        for (auto [c, w] : GameManager::CarrotSplit(n)) {
            total += c * w;
            count += c;
        }
        EXPECT_EQ(total, n);
        // At most 59 pick-ups fly whatever the amount: a full group of 30 and a remainder of up to
        // 29.
        EXPECT_LE(count, 59);
    }
}

TEST_F(CarrotEconomyTest, PickUpsFlyToTheCounterAndPayOneAtATime) {
    gm->SpawnCarrots(75, {0, -2, 0}, false);
    // 30 pick-ups worth 2 and 15 worth 1 make 45 in flight, together worth 75.
    EXPECT_EQ(CarrotBurst::inFlight, 45);
    EXPECT_EQ(Pending(), 75);
    int framesWithPayments = 0;
    for (int i = 0; i < 600 && CarrotBurst::inFlight > 0; ++i) {
        const std::size_t before = shown.size();
        Frames(1);
        if (shown.size() > before) ++framesWithPayments;
    }
    EXPECT_EQ(CarrotBurst::inFlight, 0);
    EXPECT_EQ(s().carrots, 575);
    ASSERT_EQ(shown.size(), 45u);  // one balance update per pick-up
    int previous = 500;
    for (int value : shown) {
        // A rise of 1 or 2 is the worth of a single pick-up here, so two payments lumped into one
        // update would be caught.
        EXPECT_TRUE(value - previous == 1 || value - previous == 2) << previous << " -> " << value;
        previous = value;
    }
    EXPECT_GT(framesWithPayments, 1);  // the counter counts up over the flight, not in one jump
    // The pick-ups are gone from the scene, not just quiet.
    EXPECT_TRUE(world->FindObjectsOfType<CarrotBurst>(true).empty());
}

// Spending uses the same flying pick-ups, but their arrival must leave the balance alone.
TEST_F(CarrotEconomyTest, SpendingAnimationsVanishWithoutPaying) {
    gm->SpawnRemoveCarrots(5, {-3, -3, 0});
    EXPECT_EQ(CarrotBurst::inFlight, 5);
    FlyHome();
    EXPECT_EQ(CarrotBurst::inFlight, 0);
    EXPECT_EQ(s().carrots, 500);
}

TEST_F(CarrotEconomyTest, APickUpWithoutABurstStillArrives) {
    gm->SpawnCarrots(3, {0, 0, 0}, true);
    FlyHome();
    EXPECT_EQ(s().carrots, 503);
}

// Results are held between 0 and INT_MAX. Adding INT_MAX to 10 would overflow an int, and so would
// negating INT_MIN when a negative amount is spent; both must end at INT_MAX. A negative amount
// turns adding into spending and the reverse.
TEST_F(CarrotEconomyTest, TheBalanceNeverGoesNegativeNorWraps) {
    struct { int start; bool add; int num; int after; } cases[] = {
        {60, false, 100, 0}, {60, false, 60, 0}, {60, false, 10, 50}, {10, true, INT_MAX, INT_MAX},
        {20, true, -50, 0}, {INT_MAX, false, -5, INT_MAX}, {5, false, INT_MIN, INT_MAX},
    };
    for (auto c : cases) {
        s().carrots = c.start;
        if (c.add) gm->AddCarrots(c.num);
        else gm->UseCarrots(c.num);
        EXPECT_EQ(s().carrots, c.after) << c.start << (c.add ? " + " : " - ") << c.num;
        EXPECT_EQ(gm->carrotsShown, c.after);
    }
    // A change of balance leaves the save timer at one second.
    EXPECT_EQ(gm->delaySaveTimer, 1.0f);
}

// Growth stages by age. The early limits belong to the stage before, so at 5:00 nothing shows and
// at 5:01 the first sprite does, but the carrot is ripe at exactly 120:00. At size 5 the sprite
// runs one ahead, 1 instead of 0 at twenty minutes and 4 instead of 3 when ripe, while the panel
// height stays that of the age.
TEST_F(CarrotEconomyTest, TheFarmGrowsThroughItsStages) {
    struct { TimeSpan age; int size; int sprite; float panel; bool tappable; } cases[] = {
        {MinSec(0, 0), 0, -1, -3.53f, false},   {MinSec(5, 0), 0, -1, -3.53f, false},
        {MinSec(5, 1), 0, 0, -3.15f, false},    {MinSec(30, 0), 0, 0, -3.15f, false},
        {MinSec(30, 1), 0, 1, -2.45f, false},   {MinSec(60, 0), 0, 1, -2.45f, false},
        {MinSec(60, 1), 0, 2, -2.0f, false},    {MinSec(119, 59), 0, 2, -2.0f, false},
        {MinSec(120, 0), 0, 3, -0.5f, true},    {MinSec(600, 0), 0, 3, -0.5f, true},
        {MinSec(20, 0), 5, 1, -3.15f, false},   {MinSec(120, 0), 5, 4, -0.5f, true},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.age.TotalSeconds()) + "s, size " + std::to_string(c.size));
        PlantedAgo(c.age);
        // The size is kept both on the farm and in the save, so a test has to set the two
        // together.
        farm->carrotSize = c.size;
        s().carrotFertilised = c.size;
        farm->UpdateCarrot();
        EXPECT_EQ(farm->shownSprite, c.sprite);
        EXPECT_FLOAT_EQ(farm->panelHeight, c.panel);
        EXPECT_FLOAT_EQ(farm->carrotUIBar->worldPos.y, c.panel);
        EXPECT_EQ(farm->carrotColl->enabled(), c.tappable);
        EXPECT_EQ(farm->bigCarrot->activeSelf(), c.sprite >= 0);
        // Each level of fertiliser adds a tenth to the scale, so size 5 gives 1.5.
        EXPECT_FLOAT_EQ(farm->carrotScale, 1.0f + 0.1f * c.size);
        EXPECT_EQ(farm->Ready(), c.tappable);
    }
    // The last case left the carrot ripe, so the block alone explains why it can't be tapped.
    farm->carrotBlock = true;
    farm->UpdateCarrot();
    EXPECT_FALSE(farm->carrotColl->enabled());  // ripe, but Pilco is fertilising it
}

// The time left is 120 minutes less the age, and a whole minute is written as 60 seconds of the
// minute before. At age 59:00, 61:00 is left and reads "60m 60s"; at 10:00, 110:00 is left and
// reads "1h 49m". Hours appear from 61 minutes and some seconds upward, so age 58:59 gives "1h
// 1m".
TEST_F(CarrotEconomyTest, TheCountdownReadsAsTheGameShowsIt) {
    const std::pair<TimeSpan, const char*> cases[] = {
        {MinSec(10, 0), "1h 49m"}, {MinSec(59, 30), "60m 30s"}, {MinSec(0, 0), "1h 59m"},
        {MinSec(58, 59), "1h 1m"}, {MinSec(59, 0), "60m 60s"}, {MinSec(100, 15), "19m 45s"},
        {MinSec(119, 0), "60s"},   {MinSec(119, 59), "1s"},
    };
    for (const auto& [age, text] : cases) {
        PlantedAgo(age);
        farm->UpdateTime();
        EXPECT_EQ(farm->timerText, text) << age.TotalSeconds();
        EXPECT_EQ(CarrotFarm::CountdownText(age), text);
    }
    PlantedAgo(MinSec(120, 0));
    farm->UpdateTime();
    EXPECT_EQ(farm->timerText, "Ready!");
    testsupport::FakeStrings spanish;
    // The ready text is looked up by number in the current strings, so a change of language shows
    // at the next update.
    spanish.texts[56] = "¡Listas!";
    fakes.Use(spanish);
    farm->UpdateTime();
    EXPECT_EQ(farm->timerText, "¡Listas!");
    // Away from home the countdown stands still.
    testsupport::FakeCamera camera;
    camera.place = GameManagerTypes::SubLocation::GreatCity_Mall;
    fakes.Use(camera);
    // A new planting time would change the text if the countdown ran, so the old "ready" text
    // staying put shows that it doesn't.
    PlantedAgo(MinSec(10, 0));
    farm->UpdateTime();
    EXPECT_EQ(farm->timerText, "¡Listas!");
}

TEST_F(CarrotEconomyTest, TheManagersTickDrivesTheCountdown) {
    PlantedAgo(MinSec(10, 0));
    // Nothing here calls UpdateTime directly; the text must change through the frames alone.
    Frames(130);
    EXPECT_EQ(farm->timerText, "1h 49m");
}

TEST_F(CarrotEconomyTest, AClockMovedBackRestartsTheGrowth) {
    // Puts the planting 90 minutes ahead of now, as when a player sets the clock back. Growth must
    // start again from now, or the wait would be longer than a full growth.
    PlantedAgo(-MinSec(90, 0));
    farm->UpdateCarrot();
    EXPECT_EQ(s()._CarrotStartTime, Now());
    EXPECT_EQ(farm->carrotLastFarmed, Now());
    EXPECT_EQ(farm->shownSprite, -1);
}

TEST_F(CarrotEconomyTest, ARipeCarrotWhileAwaySendsOneLetter) {
    s()._location = GameManagerTypes::Location::Yukiyama;
    PlantedAgo(MinSec(130, 0));
    farm->UpdateCarrot();
    // The second update finds the carrot still ripe and Pilco still away, and must not send
    // another letter.
    farm->UpdateCarrot();
    EXPECT_EQ(Inventory::NumberOfInventoryItem(32), 1);
    EXPECT_TRUE(Inventory::HasInventoryItem("mail"));
    s()._location = GameManagerTypes::Location::MushroomVillage;
    Inventory::RemoveInventoryItem(32, 1);
    // Back home with the carrot still ripe and the first letter removed, no new one may come.
    farm->UpdateCarrot();
    EXPECT_FALSE(Inventory::HasInventoryItem(32));
}

TEST_F(CarrotEconomyTest, AHarvestPaysByFertiliserAndRegrowsByTheLadder) {
    // The lower carrotTime is, the longer the next carrot takes: 10 minutes at 4, 30 at 3, 60 at 2
    // and the full 120 from 1 down. The 5-minute regrowth at 5 also needs activity 32; the last
    // row has 5 with another activity and gets 120.
    struct { int carrotTime; int activity; double regrowMinutes; } ladder[] = {
        {5, 32, 5}, {4, 1, 10}, {3, 1, 30}, {2, 1, 60}, {1, 1, 120}, {0, 1, 120}, {-7, 1, 120}, {5, 1, 120},
    };
    for (auto c : ladder) {
        SCOPED_TRACE("carrotTime " + std::to_string(c.carrotTime));
        s().carrotTime = c.carrotTime;
        s()._currentActivity = c.activity;
        PlantedAgo(MinSec(200, 0));
        gm->CollectCarrot();
        EXPECT_NEAR((CarrotFarm::RipeAt(s()) - Now()).TotalMinutes(), c.regrowMinutes, 1e-6);
        // The counter goes down by one at each harvest, even when it is already below zero.
        EXPECT_EQ(s().carrotTime, c.carrotTime - 1);
        // The pick-ups are let home before the next harvest, so they don't mix with the sums
        // checked later.
        FlyHome();
    }
    s().carrots = 0;
    s().carrotFertilised = 3;
    farm->carrotSize = 3;
    // Fertilised three times, the carrot pays 110, and both copies of its size go back to zero.
    gm->CollectCarrot();
    EXPECT_EQ(Pending(), 110);
    FlyHome();
    EXPECT_EQ(s().carrots, 110);
    EXPECT_EQ(s().carrotFertilised, 0);
    EXPECT_EQ(farm->carrotSize, 0);
    EXPECT_TRUE(diary.empty());
}

TEST_F(CarrotEconomyTest, APerfectCarrotIsADiaryEntryAndTheCompostBinStartsTheNextOneAtOne) {
    // With item 112 in the bag, the next carrot starts at size 1 instead of 0.
    Inventory::AddInventoryItem(112);
    s().carrotFertilised = 5;
    farm->carrotSize = 5;
    PlantedAgo(MinSec(130, 0));
    gm->CollectCarrot();
    EXPECT_EQ(Pending(), 150);
    // Size 5 earns diary page 51. The harvests in the test before, all of smaller carrots, record
    // nothing.
    EXPECT_EQ(diary, std::vector<int>{51});
    EXPECT_EQ(s().carrotFertilised, 1);
    EXPECT_EQ(farm->carrotSize, 1);
    // The carrot has just been harvested, so only the forced flag can make it tappable. Collecting
    // uses the flag up.
    farm->forceReady = true;
    farm->UpdateCarrot();
    EXPECT_TRUE(farm->carrotColl->enabled());
    farm->CollectCarrot();  // a scene control
    EXPECT_FALSE(farm->forceReady);
}

TEST_F(CarrotEconomyTest, TappingAnUnripeCarrotDoesNothing) {
    PlantedAgo(MinSec(20, 0));
    farm->UpdateCarrot();
    // The tap goes through the farm, which checks for ripeness first, so no pick-up may appear.
    farm->CollectCarrot();
    EXPECT_EQ(CarrotBurst::inFlight, 0);
}

TEST_F(CarrotEconomyTest, FertiliserChargesAndLevels) {
    FertiliserSystem* sack = FertiliserSystem::instance;
    ASSERT_NE(sack, nullptr);
    // No charges hides the panel altogether, and the full three read "MAX" instead of a number.
    const std::pair<int, const char*> texts[] = {{0, "0"}, {1, "1"}, {2, "2"}, {3, "MAX"}};
    for (auto [charges, text] : texts) {
        s().fertiliser = charges;
        sack->UpdateFertiliser();
        EXPECT_EQ(sack->chargesText, text);
        EXPECT_EQ(sack->panelShown, charges != 0);
        EXPECT_EQ(sack->fertiliserUI->gameObject()->activeSelf(), charges != 0);
    }
    s().fertiliser = 2;
    s().carrotFertilised = 1;
    // One charge moves from the sack to the carrot, 2 to 1 and 1 to 2, and activity 36 is started.
    sack->UseFertiliser();
    EXPECT_EQ(s().fertiliser, 1);
    EXPECT_EQ(s().carrotFertilised, 2);
    EXPECT_EQ(activities, std::vector<int>{36});
    s().carrotFertilised = 5;
    // Refused because the carrot is already at 5, although a charge is left.
    sack->UseFertiliser();
    s().fertiliser = 0;
    s().carrotFertilised = 0;
    // Refused because the sack is empty. Neither refusal may start the activity, so the list still
    // holds one.
    sack->UseFertiliser();
    EXPECT_EQ(activities.size(), 1u);
    gm->FillFertiliser();
    EXPECT_EQ(s().fertiliser, 3);
    EXPECT_EQ(sack->chargesText, "MAX");
}

// A claim on the 21st makes the next prize due on the 22nd from 8:00, not at 7:59. A second claim
// on the same day is refused even at 23:59. Once a whole day has been missed the hour no longer
// matters, so 0:01 is enough. The last case crosses into a new year.
TEST_F(CarrotEconomyTest, TheDailyPrizeWindowOpensAtEightTheNextDay) {
    struct { engine::DateTime lastClaim; engine::DateTime now; bool due; } cases[] = {
        {engine::DateTime::FromYMD(2026, 12, 21, 23, 0), engine::DateTime::FromYMD(2026, 12, 22, 7, 59), false},
        {engine::DateTime::FromYMD(2026, 12, 21, 23, 0), engine::DateTime::FromYMD(2026, 12, 22, 8, 0), true},
        {engine::DateTime::FromYMD(2026, 12, 22, 0, 5), engine::DateTime::FromYMD(2026, 12, 22, 23, 59), false},
        {engine::DateTime::FromYMD(2026, 12, 20, 23, 0), engine::DateTime::FromYMD(2026, 12, 22, 0, 1), true},
        {engine::DateTime::FromYMD(2026, 12, 31, 9, 0), engine::DateTime::FromYMD(2027, 1, 1, 8, 30), true},
    };
    // Without this the help page would come up in place of the prize.
    s().helpViewed = true;
    for (auto c : cases) {
        SCOPED_TRACE(c.lastClaim.ToShortString() + " then " + c.now.ToShortString());
        popUps.clear();
        newestDiaryShown = 0;
        clock.Set(c.now);
        s()._GameStartTime = c.lastClaim;
        gm->DailyPrize();
        EXPECT_EQ(popUps.size(), c.due ? 1u : 0u);
        // When no prize is due, the same call shows the newest diary page instead, so exactly one
        // of the two happens.
        EXPECT_EQ(newestDiaryShown, c.due ? 0 : 1);
        EXPECT_EQ(GameManager::DailyPrizeDue(s(), c.now), c.due);
    }
}

TEST_F(CarrotEconomyTest, TheDailyPrizeAsksForTheHelpPageFirstAndMendsAFutureClaim) {
    s().helpViewed = false;
    gm->DailyPrize();
    EXPECT_EQ(helpPages, 1);
    EXPECT_TRUE(popUps.empty());
    s().helpViewed = true;
    // A claim dated in the future would block the prize for days, so it is logged and reset to
    // now.
    s()._GameStartTime = Now().AddDays(3);
    gm->DailyPrize();
    EXPECT_TRUE(Logged("time paradox!"));
    EXPECT_EQ(s()._GameStartTime, Now());
    EXPECT_EQ(engine::DateTime::FromOADate(s().gameStartOA).Date(), Now().Date());
    // The week's indexes run from 0 to 6, so 7 must go back to 0 and be saved that way.
    s()._dailyPrizeNum = 7;
    gm->DailyPrizePopUp();
    EXPECT_EQ(popUps.back(), 0);
    EXPECT_EQ(s()._dailyPrizeNum, 0);
}

// Prizes by day index: a ticket and 100 carrots take turns, and day 6 gives three tickets and 100
// carrots before starting over. An index of 9 counts as 0, not as 9 modulo 7: the next index is 1,
// where day 2 would give 3.
TEST_F(CarrotEconomyTest, EachDayOfTheWeekHasItsPrize) {
    struct { int index; int tickets; int carrots; int next; } week[] = {
        {0, 1, 0, 1}, {1, 0, 100, 2}, {2, 1, 0, 3}, {3, 0, 100, 4}, {4, 1, 0, 5}, {5, 0, 100, 6}, {6, 3, 100, 0},
        {9, 1, 0, 1},
    };
    for (auto d : week) {
        SCOPED_TRACE(d.index);
        // Emptied for each day, so the ticket count is that day's prize alone.
        SaveManager::save->inventoryItems->clear();
        s().carrots = 0;
        s()._dailyPrizeNum = d.index;
        s()._GameStartTime = Now().AddDays(-2);
        gm->ClaimDailyPrize({0, 0, 0});
        EXPECT_EQ(s()._GameStartTime, Now());
        // The carrots of the prize fly to the counter like others, so the balance is right only
        // once they have landed.
        FlyHome();
        EXPECT_EQ(Inventory::NumberOfInventoryItem(37), d.tickets);
        EXPECT_EQ(s().carrots, d.carrots);
        EXPECT_EQ(s()._dailyPrizeNum, d.next);
        EXPECT_FALSE(GameManager::DailyPrizeDue(s(), Now()));
    }
}

TEST_F(CarrotEconomyTest, TheBalloonDropsItsCarrotsOnce) {
    auto* balloon = world->FindObjectOfType<CarrotBalloon>();
    ASSERT_NE(balloon, nullptr);
    balloon->Collect();
    // The drop varies between 1 and 5, so the number seen here is kept for the later checks.
    const int dropped = CarrotBurst::inFlight;
    EXPECT_GE(dropped, 1);
    EXPECT_LE(dropped, 5);
    EXPECT_FALSE(balloon->carrotSprite->activeSelf());
    // An emptied balloon must add nothing to what is already in flight.
    balloon->Collect();
    EXPECT_EQ(CarrotBurst::inFlight, dropped);
    const float startY = balloon->transform().position().y;
    FlyHome();
    Frames(120);
    EXPECT_EQ(s().carrots, 500 + dropped);
    EXPECT_GT(balloon->transform().position().y, startY);  // emptied, it floats away
}

TEST_F(CarrotEconomyTest, EveryStartHandsOutTheTwoGifts) {
    EXPECT_TRUE(Inventory::HasInventoryItem(158));
    EXPECT_TRUE(Inventory::HasInventoryItem(159));
    // Running the start-up gift step again must not hand out a second copy.
    gm->EnsureStartItems();
    EXPECT_EQ(Inventory::NumberOfInventoryItem(158), 1);
}

TEST_F(CarrotEconomyTest, OpeningAnItemRunsTheEventTheWorldSceneWired) {
    const PilcoItem* gift = gm->GetItem(298);
    ASSERT_TRUE(gift && gift->Openable());
    EXPECT_FALSE(gm->GetItem(1)->Openable());
    // The event pays straight into the balance, 500 plus 25, with no flight to wait for.
    gift->OpenEvent()->Invoke();
    EXPECT_EQ(s().carrots, 525);
}

TEST_F(CarrotEconomyTest, GoldenHoeAtTheThousandthClover) {
    // With 998 clovers in the bag, the first count falls short of a thousand and gives nothing;
    // the second brings the hoe and diary page 144.
    for (int i = 0; i < 998; ++i) Inventory::AddInventoryItem(237);
    gm->GoldenHoeCount();
    EXPECT_FALSE(Inventory::HasInventoryItem(186));
    gm->GoldenHoeCount();
    EXPECT_TRUE(Inventory::HasInventoryItem(186));
    EXPECT_EQ(diary, std::vector<int>{144});
}

}  // namespace
