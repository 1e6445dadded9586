/*
 * Asks each sleep modifier for its answer, then checks how the logic gate combines several of them
 * and how the group and the toggle behave in whole roll passes. The single-modifier tests change
 * the save record, the clock, the game manager, the preferences or the inventory and hand the
 * Visitor's sleep time straight to Check, so no roll comes in between. The toggle's pick depends
 * on the shared random generator, so those tests reseed it right before each direct call, or leave
 * the seeding to a pass. Group tests run passes because the limit shows up only across several
 * sleep times rolled in list order.
 */
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "scene_rules_fixture.h"
#include "scenes/modifiers/activity_sleep_modifier.h"
#include "scenes/modifiers/condition_modifier.h"
#include "scenes/modifiers/cubicle_sleep_group.h"
#include "scenes/modifiers/cubicle_sleep_toggle.h"
#include "scenes/modifiers/date_range_modifier.h"
#include "scenes/modifiers/day_of_the_week_modifier.h"
#include "scenes/modifiers/days_played_modifier.h"
#include "scenes/modifiers/friendship_condition_modifier.h"
#include "scenes/modifiers/item_sleep_modifier.h"
#include "scenes/modifiers/modifier_logic_gate.h"
#include "scenes/modifiers/session_count_modifier.h"
#include "scenes/modifiers/sleep_save_modifier.h"
#include "scenes/modifiers/specific_day_modifier.h"

namespace {

using scenetest::SceneRulesTest;

// A member of a gate with a fixed answer that counts how often it was asked.
class FixedModifier : public SleepTimeModifier {
public:
    bool answer = true;
    // Goes up with each Check, so a member behind the point where a gate stopped still reads 0.
    int asked = 0;
    bool Check(CubicleSleepTime&) override {
        ++asked;
        return answer;
    }
};

// One object, Visitor, carries the sleep time, and the modifiers under test are put on that same
// object. Modifiers of earlier steps stay there, which does no harm as each is asked directly.
class ModifierTest : public SceneRulesTest {
protected:
    // The base set-up goes first because it installs the fakes and the resource root that the
    // scene is created with. The sleep time can be looked up only once Create has loaded the
    // scene.
    void SetUp() override {
        SceneRulesTest::SetUp();
        Create(R"([ { "name": "Visitor", "components": [ { "type": "CubicleSleepTime" } ] } ])");
        st = Sleep("Visitor");
    }
    // The component belongs to the Visitor object; the caller gets a reference that is good for as
    // long as the component is not destroyed. The same type may be added several times.
    template <class T>
    T& Add() {
        return *Obj("Visitor")->AddComponent<T>();
    }
    CubicleSleepTime* st = nullptr;
};

// An empty list includes nothing and excludes nothing, so INCLUDE fails on it and EXCLUDE passes.
// The last row casts 5 to the check type and expects a pass.
TEST_F(ModifierTest, ActivityIncludeAndExclude) {
    auto& m = Add<ActivitySleepModifier>();
    SaveManager::save->_currentActivity = 12;
    struct Case { ActivitySleepModifier::CheckType type; std::vector<int> list; bool expected; };
    const Case cases[] = {{ActivitySleepModifier::CheckType::INCLUDE, {3, 12}, true},
                          {ActivitySleepModifier::CheckType::INCLUDE, {}, false},
                          {ActivitySleepModifier::CheckType::EXCLUDE, {3, 12}, false},
                          {ActivitySleepModifier::CheckType::EXCLUDE, {}, true},
                          {static_cast<ActivitySleepModifier::CheckType>(5), {12}, true}};
    for (const auto& c : cases) {
        m.checkType = c.type;
        m.activityNums = c.list;
        EXPECT_EQ(m.Check(*st), c.expected) << static_cast<int>(c.type) << " with " << c.list.size();
    }
}

// Without ranges the answer is false, not "no restriction".
TEST_F(ModifierTest, DateRangesWithAnEmptyListNeverPass) {
    auto& m = Add<DateRangeModifier>();
    At(2026, 12, 24, 12, 0);
    EXPECT_FALSE(m.Check(*st));
    using Range = GameManager::DateRange;
    using Date = GameManager::Date;
    // Date takes the day first, then the month: the second range runs from 20 to 26 December. One
    // matching range is enough, as 24 December lies outside the first.
    m.dateRanges = {Range{Date(1, 3), Date(1, 4)}, Range{Date(20, 12), Date(26, 12)}};
    EXPECT_TRUE(m.Check(*st));
    // The end date is already outside, even at its first minute.
    At(2026, 12, 26, 0, 0);
    EXPECT_FALSE(m.Check(*st));
}

// Walks one full week, so the plain check must pass on exactly one day and the reversed check on
// the other six.
TEST_F(ModifierTest, WeekdayAndReverseLogTheirDays) {
    auto& m = Add<DayOfTheWeekModifier>();
    m.DayOfTheWeek = DayOfTheWeekModifier::Day::SUNDAY;
    // 2026-05-10 is a Sunday.
    for (int d = 10; d < 17; ++d) {
        At(2026, 5, d, 12, 0);
        m.ReverseCheck = false;
        EXPECT_EQ(m.Check(*st), d == 10) << d;
        m.ReverseCheck = true;
        EXPECT_EQ(m.Check(*st), d != 10) << d;
    }
    // Days count from Sunday as 0. The line comes from the last day of the loop, Saturday 16 May,
    // which is 6.
    EXPECT_TRUE(Logged("SetDay = 0, Actual day = 6"));
}

TEST_F(ModifierTest, SessionCountsFromThePreference) {
    auto& m = Add<SessionCountModifier>();
    m.sessionCount = 3;
    // The key is there before this test writes it, so bringing up the world has already stored a
    // count.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("sessionCount"));
    for (int sessions = 0; sessions < 6; ++sessions) {
        engine::PlayerPrefs::SetInt("sessionCount", sessions);
        m.check = SessionCountModifier::SessionCountCheck::LESSTHAN;
        EXPECT_EQ(m.Check(*st), sessions < 3) << sessions;
        // MORETHAN takes in the limit itself: with a limit of 3, three sessions pass here and fail
        // LESSTHAN, so exactly one of the two holds for any count.
        m.check = SessionCountModifier::SessionCountCheck::MORETHAN;
        EXPECT_EQ(m.Check(*st), sessions >= 3) << sessions;
    }
    // A missing preference must read as a count below the limit, not as a failed check.
    engine::PlayerPrefs::DeleteKey("sessionCount");
    m.check = SessionCountModifier::SessionCountCheck::LESSTHAN;
    EXPECT_TRUE(m.Check(*st));
}

TEST_F(ModifierTest, DaysPlayedSpecificDayFlagsAndItems) {
    auto& days = Add<DaysPlayedModifier>();
    days.daysPlayed = 7;
    // The count equals the limit: the default comparison passes at 7 of 7, while LESSTHAN is
    // strict and fails.
    GameManager::instance->daysPlayed = 7;
    EXPECT_TRUE(days.Check(*st));
    days.checkParams = DaysPlayedModifier::DaysCheckParam::LESSTHAN;
    EXPECT_FALSE(days.Check(*st));

    auto& day = Add<SpecificDayModifier>();
    day.day = 14;
    day.month = 2;
    At(2027, 2, 14, 8, 0);
    EXPECT_TRUE(day.Check(*st));
    // The same day number in another month is no match; reversing the check turns just that answer
    // round.
    At(2027, 3, 14, 8, 0);
    EXPECT_FALSE(day.Check(*st));
    day.ReverseCheck = true;
    EXPECT_TRUE(day.Check(*st));

    auto& flags = Add<SleepSaveModifier>();
    flags.sleepSaves = {"MetRuzi", "FoundTheMap"};
    // With one of two flags saved both types fail: INCLUDE wants all of them and EXCLUDE wants
    // none.
    SaveManager::SaveSleep("MetRuzi");
    EXPECT_FALSE(flags.Check(*st));
    flags.checkType = SleepSaveModifier::CheckType::EXCLUDE;
    EXPECT_FALSE(flags.Check(*st));
    SaveManager::RemoveSleep("MetRuzi");
    EXPECT_TRUE(flags.Check(*st));
    SaveManager::SaveSleep("MetRuzi");
    SaveManager::SaveSleep("FoundTheMap");
    flags.checkType = SleepSaveModifier::CheckType::INCLUDE;
    EXPECT_TRUE(flags.Check(*st));

    auto& items = Add<ItemSleepModifier>();
    // Holding item 5 but not 6 fails the plain check and the reversed one too, as the reversed
    // form passes when none of the items is held. It is not a simple negation.
    items.itemsRequired = {5, 6};
    inventory[5] = 1;
    EXPECT_FALSE(items.Check(*st));
    items.reverseMod = true;
    EXPECT_FALSE(items.Check(*st));
    // The entry stays in the map with a count of 0, which must count as not owned.
    inventory[5] = 0;
    EXPECT_TRUE(items.Check(*st));
}

TEST_F(ModifierTest, ConditionsAndFriendship) {
    auto& cond = Add<ConditionModifier>();
    // No conditions means nothing stands in the way, unlike an empty date range list.
    EXPECT_TRUE(cond.Check(*st));
    CustomDialogueCondition carrots;
    carrots.conditionType = CustomDialogueCondition::ConditionType::CARROTS;
    carrots.value = 500;
    cond.conditions = {carrots};
    // The value is a minimum that counts itself: 499 carrots fall short of 500, and 500 are
    // enough.
    SaveManager::save->carrots = 499;
    EXPECT_FALSE(cond.Check(*st));
    SaveManager::save->carrots = 500;
    EXPECT_TRUE(cond.Check(*st));

    GameManager::Characters chi;
    chi.name = "Chi";
    chi.friendShiplevel = 30;
    GameManager::instance->characters = {chi};
    auto& friends = Add<FriendshipConditionModifier>();
    friends.characterName = "Chi";
    // The text holds kind, character and level; Chi's level of 30 reaches 25.
    friends.conditions = {ConvoCondition{"friendship:Chi:25", false}};
    EXPECT_TRUE(friends.Check(*st));
    // Conditions are joined by "and": the friendship still holds, but the flag is not saved yet,
    // so the whole check fails until it is.
    friends.conditions.push_back(ConvoCondition{"savedSleep:ChiMovedIn", false});
    EXPECT_FALSE(friends.Check(*st));
    SaveManager::SaveSleep("ChiMovedIn");
    EXPECT_TRUE(friends.Check(*st));
    // The second field turns the result round. A level of 30 misses 50, so the reversed condition
    // passes.
    friends.conditions = {ConvoCondition{"friendship:Chi:50", true}};
    EXPECT_TRUE(friends.Check(*st));
}

class GateTest : public ModifierTest {
protected:
    // Builds a new gate over new members in the order of the answers. The member list is cleared
    // first so that Asked reports on this gate alone; gates of earlier cases stay on the Visitor
    // but are not asked again.
    ModifierLogicGate& Gate(ModifierLogicGate::GateType type, std::vector<bool> answers) {
        auto& g = Add<ModifierLogicGate>();
        g.gateType = type;
        members.clear();
        for (bool a : answers) {
            auto& m = Add<FixedModifier>();
            m.answer = a;
            members.push_back(&m);
            g.modifiers.emplace_back(&m);
        }
        return g;
    }
    // Counts in member order, ready to compare with the expected row.
    std::vector<int> Asked() const {
        std::vector<int> out;
        for (auto* m : members) out.push_back(m->asked);
        return out;
    }
    std::vector<FixedModifier*> members;
};

// Rows compare both the answer and who was asked. OR stops at the first true. XOR means exactly
// one true and stops at the second. NAND over {false, true, false} asks two members and leaves the
// third, yet does not stop at the first false. An empty gate answers false for all three types,
// NAND included, and the unknown type passes without asking its member.
TEST_F(GateTest, GatesCheckLazilyInOrder) {
    using G = ModifierLogicGate::GateType;
    struct Case { G type; std::vector<bool> answers; bool expected; std::vector<int> asked; };
    const Case cases[] = {
        {G::OR, {}, false, {}},
        {G::OR, {false, true, true}, true, {1, 1, 0}},
        {G::OR, {false, false}, false, {1, 1}},
        {G::XOR, {}, false, {}},
        {G::XOR, {true, true, true}, false, {1, 1, 0}},
        {G::XOR, {false, true, false}, true, {1, 1, 1}},
        {G::NAND, {}, false, {}},
        {G::NAND, {true, true}, false, {1, 1}},
        {G::NAND, {true, false}, true, {1, 1}},
        {G::NAND, {false, true}, true, {1, 1}},
        {G::NAND, {false, true, false}, true, {1, 1, 0}},
        {G::NAND, {false}, true, {1}},
        {static_cast<G>(9), {false}, true, {0}},
    };
    for (const auto& c : cases) {
        auto& g = Gate(c.type, c.answers);
        EXPECT_EQ(g.Check(*st), c.expected) << static_cast<int>(c.type) << " over " << c.answers.size();
        EXPECT_EQ(Asked(), c.asked) << static_cast<int>(c.type) << " over " << c.answers.size();
    }
}

TEST_F(GateTest, GateThatContainsItselfFailsInsteadOfRecursing) {
    auto& g = Gate(ModifierLogicGate::GateType::OR, {false});
    // The first member answers false, so OR goes on to the second, which is the gate itself. That
    // inner check has to come back as a failure, or the calls would never end; the gate then also
    // reports a missing reference.
    g.modifiers.emplace_back(&g);
    EXPECT_FALSE(g.Check(*st));
    EXPECT_FALSE(g.MissingReference().empty());
}

class GroupTest : public SceneRulesTest {};

TEST_F(GroupTest, GroupLimitsHowManyAreOnAndStaysSteady) {
    Create(R"([ { "name": "Group", "components": [ { "type": "CubicleSleepGroup", "numToActive": 2 } ] },
                { "name": "Chi", "components": [ { "type": "CubicleSleepTime", "modifiers": [ { "ref": "Group", "type": "CubicleSleepGroup" } ] } ] },
                { "name": "Dodu", "components": [ { "type": "CubicleSleepTime", "modifiers": [ { "ref": "Group", "type": "CubicleSleepGroup" } ] } ] },
                { "name": "Moca", "components": [ { "type": "CubicleSleepTime", "modifiers": [ { "ref": "Group", "type": "CubicleSleepGroup" } ] } ] } ])");
    // The three members roll in scene order: Chi and Dodu take the two places, and Moca finds none
    // left.
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Chi"));
    EXPECT_TRUE(On("Dodu"));
    EXPECT_FALSE(On("Moca"));
    EXPECT_TRUE(Logged("Over limit: Moca"));
    EXPECT_EQ(Sleep("Moca")->lastRoll.rule, "modifier CubicleSleepGroup");
    // Members already on keep their places in the next pass instead of counting against
    // themselves.
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(Pass());
        EXPECT_TRUE(On("Chi"));
        EXPECT_TRUE(On("Dodu"));
        EXPECT_FALSE(On("Moca"));
    }
    EXPECT_EQ(Obj("Group")->GetComponent<CubicleSleepGroup>()->NumActive(), 2);
    // A member switched off by a later rule leaves room at the next check.
    SaveManager::save->tutorialProgress = 0;
    // With the tutorial unfinished this pass switches every member off, so the next one starts
    // from an empty group and fills it in the same order.
    ASSERT_TRUE(Pass());
    SaveManager::save->tutorialProgress = 5;
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Chi"));
    EXPECT_TRUE(On("Dodu"));
}

class ToggleTest : public SceneRulesTest {};

// A seed whose first whole-number draw from 0 to 3 is the wanted one.
std::uint32_t SeedDrawing(int wanted) {
    // Whole-number ranges leave out the upper end, so this draws 0 to 3. The search has no other
    // exit: a wanted value outside 0 to 3 would loop forever. The toggles seeded this way have
    // chances that add up to 3, and their expected picks rest on a first draw from the same range.
    for (std::uint32_t seed = 1;; ++seed) {
        engine::Random r(seed);
        if (r.Range(0, 4) == wanted) return seed;
    }
}

TEST_F(ToggleTest, WeightedPickWithEqualChances) {
    Create(R"([ { "name": "Rooms", "components": [ { "type": "CubicleSleepToggle", "listOfSleeps": [
                    { "sleepObj": { "ref": "Tidy" }, "chance": 1 }, { "sleepObj": { "ref": "Messy" }, "chance": 1 },
                    { "sleepObj": { "ref": "Cosy" }, "chance": 1 } ] } ] },
                { "name": "Tidy" }, { "name": "Messy" }, { "name": "Cosy" } ])");
    auto* toggle = Obj("Rooms")->GetComponent<CubicleSleepToggle>();
    // The pick is the first entry whose running weight reaches the draw. The weights are 1, 2 and
    // 3, so draws 0 and 1 both give entry 0, draw 2 gives entry 1 and draw 3 gives entry 2.
    const int expected[] = {0, 0, 1, 2};
    for (int r = 0; r <= 3; ++r) {
        engine::Random::Shared().InitState(SeedDrawing(r));
        toggle->RunChecks();
        EXPECT_EQ(toggle->picked, expected[r]) << r;
        // All three objects start on, so the first run must also switch the others off.
        EXPECT_EQ(On("Tidy") + On("Messy") + On("Cosy"), 1) << r;
    }
    // The weight is the running total 1 + 1 + 1, not the entry's own chance.
    EXPECT_EQ(toggle->listOfSleeps[2].weight, 3);
    // The event form leaves what is already on.
    engine::Random::Shared().InitState(SeedDrawing(3));
    toggle->RunChecks();
    engine::Random::Shared().InitState(SeedDrawing(0));
    toggle->CheckForChance();
    EXPECT_TRUE(On("Tidy"));
    EXPECT_TRUE(On("Cosy"));
}

// Picked again, the variant that is on stays on; a new pick still switches the old one off, and a
// variant switched off meanwhile by something else is switched on again when picked.
TEST_F(ToggleTest, AVariantPickedAgainStaysOnAndANewPickMovesOn) {
    Create(R"([ { "name": "Rooms", "components": [ { "type": "CubicleSleepToggle", "listOfSleeps": [
                    { "sleepObj": { "ref": "Tidy" }, "chance": 1 }, { "sleepObj": { "ref": "Messy" }, "chance": 2 } ] } ] },
                { "name": "Tidy" }, { "name": "Messy" } ])");
    auto* toggle = Obj("Rooms")->GetComponent<CubicleSleepToggle>();
    // Running weights are 1 and 3 here: draws 3 and 2 both land on Messy, draw 0 on Tidy.
    engine::Random::Shared().InitState(SeedDrawing(3));
    toggle->RunChecks();
    ASSERT_TRUE(On("Messy"));
    engine::Random::Shared().InitState(SeedDrawing(2));
    toggle->RunChecks();
    EXPECT_TRUE(On("Messy"));
    EXPECT_FALSE(On("Tidy"));
    engine::Random::Shared().InitState(SeedDrawing(0));
    toggle->RunChecks();
    EXPECT_TRUE(On("Tidy"));
    EXPECT_FALSE(On("Messy"));
    // Switched off without the toggle knowing; the same draw follows, so the pick does not change
    // and only the object's state is wrong.
    Obj("Tidy")->SetActive(false);
    engine::Random::Shared().InitState(SeedDrawing(0));
    toggle->RunChecks();
    EXPECT_TRUE(On("Tidy"));
    EXPECT_FALSE(On("Messy"));
}

TEST_F(ToggleTest, ZeroChanceFirstEntryWinsOnlyOnZero) {
    Create(R"([ { "name": "Rooms", "components": [ { "type": "CubicleSleepToggle", "listOfSleeps": [
                    { "sleepObj": { "ref": "Rare" }, "chance": 0 }, { "sleepObj": { "ref": "Usual" }, "chance": 3 } ] } ] },
                { "name": "Rare" }, { "name": "Usual" } ])");
    auto* toggle = Obj("Rooms")->GetComponent<CubicleSleepToggle>();
    // The first running weight is 0, which only a draw of 0 fits; 1, 2 and 3 go to the second
    // entry.
    for (int r = 0; r <= 3; ++r) {
        engine::Random::Shared().InitState(SeedDrawing(r));
        toggle->RunChecks();
        EXPECT_EQ(toggle->picked, r == 0 ? 0 : 1) << r;
    }
}

TEST_F(ToggleTest, TogglePassesAndItsPickRepeatsWithinTheBucket) {
    At(2026, 5, 12, 15, 5);
    Create(R"([ { "name": "Bedroom", "components": [ { "type": "CubicleSleepTime" },
                    { "type": "CubicleSleepToggle", "listOfSleeps": [
                      { "sleepObj": { "ref": "Bedroom/Tidy" }, "chance": 2 }, { "sleepObj": { "ref": "Bedroom/Messy" }, "chance": 1 } ] } ],
                  "children": [ { "name": "Tidy" }, { "name": "Messy" } ] } ])");
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(On("Bedroom"));
    // The toggle beside the sleep time joined it by itself.
    ASSERT_EQ(Sleep("Bedroom")->modifiers.size(), 1u);
    // Which variant comes up depends on the seed and is left open; what counts is that exactly one
    // is on and that later passes up to 15:59 repeat it.
    const bool tidy = On("Bedroom/Tidy");
    EXPECT_NE(tidy, On("Bedroom/Messy"));
    for (int minute : {20, 40, 59}) {
        At(2026, 5, 12, 15, minute);
        ASSERT_TRUE(Pass());
        EXPECT_EQ(On("Bedroom/Tidy"), tidy) << minute;
    }
}

TEST_F(ModifierTest, RegistrationAndUnregistrationKeepTheOrder) {
    auto& a = Add<SpecificDayModifier>();
    auto& b = Add<ItemSleepModifier>();
    auto& c = Add<DaysPlayedModifier>();
    a.Register();
    b.Register();
    c.Register();
    // Registering twice must not add a second entry, hence three modifiers after four calls.
    b.Register();
    ASSERT_EQ(st->modifiers.size(), 3u);
    EXPECT_EQ(a.sleepTime.get(), st);
    // The removal is looked at after a frame has run. From then on b refers to a destroyed
    // component and must not be used; a and c close up in their old order.
    world->Destroy(&b);
    Frame();
    ASSERT_EQ(st->modifiers.size(), 2u);
    EXPECT_EQ(st->modifiers[0].get(), &a);
    EXPECT_EQ(st->modifiers[1].get(), &c);
}

}  // namespace
