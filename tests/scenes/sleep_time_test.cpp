/*
 * Covers the roll of a sleep time from its seed to the final state of its object. The first tests
 * need no world: they check how a moment is cut down to a bucket value, how well rolls from nearby
 * seeds mix, and the small time helpers. The SleepRollTest cases set the clock, build a scene,
 * save flags and run a pass, then read whether the object is on and which rule decided. Order
 * matters there: a flag is stamped with the clock's time when saved, so the clock is set first,
 * and creating the scene resets the tutorial progress to finished.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scene_rules_fixture.h"

namespace {

using scenetest::SceneRulesTest;
using RollInterval = CubicleSleepTime::RollInterval;

// The bucket value computed the long way, in 64 bits, then cut to 32 as the game always has.
int Wrapped(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t rest) {
    // The digits line up as year, month, day, hour and minute. For 10:00 on 2026-12-22 the sum is
    // 202612221000, and taking off 47 times 2^32 leaves 748758088.
    const std::int64_t v = y * 100000000 + mo * 1000000 + d * 10000 + rest;
    // The unsigned steps keep the low 32 bits and drop the rest; a direct clamp or a wider type
    // would give other seeds.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

TEST(SleepSeed, BucketsAndWrapAround) {
    // The last field is the part below the day: hour times 100 plus the minute at which the bucket
    // starts.
    struct Case { RollInterval interval; int hour, minute, rest; };
    // The half hour changes after minute 30, not on it: 10:30 still gives 1000 and 10:31 gives
    // 1030. Quarter hours change on the mark, so 10:15 already gives 1015. At midnight an HOUR
    // value equals the DAY value, as both add 0.
    const Case cases[] = {
        {RollInterval::DAY, 10, 31, 0},         {RollInterval::DAY, 23, 59, 0},
        {RollInterval::HOUR, 10, 59, 1000},     {RollInterval::HOUR, 0, 0, 0},
        {RollInterval::HALFHOUR, 10, 0, 1000},  {RollInterval::HALFHOUR, 10, 30, 1000},
        {RollInterval::HALFHOUR, 10, 31, 1030}, {RollInterval::HALFHOUR, 10, 59, 1030},
        {RollInterval::QUARTERHOUR, 10, 14, 1000}, {RollInterval::QUARTERHOUR, 10, 15, 1015},
        {RollInterval::QUARTERHOUR, 10, 44, 1030}, {RollInterval::QUARTERHOUR, 10, 45, 1045},
        {RollInterval::MINUTE, 10, 7, 1007},    {RollInterval::MINUTE, 23, 59, 2359},
    };
    for (const auto& c : cases) {
        const auto t = engine::DateTime::FromYMD(2026, 12, 22, c.hour, c.minute);
        EXPECT_EQ(CubicleSleepTime::Seed(c.interval, t), Wrapped(2026, 12, 22, c.rest))
            << static_cast<int>(c.interval) << " at " << c.hour << ":" << c.minute;
    }
    // The year term overflows: the value is the wrapped one, not a clamped or widened one.
    EXPECT_EQ(CubicleSleepTime::Seed(RollInterval::HOUR, engine::DateTime::FromYMD(2026, 12, 22, 10, 0)), 748758088);
    // An interval outside the listed kinds gives 0, whatever the date would add.
    EXPECT_EQ(CubicleSleepTime::Seed(static_cast<RollInterval>(7), engine::DateTime::FromYMD(2026, 1, 1)), 0);
}

// The first roll after seeding, as a roll pass makes it: the sleep time's bucket value plus its
// place in the list, then one draw in [0, 100].
float FirstRoll(std::uint32_t seed) {
    // Reseeds the generator the whole game shares, so the result depends on the seed alone and not
    // on what was drawn before.
    engine::Random::Shared().InitState(seed);
    return engine::Random::Shared().Range(0.0f, 100.0f);
}

// Rolls from neighbouring seeds must be as independent as coin flips: over a long run of pairs,
// the 2x2 table of "on"/"off" at a given percentage must pass a chi-square test of independence,
// and each side must pass about as often as its percentage says. The seeds are fixed, so the
// figures are the same on every run; the bounds are wide enough (p < 1e-4) to hold for any
// decent mixing and narrow enough to catch the correlated rolls of a raw seed.
TEST(SleepSeed, RollsFromNeighbouringSeedsHoursAndDaysAreIndependent) {
    // A pair differs in time, in list position or in both. The half-hour row steps 31 minutes
    // because the first half holds 31 of them: from 10:00, a step of 30 would end at 10:30 in the
    // same bucket.
    struct Case {
        const char* name;
        RollInterval interval;
        double stepHours;     // how far apart the two times of a pair are
        std::uint32_t index;  // list position of the first roll; the second is index + indexStep
        std::uint32_t indexStep;
        float percentage;
    } cases[] = {
        {"next in the list", RollInterval::HOUR, 0, 0, 1, 50},
        {"next in the list, further down", RollInterval::HOUR, 0, 7, 1, 30},
        {"next hour", RollInterval::HOUR, 1, 0, 0, 50},
        {"next hour, low chance", RollInterval::HOUR, 1, 3, 0, 20},
        {"next half hour", RollInterval::HALFHOUR, 31.0 / 60, 0, 0, 50},
        {"next day", RollInterval::DAY, 24, 0, 0, 50},
        {"next day, next in the list", RollInterval::DAY, 24, 2, 1, 50},
    };
    constexpr int kPairs = 3000;
    for (const auto& c : cases) {
        // First index: was the first roll on; second index: was the second one on.
        long table[2][2] = {{0, 0}, {0, 0}};
        auto t = engine::DateTime::FromYMD(2026, 1, 1, 0, 0);
        for (int i = 0; i < kPairs; ++i) {
            // Consecutive pairs share no seed: every pair starts a few steps on.
            const auto a = t, b = t.AddSeconds(c.stepHours * 3600);
            // Moves on by twice the step, at least an hour, plus ten minutes. For "next hour" the
            // pairs start at 00:00, 02:10, 04:20 and so on, so the time of day drifts as well.
            t = t.AddSeconds(std::max(1.0, c.stepHours * 2) * 3600 + 600);
            // The position is added in unsigned arithmetic, which wraps cleanly where a signed sum
            // could overflow; RollOne in the fixture builds its seed the same way.
            const auto sa = static_cast<std::uint32_t>(CubicleSleepTime::Seed(c.interval, a)) + c.index;
            const auto sb = static_cast<std::uint32_t>(CubicleSleepTime::Seed(c.interval, b)) + c.index + c.indexStep;
            // Equal seeds would give equal rolls, and the figures below would then measure
            // nothing.
            ASSERT_NE(sa, sb) << c.name;
            // Each comparison gives 0 or 1 and picks the cell; a roll equal to the percentage
            // counts as on.
            table[FirstRoll(sa) <= c.percentage][FirstRoll(sb) <= c.percentage]++;
        }
        const double n = kPairs, p = c.percentage / 100.0;
        // Totals of each side whatever the other did: the row for the first roll, the column for
        // the second.
        const double rowOn = table[1][0] + table[1][1], colOn = table[0][1] + table[1][1];
        // Each side alone: within five standard deviations of its percentage.
        const double sd = std::sqrt(n * p * (1 - p));
        // At 50 % over 3000 pairs, 1500 are expected with a deviation of about 27.4, so the count
        // may be off by about 137.
        EXPECT_NEAR(rowOn, n * p, 5 * sd) << c.name;
        EXPECT_NEAR(colOn, n * p, 5 * sd) << c.name;
        // Both on together as often as chance says (25 % for two 50 % rolls).
        const double both = table[1][1], expectBoth = n * p * p;
        // For two 50 % rolls, 750 of the 3000 pairs should have both on, give or take about 119.
        EXPECT_NEAR(both, expectBoth, 5 * std::sqrt(n * p * p * (1 - p * p))) << c.name;
        double chi2 = 0;
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 2; ++k) {
                // The count a cell would have if the sides were independent: its row total times
                // its column total over all pairs, such as 1500 * 1500 / 3000 = 750.
                const double er = (r ? rowOn : n - rowOn) * (k ? colOn : n - colOn) / n;
                chi2 += (table[r][k] - er) * (table[r][k] - er) / er;
            }
        // A 2x2 table has one degree of freedom, for which 15.1 lies at about p = 1e-4.
        EXPECT_LT(chi2, 15.1) << c.name << ": " << table[0][0] << " " << table[0][1] << " " << table[1][0] << " "
                              << table[1][1];
    }
}

TEST(SleepSeed, ASeededRollRepeats) {
    // Takes in both ends of the seed range and the wrapped bucket value from above.
    const std::uint32_t seeds[] = {0, 1, 748758088, 0xFFFFFFFFu};
    for (std::uint32_t s : seeds) {
        engine::Random a(s), b(s);
        // Compares eight draws, so that the state after the first number has to agree too.
        for (int i = 0; i < 8; ++i) ASSERT_EQ(a.NextU32(), b.NextU32()) << s;
        EXPECT_EQ(FirstRoll(s), FirstRoll(s)) << s;
    }
    // A zero seed still gives a generator that moves (an all-zero state would stick at zero).
    engine::Random z(0);
    std::uint32_t any = 0;
    // One draw may rightly be zero, so four are gathered; a stuck generator would leave all bits
    // clear.
    for (int i = 0; i < 4; ++i) any |= z.NextU32();
    EXPECT_NE(any, 0u);
}

TEST(SleepTiming, ConvertHourAndWindowText) {
    // Both 0 and 24 read as midnight, since a window may end at hour 24.
    const std::pair<int, const char*> cases[] = {{0, "12am"}, {24, "12am"}, {1, "1am"},   {11, "11am"},
                                                 {12, "12pm"}, {13, "1pm"},  {15, "3pm"}, {23, "11pm"}};
    for (auto [hour, text] : cases) EXPECT_EQ(CubicleSleepTime::Timing::ConvertHour(hour), text) << hour;
    CubicleSleepTime::Timing t;
    t.StartHour = 9;
    t.EndHour = 15;
    EXPECT_EQ(t.TimeString(), "9am - 3pm");
    EXPECT_EQ(t.Available(), t.ToString());
}

TEST(SleepSaveRecord, DurationRoundsDownAndGoesNegative) {
    CubicleSleepTime::SleepSave flag;
    const auto t = engine::DateTime::FromYMD(2026, 3, 1, 12, 0);
    flag.SetTimeDone(t);
    EXPECT_FLOAT_EQ(flag.timedoneOA, t.ToOADateFloat());
    // Whole minutes: 59 minutes and 59 seconds still count as 59.
    EXPECT_EQ(flag.SleepDuration(t.AddSeconds(59 * 60 + 59)), 59);
    EXPECT_EQ(flag.SleepDuration(t.AddMinutes(60)), 60);
    // Half a minute before the flag was set gives -1. Plain integer division would cut it to 0 and
    // make it look like a flag set just now.
    EXPECT_EQ(flag.SleepDuration(t.AddSeconds(-30)), -1);
}

// Twenty coin flips in the world scene, one bucket kind each run.
std::string CoinFlips(const char* interval) {
    // Builds a JSON array by hand. The interval is pasted in without quotes, so it has to be the
    // number as text; commas go before each object but the first.
    std::string objects = "[";
    for (int i = 0; i < 20; ++i) {
        if (i) objects += ",";
        objects += R"({ "name": "Visitor)" + std::to_string(i) + R"(", "components": [ { "type": "CubicleSleepTime",
            "percentage": 50, "rollInterval": )" + interval + " } ] }";
    }
    return objects + "]";
}

class SleepRollTest : public SceneRulesTest {
protected:
    // One character per visitor in list order, so two passes can be compared as a whole.
    // Independent rolls of twenty 50 % visitors match by chance about once in a million.
    std::string States() {
        std::string s;
        for (int i = 0; i < 20; ++i) s += On("Visitor" + std::to_string(i)) ? '1' : '0';
        return s;
    }
};

TEST_F(SleepRollTest, HourBucketsRepeatWithinTheHourAndChangeAtTheFullHour) {
    At(2026, 5, 12, 10, 5);
    Create(CoinFlips("1"));
    ASSERT_TRUE(Pass());
    const std::string first = States();
    // Last minute of the same hour: the seeds are unchanged, so each visitor has to come out as
    // before.
    At(2026, 5, 12, 10, 59);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(States(), first);
    // One minute later the bucket part goes from 1000 to 1100 and every seed with it.
    At(2026, 5, 12, 11, 0);
    ASSERT_TRUE(Pass());
    EXPECT_NE(States(), first);
}

TEST_F(SleepRollTest, DayBucketsRepeatAllDay) {
    At(2026, 5, 12, 0, 1);
    Create(CoinFlips("0"));
    ASSERT_TRUE(Pass());
    const std::string first = States();
    // The hours spread over the day must not matter, as a DAY value leaves out hour and minute.
    for (int hour : {7, 13, 23}) {
        At(2026, 5, 12, hour, 42);
        ASSERT_TRUE(Pass());
        EXPECT_EQ(States(), first) << hour;
    }
    // The next day raises the value by 10000, which reseeds all twenty.
    At(2026, 5, 13, 0, 1);
    ASSERT_TRUE(Pass());
    EXPECT_NE(States(), first);
}

TEST_F(SleepRollTest, PercentageHundredAlwaysZeroNeverAcrossBuckets) {
    Create(R"([ { "name": "Always", "components": [ { "type": "CubicleSleepTime", "percentage": 100, "rollInterval": 4 } ] },
                { "name": "Never", "components": [ { "type": "CubicleSleepTime", "percentage": 0, "rollInterval": 4 } ] } ])");
    for (int minute = 0; minute < 120; ++minute) {
        // One pass per minute from 08:00 to 09:59; minute 75, for example, becomes 09:15.
        At(2026, 5, 12, 8 + minute / 60, minute % 60);
        ASSERT_TRUE(Pass());
        ASSERT_TRUE(On("Always")) << minute;
        ASSERT_FALSE(On("Never")) << minute;
    }
    EXPECT_EQ(Sleep("Never")->lastRoll.rule, "percentage");
}

TEST_F(SleepRollTest, EverythingIsOffBeforeTheTutorialEnds) {
    Create(R"([ { "name": "Chi", "components": [ { "type": "CubicleSleepTime" } ] },
                { "name": "Lamp", "active": false, "components": [ { "type": "CubicleSleepTime", "reverseSleep": true } ] } ])");
    // The flag would bring the reversed lamp on, which shows that the tutorial rule outranks it.
    // The flag is still there in the second pass and then takes effect.
    SaveManager::SaveSleep("Lamp");
    SaveManager::save->tutorialProgress = 4;
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Chi"));
    EXPECT_FALSE(On("Lamp"));
    EXPECT_EQ(Sleep("Chi")->lastRoll.rule, "tutorial");
    SaveManager::save->tutorialProgress = 5;
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Chi"));
    EXPECT_TRUE(On("Lamp"));
}

TEST_F(SleepRollTest, LimitedTimePropComesBackWhenItsRetryTimeHasPassed) {
    At(2026, 5, 12, 9, 0);
    Create(R"([ { "name": "Acorn", "components": [ { "type": "CubicleSleepTime", "limitedTime": true, "retryMinutes": 60 } ] },
                { "name": "Crown", "components": [ { "type": "CubicleSleepTime", "limitedTime": true, "retryMinutes": -1 } ] } ])");
    // The flags carry the time 09:00 from the clock set above, and the retry minutes count from
    // there.
    SaveManager::SaveSleep("Acorn");
    SaveManager::SaveSleep("Crown");
    At(2026, 5, 12, 9, 59);
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Acorn"));
    EXPECT_EQ(Sleep("Acorn")->lastRoll.rule, "limited time");
    EXPECT_TRUE(SaveManager::SaveSleepExists("Acorn"));
    // Exactly 60 minutes have passed, which is enough. The roll also removes the expired flag, so
    // the prop is not held back by it again.
    At(2026, 5, 12, 10, 0);
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Acorn"));
    EXPECT_FALSE(SaveManager::SaveSleepExists("Acorn"));
    // A negative retry never expires.
    At(2030, 5, 12, 10, 0);
    // Four years on, a retry of -1 still keeps both the flag and the absence.
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Crown"));
    EXPECT_TRUE(SaveManager::SaveSleepExists("Crown"));
}

// A pass rolls the plain props (only a flag or the tutorial can keep them away) at once, without
// their draw when nothing switches; they must come out exactly as their roll routine leaves them.
TEST_F(SleepRollTest, PlainPropsRollTheSameInAPassAsThroughTheirRoutine) {
    // Each prop stands for one way through the rules: no limit, a percentage above 100, starting
    // off, a running flag, an expired flag and one that does not expire. Chance is the one that
    // really needs its draw.
    const char* props = R"([
        { "name": "Free", "components": [ { "type": "CubicleSleepTime", "rollInterval": 0 } ] },
        { "name": "Sure", "components": [ { "type": "CubicleSleepTime", "rollInterval": 1, "percentage": 150 } ] },
        { "name": "Waiting", "active": false, "components": [ { "type": "CubicleSleepTime", "rollInterval": 0 } ] },
        { "name": "Taken", "components": [ { "type": "CubicleSleepTime", "limitedTime": true, "retryMinutes": 60 } ] },
        { "name": "Back", "active": false, "components": [ { "type": "CubicleSleepTime", "limitedTime": true, "retryMinutes": 30 } ] },
        { "name": "Gone", "components": [ { "type": "CubicleSleepTime", "limitedTime": true, "retryMinutes": -1 } ] },
        { "name": "Chance", "components": [ { "type": "CubicleSleepTime", "percentage": 50, "rollInterval": 1 } ] } ])";
    // Must stay in the order of the props above, because the position in this list becomes part of
    // the seed further down.
    const char* names[] = {"Free", "Sure", "Waiting", "Taken", "Back", "Gone", "Chance"};
    struct Outcome {
        bool on, flag;
        std::string rule;
        bool operator==(const Outcome&) const = default;
    };
    // Both runs need the same start. The progress is set after Create, which would overwrite it,
    // and the clock is moved before each group of saves because a flag takes its time from it. At
    // 09:20 Taken has used 20 of its 60 minutes, while Back is 80 minutes old with a limit of 30.
    auto start = [&](int tutorial) {
        Create(props);
        SaveManager::save->tutorialProgress = tutorial;
        At(2026, 5, 12, 9, 0);
        SaveManager::SaveSleep("Taken");
        SaveManager::SaveSleep("Gone");
        At(2026, 5, 12, 8, 0);
        SaveManager::SaveSleep("Back");  // an hour ago: its half hour is over
        At(2026, 5, 12, 9, 20);
    };
    auto outcomes = [&] {
        std::vector<Outcome> out;
        // Compares the deciding rule as well as the state, so two paths that end alike for
        // different reasons still count as different.
        for (const char* n : names) out.push_back({On(n), SaveManager::SaveSleepExists(n), Sleep(n)->lastRoll.rule});
        return out;
    };
    for (int tutorial : {5, 4}) {
        SCOPED_TRACE(tutorial);
        start(tutorial);
        ASSERT_TRUE(Pass());
        const auto inPass = outcomes();
        // Drops the flags the pass left behind, so that the second run begins with the ones start
        // saves anew.
        for (const char* n : {"Taken", "Back", "Gone"}) SaveManager::RemoveSleep(n);
        start(tutorial);
        // In list order, seeded as the pass seeds each place.
        std::size_t index = 0;
        // Calls the routine directly in place of a pass. The position is added to the bucket
        // value, so Chance gets the same draw it had in the pass.
        for (const char* n : names) RollOne(*Sleep(n), index++);
        // Gives a routine that did not finish at once a frame to end in before the outcomes are
        // read.
        Frame();
        EXPECT_EQ(outcomes(), inPass);
        for (const char* n : {"Taken", "Back", "Gone"}) SaveManager::RemoveSleep(n);
    }
    // What the table above takes for granted: the flags and the tutorial decide.
    start(5);
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Free"));
    EXPECT_TRUE(On("Waiting"));
    EXPECT_FALSE(On("Taken"));
    EXPECT_EQ(Sleep("Taken")->lastRoll.rule, "limited time");
    EXPECT_TRUE(On("Back"));
    EXPECT_FALSE(SaveManager::SaveSleepExists("Back"));
    EXPECT_FALSE(On("Gone"));
}

TEST_F(SleepRollTest, TakenPropPoofsAndStaysGoneUntilItsFlagExpires) {
    At(2026, 5, 12, 9, 0);
    Create(R"([ { "name": "Acorn", "components": [ { "type": "CubicleSleepTime", "limitedTime": true, "retryMinutes": 30 } ] } ])");
    ASSERT_TRUE(Pass());
    ASSERT_TRUE(On("Acorn"));
    // Takes effect at once, without a pass: the object goes off and a flag stamped 09:00 is saved.
    // The passes below find it off at 29 minutes and back at 30.
    Sleep("Acorn")->Poof();
    EXPECT_FALSE(On("Acorn"));
    EXPECT_TRUE(SaveManager::SaveSleepExists("Acorn"));
    At(2026, 5, 12, 9, 29);
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Acorn"));
    At(2026, 5, 12, 9, 30);
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Acorn"));
}

TEST_F(SleepRollTest, ReverseSleepFollowsItsFlag) {
    At(2026, 5, 12, 9, 0);
    Create(R"([ { "name": "Letter", "components": [ { "type": "CubicleSleepTime", "reverseSleep": true } ] },
                { "name": "Lantern", "components": [ { "type": "CubicleSleepTime", "reverseSleep": true,
                   "timings": [ { "StartHour": 18, "EndHour": 24 } ] } ] },
                { "name": "Guest", "components": [ { "type": "CubicleSleepTime", "reverseSleep": true, "retryMinutes": 30 } ] } ])");
    // No flags yet: a reversed sleep time stays off until its flag exists, the opposite of a
    // limited-time one.
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Letter"));
    EXPECT_EQ(Sleep("Letter")->lastRoll.rule, "reverse flag");
    SaveManager::SaveSleep("Letter");
    SaveManager::SaveSleep("Lantern");
    SaveManager::SaveSleep("Guest");
    At(2026, 5, 12, 9, 10);
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Letter"));
    // On by its flag, then off again by its hours.
    EXPECT_FALSE(On("Lantern"));
    EXPECT_EQ(Sleep("Lantern")->lastRoll.rule, "hour window");
    EXPECT_TRUE(On("Guest"));
    // The guest's flag has reached its 30 minutes, so it is removed and the guest goes with it.
    // The letter has no retry time set and keeps its flag.
    At(2026, 5, 12, 9, 30);
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Guest"));
    EXPECT_FALSE(SaveManager::SaveSleepExists("Guest"));
    EXPECT_TRUE(SaveManager::SaveSleepExists("Letter"));
}

TEST_F(SleepRollTest, ActivityItemAndHourRules) {
    At(2026, 5, 12, 9, 0);
    Create(R"([ { "name": "Kite", "components": [ { "type": "CubicleSleepTime", "activity": [3, 12] } ] },
                { "name": "Boat", "components": [ { "type": "CubicleSleepTime", "item": [7, 9] } ] },
                { "name": "Owl", "components": [ { "type": "CubicleSleepTime",
                   "timings": [ { "StartHour": 0, "EndHour": 6 }, { "StartHour": 20, "EndHour": 24 } ] } ] } ])");
    // The activity list names what keeps the kite away, so being busy with 12 switches it off. The
    // boat wants both items and has just one, and 09:00 lies in neither of the owl's windows.
    SaveManager::save->_currentActivity = 12;
    inventory[7] = 1;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Sleep("Kite")->lastRoll.rule, "activity");
    EXPECT_EQ(Sleep("Boat")->lastRoll.rule, "item");
    EXPECT_EQ(Sleep("Owl")->lastRoll.rule, "hour window");
    SaveManager::save->_currentActivity = 4;
    inventory[9] = 2;
    // One matching window is enough: 21:00 misses 0 to 6 but falls into 20 to 24.
    At(2026, 5, 12, 21, 0);
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Kite"));
    EXPECT_TRUE(On("Boat"));
    EXPECT_TRUE(On("Owl"));
}

TEST_F(SleepRollTest, AdditionalObjectsFollowAndOthersAreSkippedForThePass) {
    Create(R"([ { "name": "Bed", "components": [ { "type": "CubicleSleepTime", "reverseSleep": true,
                   "additionalActiveObjects": [ { "ref": "Blanket" } ],
                   "additionalInactiveObjects": [ { "ref": "Sofa" } ] } ] },
                { "name": "Blanket", "active": false },
                { "name": "Sofa", "components": [ { "type": "CubicleSleepTime" } ] },
                { "name": "Rug", "components": [ { "type": "CubicleSleepTime", "reverseSleep": true, "forceInactiveOnly": true,
                   "additionalInactiveObjects": [ { "ref": "Mat" } ] } ] },
                { "name": "Mat", "active": false } ])");
    // Only the bed gets a flag, so the bed comes on and the rug stays off during both passes.
    SaveManager::SaveSleep("Bed");
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Bed"));
    EXPECT_TRUE(On("Blanket"));
    // The sofa was switched off by the bed and keeps that for the rest of the pass.
    EXPECT_FALSE(On("Sofa"));
    EXPECT_EQ(Sleep("Sofa")->lastRoll.rule, "switched off by another sleep time");
    // With the bed off its lists work the other way round: the blanket goes off, and the sofa is
    // free to follow its own roll again.
    SaveManager::RemoveSleep("Bed");
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Bed"));
    EXPECT_FALSE(On("Blanket"));
    EXPECT_TRUE(On("Sofa"));
    // Force-inactive-only: the mat is not brought back when the rug goes.
    EXPECT_FALSE(On("Rug"));
    EXPECT_FALSE(On("Mat"));
}

TEST_F(SleepRollTest, MissingReferencesSwitchOffTheSleepTimeAndThePassGoesOn) {
    Create(R"([ { "name": "Broken", "components": [ { "type": "CubicleSleepTime",
                   "modifiers": [ { "ref": "Nowhere", "type": "ItemSleepModifier" } ] } ] },
                { "name": "Gappy", "components": [ { "type": "CubicleSleepTime",
                   "additionalActiveObjects": [ { "ref": "Gone" } ] } ] },
                { "name": "Fine", "components": [ { "type": "CubicleSleepTime" } ] } ])");
    // Empties the log after loading, so the messages found below come from the pass.
    engine::LogSink::Get().Clear();
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(On("Broken"));
    EXPECT_FALSE(On("Gappy"));
    // Fine is last in the list, so its being on shows that the two broken entries before it did
    // not end the pass.
    EXPECT_TRUE(On("Fine"));
    EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("Sleep time Broken has a missing modifier"));
    EXPECT_TRUE(Logged("Sleep time Gappy has a missing object in additionalActiveObjects"));
    EXPECT_EQ(Sleep("Broken")->lastRoll.rule, "missing reference");
}

TEST_F(SleepRollTest, PassBeforeTheFirstLocationSceneDoesNothing) {
    GameManager& gm = Create(R"([ { "name": "Chi", "active": false, "components": [ { "type": "CubicleSleepTime" } ] } ])");
    // Create sets this to true, so it has to be taken back afterwards.
    gm.gameInit = false;
    bool ended = false;
    gm.StartRollSleepTimes([&] { ended = true; });
    Frame();
    // The refused pass writes its log line but neither calls back nor touches the objects, so a
    // caller must not wait for the callback here.
    EXPECT_FALSE(ended);
    EXPECT_FALSE(On("Chi"));
    EXPECT_TRUE(Logged("Rolling sleep time!"));
    gm.gameInit = true;
    gm.StartRollSleepTimes([&] { ended = true; });
    // No frame is stepped in between: with one plain prop the pass ends inside the call, and the
    // callback has run before it returns.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(gm.rollingSleep);
    EXPECT_TRUE(On("Chi"));
}

TEST_F(SleepRollTest, RollFromASceneEventShowsAndRollsAgain) {
    Create(R"([ { "name": "Moca", "active": false, "components": [ { "type": "CubicleSleepTime" } ] } ])");
    // Invoked by name on an object that is still off. The fixture mutes the automatic roll, and no
    // pass is started here, so the event is what brings Moca on.
    engine::TypeRegistry::Get().Invoke(*Sleep("Moca"), "Roll");
    EXPECT_TRUE(On("Moca"));
    // Stores a flag under the object's name, which is how the sleep time finds its own record
    // again.
    engine::TypeRegistry::Get().Invoke(*Sleep("Moca"), "SaveActivity");
    ASSERT_NE(Sleep("Moca")->GetSleepSave(), nullptr);
    EXPECT_EQ(Sleep("Moca")->GetSleepSave()->name, "Moca");
}

}  // namespace
