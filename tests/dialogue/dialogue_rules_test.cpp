// Conversations by the rules: the bands at their borders, the fresh and busy pools, priority and
// best-friend moments, characters without a friendship, named conditions and their expiry,
// custom conditions, the runner's taps and answers, every request kind with success and failure,
// and what bad content gets.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/carrot_burst.h"
#include "core/game_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "engine/io/prefs.h"
#include "tests/support/world_fixture.h"

namespace {

using Convo = DialogueTypes::Conversation;
using Line = DialogueTypes::DialogueLine;
using Band = Convo::FriendshipRequirement;
using Type = Convo::ConvoType;
using Cond = CustomDialogueCondition;
using CT = Cond::ConditionType;
using engine::DateTime;

// Shows nothing; a line "reveals" over three frames, one once hurried.
struct FakeView : DialogueView {
    // These fields are the record the tests read back. lines and hurries are not cleared by Open,
    // so they run on across conversations unless a test clears them, while item, yes and no start
    // afresh with each window.
    bool open = false;
    std::vector<std::string> lines;
    // playing counts the polls left until the current line is fully out. heart starts at -1, so a
    // heart that was never shown can be told from one shown at 0.
    int playing = 0, item = 0, heart = -1, hurries = 0;
    std::string yes, no;
    void Open(const Dialogue&, bool) override {
        open = true;
        yes = no = "";
        item = 0;
    }
    void ShowHeart(int s) override { heart = s; }
    void StartLine(const std::string& t, float, float) override {
        lines.push_back(t);
        playing = 3;
    }
    // Each poll uses up one step before the answer is given: after StartLine sets 3, the calls
    // return true, true, false. At 0 it stays there, so polling a finished line keeps returning
    // false.
    bool LinePlaying() override {
        if (playing > 0) --playing;
        return playing > 0;
    }
    // Taking the minimum means hurrying only ever shortens a line. One at 3 drops to 1 and ends on
    // the next poll; one already at 0 stays finished and does not start again.
    void HurryLine(float, float) override {
        ++hurries;
        playing = std::min(playing, 1);
    }
    void ShowItemIcon(int n) override { item = n; }
    void ShowChoice(const std::string& y, const std::string& n) override {
        yes = y;
        no = n;
    }
    void CloseWindow() override { open = false; }
    bool WindowOpen() override { return open; }
};

// The level is a fraction, not a percentage: 0.15 has to fail a battery condition of 20, so the
// comparison works in per cent.
struct FakeDevice : DeviceStatus {
    float level = 1;
    float BatteryLevel() override { return level; }
    bool Charging() override { return false; }
};

// Stands in for the exploration state: depth is what the current-exploration condition compares,
// and path is a dash-separated trail of which the path condition looks at the last number.
struct FakeForest : DeepForest {
    int depth = 0;
    std::string path;
    int Exploration() override { return depth; }
    std::string Path() override { return path; }
    void Reset() override {}
};

// Only the English text is set. The identifier and the other languages stay at their defaults
// until a test or SetIDs fills them in.
Line L(const std::string& en) {
    Line l;
    l.text.EN = en;
    return l;
}

// A conversation of one line, offered to every band and not busy unless told otherwise. Its type
// is left at the default, so no choice is asked at the end.
Convo Said(const std::string& en, Band band = Band::All, bool busy = false) {
    Convo c;
    c.introText = {L(en)};
    c.friendshipRequirement = band;
    c.busy = busy;
    return c;
}

// Each of the three answers has its own text, so the last line shown tells which branch ran:
// "Thanks!" for a yes that went through, "Oh, never mind." for a yes that could not be honoured,
// "All right." for a no.
Convo Asks(Type type, const std::string& en) {
    Convo c = Said(en);
    c.convoType = type;
    c.yes = L("Yes");
    c.no = L("No");
    c.yesResponse = std::vector<Line>{L("Thanks!")};
    c.yesButNoResponse = std::vector<Line>{L("Oh, never mind.")};
    c.noResponse = std::vector<Line>{L("All right.")};
    return c;
}

// Ruzi has both a character record and a Dialogue, so she can gain friendship. Inu has a Dialogue
// but no entry among the characters, which makes him the case without a friendship.
nlohmann::json World() {
    auto scene = nlohmann::json::parse(R"({
      "name": "Pilcorama",
      "objects": [
        {"name": "GameManager", "components": [{"type": "GameManager", "timelapseMode": true,
          "characters": [{"name": "Ruzi", "friendShiplevel": 5}, {"name": "Dodu", "friendShiplevel": 3}]}]},
        {"name": "Ruzi", "position": [2, 0, 0],
         "components": [{"type": "Dialogue", "charName": {"EN": "Ruzi", "ID": "CHAR_RUZI"}}]},
        {"name": "Inu", "components": [{"type": "Dialogue", "charName": {"EN": "Sheriff Inu"}}]},
        {"name": "Manager", "components": [{"type": "DialogueManager"}]}
      ]})");
    nlohmann::json acts = nlohmann::json::array();
    // Forty activities, indices 0 to 39, each lasting 30 minutes. The minutes-left conditions
    // count on that length, and activity 900 in the bad-content test counts on being beyond the
    // end.
    for (int i = 0; i < 40; ++i)
        acts.push_back({{"activityName", "Activity" + std::to_string(i)}, {"displayName", "Activity " + std::to_string(i)},
                        {"_activitiesTime", 30}, {"location", 1}, {"mainLocation", 0}, {"nonrollable", true}});
    // Only activity 7 needs an item, number 3. Accepting it without that item is how the failed
    // activity request is produced.
    acts[7]["requiredItems"] = nlohmann::json::array({3});
    // This reaches the GameManager by position, so it must stay the first object in the scene and
    // the first component on it.
    scene["objects"][0]["components"][0]["activities"] = {{"activities", acts}};
    return scene;
}

class DialogueRulesTest : public testsupport::GameWorldTest {
protected:
    // The order matters: the fakes are in place before the scene is loaded, and a frame is run
    // before DialogueManager::instance is read. The device and forest fakes are not installed
    // here; the one test that needs them does it itself.
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::LogSink::Get().SetEcho(false);
        fakes.Use(inventory);
        fakes.Use(ads);
        fakes.Use(camera);
        LoadScene(World());
        Frames(1);
        m = DialogueManager::instance;
        // A fatal check, since the next line already dereferences the manager.
        ASSERT_NE(m, nullptr);
        m->SetView(&view);
        ruzi = Find("Ruzi");
        inu = Find("Inu");
        // This points at the live record, not a copy. Tests write levels and flags through it and
        // see at once what the manager changed.
        rec = GameManager::instance->GetCharacter("Ruzi");
        // Activity 1 and 100 carrots are the common starting point. Several tests rely on it
        // without setting it again, such as the one refusing a proposal of the running activity.
        SaveManager::save->_currentActivity = 1;
        SaveManager::save->carrots = 100;
    }
    void TearDown() override {
        engine::LogSink::Get().SetEcho(true);
        GameWorldTest::TearDown();
    }
    // Searches by the name of the scene object, not the character's display name: "Inu" finds the
    // one who is called "Sheriff Inu". Returns null when nothing matches.
    Dialogue* Find(const std::string& object) {
        for (Dialogue* d : world->FindObjectsOfType<Dialogue>())
            if (d->gameObject()->name == object) return d;
        return nullptr;
    }
    // Runs the conversation i of `d` as written, taps through its lines and answers `answer`
    // (nothing, "yes" or "no") when it asks.
    void Run(Dialogue& d, int i, const std::string& answer = "") {
        m->InitiateConvo(d, i);
        TapThrough(answer);
    }
    // The limit of 40 turns keeps a conversation that never closes from hanging the test; the
    // caller then finds view.open still true. With an empty answer at a choice nothing is pressed,
    // so the loop idles until that limit.
    void TapThrough(const std::string& answer = "") {
        for (int n = 0; n < 40 && view.open; ++n) {
            // Four frames are more than the three a line takes to reveal, so the tap below
            // advances the conversation instead of being spent on hurrying the line.
            Frames(4);
            if (m->optionsAvailable) {
                if (answer == "yes") m->RespondedYes();
                else if (answer == "no") m->RespondedNo();
                Frames(3);
                // After an answer the turn ends without a tap, so the first response line gets its
                // own reveal before it is tapped away.
                continue;
            }
            m->DisplayNextSentence();
        }
        Frames(2);
    }
    const Convo* Pick(Dialogue& d) { return m->GetViableLine(d); }
    // The index comes from the distance between the returned pointer and the start of
    // d.conversations. It means something only when the pick is an element of that vector; a
    // best-friend line, kept on the character's record, has to be compared by its text through
    // Pick instead.
    int PickIndex(Dialogue& d) {
        const Convo* c = Pick(d);
        return c ? static_cast<int>(c - d.conversations.data()) : -1;
    }

    DialogueManager* m = nullptr;
    Dialogue* ruzi = nullptr;
    Dialogue* inu = nullptr;
    GameManager::Characters* rec = nullptr;
    // The manager is handed this object's address and not a copy. As a fixture member it stays
    // valid through the whole test and its TearDown.
    FakeView view;
    testsupport::FakeInventory inventory;
    testsupport::FakeAds ads;
    testsupport::FakeCamera camera;
    FakeDevice device;
    FakeForest forest;
};

// ---- line selection ----

TEST_F(DialogueRulesTest, BandsTakeTheirLevelsAtTheBorders) {
    // The rows sit on both sides of each border: Acquaintance ends at 24, Friend covers 25 to 49,
    // GoodFriend 50 to 74, BestFriend 75 to 100. Stranger and BestFriendForever are refused at 60,
    // as they belong to special moments and not to a range of ordinary levels.
    struct Case { int level; Band band; bool offered; };
    const Case cases[] = {
        {24, Band::Acquaintance, true}, {24, Band::Friend, false}, {25, Band::Acquaintance, false}, {25, Band::Friend, true},
        {49, Band::Friend, true},       {50, Band::Friend, false},  {50, Band::GoodFriend, true},    {74, Band::GoodFriend, true},
        {75, Band::GoodFriend, false},  {75, Band::BestFriend, true}, {100, Band::BestFriend, true}, {1, Band::All, true},
        {60, Band::Stranger, false},    {60, Band::BestFriendForever, false},
    };
    // CheckFriendship is called directly, with no conversation started, so the current speaker is
    // set by hand.
    m->currentDialogue = ruzi;
    for (const auto& c : cases) {
        rec->friendShiplevel = c.level;
        rec->_lastTalk = true;
        EXPECT_EQ(m->CheckFriendship(Said("x", c.band), *rec), c.offered) << c.level << " " << DialogueTypes::BandName(c.band);
    }
}

// _lastTalk set to true means a fresh conversation is due. Picking a line is not a pure query:
// when the wanted pool is empty and the other one is used, the flag is switched to match. With
// only a fresh line, false becomes true; with only a busy line, true becomes false.
TEST_F(DialogueRulesTest, BusyLinesComeOnlyAfterTalkingAndEachPoolFallsBackOnTheOther) {
    ruzi->conversations = {Said("fresh"), Said("busy", Band::All, true)};
    rec->friendShiplevel = 30;
    struct Case { const char* what; bool lastTalk; std::vector<Convo> convos; int picked; bool lastTalkAfter; };
    const Case cases[] = {
        {"a fresh conversation is due", true, {Said("fresh"), Said("busy", Band::All, true)}, 0, true},
        {"talked with: a busy line", false, {Said("fresh"), Said("busy", Band::All, true)}, 1, false},
        {"no busy line: fresh again", false, {Said("fresh")}, 0, true},
        {"no fresh one: busy after all", true, {Said("busy", Band::All, true)}, 0, false},
    };
    for (const auto& c : cases) {
        ruzi->conversations = c.convos;
        rec->_lastTalk = c.lastTalk;
        EXPECT_EQ(PickIndex(*ruzi), c.picked) << c.what;
        EXPECT_EQ(rec->_lastTalk, c.lastTalkAfter) << c.what;
    }
    // After a fresh conversation has ended, the same character gives a busy line.
    ruzi->conversations = {Said("fresh"), Said("busy", Band::All, true)};
    rec->_lastTalk = true;
    // No index is given here, so the manager chooses by its own rules. It takes the fresh line,
    // and ending that conversation is what clears _lastTalk for the check below.
    m->InitiateConvo(*ruzi);
    TapThrough();
    EXPECT_EQ(view.lines.back(), "fresh");
    EXPECT_FALSE(rec->_lastTalk);
    EXPECT_EQ(PickIndex(*ruzi), 1);
}

// A pick runs through the special cases before the ordinary pool. At 99 the best-friend line comes
// before even a passing priority conversation, and picking it raises the level to 100 by itself,
// before a single line has been shown.
TEST_F(DialogueRulesTest, PriorityStrangerAndBestFriendMoments) {
    Convo priority = Said("priority");
    priority.priorityConvo = true;
    Convo blocked = Said("blocked priority");
    blocked.priorityConvo = true;
    // This asks for 1000 carrots while the save holds 100, so the conversation has priority but
    // fails its own condition.
    blocked.customConditions = {{CT::CARROTS, false, false, 1000}};
    rec->bffLine = Said("best friends", Band::BestFriendForever);
    ruzi->conversations = {Said("ordinary"), blocked, Said("stranger", Band::Stranger)};
    struct Case { const char* what; int level; bool withPriority; std::string says; int levelAfter; };
    const Case cases[] = {
        {"a priority conversation that fails is skipped", 30, false, "ordinary", 30},
        {"a passing priority conversation wins", 30, true, "priority", 30},
        {"level 0 gets the stranger conversation", 0, true, "stranger", 0},
        {"level 99 gets the best-friend line even over priority, and 100", 99, true, "best friends", 100},
        {"at 100 the ordinary ones again", 100, false, "ordinary", 100},
    };
    for (const auto& c : cases) {
        rec->friendShiplevel = c.level;
        rec->_lastTalk = true;
        // Cuts off the priority conversation the previous row may have added. It is added last, so
        // when it wins it does so by its priority and not by its place in the list.
        ruzi->conversations.resize(3);
        if (c.withPriority) ruzi->conversations.push_back(priority);
        const Convo* got = Pick(*ruzi);
        ASSERT_NE(got, nullptr) << c.what;
        EXPECT_EQ(got->introText[0].text.EN, c.says) << c.what;
        EXPECT_EQ(rec->friendShiplevel, c.levelAfter) << c.what;
    }
}

// Without a character record the state lives in the save's nonfriendableData. Starting from no
// list at all, the first pick has to create it with exactly one entry, and that entry is what
// keeps the stranger line from coming a second time.
TEST_F(DialogueRulesTest, ACharacterWithoutAFriendshipSaysItsStrangerLineOnceAndCountsChats) {
    inu->conversations = {Said("first meeting", Band::Stranger), Said("patrol")};
    SaveManager::save->nonfriendableData.reset();
    EXPECT_EQ(Pick(*inu)->introText[0].text.EN, "first meeting");
    ASSERT_TRUE(SaveManager::save->nonfriendableData);
    EXPECT_EQ(SaveManager::save->nonfriendableData->size(), 1u);
    // The first meeting is not counted as a chat: the counter reads 1 after the first patrol line
    // and 3 after the third, which is where the condition below begins.
    for (int chat = 1; chat <= 3; ++chat) {
        EXPECT_EQ(Pick(*inu)->introText[0].text.EN, "patrol");
        EXPECT_EQ(inu->chatCounter, chat);
    }
    // The sheriff grows tired of being talked to exactly on the third chat.
    Cond pester{CT::PESTER, false, true, 3};
    EXPECT_TRUE(pester.Check(inu));
    // At 4 chats the exact condition for 3 no longer holds. With exact switched off, the number
    // becomes a minimum, and 4 passes.
    inu->chatCounter = 4;
    EXPECT_FALSE(pester.Check(inu));
    pester.exact = false;
    EXPECT_TRUE(pester.Check(inu));
}

TEST_F(DialogueRulesTest, CalendarClockAndRequestForTheRunningActivity) {
    // One fixed moment serves all rows. Date ranges are day and month with the end excluded, so
    // 21.3 to 22.3 covers today and 20.3 to 21.3 does not. Hours work on the same clock, and a
    // night is written as two ranges, 21 to 24 and 0 to 4, because it crosses midnight.
    clock.Set(DateTime::FromYMD(2026, 3, 21, 8, 30));
    struct Case { const char* what; std::function<void(Convo&)> set; bool offered; };
    const Case cases[] = {
        {"on her birthday", [](Convo& c) { c.dateRanges = {{{21, 3}, {22, 3}}}; }, true},
        {"the day after is excluded", [](Convo& c) { c.dateRanges = {{{20, 3}, {21, 3}}}; }, false},
        {"a morning line at 8:30", [](Convo& c) { c.timeRanges = {{6, 10}}; }, true},
        {"a night line at 8:30", [](Convo& c) { c.timeRanges = {{21, 24}, {0, 4}}; }, false},
        {"proposes the activity running now", [](Convo& c) { c.convoType = Type::ActivityRequest; c.nextActivityNum = 1; }, false},
        {"proposes another", [](Convo& c) { c.convoType = Type::ActivityRequest; c.nextActivityNum = 2; }, true},
        {"nonrollable", [](Convo& c) { c.nonrollable = true; }, false},
    };
    m->currentDialogue = ruzi;
    for (const auto& c : cases) {
        Convo convo = Said("x");
        c.set(convo);
        EXPECT_EQ(m->CheckLine(convo), c.offered) << c.what;
        // WhyNot must agree with CheckLine: an empty reason exactly when the line is offered. A
        // rule added to one and not to the other shows up here.
        EXPECT_EQ(m->WhyNot(convo, nullptr).empty(), c.offered) << c.what << ": " << m->WhyNot(convo, nullptr);
    }
}

// ---- named conditions ----

TEST_F(DialogueRulesTest, NamedConditionsByFriendshipFlagItemAndTheCharactersOwn) {
    // The rows share one world and run in order, so each "not set" or "not owned" row has to come
    // before the row that sets it. A name is split at its colons into kind, key and, for
    // friendship and items, a threshold; the key matches whatever its case, as "ruzi" shows. A
    // name without a prefix is looked up among the character's own completed conditions.
    struct Case { const char* what; std::string name; bool unfulfilled; std::function<void()> set; bool holds; };
    const Case cases[] = {
        {"friendship 25 at 25", "friendship:ruzi:25", false, [&] { rec->friendShiplevel = 25; }, true},
        {"friendship 25 at 24", "friendship:Ruzi:25", false, [&] { rec->friendShiplevel = 24; }, false},
        {"not friendship 25 at 24", "friendship:Ruzi:25", true, [&] { rec->friendShiplevel = 24; }, true},
        {"not friendship 25 at 25", "friendship:Ruzi:25", true, [&] { rec->friendShiplevel = 25; }, false},
        {"a flag not set", "savedSleep:FoundTheMap", false, [] {}, false},
        {"the flag set", "savedSleep:FoundTheMap", false, [] { SaveManager::SaveSleep("FoundTheMap"); }, true},
        {"an item not owned", "item:Ukulele:1", false, [] {}, false},
        {"an item not owned, unfulfilled", "item:Ukulele:1", true, [] {}, true},
        {"an item owned", "item:Ukulele:1", false,
         [] { SaveManager::save->inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{"Ukulele", 1}}; }, true},
        {"her own, never completed", "toldAboutStars", false, [] {}, false},
        {"her own, completed", "toldAboutStars", false, [&] { ruzi->CompleteCondition("toldAboutStars"); }, true},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(ruzi->CheckCondition({c.name, c.unfulfilled}), c.holds) << c.what;
    }
}

TEST_F(DialogueRulesTest, DailyMonthlyAndYearlyConditionsExpireAndComeBackWhenAskedFor) {
    // Each row completes a condition, moves the clock on and asks whether it still holds. The
    // pairs close in on the limits: a daily one lasts 23 hours but not 30, a monthly one 27.9 days
    // but not 28, a yearly one 364 days but not 365.5. A plain one still holds after 3000 days.
    struct Case { std::function<void(Dialogue&, const std::string&)> complete; double hoursLater; bool valid; };
    const Case cases[] = {
        {[](Dialogue& d, const std::string& n) { d.CompleteDailyCondition(n); }, 23, true},
        {[](Dialogue& d, const std::string& n) { d.CompleteDailyCondition(n); }, 30, false},
        {[](Dialogue& d, const std::string& n) { d.CompleteMonthlyCondition(n); }, 24 * 27.9, true},
        {[](Dialogue& d, const std::string& n) { d.CompleteMonthlyCondition(n); }, 24 * 28, false},
        {[](Dialogue& d, const std::string& n) { d.CompleteYearlyCondition(n); }, 24 * 364, true},
        {[](Dialogue& d, const std::string& n) { d.CompleteYearlyCondition(n); }, 24 * 365.5, false},
        {[](Dialogue& d, const std::string& n) { d.CompleteCondition(n); }, 24 * 3000, true},
    };
    int k = 0;
    for (const auto& c : cases) {
        // Every row gets its own name, c0 to c6, so that a record left by an earlier row cannot
        // answer for this one.
        const std::string name = "c" + std::to_string(k++);
        const DateTime start = Now();
        c.complete(*ruzi, name);
        clock.Set(start.AddHours(c.hoursLater));
        EXPECT_EQ(ruzi->CheckCondition({name, false}), c.valid) << name;
        // Asking for it renews an expired one; completing again then changes nothing.
        EXPECT_TRUE(ruzi->CheckForCondition(name)) << name;
        EXPECT_TRUE(ruzi->CheckCondition({name, false})) << name;
        // The number of records is taken after the renewal, so completing the condition once more
        // must find the existing record instead of adding a second one under the same name.
        const auto count = rec->conditions.size();
        c.complete(*ruzi, name);
        EXPECT_EQ(rec->conditions.size(), count) << name;
        // The clock goes back so that every row starts from the same moment; otherwise the long
        // waits would add up from row to row.
        clock.Set(start);
    }
    ruzi->RemoveCondition("c0");
    EXPECT_FALSE(ruzi->CheckCondition({"c0", false}));
}

// ---- custom conditions ----

TEST_F(DialogueRulesTest, EveryCustomConditionTypeAndItsInversion) {
    fakes.Use(device);
    fakes.Use(forest);
    // The lambdas are run one at a time in the loop, after the clock has been set further down, so
    // Now() in the last-talk rows is the fixed date. Numbers are minimums: 500 carrots pass at 500
    // and fail at 499.
    struct Case { const char* what; Cond c; std::function<void()> set; bool holds; };
    auto& s = *SaveManager::save;
    const Case cases[] = {
        {"carrots 500 at 500", {CT::CARROTS, false, false, 500}, [&] { s.carrots = 500; }, true},
        {"carrots 500 at 499", {CT::CARROTS, false, false, 500}, [&] { s.carrots = 499; }, false},
        {"days played 3 at 3", {CT::DAYSPLAYED, false, false, 3}, [] { GameManager::instance->daysPlayed = 3; }, true},
        {"diaries 0 without a list", {CT::DIARIESCOLLECTED, false, false, 0}, [&] { s.diarySaves.reset(); }, false},
        {"recyclables 5 at 5", {CT::RECYCLABLES, false, false, 5}, [&] { s.recyclables = 5; }, true},
        {"last talk 2 days, one day on", {CT::LASTTALKDAYS, false, false, 2}, [&] { rec->lastTalkDate = Now().AddDays(-1); }, false},
        {"last talk 2 days, two days on", {CT::LASTTALKDAYS, false, false, 2}, [&] { rec->lastTalkDate = Now().AddDays(-2); }, true},
        {"owns item 3", {CT::ITEMREQUIRED, false, false, 3}, [&] { inventory.owned[3] = 1; }, true},
        {"pester 3 at 3", {CT::PESTER, false, false, 3}, [&] { ruzi->chatCounter = 3; }, true},
        {"food 1 with none", {CT::FOOD, false, false, 1}, [] {}, false},
        {"weekday Tuesday", {CT::DAYOFWEEK, false, false, 2}, [] {}, true},
        {"activity 1 running", {CT::ACTIVITY, false, false, 1}, [] {}, true},
        {"exploring 4 deep at 5", {CT::CURREXPLORATION, false, false, 4}, [&] { forest.depth = 5; }, true},
        {"explored 4 at 3", {CT::EXPLORATION, false, false, 4}, [&] { s.maxExploration = 3; }, false},
        {"diary entry 51 not collected", {CT::DIARYCOLLECTED, false, false, 51}, [] {}, false},
        {"path ending in 12", {CT::EXPLOREPATH, false, false, 12}, [&] { forest.path = "3-7-12"; }, true},
        {"30 minutes left of 30", {CT::ACTIVITYMINUTESLEFT, false, false, 30}, [] {}, true},
        {"31 minutes left of 30", {CT::ACTIVITYMINUTESLEFT, false, false, 31}, [] {}, false},
        {"deaths 1 at 0", {CT::DEATHS, false, false, 1}, [&] { s.deaths = 0; }, false},
        {"random 0 always", {CT::RANDOM, false, false, 0}, [] {}, true},
        {"fertiliser 2 at 2", {CT::FERTILISER, false, false, 2}, [&] { s.fertiliser = 2; }, true},
        {"battery 20 at 15 per cent", {CT::BATTERY, false, false, 20}, [&] { device.level = 0.15f; }, false},
        {"travel time 10 with none", {CT::TRAVELTIMELEFT, false, false, 10}, [] {}, false},
        {"fishing luck none", {CT::FISHINGLUCK, false, false, 0}, [] {}, false},
    };
    // 22 December 2026 is a Tuesday, which the weekday row needs.
    clock.Set(DateTime::FromYMD(2026, 12, 22, 10, 0));
    // The start of the activity is kept in two forms, and both are set to the same moment. Nothing
    // of the 30 minutes has then passed, so 30 minutes left holds and 31 does not.
    s._activityStartTime = Now();
    s.activityStartOA = Now().ToOADateFloat();
    s._currentActivity = 1;
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(c.c.Check(ruzi), c.holds) << c.what;
        Cond reversed = c.c;
        // Reversing has to turn every result round, including those that fail because there is
        // nothing to compare, such as the missing diary list. Both checks see the same state,
        // which also works for the random row, since a chance of 0 always passes.
        reversed.reverseCheck = true;
        EXPECT_EQ(reversed.Check(ruzi), !c.holds) << c.what << ", reversed";
    }
}

// ---- the runner ----

TEST_F(DialogueRulesTest, TapsRevealThenAdvanceAndTheChoiceFollowsTheLastLineAtOnce) {
    Convo two = Said("one");
    two.introText.push_back(L("two"));
    ruzi->conversations = {two, Asks(Type::Casual, "asks")};
    rec->friendShiplevel = 10;
    // The tap that follows comes before any frame has run, so it is sure to meet the line while it
    // is still revealing. That only "one" has been shown four frames later proves the tap was not
    // saved up to advance as well.
    m->InitiateConvo(*ruzi, 0);
    // A tap while the line is revealing hurries it and is used up by it.
    m->DisplayNextSentence();
    Frames(4);
    EXPECT_EQ(view.hurries, 1);
    EXPECT_EQ(view.lines, std::vector<std::string>{"one"});
    m->DisplayNextSentence();
    Frames(4);
    EXPECT_EQ(view.lines.back(), "two");
    EXPECT_TRUE(view.open);
    m->DisplayNextSentence();
    Frames(2);
    EXPECT_FALSE(view.open);
    EXPECT_EQ(rec->friendShiplevel, 12) << "no choice: +2";

    m->InitiateConvo(*ruzi, 1);
    // No tap is made on this single line; the choice has to appear by itself once the line has
    // finished revealing.
    Frames(4);
    EXPECT_TRUE(m->optionsAvailable) << "the buttons come as soon as the last line is out";
    EXPECT_EQ(view.yes, "Yes");
    EXPECT_EQ(view.no, "No");
}

TEST_F(DialogueRulesTest, EveryRequestKindSucceedingAndFailing) {
    // The last line shown tells which branch was taken, friendship is the change from 40, and
    // after looks at the side effect once the conversation is over. A yes that succeeds gives 3; a
    // yes that fails, or a no, gives 0 and must leave items, carrots and activity alone.
    struct Case {
        const char* what;
        std::function<Convo()> convo;
        std::function<void()> set;
        std::string answer, lastLine;
        int friendship;  // change
        std::function<bool()> after;
    };
    // The lambdas hold this reference to the live save, so after() sees the values as the
    // conversation left them.
    auto& s = *SaveManager::save;
    const Case cases[] = {
        {"activity request", [] { Convo c = Asks(Type::ActivityRequest, "come"); c.nextActivityNum = 2; return c; }, [] {},
         "yes", "Thanks!", 3, [&] { return s._currentActivity == 2; }},
        {"activity needing a missing item", [] { Convo c = Asks(Type::ActivityRequest, "come"); c.nextActivityNum = 7; return c; },
         [] {}, "yes", "Oh, never mind.", 0, [&] { return s._currentActivity == 1; }},
        {"trade", [] { Convo c = Asks(Type::TradeRequest, "swap"); c.itemNumber = 22; c.itemNumberReward = 269; return c; },
         [&] { inventory.owned[22] = 1; }, "yes", "Thanks!", 3, [&] { return inventory.owned[22] == 0 && inventory.owned[269] == 1; }},
        {"trade without the item", [] { Convo c = Asks(Type::TradeRequest, "swap"); c.itemNumber = 22; c.itemNumberReward = 269; return c; },
         [] {}, "yes", "Oh, never mind.", 0, [&] { return inventory.owned[269] == 0; }},
        {"item asked for", [] { Convo c = Asks(Type::ItemRequest, "give"); c.itemNumber = 30; return c; },
         [&] { inventory.owned[30] = 2; }, "yes", "Thanks!", 3, [&] { return inventory.owned[30] == 1; }},
        {"item not owned", [] { Convo c = Asks(Type::ItemRequest, "give"); c.itemNumber = 30; return c; }, [] {}, "yes",
         "Oh, never mind.", 0, [&] { return inventory.added.empty(); }},
        {"item given, owned already", [] { Convo c = Asks(Type::ItemRequest, "take"); c.itemNumber = 46; c._invert = true; return c; },
         [&] { inventory.owned[46] = 1; }, "yes", "Thanks!", 3, [&] { return inventory.owned[46] == 2; }},
        {"carrots asked for", [] { Convo c = Asks(Type::MoneyRequest, "pay"); c.carrotAmount = 50; return c; },
         [&] { s.carrots = 50; }, "yes", "Thanks!", 3, [&] { return s.carrots == 0; }},
        {"49 of 50 carrots", [] { Convo c = Asks(Type::MoneyRequest, "pay"); c.carrotAmount = 50; return c; },
         [&] { s.carrots = 49; }, "yes", "Oh, never mind.", 0, [&] { return s.carrots == 49; }},
        {"carrots given", [] { Convo c = Asks(Type::MoneyRequest, "gift"); c.carrotAmount = 30; c._invert = true; return c; },
         [] {}, "yes", "Thanks!", 3, [&] { return CarrotBurst::inFlight > 0; }},
        {"an advertisement watched", [] { Convo c = Asks(Type::AdsRequest, "watch"); c.carrotAmount = 40; return c; },
         [&] { ads.watched = true; }, "yes", "Thanks!", 3, [&] { return CarrotBurst::inFlight > 0 && !ruzi->gameObject()->activeSelf(); }},
        {"an advertisement not watched", [] { Convo c = Asks(Type::AdsRequest, "watch"); c.carrotAmount = 40; return c; },
         [&] { ads.watched = false; }, "yes", "Oh, never mind.", 0,
         [&] { return CarrotBurst::inFlight == 0 && !ruzi->gameObject()->activeSelf(); }},
        {"no", [] { return Asks(Type::MoneyRequest, "pay"); }, [] {}, "no", "All right.", 0, [&] { return s.carrots == 100; }},
    };
    for (const auto& c : cases) {
        s.carrots = 100;
        s._currentActivity = 1;
        inventory.owned.clear();
        inventory.added.clear();
        // Carrots handed out fly in as bursts, and the rows check inFlight rather than the
        // balance. Bursts of earlier rows are destroyed and given a frame to go before the count
        // is set to zero, so that a count above zero can only come from this row.
        for (auto* b : world->FindObjectsOfType<CarrotBurst>(true)) world->Destroy(b->gameObject());
        Frames(1);
        CarrotBurst::inFlight = 0;
        // The advertisement rows leave Ruzi's object inactive, whether the advertisement was
        // watched or not, so she is brought back for the next row.
        ruzi->gameObject()->SetActive(true);
        rec->friendShiplevel = 40;
        // This runs after the common reset, so a row's own items and carrots replace the defaults
        // instead of being wiped by them.
        c.set();
        ruzi->conversations = {c.convo()};
        view.lines.clear();
        Run(*ruzi, 0, c.answer);
        EXPECT_FALSE(view.open) << c.what;
        ASSERT_FALSE(view.lines.empty()) << c.what;
        EXPECT_EQ(view.lines.back(), c.lastLine) << c.what;
        EXPECT_EQ(rec->friendShiplevel, 40 + c.friendship) << c.what;
        EXPECT_TRUE(c.after()) << c.what;
    }
    EXPECT_FALSE(ads.placements.empty());
    // An accepted activity request switches only once its last answer has been tapped away.
    Convo go = Asks(Type::ActivityRequest, "come along");
    go.nextActivityNum = 3;
    ruzi->conversations = {go};
    s._currentActivity = 1;
    m->InitiateConvo(*ruzi, 0);
    Frames(4);
    m->RespondedYes();
    // Six frames bring the response fully out, yet the activity must still be 1: the switch waits
    // for the tap below and not for the yes.
    Frames(6);
    EXPECT_EQ(view.lines.back(), "Thanks!");
    EXPECT_EQ(s._currentActivity, 1);
    m->DisplayNextSentence();
    Frames(2);
    EXPECT_EQ(s._currentActivity, 3);
    // An advertisement request would otherwise take the character out of the scene at its end, as
    // the rows above show.
    ruzi->dontPoof = true;
    ruzi->conversations = {Asks(Type::AdsRequest, "watch")};
    Run(*ruzi, 0, "no");
    EXPECT_TRUE(ruzi->gameObject()->activeSelf()) << "dontPoof keeps the character in the scene";
}

TEST_F(DialogueRulesTest, FriendshipHoldsBelowOneHundredAndBusyLinesNeverChangeIt) {
    Convo busy = Asks(Type::Casual, "busy");
    busy.busy = true;
    ruzi->conversations = {Asks(Type::Casual, "asks"), busy, Said("said")};
    struct Case { int before; int index; std::string answer; int after; };
    // The index refers to the list above: 0 asks, 1 is busy, 2 only speaks. 97 plus 3 and 98 plus
    // 2 would both reach 100 but stop at 99, because the last step belongs to the best-friend
    // moment. A level already at 100 is not pulled back.
    const Case cases[] = {{97, 0, "yes", 99}, {98, 2, "", 99}, {100, 0, "yes", 100}, {40, 1, "yes", 40}, {0, 0, "no", 0}};
    for (const auto& c : cases) {
        rec->friendShiplevel = c.before;
        // The flag and the date are set to values the conversation must change, so the checks
        // afterwards cannot pass on leftovers from the previous row.
        rec->_lastTalk = true;
        rec->lastTalkDate = {};
        const DateTime start = Now();
        Run(*ruzi, c.index, c.answer);
        EXPECT_EQ(rec->friendShiplevel, c.after) << c.before << " " << c.answer;
        EXPECT_FALSE(rec->_lastTalk);
        EXPECT_GE(rec->lastTalkDate, start) << "the last talk is kept, busy or not";
    }
}

TEST_F(DialogueRulesTest, ContentNamingItemsOrActivitiesOutsideTheTablesEndsWithoutPayingOrTaking) {
    struct Case { std::function<void(Convo&)> set; const char* logged; };
    const Case cases[] = {
        {[](Convo& c) { c.convoType = Type::ItemRequest; c.itemNumber = 9999; }, "names item 9999, which is not in the catalogue"},
        {[](Convo& c) { c.convoType = Type::TradeRequest; c.itemNumber = 22; c.itemNumberReward = 9999; },
         "names item 9999, which is not in the catalogue"},
        {[](Convo& c) { c.convoType = Type::ActivityRequest; c.nextActivityNum = 900; }, "names activity 900, which is not in the table"},
    };
    for (const auto& c : cases) {
        // The type None is only a placeholder; each row's set replaces it with the request under
        // test.
        Convo convo = Asks(Type::None, "bad");
        c.set(convo);
        ruzi->conversations = {convo};
        // Ruzi's wish in the trade row, item 22, is owned on purpose. The unknown reward is then
        // the only thing wrong, and the item must still be there afterwards: nothing is taken
        // before the reward is known to exist.
        inventory.owned[22] = 1;
        SaveManager::save->carrots = 100;
        rec->friendShiplevel = 40;
        Run(*ruzi, 0, "yes");
        EXPECT_FALSE(view.open);
        EXPECT_TRUE(engine::LogSink::Get().Contains(std::string("Ruzi conversation 0 ") + c.logged + "; it ends here")) << c.logged;
        EXPECT_EQ(inventory.owned[22], 1);
        EXPECT_TRUE(inventory.added.empty());
        EXPECT_EQ(SaveManager::save->carrots, 100);
        EXPECT_EQ(rec->friendShiplevel, 40);
    }
}

TEST_F(DialogueRulesTest, ValuesInLinesAndTokensThatNameNoValue) {
    SaveManager::save->carrots = 1200;
    Line l = L("{0} carrots");
    l.values = std::vector<DialogueTypes::DialogueValue>{{DialogueTypes::DialogueValue::ValueType::CARROTS}};
    EXPECT_EQ(l.Get(), "1200 carrots");
    // Doubled braces come out as single ones. {1} and {2:N0} have no value behind them, as the
    // list holds just one, so they stay in the text exactly as written.
    l.text.EN = "{0} carrots {{and}} {1} more, {2:N0}";
    // Clears what was logged before, so the count below covers only the two calls to Get that
    // follow.
    engine::LogSink::Get().Clear();
    EXPECT_EQ(l.Get(), "1200 carrots {and} {1} more, {2:N0}");
    EXPECT_EQ(l.Get(), "1200 carrots {and} {1} more, {2:N0}");
    int warnings = 0;
    for (const auto& line : engine::LogSink::Get().Lines()) warnings += line.text.find("shown as written") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "one warning, not one a frame";
}

TEST_F(DialogueRulesTest, TheTutorialCountsItsTapsAndAnswers) {
    engine::PlayerPrefs::SetString("tutorialTracking", "false");
    engine::PlayerPrefs::SetInt("dialogs", 0);
    Convo greeting = Asks(Type::Casual, "hello");
    greeting.introText.push_back(L("and welcome"));
    // With no "no" text and no response to it, yes is the only answer left in this greeting.
    greeting.noResponse.reset();
    greeting.no = Line{};
    ruzi->conversations = {greeting};
    // The greeting has two lines, but the choice follows the second without a tap. One tap and one
    // yes make 2; tapping away "Thanks!" is not counted.
    Run(*ruzi, 0, "yes");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("dialogs"), 2) << "a tap on Ruzi's first line, then her yes";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("stepTutorial"), 5);
    // The second run makes the same tap and gives the same answer, yet the count grows by one,
    // from 2 to 3, and the step moves from 5 to 6.
    Run(*ruzi, 0, "yes");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("dialogs"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("stepTutorial"), 6);
    EXPECT_TRUE(engine::LogSink::Get().Contains("stepTutorial 6"));
}

TEST_F(DialogueRulesTest, LinesAndEndsCallTheDialoguesOwnOperations) {
    // Builds an event call as content would hold it: a target object, a method by name and an
    // optional argument, null when the method takes none.
    auto call = [&](const char* method, nlohmann::json arg = nullptr) {
        engine::EventCall c;
        c.target = ruzi->gameObject();
        c.method = method;
        c.arg = std::move(arg);
        return c;
    };
    Convo c = Asks(Type::Casual, "look");
    c.introText[0].dialogueEvent.calls = {call("Focus")};
    c.endDialogueEvent.calls = {call("Free")};
    // The yes and no events write under different names, so the checks can tell which list ran.
    // AddFriendship comes on top of the ordinary 3 for the yes: 40 + 3 + 5 = 48.
    c.endDialogueYesEvent.calls = {call("SaveChar", "narutorun"), call("CompleteYearlyCondition", "taught"), call("AddFriendship", 5)};
    c.endDialogueNoEvent.calls = {call("SaveChar", "saidNo")};
    ruzi->conversations = {c};
    rec->friendShiplevel = 40;
    Run(*ruzi, 0, "yes");
    // A fatal check, since the next line reads the first entry. The expected 2 is Ruzi's x
    // position in World().
    ASSERT_EQ(camera.focused.size(), 1u);
    EXPECT_FLOAT_EQ(camera.focused[0], 2.0f) << "the camera centres on the speaker";
    EXPECT_EQ(camera.freed, 1) << "and is let go at the end";
    EXPECT_TRUE(SaveManager::SaveSleepExists("narutorun"));
    EXPECT_FALSE(SaveManager::SaveSleepExists("saidNo")) << "only the end of the answer given";
    EXPECT_TRUE(ruzi->CheckCondition({"taught", false}));
    EXPECT_EQ(rec->friendShiplevel, 48) << "3 for the yes, 5 from the event";
}

// ---- authoring ----

TEST_F(DialogueRulesTest, IdentifiersAndTheTextsInAndOutForTranslators) {
    Convo c = Asks(Type::Casual, "hello");
    // This text counts as having no yes line. SetIDs empties it and drops both responses that
    // could only follow a yes, while the no and its response stay.
    c.yes.text.EN = " blank";
    c.introText.push_back(L("again"));
    ruzi->conversations = {Said("first"), c};
    ruzi->SetIDs();
    EXPECT_EQ(ruzi->charName.ID, "CHAR_RUZI");
    const Convo& got = ruzi->conversations[1];
    // An identifier is built from the character's name, the index of the conversation, the part
    // and the index of the line: conversation 1, second intro line, gives Ruzi_1_INTRO_1. The
    // single no line has no trailing index. Reordering conversations therefore changes their
    // identifiers.
    EXPECT_EQ(got.introText[1].text.ID, "Ruzi_1_INTRO_1");
    EXPECT_TRUE(got.yes.text.EN.empty());
    EXPECT_FALSE(got.yesResponse.has_value());
    EXPECT_FALSE(got.yesButNoResponse.has_value());
    EXPECT_EQ(got.no.text.ID, "Ruzi_1_NO");
    EXPECT_EQ((*got.noResponse)[0].text.ID, "Ruzi_1_NORESPONSE_0");
    EXPECT_TRUE(engine::LogSink::Get().Contains("Yes response removed due to missing yes line on dialogue Ruzi_1_"));

    ruzi->Export();
    EXPECT_EQ(ruzi->jsonData.substr(0, 1), "{");
    EXPECT_EQ(ruzi->jsonData.find("\"texts\""), std::string::npos) << "the list without its wrapper";
    // A translator's German comes back in; a line the table lacks keeps what it had.
    auto pos = ruzi->jsonData.find("\"GER\":\"\"");
    ASSERT_NE(pos, std::string::npos);
    // The 8 characters replaced are "GER":"" with its quotes. The search finds the first empty
    // German text, which belongs to the first line of conversation 0.
    ruzi->jsonData.replace(pos, 8, "\"GER\":\"zuerst\"");
    ruzi->conversations[1].introText[0].text.FR = "bonjour";
    // Added after the export, so the table has no entry for it. The identifier is written by hand
    // in the usual pattern, and the import must leave its English text alone.
    ruzi->conversations.push_back(Said("new"));
    ruzi->conversations.back().introText[0].text.ID = "Ruzi_2_INTRO_0";
    ruzi->Import();
    EXPECT_EQ(ruzi->conversations[0].introText[0].text.GER, "zuerst");
    EXPECT_EQ(ruzi->conversations[2].introText[0].text.EN, "new");
}

// When the best-friend line asks for an item, a stored 100 stands only if that item is owned;
// otherwise loading puts it back to 99, where the best-friend moment can come again. Lower levels,
// such as 80, are loaded unchanged.
TEST_F(DialogueRulesTest, ABestFriendWhoAskedForAnItemWaitsAtNinetyNineWithoutIt) {
    rec->bffLine = Asks(Type::ItemRequest, "bracelets");
    rec->bffLine.itemNumber = 259;
    struct Case { int stored; bool owned; int loaded; };
    const Case cases[] = {{100, false, 99}, {100, true, 100}, {80, false, 80}};
    for (const auto& c : cases) {
        SaveManager::save->charSave = std::vector<GameManagerTypes::CharactersTypes::CharacterSave>{{"Ruzi", c.stored, false, {}, {}, 0}};
        inventory.owned[259] = c.owned ? 1 : 0;
        // Loading copies the saved level into the character's record, and rec, fetched in SetUp,
        // still points at that record afterwards.
        GameManager::instance->LoadCharToCache(false);
        EXPECT_EQ(rec->friendShiplevel, c.loaded) << c.stored << (c.owned ? " owned" : "");
    }
}

}  // namespace
