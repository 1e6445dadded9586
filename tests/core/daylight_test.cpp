/*
 * Checks how daylight is derived from a day part and a clock time, and how a scene component swaps
 * two child objects by calendar date. The light tests call Daylight::At with no world behind them:
 * one compares fixed moments with a table, the other walks across both switch hours in small
 * steps. The season test builds a world from JSON, drives it with a virtual clock that it installs
 * as the current one, and reads the active flags after each step. Its order matters: the clock is
 * installed before the world exists and taken away after the world is gone.
 */
#include "core/daylight.h"

#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_run.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"

namespace {

using Cycle = GameManagerTypes::Cycle;

// Each colour channel must differ by strictly less than eps; alpha is not compared.
bool Near(engine::Color a, engine::Color b, float eps = 0.01f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
}

engine::DateTime At(int h, int m, int s = 0) { return engine::DateTime::FromYMD(2026, 12, 22, h, m, s); }

TEST(Daylight, FarFromTheSwitchTheDayPartDecidesAndNearItThePictureEases) {
    const engine::Color white = engine::Color::White();
    struct Case {
        Cycle cycle;
        int h, m, s;
        engine::Color world;
        float lamps, glow;
    } cases[] = {
        {Cycle::Day, 12, 0, 0, white, 0, 0},
        {Cycle::Day, 18, 39, 0, white, 0, 0},
        {Cycle::Day, 18, 59, 59, Daylight::kDusk, 0.5f, 1},
        {Cycle::Night, 19, 0, 0, Daylight::kDusk, 0.5f, 1},
        {Cycle::Night, 19, 20, 0, Daylight::kNight, 1, 0},
        {Cycle::Night, 23, 30, 0, Daylight::kNight, 1, 0},
        {Cycle::Night, 6, 40, 0, Daylight::kNight, 1, 0},
        {Cycle::Night, 6, 59, 59, Daylight::kDawn, 0.5f, 1},
        {Cycle::Day, 7, 0, 0, Daylight::kDawn, 0.5f, 1},
        {Cycle::Day, 7, 20, 0, white, 0, 0},
        // A switch the check pass has not made yet holds the light at the switch.
        {Cycle::Day, 19, 0, 30, Daylight::kDusk, 0.5f, 1},
        {Cycle::Night, 7, 0, 30, Daylight::kDawn, 0.5f, 1},
    };
    // The rows at 18:59:59 and 6:59:59 stand one second before a switch, so the 0.01 tolerance
    // covers the little easing still to come. Twenty minutes either side of a switch the light is
    // already plain: 18:39 is white and 19:20 is full night.
    for (const auto& c : cases) {
        const Daylight d = Daylight::At(c.cycle, At(c.h, c.m, c.s));
        EXPECT_TRUE(Near(d.world, c.world)) << c.h << ":" << c.m << ":" << c.s << " r " << d.world.r;
        EXPECT_NEAR(d.lamps, c.lamps, 0.01f) << c.h << ":" << c.m;
        EXPECT_NEAR(d.glow, c.glow, 0.01f) << c.h << ":" << c.m;
    }
}

TEST(Daylight, DuskAndDawnDarkenAndLightenStepByStepWithoutAJumpAtTheSwitch) {
    // The rules switch at 19:00 and at 07:00, as a player watching would see them.
    for (const int switchHour : {19, 7}) {
        const bool dusk = switchHour == 19;
        // Starts at the same instant as the loop's first step, half an hour before the switch, so
        // the first comparison is between equal values and cannot fail for lack of a predecessor.
        float previous = Daylight::At(dusk ? Cycle::Day : Cycle::Night, At(switchHour - 1, 30)).world.g;
        for (int s = -30 * 60; s <= 30 * 60; s += 20) {
            const engine::DateTime t = At(switchHour, 0).AddSeconds(s);
            // Picks the day part the rules would have decided by then. At dusk, s = -20 gives true
            // == true, Day, and s = 0 gives Night; at dawn the same two steps give Night and Day.
            const Cycle cycle = (s < 0) == dusk ? Cycle::Day : Cycle::Night;
            const float g = Daylight::At(cycle, t).world.g;
            // Steps are 20 seconds apart, so a jump of 0.02 or more in green would be a visible
            // break, above all between s = -20 and s = 0, where the day part changes.
            EXPECT_LT(std::fabs(g - previous), 0.02f) << switchHour << " " << s;
            if (dusk) EXPECT_LE(g, previous + 1e-6f) << s;
            else EXPECT_GE(g, previous - 1e-6f) << s;
            previous = g;
        }
    }
}

TEST(SeasonSwitch, ShowsTheWinterLookInItsDatesAndSwitchesWhenTheDayChanges) {
    RegisterGameTypes();
    engine::VirtualClock clock;
    clock.Set(engine::DateTime::FromYMD(2026, 12, 14, 23, 59, 0));
    engine::Clock::SetCurrent(&clock);
    {
        engine::World world;
        world.scenes().LoadSceneFromJson(nlohmann::json::parse(R"({ "name": "T", "objects": [
            { "name": "Seasons", "components": [ { "type": "SeasonSwitch",
                "dateRanges": [ { "from": { "day": 15, "month": 12 }, "to": { "day": 32, "month": 12 } },
                                { "from": { "day": 1, "month": 1 }, "to": { "day": 1, "month": 3 } } ],
                "inSeason": { "ref": "Seasons/Winter" }, "outOfSeason": { "ref": "Seasons/Summer" } } ],
              "children": [ { "name": "Winter" }, { "name": "Summer", "active": false } ] } ] })"),
                                         engine::LoadSceneMode::Single);
        engine::Object* winter = world.Find("Seasons")->transform().Find("Winter")->gameObject();
        engine::Object* summer = world.Find("Seasons")->transform().Find("Summer")->gameObject();
        EXPECT_FALSE(winter->activeSelf());
        EXPECT_TRUE(summer->activeSelf());
        // This step still sees the 14th. The next one, at 00:01 on the 15th, has to notice the
        // change of day by itself.
        world.Step(1.0f / 60);
        clock.Advance(120);  // past midnight: the 15th
        world.Step(1.0f / 60);
        EXPECT_TRUE(winter->activeSelf());
        EXPECT_FALSE(summer->activeSelf());
        struct Case {
            int month, day;
            bool snow;
        } cases[] = {{12, 31, true}, {1, 1, true}, {2, 28, true}, {3, 1, false}, {7, 14, false}, {12, 14, false}};
        // The end of a range is excluded: 1 March is already out of season, and the range written
        // to day 32 is what keeps 31 December in. The winter is stored as two ranges, one on each
        // side of the new year.
        for (const auto& c : cases) {
            clock.Set(engine::DateTime::FromYMD(2027, c.month, c.day, 10, 0, 0));
            world.Step(1.0f / 60);
            EXPECT_EQ(winter->activeSelf(), c.snow) << c.day << "/" << c.month;
            EXPECT_NE(summer->activeSelf(), c.snow) << c.day << "/" << c.month;
        }
    }
    // The virtual clock is a local of this test, so the global pointer to it has to be cleared
    // before it goes out of scope.
    engine::Clock::SetCurrent(nullptr);
}

}  // namespace
