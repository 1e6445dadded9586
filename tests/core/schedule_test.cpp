// The schedule: eligibility rules, the scheduler's switches and stays away, characters, and the
// repairs of stored records that name activities the table does not have.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/game_run.h"
#include "core/text_helpers.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "scenes/camera_manager.h"
#include "scenes/scene_data.h"
#include "tests/support/world_fixture.h"

namespace {

using GM = GameManager;
using Location = GameManagerTypes::Location;
using Sub = GameManagerTypes::SubLocation;
using Cond = CustomDialogueCondition;
using engine::DateTime;

// Valid activity numbers run from 0 to 309, so the constant itself is the first number past the
// end. The repair messages quoted further down contain 310 and change with it.
constexpr int kTableSize = 310;

// A scene with a manager, a camera with a strip for every sub-location (none of them loading a
// scene unless a test says so) and a table of kTableSize plain home activities, all nonrollable:
// each test makes eligible what it needs.
nlohmann::json WorldScene(const std::function<void(nlohmann::json&)>& edit = {}) {
    // The index and the number in the name agree, which lets a test find an activity either way.
    // All of them last 30 minutes, so tests use 31 minutes ago for one that has just ended.
    nlohmann::json acts = nlohmann::json::array();
    for (int i = 0; i < kTableSize; ++i)
        acts.push_back({{"activityName", "Activity" + std::to_string(i)},
                        {"displayName", "Activity " + std::to_string(i)},
                        {"_activitiesTime", 30},
                        {"location", 1},
                        {"mainLocation", 0},
                        {"nonrollable", true}});
    nlohmann::json borders = nlohmann::json::array();
    // The strip of sub-location n sits at index n - 1 and covers n * 100 to n * 100 + 20, so
    // sub-location 3 is index 2, from 300 to 320. Tests that edit or erase borders count on this.
    for (int sub = 1; sub <= 48; ++sub)
        borders.push_back({{"sceneName", "Nowhere"}, {"subLocation", sub}, {"minX", sub * 100}, {"maxX", sub * 100 + 20},
                           {"extraScene", false}});
    // Leave parameters exist for location 1 alone, with one routine that has no viability
    // conditions: activity 200 first, then 201. The two characters have different levels, 5 and 3,
    // so a mix-up between them shows.
    nlohmann::json scene = {
        {"name", "Pilcorama"},
        {"objects",
         {{{"name", "GameManager"},
           {"components",
            {{{"type", "GameManager"},
              {"timelapseMode", true},
              {"cameraManager", {{"ref", "Main Camera"}, {"type", "CameraManager"}}},
              {"activities", {{"activities", acts}}},
              {"leaveParameters",
               {{{"location", 1},
                 {"routines", {{{"viability", nlohmann::json::array()}, {"preLeaveActivity", 200}, {"leaveActivity", 201}}}}}}},
              {"characters",
               {{{"name", "Ruzi"}, {"friendShiplevel", 5}}, {{"name", "Dodu"}, {"friendShiplevel", 3}}}}}}}},
          {{"name", "Main Camera"}, {"components", {{{"type", "CameraManager"}, {"borders", borders}}}}}}}};
    // The edit comes last and sees the finished scene, so a test can replace or remove parts
    // before anything is loaded from it.
    if (edit) edit(scene);
    return scene;
}

// Fixture for a running game with a fake inventory and repeatable random picks. Create gives a
// manager over the scene above; the static helpers read the manager and the save through their
// globals, so they work only after Create or another load.
class ScheduleTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        fakes.Use(inventory);
        engine::LogSink::Get().SetEcho(false);
        // A fixed seed makes the shuffles the same on each run.
        IEnumerableExtension::SetShuffleSeed(7);
    }
    void TearDown() override {
        GameWorldTest::TearDown();
        // The seed and the echo are process-wide settings, put back here so the tests of other
        // files run with their usual behaviour.
        IEnumerableExtension::SetShuffleSeed(std::nullopt);
        engine::LogSink::Get().SetEcho(true);
    }

    // A game past its tutorial, at home, running activity `current`.
    GM& Create(int current = 1, const std::function<void(nlohmann::json&)>& edit = {}) {
        LoadScene(WorldScene(edit));
        GM& gm = *GM::instance;
        auto& s = Rec();
        s.tutorialProgress = 5;
        // The record is edited between the load and the first step, so the start step already sees
        // a finished tutorial and the wanted activity. A _NextActivity of 0 means an empty queue,
        // and a _travelTime of -1 a stay with no limit.
        s._currentActivity = current;
        s._NextActivity = 0;
        s._location = Location::MushroomVillage;
        s._travelTime = -1;
        StartedMinutesAgo(0);
        world->Step(1.0f / 60);
        // Removes what the start wrote, so that log checks in a test see only the lines it caused.
        engine::LogSink::Get().Clear();
        return gm;
    }
    static GM::Save& Rec() { return *SaveManager::save; }
    static GM::Activity& Act(int n) { return GM::instance->activities[n]; }
    // Sets the start time and its day-number twin together, to keep the record consistent. It
    // counts from the present clock, so it has to be called after any change of the clock; a
    // negative value puts the start in the future.
    void StartedMinutesAgo(double m) {
        Rec()._activityStartTime = Now().AddMinutes(-m);
        Rec().activityStartOA = Rec()._activityStartTime.ToOADateFloat();
    }
    // One eligible rollable activity at home, so a random pick is known in advance.
    static void OnlyEligible(int n) {
        // Adds to what is already eligible and takes nothing away, so calling it for 40, 20 and 30
        // leaves all three open. The location is read at the time of the call, so set the record's
        // location first.
        Act(n).nonrollable = false;
        Act(n).mainLocation = Rec()._location;
    }
    // Builds an event call that saves a flag through the manager, found by type and method name as
    // scene data would do it. A test can then see with Has that the event ran. Some tests change
    // the method and the argument to call another operation.
    static engine::EventCall Flag(const std::string& name) {
        engine::EventCall c;
        c.target = GM::instance->gameObject();
        c.type = "GameManager";
        c.method = "SaveSleep";
        c.arg = name;
        return c;
    }
    static bool Has(const std::string& flag) { return SaveManager::SaveSleepExists(flag); }
    void At(int y, int mo, int d, int h, int mi) { clock.Set(DateTime::FromYMD(y, mo, d, h, mi)); }

    // Starts empty for each test but is not cleared by Create, so items given in one round of a
    // loop are still owned in the next.
    testsupport::FakeInventory inventory;
};

// ---- eligibility ----

TEST(DateRangeTest, FromIncludedToExcludedNeverAcrossTheYearEnd) {
    struct Case { int fd, fm, td, tm, d, m; bool match; };
    const Case cases[] = {
        {1, 12, 6, 1, 15, 12, false}, {1, 12, 6, 1, 2, 1, false},   // wraps the year end: never
        {20, 3, 20, 3, 20, 3, false},                                // empty
        {25, 3, 2, 4, 25, 3, true},   {25, 3, 2, 4, 1, 4, true},    {25, 3, 2, 4, 2, 4, false},
        {25, 3, 2, 4, 24, 3, false},  {25, 3, 2, 4, 31, 3, true},
        {5, 2, 6, 2, 5, 2, true},     {5, 2, 6, 2, 6, 2, false},
        {10, 1, 5, 3, 29, 2, true},                                  // a month strictly between
    };
    for (const auto& c : cases) {
        // The year is 2028 because it is a leap year, and one row asks about 29 February.
        GM::DateRange r{GM::Date(c.fd, c.fm), GM::Date(c.td, c.tm)};
        EXPECT_EQ(r.Check(DateTime::FromYMD(2028, c.m, c.d, 12)), c.match)
            << c.fd << "/" << c.fm << "-" << c.td << "/" << c.tm << " on " << c.d << "/" << c.m;
    }
}

TEST(TimingTest, StartIncludedEndExcludedNeverAcrossMidnight) {
    struct Case { int start, end, hour; bool match; };
    // Hours are compared whole: 18 to 19 covers the hour 18 and nothing else, and 24 as the end
    // lets hour 23 in. A window from 22 to 2 matches no hour, since it would need one both from 22
    // up and below 2.
    const Case cases[] = {{0, 24, 23, true}, {0, 24, 0, true},  {22, 2, 23, false}, {22, 2, 0, false},
                          {22, 2, 1, false}, {18, 19, 18, true}, {18, 19, 19, false}, {18, 19, 17, false}};
    for (const auto& c : cases)
        EXPECT_EQ((GM::Timing{c.start, c.end}.Check(c.hour)), c.match) << c.start << "-" << c.end << " at " << c.hour;
}

TEST_F(ScheduleTest, EligibilityRules) {
    Create();
    auto& a = Act(5);
    a.nonrollable = false;
    // Two answers per row: Check looks at the activity's conditions, and CheckRequirement also
    // refuses one marked nonrollable. That row is the one where they differ.
    struct Case { const char* what; std::function<void()> set; bool check, requirement; };
    // The limits differ at their edge: with 1000 carrots a maximum of 1000 already refuses, while
    // a requirement of 1000 is met. A friendship asked of a name that matches no character does
    // not block the activity.
    const Case cases[] = {
        {"plain", [] {}, true, true},
        {"nonrollable passes Check only", [&] { a.nonrollable = true; }, true, false},
        {"sub-location None", [&] { a.location = Sub::None; }, false, false},
        {"another main location", [&] { a.mainLocation = Location::City; }, false, false},
        {"1000 carrots, maximum 1000", [&] { Rec().carrots = 1000; a.maximumCarrots = 1000; }, false, false},
        {"1000 carrots, required 1000", [&] { Rec().carrots = 1000; a.requiredCarrots = 1000; }, true, true},
        {"999 carrots, required 1000", [&] { Rec().carrots = 999; a.requiredCarrots = 1000; }, false, false},
        {"restricted flag set", [&] { a.restrictedSleepTime = {"StolenGas1"}; SaveManager::SaveSleep("StolenGas1"); }, false, false},
        {"required flag missing", [&] { a.sleepTimeRequired = {"EdCaught"}; }, false, false},
        {"item not owned", [&] { a.requiredItems = {1}; }, false, false},
        {"item owned", [&] { a.requiredItems = {1}; inventory.owned[1] = 1; }, true, true},
        {"friend too new", [&] { a._friendships = {{"Ruzi", 20}}; }, false, false},
        {"friend close enough", [&] { a._friendships = {{"Ruzi", 5}}; }, true, true},
        {"lower-case name matches nobody, so it passes", [&] { a._friendships = {{"ruzi", 90}}; }, true, true},
        {"unknown character passes", [&] { a._friendships = {{"Pakku", 90}}; }, true, true},
        {"hour window outside now (9:00)", [&] { a.timings = {{18, 19}}; }, false, false},
        {"date range outside today", [&] { a.dates = {{GM::Date(1, 3), GM::Date(2, 3)}}; }, false, false},
        {"condition fails", [&] { a.conditions = {{Cond::ConditionType::CARROTS, false, false, 600}}; }, false, false},
    };
    // Taken after nonrollable was cleared, so each row starts from an activity that passes both
    // checks and its own change alone decides the result.
    const GM::Activity saved = a;
    for (const auto& c : cases) {
        a = saved;
        Rec().carrots = 500;
        Rec().savedSleep.reset();
        inventory.owned.clear();
        // Runs after the resets of carrots, flags and inventory, which would otherwise wipe out
        // what the row has just set. The lambdas change the table entry itself, through the
        // reference a.
        c.set();
        EXPECT_EQ(a.Check(), c.check) << c.what;
        EXPECT_EQ(GM::CheckRequirement(a), c.requirement) << c.what;
    }
}

TEST_F(ScheduleTest, ConditionsOutsideAConversation) {
    Create();
    using T = Cond::ConditionType;
    // In a condition the first flag reverses the answer and the number is the value to compare
    // with. Days of the week count from Sunday as 0, so Tuesday is 2.
    struct Case { const char* what; Cond c; std::function<void()> set; bool holds; };
    // Reversing also turns round the answer for a missing diary list. For RANDOM the number is not
    // a chance of success: 0 holds on each roll and 101 on none. The record is not reset between
    // rows, so each row sets the carrots or the diary list it reads.
    const Case cases[] = {
        {"500 carrots at 500", {T::CARROTS, false, false, 500}, [] { Rec().carrots = 500; }, true},
        {"500 carrots at 499", {T::CARROTS, false, false, 500}, [] { Rec().carrots = 499; }, false},
        {"reversed at 499", {T::CARROTS, true, false, 500}, [] { Rec().carrots = 499; }, true},
        {"Tuesday (22 Dec 2026)", {T::DAYOFWEEK, false, false, 2}, [] {}, true},
        {"not Sunday", {T::DAYOFWEEK, false, false, 0}, [] {}, false},
        {"no diary list, even with 0", {T::DIARIESCOLLECTED, false, false, 0}, [] { Rec().diarySaves.reset(); }, false},
        {"no diary list, reversed", {T::DIARIESCOLLECTED, true, false, 0}, [] { Rec().diarySaves.reset(); }, true},
        {"RANDOM 0 always", {T::RANDOM, false, false, 0}, [] {}, true},
        {"RANDOM 101 never", {T::RANDOM, false, false, 101}, [] {}, false},
        {"running activity", {T::ACTIVITY, false, false, 1}, [] {}, true},
        {"food without an inventory", {T::FOOD, false, false, 1}, [] {}, false},
        {"a type outside the table holds", {static_cast<T>(6), false, false, 0}, [] {}, true},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(c.c.Check(), c.holds) << c.what;
    }
    // An unknown type lets the content through and leaves a line in the log, so a mistake in the
    // data can be found without blocking the activity.
    EXPECT_TRUE(engine::LogSink::Get().Contains("Unknown condition type 6; it holds"));
}

// ---- the scheduler ----

TEST_F(ScheduleTest, ActivityOverByDurationTimingAndClockGoingBack) {
    GM& gm = Create(5);
    struct Case { const char* what; int duration; double minutesAgo; bool endIfOver; bool over; };
    // The duration is reached at equality: 30 minutes after the start a 30-minute activity is
    // over. The window counts by itself, as the last row shows: only 5 of its 30 minutes have
    // passed, but 9:00 lies outside 18 to 19.
    const Case cases[] = {
        {"never ends by time", -1, 10000, false, false},
        {"30 minutes, 30 ago", 30, 30, false, true},
        {"30 minutes, 29 ago", 30, 29, false, false},
        {"outside its window (9:00 is not 18-19)", 30, 5, true, true},
    };
    for (const auto& c : cases) {
        Act(5)._activitiesTime = c.duration;
        Act(5).endIfOverTiming = c.endIfOver;
        Act(5).timings = c.endIfOver ? std::vector<GM::Timing>{{18, 19}} : std::vector<GM::Timing>{};
        StartedMinutesAgo(c.minutesAgo);
        EXPECT_EQ(gm.ActivityOver(), c.over) << c.what;
    }
    Act(5).endIfOverTiming = false;
    // A start 90 minutes ahead would make a 30-minute activity last 120 minutes. The question
    // itself repairs this by moving the start to the present, so ActivityOver can change the
    // record.
    StartedMinutesAgo(-90);  // the clock was set back
    EXPECT_FALSE(gm.ActivityOver());
    EXPECT_EQ(Rec()._activityStartTime, Now());
}

TEST_F(ScheduleTest, CarryOverKeepsTheStartOrSkipsAFollowUpThatIsAlreadyOver) {
    // The activity lasts 60 minutes and its follow-up 30, so the pair covers 90 from the common
    // start. 70 minutes falls inside that span and 100 beyond it.
    for (double ago : {70.0, 100.0}) {
        GM& gm = Create(10);
        Act(10)._activitiesTime = 60;
        Act(10).carryOverTimeToNext = true;
        Act(10).nextActivity = 11;
        Act(11)._activitiesTime = 30;
        Act(11).onStartEvent.calls = {Flag("QStart")};
        Act(11).onEndEvent.calls = {Flag("QEnd")};
        // The one activity that a random pick can choose, so seeing 40 proves that the follow-up
        // was passed over.
        OnlyEligible(40);
        Rec()._NextActivity = 11;
        StartedMinutesAgo(ago);
        const DateTime start = Rec()._activityStartTime;
        gm.RunChecks();
        if (ago == 70) {
            EXPECT_EQ(Rec()._currentActivity, 11);
            EXPECT_EQ(Rec()._activityStartTime, start) << "the follow-up keeps the start of the one before";
            EXPECT_TRUE(gm.ActivityOver()) << "70 minutes from that start is past its 30";
        } else {
            EXPECT_EQ(Rec()._currentActivity, 40) << "skipped to a random activity";
            EXPECT_TRUE(Has("QStart") && Has("QEnd")) << "the skipped follow-up still ran its events";
            EXPECT_EQ(Rec()._NextActivity, 0);
        }
    }
}

TEST_F(ScheduleTest, QueuedReplacementsAndFollowUpsWithoutAFade) {
    // The queued number is what was asked for, and runs is what the rules make of it: owning item
    // 71 turns 187 into 192, and the flag StolenGas2 turns 259 into 260.
    struct Case { int queued; std::function<void()> set; int runs; };
    const Case cases[] = {
        {187, [] {}, 187},
        {187, [this] { inventory.owned[71] = 1; }, 192},
        {259, [] {}, 259},
        {259, [] { SaveManager::SaveSleep("StolenGas2"); }, 260},
    };
    // The inventory carries over from row to row, so the row for 187 without item 71 has to come
    // before the one that adds it.
    for (const auto& c : cases) {
        GM& gm = Create(5);
        c.set();
        // The follow-up is given to the activity that will really run, not to the queued one. The
        // log line, on the other hand, names the number that was queued.
        Act(c.runs).nextActivity = 7;
        Rec()._NextActivity = c.queued;
        StartedMinutesAgo(31);
        gm.RunChecks();
        EXPECT_EQ(Rec()._currentActivity, c.runs) << "queued " << c.queued;
        EXPECT_TRUE(engine::LogSink::Get().Contains("Running queued activity: " + std::to_string(c.queued)));
        // Run at once (no fade): its own follow-up must survive the queue being emptied.
        EXPECT_EQ(Rec()._NextActivity, 7);
    }
}

TEST_F(ScheduleTest, AnEndEventThatSwitchesIsThePick) {
    // Boarding the blimp in an end event picks the blimp's activity; no second pick follows it.
    GM& gm = Create(5);
    // Borrows the target and type from Flag; the argument is cleared because TravelOnBlimp takes
    // none.
    engine::EventCall board = Flag("unused");
    board.method = "TravelOnBlimp";
    board.arg = nullptr;
    Act(5).onEndEvent.calls = {board};
    // Two activities are eligible on board, so a second pick would have something to choose and
    // could not stay unnoticed for lack of candidates.
    Act(250).mainLocation = Location::Blimp;
    Act(250).location = Sub::ClubMoon_Blimp;
    Act(250).nonrollable = false;
    Act(250).onStartEvent.calls = {Flag("BoardedTheBlimp")};
    Act(251).mainLocation = Location::Blimp;
    Act(251).location = Sub::ClubMoon_Blimp;
    Act(251).nonrollable = false;
    int switches = 0;
    gm.activitySwitched.Connect([&](int) { ++switches; });
    StartedMinutesAgo(31);
    gm.RunChecks();
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(Rec()._location, Location::Blimp);
    EXPECT_TRUE(Rec()._currentActivity == 250 || Rec()._currentActivity == 251);
    // A second switch would leave the first blimp activity here as the previous one, in place of
    // 5.
    EXPECT_EQ(gm.prevActivity, 5);
    EXPECT_EQ(engine::LogSink::Get().Count("Travelling on blimp!"), 1u);
}

TEST_F(ScheduleTest, PriorityActivitiesComeBeforeTheRandomPickOncePerTheirFlag) {
    GM& gm = Create(5);
    OnlyEligible(40);
    // Two priority activities open at once: the table's order decides, and each one's own flag
    // keeps it from being taken again.
    for (int n : {20, 30}) {
        OnlyEligible(n);
        Act(n).priorityActivity = true;
        // The start event saves the same flag that restricts the activity, so its first run closes
        // it for the picks that follow.
        Act(n).restrictedSleepTime = {Act(n).activityName + "Today"};
        Act(n).onStartEvent.calls = {Flag(Act(n).activityName + "Today")};
    }
    std::vector<int> runs;
    // Each round ends the current activity and picks again: 20, then 30, then 40 twice, because by
    // then both flags are set and only the ordinary activity is left.
    for (int i = 0; i < 4; ++i) {
        StartedMinutesAgo(31);
        gm.RunChecks();
        runs.push_back(Rec()._currentActivity);
    }
    EXPECT_EQ(runs, (std::vector<int>{20, 30, 40, 40}));
    EXPECT_TRUE(Has("Activity20Today"));

    // A priority activity that cannot run now leaves the pick to chance.
    SaveManager::RemoveSleep("Activity30Today");
    Act(30).timings = {GM::Timing{3, 4}};
    At(2027, 3, 1, 12, 0);
    StartedMinutesAgo(31);
    gm.RunChecks();
    EXPECT_EQ(Rec()._currentActivity, 40);
}

TEST_F(ScheduleTest, BirthdayEveReplacesActivity11OnlyOnTheFifthOfFebruaryFrom23) {
    struct Case { int d, h, mi, runs; };
    const Case cases[] = {{5, 23, 10, 30}, {5, 22, 59, 11}, {6, 23, 10, 11}, {4, 23, 10, 11}};
    for (const auto& c : cases) {
        GM& gm = Create();
        // The clock is set after Create, so the special evening is met by the call under test and
        // not by the start. The rows test each edge: 22:59 on the right day is too early, and
        // 23:10 on the day before or after does not count.
        At(2027, 2, c.d, c.h, c.mi);
        gm.SetActivity(11, true, true);
        EXPECT_EQ(Rec()._currentActivity, c.runs) << c.d << " Feb " << c.h << ":" << c.mi;
    }
}

TEST_F(ScheduleTest, NothingEligibleLogsTheHourPlainAndTheLocationByName) {
    GM& gm = Create(5);
    // In the scene's table each activity belongs to main location 0 and is nonrollable, so the
    // City has nothing to offer. With no limit on the stay, the leave routine does not step in
    // either.
    Rec()._location = Location::City;
    Rec()._travelTime = -1;
    At(2026, 12, 22, 7, 5);
    StartedMinutesAgo(45);
    gm.RunChecks();
    EXPECT_TRUE(engine::LogSink::Get().Contains("No activity to run at 7:5 at City"));
    EXPECT_EQ(Rec()._currentActivity, 5) << "the ended activity stays";
}

TEST_F(ScheduleTest, BlimpTourFromHareshimaLandsAtHomeWithoutALimit) {
    GM& gm = Create(5);
    // One activity is open on board and one at home, so the activity that runs tells where Pilco
    // is as well as the location does.
    Act(250).mainLocation = Location::Blimp;
    Act(250).location = Sub::ClubMoon_Blimp;
    Act(250).nonrollable = false;
    Act(251).nonrollable = false;  // at home
    Rec()._location = Location::Hareshima;
    gm.TravelOnBlimp();
    EXPECT_EQ(Rec()._location, Location::Blimp);
    EXPECT_EQ(Rec().travelLocation, Location::MushroomVillage);
    EXPECT_EQ(Rec()._travelTime, 2);
    EXPECT_EQ(Rec()._currentActivity, 250);
    EXPECT_TRUE(engine::LogSink::Get().Contains("Travelling on blimp!"));
    // Exactly the two hours of the flight: arrival counts from equality on. Landing sets the time
    // to -1, a stay at home without a limit.
    clock.Set(Now().AddHours(2));
    gm.RunChecks();
    EXPECT_EQ(Rec()._location, Location::MushroomVillage);
    EXPECT_EQ(Rec()._travelTime, -1);
    EXPECT_EQ(Rec()._currentActivity, 251);

    // The other stops get a stay of 48 to 53 hours.
    Rec()._location = Location::MushroomVillage;
    gm.TravelOnBlimp();
    EXPECT_EQ(Rec().travelLocation, Location::Yukiyama);
    // The stop needs an eligible activity before the landing, or the pick on arrival would find
    // nothing to run.
    Act(252).mainLocation = Location::Yukiyama;
    Act(252).location = Sub::Yukiyama_Village;
    Act(252).nonrollable = false;
    clock.Set(Now().AddHours(2));
    gm.RunChecks();
    EXPECT_EQ(Rec()._location, Location::Yukiyama);
    // The length of the stay is drawn at random, so the test checks the bounds and not one value.
    EXPECT_GE(Rec()._travelTime, 48);
    EXPECT_LE(Rec()._travelTime, 53);
    EXPECT_EQ(Rec()._currentActivity, 252);
}

TEST_F(ScheduleTest, TravelTimeRemainingKeepsTheSignOfTheRemainder) {
    GM& gm = Create();
    struct Case { int hours; double ago; int total, minutes; };
    // With true the answer is the whole remainder in minutes, with false just the part beyond full
    // hours. 3 hours less 55 minutes leave 125, which is 2 hours and 5 minutes. 2 hours less 125
    // minutes leave -5, and the minutes are then -5 too, not 55.
    const Case cases[] = {{3, 55, 125, 5}, {2, 125, -5, -5}};
    for (const auto& c : cases) {
        gm.SetTravelTime(c.hours);
        Rec()._travelStartTime = Now().AddMinutes(-c.ago);
        EXPECT_EQ(gm.TravelTimeRemaining(true), c.total);
        EXPECT_EQ(gm.TravelTimeRemaining(false), c.minutes);
    }
}

// The leave routine queues its leave activity; the pre-leave activity's own run, at the end of
// the fade, must not overwrite it, whether the pre-leave has the leave as follow-up or none.
TEST_F(ScheduleTest, LeaveRoutineBringsPilcoHomeThroughTheFade) {
    // One fade for both rounds: the second round's start asks the fade the first one gave.
    testsupport::FakeFade fade;
    for (int preNext : {0, 201}) {
        GM& gm = Create(5);
        fakes.Use(fade);
        std::function<void()>& pendingFade = fade.pending;
        // The scene is built with timelapse mode on, which runs activities at once. Turned off, a
        // switch hands its second half to the fade, and the test decides when that fade ends.
        gm.timelapseMode = false;
        Act(200).mainLocation = Location::City;
        Act(200).nextActivity = preNext;
        Act(201).onStartEvent.calls = {Flag("Home")};
        // A second call on the same start event, after the flag: SetLocation with 0, the home
        // village. The return home thus happens when 201 really runs, not when it is queued.
        engine::EventCall home = Flag("");
        home.method = "SetLocation";
        home.arg = 0;
        Act(201).onStartEvent.calls.push_back(home);
        Rec()._location = Location::City;
        gm.SetTravelTime(24);
        // 25 hours into a stay of 24, so the next check pass finds the time used up. The
        // activity's start is set after this, or it would be 25 hours old.
        clock.Set(Now().AddHours(25));
        StartedMinutesAgo(31);
        gm.RunChecks();
        EXPECT_EQ(Rec()._currentActivity, 200);
        EXPECT_EQ(Rec()._NextActivity, 201);
        // Stops the test here if no fade was started, as calling an empty function would throw.
        ASSERT_TRUE(pendingFade);
        // Empties the slot before the call, so a fade that starts during the callback would be
        // kept and not wiped out afterwards.
        std::exchange(pendingFade, nullptr)();  // the fade ends: RunActivity
        EXPECT_EQ(Rec()._NextActivity, 201) << "pre-leave follow-up " << preNext;
        // Enough to end the pre-leave activity of 30 minutes, so the queued 201 is due at the next
        // pass.
        clock.Set(Now().AddMinutes(31));
        gm.RunChecks();
        ASSERT_TRUE(pendingFade);
        std::exchange(pendingFade, nullptr)();
        EXPECT_EQ(Rec()._currentActivity, 201);
        EXPECT_EQ(Rec()._location, Location::MushroomVillage);
    }
}

TEST_F(ScheduleTest, RulesThatRaiseAbandonOnlyTheirOperation) {
    GM& gm = Create(5);
    Rec()._location = Location::Forest;  // no leave parameters there
    gm.SetTravelTime(1);
    clock.Set(Now().AddHours(2));
    StartedMinutesAgo(40);
    // The exception comes before any switch, so the old activity is still recorded afterwards and
    // the game can go on.
    EXPECT_THROW(gm.RunChecks(), engine::Error);
    EXPECT_TRUE(engine::LogSink::Get().Contains("Leave parameters don't exist!"));
    EXPECT_EQ(Rec()._currentActivity, 5);

    EXPECT_THROW(gm.SetActivity(kTableSize, true, true), engine::Error);
    EXPECT_EQ(Rec()._currentActivity, 5);
}

TEST_F(ScheduleTest, GetActivityNumAndTheHomeButton) {
    GM& gm = Create();
    EXPECT_EQ(Act(42).GetActivityNum(), 42);
    // A copy with another name: the number is looked up by activity name, so a name outside the
    // table has none, even though the rest equals entry 42.
    GM::Activity stranger = Act(42);
    stranger.activityName = "SwimmingWithSharks";
    EXPECT_THROW(stranger.GetActivityNum(), engine::Error);
    gm._cycle = GM::Cycle::Night;
    gm.ToHome();
    EXPECT_EQ(Rec()._currentActivity, 0) << "the home button at night passes -1, stored as 0";
    gm._cycle = GM::Cycle::Day;
    Rec().carrots = 1000;
    gm.ToHotel();
    EXPECT_EQ(Rec()._currentActivity, 108);
    // Neither day nor night. The city button does nothing in this state, while the train button
    // still works, as the last check shows.
    gm._cycle = GM::Cycle::AllDay;
    gm.ToCity();
    EXPECT_EQ(Rec()._currentActivity, 108) << "scene buttons wait for day or night";
    gm.ToTrain();
    EXPECT_EQ(Rec()._currentActivity, 97);
}

TEST_F(ScheduleTest, MissingSceneContentIsLoggedOnceAndTheActivityRuns) {
    GM& gm = Create();
    gm.SetActivity(12, true, true);
    gm.SetActivity(13, true, true);
    // Goes back to 12 after a different activity, so the single log line shows that the warning is
    // remembered for each activity and not just for the latest one.
    gm.SetActivity(12, true, true);
    EXPECT_EQ(Rec()._currentActivity, 12);
    EXPECT_EQ(engine::LogSink::Get().Count("No scene content for activity 12 (PilcoActivities/Activity12)"), 1u);
}

// Real location scenes from the game's content, loaded additively through the engine.
TEST_F(ScheduleTest, LocationScenesLoadAdditivelyAndBecomeCurrent) {
    GM& gm = Create(1, [](nlohmann::json& scene) {
        // The indexes are one less than the sub-locations: 0, 2 and 3 for 1, 3 and 4. Setting
        // extraScene is what makes these strips load a scene of their own.
        auto& borders = scene["objects"][1]["components"][0]["borders"];
        borders[0] = {{"sceneName", "MushroomVillage_Home"}, {"subLocation", 1}, {"minX", 0}, {"maxX", 24}, {"extraScene", true}};
        borders[2] = {{"sceneName", "MushroomVillage_Lake"}, {"subLocation", 3}, {"minX", 236}, {"maxX", 272}, {"extraScene", true}};
        borders[3] = {{"sceneName", "MushroomVillage_TownHub"}, {"subLocation", 4}, {"minX", 392}, {"maxX", 432}, {"extraScene", true}};
    });
    // Loading takes several frames. The loop ends as soon as the load is done and gives up after
    // 30 frames, so a load that hangs fails the test instead of blocking it.
    for (int i = 0; i < 30 && gm.SceneLoadInProgress(); ++i) world->Step(1.0f / 60);
    ASSERT_TRUE(SceneData::currentScene);
    EXPECT_EQ(SceneData::currentScene->sceneName, "MushroomVillage_Home");
    EXPECT_TRUE(gm.gameInit);

    // Two switches in one frame: the lake's load is under way when the town is asked for; the
    // town must still load and be current in the end.
    Act(20).location = Sub::MushroomVillage_Lake;
    Act(21).location = Sub::MushroomVillage_TownHub;
    gm.SetActivity(20, true, true);
    gm.SetActivity(21, true, true);
    // Sixty frames leave time for two loads one after the other, the lake's and then the town's.
    for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
    EXPECT_NE(world->scenes().GetSceneByName("MushroomVillage_Lake"), nullptr);
    ASSERT_NE(world->scenes().GetSceneByName("MushroomVillage_TownHub"), nullptr);
    EXPECT_EQ(SceneData::currentScene->sceneName, "MushroomVillage_TownHub");
    EXPECT_EQ(gm.cameraManager->cameraLocation, Sub::MushroomVillage_TownHub);
    // Home again: already loaded, so it is current at once.
    gm.SetActivity(1, true, true);
    EXPECT_EQ(SceneData::currentScene->sceneName, "MushroomVillage_Home");
    // Home, lake and town: scenes visited before stay loaded, which is why going home needed no
    // waiting.
    EXPECT_EQ(SceneData::loadedScenes.size(), 3u);
}

TEST_F(ScheduleTest, NoBordersAbandonsTheRunWithTheFixedMessage) {
    // Index 5 holds sub-location 6, the one that activity 7 is sent to below.
    GM& gm = Create(1, [](nlohmann::json& scene) { scene["objects"][1]["components"][0]["borders"].erase(5); });
    Act(7).location = Sub::MushroomVillage_Kyudo;
    Act(7).onStartEvent.calls = {Flag("Started")};
    EXPECT_THROW(
        {
            try {
                gm.SetActivity(7, true, true);
            } catch (const engine::Error& e) {
                // The inner try is there to compare the message, which EXPECT_THROW cannot do; the
                // exception is then thrown again so that the outer check sees it.
                EXPECT_STREQ(e.what(), "no borders defined or activity location doesnt exist");
                throw;
            }
        },
        engine::Error);
    // The new number is stored before the borders are looked up, so a failed run leaves 7 as the
    // current activity without its start event having run.
    EXPECT_EQ(Rec()._currentActivity, 7);
    EXPECT_FALSE(Has("Started")) << "the run stops at the borders";
}

// ---- stored records ----

TEST_F(ScheduleTest, StoredActivitiesOutsideTheTableAreRepairedOnLoad) {
    // Current and queued numbers are repaired separately: in the first row a valid queued 3
    // survives the loss of 400, and in the last a valid current 12 survives the loss of 999. The
    // row with -2 covers the lower end.
    struct Case { int current, next, wantCurrent, wantNext; const char* line; };
    const Case cases[] = {
        {400, 3, 1, 3, "Stored activity 400 is not in the table (310 activities); Pilco starts again at home with activity 1"},
        {-2, 0, 1, 0, "Stored activity -2 is not in the table (310 activities); Pilco starts again at home with activity 1"},
        {12, 999, 12, 0, "Queued activity 999 is not in the table; the queue is cleared"},
    };
    for (const auto& c : cases) {
        auto late = savetest::LateGame(Now());
        late._currentActivity = c.current;
        late._NextActivity = c.next;
        // Away from home on purpose, so the move back to the village can be seen when the current
        // activity is replaced.
        late._location = Location::City;
        Install(late);
        SaveManager::SaveGame(true);
        // Drops the record from memory after it has been written, so the scene below has to read
        // the stored one.
        SaveManager::ResetState();
        engine::LogSink::Get().Clear();
        world = std::make_unique<engine::World>();
        // As loaded: before the start step's check pass moves anything on.
        world->scenes().LoadSceneFromJson(WorldScene(), engine::LoadSceneMode::Single);
        EXPECT_EQ(Rec()._currentActivity, c.wantCurrent) << c.line;
        EXPECT_EQ(Rec()._NextActivity, c.wantNext) << c.line;
        EXPECT_TRUE(engine::LogSink::Get().Contains(c.line)) << c.line;
        if (c.current != c.wantCurrent) {
            EXPECT_EQ(Rec()._location, Location::MushroomVillage);
        }
        // Takes this row's manager away before the next row installs its own record.
        world.reset();
    }
}

// ---- characters ----

TEST_F(ScheduleTest, GetCharacterMatchesBySlugKey) {
    GM& gm = Create();
    // Upper and lower case, spaces and full stops do not count when names are compared, so this
    // spelling still finds Ruzi. An unknown name gives null.
    ASSERT_NE(gm.GetCharacter("ru zi."), nullptr);
    EXPECT_EQ(gm.GetCharacter("ru zi.")->name, "Ruzi");
    EXPECT_EQ(gm.GetCharacter("Chi"), nullptr);
    gm.characters[0]._lastTalk = false;
    gm.characters[1]._lastTalk = false;
    StartedMinutesAgo(31);
    OnlyEligible(9);
    gm.RunChecks();
    EXPECT_TRUE(gm.characters[0]._lastTalk && gm.characters[1]._lastTalk) << "an ended activity frees everyone to talk";
}

// Names are matched key to key without the keys being made: both ways must always agree.
TEST(SlugKeys, EqualKeysAndSlugEqualsAgree) {
    const char* names[] = {"Ruzi", "ru zi.", "RUZI\n", "Ruzii", "Ruz", "", " . ", "Captain Zeppo", "captainzeppo.",
                           "Captain Zepp", "Ä", "ä", "Ed.", "ed"};
    // Each of the 14 names is compared with each, itself included, 196 pairs in all. The list
    // holds near misses in length, names with nothing left once spaces and dots are ignored, and
    // letters outside ASCII. What is checked is that the two ways agree, not which answer they
    // give.
    for (const char* a : names)
        for (const char* b : names)
            EXPECT_EQ(DirediDarez::SlugEquals(a, b), DirediDarez::SlugKey(a) == DirediDarez::SlugKey(b))
                << '"' << a << "\" vs \"" << b << '"';
}

TEST_F(ScheduleTest, ConditionsExpireAfterTheirDays) {
    Create();
    struct Case { int expiry; double hoursAgo; bool valid; };
    // The last day is excluded here as well: with 28 days, 27.5 days ago is still valid and 28 is
    // not. An expiry of 0 holds even after 400 days.
    const Case cases[] = {{1, 23, true}, {1, 24, false}, {0, 24 * 400, true}, {28, 24 * 27.5, true}, {28, 24 * 28, false}};
    for (const auto& c : cases) {
        GM::Characters::Condition cond("GaveATeacup", c.expiry);
        // The date is kept in single precision, where day numbers of this size lie 1/256 day
        // apart. 9:00, the fixture's hour, is 96/256 of a day, so the rows at exactly 24 hours and
        // 28 days are not shifted by rounding.
        cond.dateFulfilled = static_cast<float>(Now().AddHours(-c.hoursAgo).ToOADate());
        EXPECT_EQ(cond.IsValid(), c.valid) << c.expiry << " days, " << c.hoursAgo << " hours ago";
    }
}

TEST_F(ScheduleTest, LegacyFriendshipArraysBecomeCharacterSaves) {
    auto late = savetest::LateGame(Now());
    // Old saves kept levels by position in the table. The third value has no character to go to,
    // as the scene defines two.
    late.friendship = std::vector<int>{40, 60, 99};
    late._virginBroke = std::vector<bool>{true, false, true};
    Install(late);
    SaveManager::SaveGame(true);
    SaveManager::ResetState();
    world = std::make_unique<engine::World>();
    world->scenes().LoadSceneFromJson(WorldScene(), engine::LoadSceneMode::Single);
    GM& gm = *GM::instance;
    const auto& s = Rec();
    // The old lists are removed once they are converted, so a later load does not apply them again
    // over newer levels.
    EXPECT_FALSE(s.friendship.has_value());
    EXPECT_FALSE(s._virginBroke.has_value());
    ASSERT_TRUE(s.charSave.has_value());
    ASSERT_EQ(s.charSave->size(), 2u) << "the third level has no character in a table of two";
    EXPECT_EQ((*s.charSave)[1].name, "Dodu");
    EXPECT_EQ((*s.charSave)[1].friendshipLevel, 60);
    EXPECT_EQ(gm.characters[0].friendShiplevel, 40);
    EXPECT_TRUE(gm.characters[0].virginBroke);

    // The save rebuilds charSave from the table; a stored friend the table does not know is
    // kept as it was, once, after the table's own.
    Rec().charSave->push_back({"Stranger", 77, false, {}, {}, 0});
    gm.characters[1].friendShiplevel = 65;
    // Called twice in a row because the unknown friend is added anew on each rebuild; one that was
    // added without checking would make four entries.
    SaveManager::PreprocessSave();
    SaveManager::PreprocessSave();
    ASSERT_EQ(Rec().charSave->size(), 3u);
    EXPECT_EQ((*Rec().charSave)[1].friendshipLevel, 65);
    EXPECT_EQ((*Rec().charSave)[2].name, "Stranger");
    EXPECT_EQ((*Rec().charSave)[2].friendshipLevel, 77);
}

TEST_F(ScheduleTest, TransferLoadRestoresOnlyTheLevels) {
    GM& gm = Create();
    GameManagerTypes::CharactersTypes::CharacterSave stored;
    stored.name = "Ruzi";
    stored.friendshipLevel = 80;
    stored.virginBroke = true;
    stored.conditions = std::vector<GM::Characters::Condition>{{"AskedAboutStars", 0}};
    Rec().charSave = std::vector{stored};
    // With true only the friendship level is taken over, and virginBroke and the conditions keep
    // their configured state. The full load with false comes second, so it can be seen adding what
    // the first one left out.
    gm.LoadCharToCache(true);
    EXPECT_EQ(gm.characters[0].friendShiplevel, 80);
    EXPECT_FALSE(gm.characters[0].virginBroke);
    EXPECT_TRUE(gm.characters[0].conditions.empty());
    gm.LoadCharToCache(false);
    EXPECT_TRUE(gm.characters[0].virginBroke);
    EXPECT_EQ(gm.characters[0].conditions.size(), 1u);
    EXPECT_EQ(gm.characters[1].friendShiplevel, 3) << "no stored counterpart: the configured level stays";
}

}  // namespace
