/*
 * Runs a game manager in a small world and checks its life cycle: the new or stored save it starts
 * from, the day part, the counters, delayed saves, and pause and resume. Each test loads the scene
 * through Create, plays frames or seconds with the fixture's helpers, and then reads the manager,
 * the shared save record, the preferences and the log. The save record and the manager instance
 * are static, so tests that need a stored game write it and reset the save state before they
 * create the manager. Saves and check passes are observed from outside, by counting log lines and
 * calls to a fake.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include "core/daylight.h"
#include "core/game_run.h"
#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace {

using savetest::Save;

// Ruzi starts inactive so that the new-game test can tell that the manager switched him on.
const char* kScene = R"({ "name": "Pilcorama", "objects": [
    { "name": "GameManager", "components": [ { "type": "GameManager", "Ruzi": { "ref": "Ruzi" } } ] },
    { "name": "Ruzi", "active": false } ] })";

class GameManagerTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // With no activity table every check pass finds the activity still running.
        fakes.Use(rolls);
    }
    // Builds the world scene: creation runs now, the start step with the first frame.
    GameManager& Create() {
        LoadScene(kScene);
        EXPECT_NE(GameManager::instance, nullptr);
        return *GameManager::instance;
    }
    // Counts saves by their log line, so the number runs from the last time the log was cleared.
    std::size_t Saves() const { return engine::LogSink::Get().Count("Cloud Save - Saving game..."); }
    // Leaves a finished game in storage and none in memory: the record is installed, written, and
    // then dropped by ResetState, so that the next Create has to load it. The log is cleared last;
    // otherwise this save would count in Saves().
    void StoreFinishedGame(int diaryEntries = 3) {
        Install(savetest::LateGame(Now(), diaryEntries));
        SaveManager::SaveGame(true);
        SaveManager::ResetState();
        engine::LogSink::Get().Clear();
    }

    testsupport::CountingRolls rolls;
    // Refers into rolls and so is declared after it. Tests compare it with an earlier reading
    // instead of with a fixed number, because starting the game runs check passes too.
    int& checkPasses = rolls.passes;
};

TEST_F(GameManagerTest, NewGameStartsWhereThePlayerExpects) {
    GameManager& gm = Create();
    Frames(1);
    ASSERT_TRUE(SaveManager::save);
    const Save& s = *SaveManager::save;
    EXPECT_TRUE(Logged("NewSave"));
    EXPECT_EQ(s.carrots, 500);
    EXPECT_EQ(s._currentActivity, 37);
    EXPECT_EQ(s._NextActivity, 37);
    EXPECT_FLOAT_EQ(s._volumn, 0.5f);
    EXPECT_FLOAT_EQ(s._sfx, 0.5f);
    EXPECT_TRUE(s._notification);
    EXPECT_EQ(s.carrotTime, 5);
    EXPECT_EQ(s.lastDiaryPage, -1);
    ASSERT_TRUE(s.shopSaveStates && s.shopSaveStates->size() == 1);
    EXPECT_EQ(s.shopSaveStates->front().shopName, "Dodu's Shop");
    EXPECT_EQ(s.shopSaveStates->front().shopItems, (std::vector<int>{1, 5, 6}));
    // Farm and daily prize are ready at once.
    EXPECT_NEAR((Now() - s._CarrotStartTime).TotalHours(), 24.0, 0.01);
    EXPECT_NEAR((Now() - s._GameStartTime).TotalHours(), 48.0, 0.01);
    // Day numbers of these years, around 46378, held in single precision lie 1/256 day apart,
    // about 5.6 minutes. Rounding can therefore move a time by up to 2.8 minutes, just inside the
    // three allowed here.
    EXPECT_NEAR(engine::DateTime::FromOADate(s.carrotStartOA).Ticks(), s._CarrotStartTime.Ticks(),
                engine::TimeSpan::FromMinutes(3).ticks);
    EXPECT_TRUE(s.gachaCollected.has_value());
    ASSERT_TRUE(gm.Ruzi);
    EXPECT_TRUE(gm.Ruzi->activeSelf());
    // The delayed save fires, but nothing is written before the tutorial is finished.
    Run(2);
    EXPECT_FALSE(engine::files::Exists(SaveManager::BinaryPath()));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("save"));
}

TEST_F(GameManagerTest, DayAndNightFollowTheHour) {
    struct Case { int hour, minute; GameManagerTypes::Cycle cycle; };
    const Case cases[] = {{6, 59, GameManagerTypes::Cycle::Night}, {7, 0, GameManagerTypes::Cycle::Day},
                          {18, 59, GameManagerTypes::Cycle::Day}, {19, 0, GameManagerTypes::Cycle::Night}};
    // Each row takes a freshly created manager, so the day part comes from the start of the game
    // and not from the row before. Both switch hours belong to the new part: 7:00 is Day and 19:00
    // is Night.
    for (const auto& c : cases) {
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, c.hour, c.minute));
        GameManager& gm = Create();
        Frames(1);
        EXPECT_EQ(gm._cycle, c.cycle) << c.hour << ":" << c.minute;
        // The drawn tint is the light of the day part the rule decided, eased near the switch.
        EXPECT_EQ(gm.nightMat->color, Daylight::At(c.cycle, clock.Now()).world) << c.hour << ":" << c.minute;
    }
    // A game left open across 19:00 keeps its day part until the next check pass.
    clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 18, 59, 30));
    GameManager& gm = Create();
    Run(60);
    EXPECT_EQ(gm._cycle, GameManagerTypes::Cycle::Day);
    gm.RunChecks();
    EXPECT_EQ(gm._cycle, GameManagerTypes::Cycle::Night);
}

TEST_F(GameManagerTest, DaysPlayedCountsFromTheFirstDiaryEntry) {
    GameManager& gm = Create();
    Frames(1);
    EXPECT_EQ(gm.daysPlayed, 0);
    GameManagerTypes::DiarySave first;
    // 47 hours are one whole day and 23 hours, which counts as 1; a count of calendar dates or a
    // rounded one would give 2.
    first.dateAchieved = Now().AddHours(-47);
    SaveManager::save->diarySaves = std::vector<GameManagerTypes::DiarySave>{first};
    gm.CheckTime();
    EXPECT_EQ(gm.daysPlayed, 1);
}

TEST_F(GameManagerTest, SessionCounterCountsStartsAndResumes) {
    Create();
    // The default of -1 tells a stored 0 from a missing key: the very first start writes 0, and
    // the second makes it 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sessionCount", -1), 0);
    EXPECT_EQ(GameManager::instance->sessionCounter, 0);
    GameManager& gm = Create();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sessionCount"), 1);
    EXPECT_EQ(gm.sessionCounter, 1);
    Frames(1);
    // Puts the game past its tutorial and marks it as initialised, so the resume below is that of
    // a game in play and raises the count from 1 to 2.
    SaveManager::save->tutorialProgress = 5;
    gm.gameInit = true;
    world->SetPaused(true);
    world->SetPaused(false);
    EXPECT_EQ(gm.sessionCounter, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sessionCount"), 2);
}

TEST_F(GameManagerTest, DelayedSavesCoalesceIntoOne) {
    StoreFinishedGame();
    GameManager& gm = Create();
    Frames(1);
    EXPECT_EQ(Saves(), 0u);
    // Requests come at 0, 0.4 and 0.8 seconds and the loop ends at 1.2. The save is due one second
    // after the last request, at 1.8: the check at 1.75 finds none, the one at 1.85 finds it.
    for (int i = 0; i < 3; ++i) {
        gm.DelaySave();
        Run(0.4);
    }
    EXPECT_EQ(Saves(), 0u) << "the countdown restarts with every request";
    Run(0.55);
    EXPECT_EQ(Saves(), 0u);
    Run(0.1);
    EXPECT_EQ(Saves(), 1u) << "one save, one second after the third request";
    Run(3);
    EXPECT_EQ(Saves(), 1u);
}

TEST_F(GameManagerTest, PauseAndResumeWaitForTheTutorialAndTheScene) {
    GameManager& gm = Create();
    Frames(1);
    // The baseline is read after the first frame, so the passes of the start itself are not
    // mistaken for those of a resume.
    const int passes = checkPasses;
    gm.gameInit = true;
    world->SetPaused(true);
    world->SetPaused(false);
    EXPECT_EQ(Saves(), 0u) << "pausing before the tutorial is finished saves nothing";
    EXPECT_EQ(checkPasses, passes) << "and resuming runs no check pass";

    SaveManager::save->tutorialProgress = 5;
    gm.DelaySave();
    // Halfway through the one-second countdown, so the pause meets a save that is still pending
    // and has to take its place.
    Run(0.5);
    world->SetPaused(true);
    EXPECT_EQ(Saves(), 1u) << "a pause saves at once";
    EXPECT_EQ(gm.delaySaveTimer, 0.0f);
    EXPECT_EQ(SaveManager::save->_AwayTime, Now());
    world->SetPaused(false);
    EXPECT_EQ(checkPasses, passes + 1);
    Run(2);
    EXPECT_EQ(Saves(), 1u) << "the pending delayed save does not run after the pause";
}

TEST_F(GameManagerTest, StoredFinishedGameLoadsInsteadOfANewOne) {
    StoreFinishedGame(4);
    Create();
    Frames(1);
    EXPECT_FALSE(Logged("NewSave"));
    ASSERT_TRUE(SaveManager::save);
    EXPECT_EQ(SaveManager::save->carrots, 12345);
    EXPECT_EQ(SaveManager::save->_happiness, 100);
    ASSERT_EQ(SaveManager::save->diarySaves->size(), 4u);
    // Nested dates come back from their day numbers.
    EXPECT_NEAR((SaveManager::save->diarySaves->front().dateAchieved - Now().AddDays(-30)).TotalMinutes(), 0, 3);
}

}  // namespace
