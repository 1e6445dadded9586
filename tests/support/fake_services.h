/*
 * Keeps what the game asked in public counters and vectors, and answers its questions from public
 * fields or with fixed values, so a test sets the fields, runs the game code and then reads the
 * records. Only in the inventory does a call change a later answer. ServiceFakes has to come
 * first, because its constructor rewires the whole service table; Use then puts a fake into its
 * slot. Callbacks run before the call returns, except in FakeFade, which keeps them, and in the
 * rewarded video routine, which waits a frame.
 */
#pragma once
// Recording stand-ins for the game's services, for tests that check what a rule asks of another
// system. A test provides the ones it needs; ServiceFakes wires the game again when it goes.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game_services.h"

namespace testsupport {

// `owned` holds the present quantities and `added` the history of Add calls. After Add(3), Add(3),
// RemoveOne(3), owned[3] is 1 while `added` still reads 3, 3.
struct FakeInventory : InventoryService {
    std::map<int, int> owned;
    std::vector<int> added;
    bool ownsEverything = false;
    // ownsEverything changes this answer alone; Quantity still gives the real count, which may be
    // 0. Asking about an unknown item inserts a zero entry through [], so the size of `owned` is
    // not the number of items held.
    bool Has(int n) override { return ownsEverything || owned[n] > 0; }
    int Quantity(int n) override { return owned[n]; }
    void Add(int n) override {
        ++owned[n];
        added.push_back(n);
    }
    void RemoveOne(int n) override {
        // Stops at zero: a negative quantity would swallow the next Add and leave the item still
        // not owned.
        if (owned[n] > 0) --owned[n];
    }
    void RemoveAll(int n) override { owned[n] = 0; }
    void UseIfUsable(int) override {}
    int FoodLeft() override { return 0; }
};

struct FakeMenu : Menu {
    std::vector<int> balances;
    int unlocked = 0, bounces = 0, toggles = 0, holds = 0;
    void Toggle() override { ++toggles; }
    void SetInteractable(bool) override {}
    // Counts the calls that hold the menu and ignores the releases, so `holds` says how often it
    // was held, not whether it is held now.
    void HoldForConversation(bool held) override { holds += held ? 1 : 0; }
    void LockMenuAndCounter() override {}
    void UnlockCarrotCounter() override { ++unlocked; }
    void MarkCarrotCounterOpened() override {}
    void BounceCarrotCounter() override { ++bounces; }
    void ShowCarrotBalance(int carrots) override { balances.push_back(carrots); }
};

struct FakePages : Pages {
    // Answers both AnyPageActive and UIActive. Only the test changes it; OpenPage and CloseAll
    // leave it alone.
    bool pageOpen = false;
    int helpPages = 0;
    // Stays -1 until SetLanguageDropDown is called, which tells "never set" apart from language 0.
    int languageDropDown = -1;
    bool AnyPageActive() override { return pageOpen; }
    bool UIActive() override { return pageOpen; }
    bool TakeKeepPagesOpen() override { return false; }
    void SetKeepPagesOpen() override {}
    void CloseAll() override {}
    void OpenHelpPage() override { ++helpPages; }
    void OpenPage(const std::string& name) override { opened.push_back(name); }
    std::vector<std::string> opened;
    void ApplyUiStrings() override {}
    void Update() override {}
    bool PageVisible(engine::Object&) override { return false; }
    void ClosePage(engine::Object&, bool) override {}
    void UpdatePage(engine::Object&) override {}
    void PrepareCanvas(engine::Object&) override {}
    void SetLanguageDropDown(int language) override { languageDropDown = language; }
};

struct FakePopups : Popups {
    std::vector<int> dailyPrizes;
    std::vector<std::string> loadingTexts;
    int translationPopups = 0, loadsEnded = 0, closed = 0;
    void ShowDailyPrize(int prize) override { dailyPrizes.push_back(prize); }
    void OpenTranslationPopup() override { ++translationPopups; }
    void CloseTranslationPopup() override { ++closed; }
    void ShowLoadingText(const std::string& text) override { loadingTexts.push_back(text); }
    void EndLoading() override { ++loadsEnded; }
};

struct FakeDiary : Diary {
    std::vector<int> recorded;
    int newestShown = 0, textRefreshes = 0, entries = 0;
    // The number comes from the test; Record does not raise it.
    int EntryCount() override { return entries; }
    void Record(int n) override { recorded.push_back(n); }
    void CheckActivity(int) override {}
    void ShowNewest() override { ++newestShown; }
    void RefreshTexts() override { ++textRefreshes; }
};

struct FakeSchedule : Schedule {
    std::vector<int> activities;
    void SetActivity(int n, bool, bool) override { activities.push_back(n); }
    engine::Object* ActivityContent() override { return nullptr; }
    GameManagerTypes::SubLocation ActivityPlace() override { return GameManagerTypes::SubLocation::None; }
    bool Timelapse() override { return false; }
};

// Holds the fade half-way: the switch behind it waits in `pending` (nothing is drawn, so no
// fade shows as in progress).
struct FakeFade : ScreenFade {
    std::function<void()> pending;
    // The test calls pending() itself to let the game go on. There is room for one switch, so a
    // second fade before that replaces the first one.
    void FadeToBlackThen(std::function<void()> then) override { pending = std::move(then); }
    void FadeIn(bool) override {}
    bool InProgress() override { return false; }
};

struct CountingRolls : SleepRolls {
    int passes = 0;
    void Roll() override { ++passes; }
    void RollThen(std::function<void()> onEnd) override {
        ++passes;
        // Runs inside the call, so the caller must have its own state ready before it asks for the
        // roll. Calling an empty std::function throws, hence the check.
        if (onEnd) onEnd();
    }
};

struct FakeStrings : Strings {
    std::map<int, std::string> texts;
    // A number without a text gives an empty string; testing with count first keeps [] from
    // inserting an entry for it.
    std::string UiString(int n) override { return texts.count(n) ? texts[n] : std::string(); }
    Font UiStringFont(int) override { return {}; }
};

struct FakeCamera : CameraService {
    GameManagerTypes::SubLocation place = GameManagerTypes::SubLocation::None;
    std::vector<float> focused;
    int freed = 0;
    // Following nullptr counts as freeing the camera; following a real object leaves no record.
    void Follow(engine::Object* target) override { freed += target ? 0 : 1; }
    void FocusX(float x) override { focused.push_back(x); }
    GameManagerTypes::SubLocation SubLocation() override { return place; }
};

// Every event, step and switch the game hands to analytics, in order.
struct FakeAnalytics : Analytics {
    struct Event {
        std::string name;
        Parameters parameters;
    };
    // Two separate lists: SentCount looks only in `sent` and CustomNames only in `custom`. The
    // order between an event of one and an event of the other is not kept.
    std::vector<Event> custom, sent;
    std::vector<int> tutorialSteps;
    std::vector<bool> engineAnalytics;
    int appStarts = 0, forgets = 0;
    void CustomEvent(const std::string& name, const Parameters& p) override { custom.push_back({name, p}); }
    void Send(const std::string& name, const Parameters& p) override { sent.push_back({name, p}); }
    void TutorialStep(int step) override { tutorialSteps.push_back(step); }
    void AppStart() override { ++appStarts; }
    void SetEngineAnalytics(bool enabled) override { engineAnalytics.push_back(enabled); }
    void ForgetDevice() override { ++forgets; }
    int SentCount(const std::string& name) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const Event& e) { return e.name == name; }));
    }
    std::vector<std::string> CustomNames() const {
        std::vector<std::string> out;
        for (const auto& e : custom) out.push_back(e.name);
        return out;
    }
};

// Advertisements that end at once, watched or not as the test says.
struct FakeAds : Ads {
    bool watched = true;
    std::vector<std::string> placements;
    bool Showing() override { return false; }
    bool StartAdCharacter(engine::Object&) override { return false; }
    // The parameters are taken by value because they must live in the coroutine across the
    // co_await; a reference could be dead by the next frame.
    engine::Routine ShowRewardedVideo(std::function<void(bool)> result, std::string placement) override {
        placements.push_back(placement);
        co_await engine::NextFrame();
        if (result) result(watched);
    }
    bool VideoReady() override { return true; }
    void StartRewardedVideo(const std::string& placement, std::function<void(bool)> result) override {
        placements.push_back(placement);
        if (result) result(watched);
    }
    // Reports true even when `watched` is false and records no placement, so `watched` steers only
    // the two rewarded video calls.
    void ShowAdThen(std::function<void(bool)> result) override {
        if (result) result(true);
    }
};

// The tutorial's routines recorded instead of run.
struct FakeTutorial : Tutorial {
    std::vector<int> steps;  // 1 for the start, then each step asked for
    int starts = 0, harvests = 0;
    void Start() override {
        ++starts;
        steps.push_back(1);
    }
    void StartStep(int step) override { steps.push_back(step); }
    void Harvest() override { ++harvests; }
};

// Wires the game now and again when it goes, so fakes given in between never outlive a test:
// a fake in a slot that the game has no provider for goes back to the null object.
struct ServiceFakes {
    ServiceFakes() { Rewire(); }
    ~ServiceFakes() { Rewire(); }
    // Reset has to come before the wiring, or it would clear the providers the game has just put
    // in.
    static void Rewire() {
        Services().Reset();
        WireGameServices();
    }
    // A copy would rewire the game when it went and so drop fakes that the test is still using.
    ServiceFakes(const ServiceFakes&) = delete;
    ServiceFakes& operator=(const ServiceFakes&) = delete;
    // Only the address is handed over: the test keeps ownership, and the fake must live as long as
    // the game may call its service. The same object comes back, so the call can be used in an
    // expression.
    template <class Fake>
    Fake& Use(Fake& fake) {
        Services().Provide(&fake);
        return fake;
    }
};

}  // namespace testsupport
