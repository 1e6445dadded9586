// The road from launch to the world on the shipped scenes: the splash and its questions, the
// loading screen, the welcome page, the opening story, and what each keeps for the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/game_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/ui/slider.h"
#include "online/first_run.h"
#include "online/privacy.h"
#include "tests/support/fake_platform.h"
#include "tests/support/run_program.h"
#include "tests/support/world_fixture.h"
#include "ui/age_gate.h"
#include "ui/cut_scene_audio_manager.h"
#include "ui/intro_page.h"
#include "ui/loading_screen_controller.h"
#include "ui/opening_cinematic.h"
#include "ui/splash_scene_loader.h"
#include "ui/start_screens.h"
#include "ui/support_popup.h"
#include "ui/ui_controller.h"

namespace {

using engine::PermissionState;
using engine::PlayerPrefs;

// Walks the shipped scenes by taps, drags and frames, and checks what is on screen, what is stored
// and what the fake services were told. The fixture swaps in fake analytics and a fake tutorial
// and resets the state that the splash and loading screen keep between worlds. Preferences outlive
// a new world, so a second StartSplash in one test is the same player's next start, while
// PlayerPrefs::DeleteAll turns them into a new player. CinematicTest enters at the story scene
// instead. The last two groups do without the fixture: they run the built program and read its
// exit status and error output.
class StartRoadTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // Both resets clear state held by the classes rather than by a world, which would
        // otherwise carry over from the test before.
        LoadingScreenController::ResetProcessState();
        SplashSceneLoader::ResetStartProblem();
        fakes.Use(analytics);
        fakes.Use(tutorial);
        // The hook reads freeMB each time it is called, so a test can change the figure after
        // setup. It captures this fixture, which is why TearDown has to clear it.
        CinematicManager::freeMemory = [this] { return std::optional<int>(freeMB); };
    }
    void TearDown() override {
        // A question on the splash all but stops time, and a test may end with one still open; the
        // next test needs a running clock.
        engine::Time::Get().timeScale = 1;
        CinematicManager::freeMemory = nullptr;
        LoadingScreenController::ResetProcessState();
        GameWorldTest::TearDown();
    }
    void StartSplash() {
        NewWorld();
        ASSERT_TRUE(world->scenes().LoadScene("Splash"));
        Frames(3);
    }
    bool Shown(const std::string& path) {
        // A path that does not exist gives false just as a hidden object does, so a check for
        // false does not prove that the path is right.
        engine::Object* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    // The age slider dragged from its left end to where `age` sits on the track, or pressed
    // there for an age too close to the end for a drag.
    void SlideTo(int age) {
        auto* gate = world->FindObjectOfType<AgeGate>(true);
        ASSERT_TRUE(gate && gate->ageSlider);
        const auto r = gate->ageSlider->GetComponent<engine::RectTransform>()->screenRect();
        // The age is turned into a share of the track's width, measured from its left end, at half
        // its height.
        const engine::Vector2 at{r.x + r.w * static_cast<float>(age) / CCPA::kSliderMax, r.y + r.h / 2};
        // The drag starts one unit inside the left end and covers the rest in 30 equal steps: for
        // a target 301 units from the end, each step is (301 - 1) / 30 = 10.
        if (age >= 10) Drag({r.x + 1, at.y}, {(at.x - r.x - 1) / 30.0f, 0}, 30);
        else Tap(at);
        Frames(1);
        // A fatal check in a helper leaves only the helper; the test that called it goes on, with
        // the failure recorded.
        ASSERT_EQ(gate->ageSlider->value(), static_cast<float>(age));
    }
    LoadingScreenController* Loading() { return world->FindObjectOfType<LoadingScreenController>(true); }
    std::vector<std::string> Events() const { return analytics.CustomNames(); }

    testsupport::ServiceFakes fakes;
    testsupport::FakeAnalytics analytics;
    testsupport::FakeTutorial tutorial;
    int freeMB = 4000;
};

TEST_F(StartRoadTest, ThePrivacyNoticeShowsOnlyInTheEuropeanBand) {
    // The offsets are in minutes, and neighbouring cases close in on both edges of the band: -150
    // gets the notice and -180 does not, 210 gets it and 240 does not.
    struct Case {
        int minutes;
        bool notice;
    } cases[] = {{-120, true}, {180, true}, {210, true}, {-150, true}, {0, true},
                 {-180, false}, {240, false}, {330, false}, {540, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        // The European cases store a user type, which would otherwise still be there for the cases
        // outside the band.
        PlayerPrefs::DeleteAll();
        testsupport::FakeTimeZone zone(c.minutes);
        StartSplash();
        EXPECT_EQ(Shown("SplashCanvas/Privacy"), c.notice);
        EXPECT_EQ(Shown("SplashCanvas/AgeGate"), !c.notice);
        EXPECT_EQ(PlayerPrefs::GetString("UserType", "WW"), c.notice ? "EU" : "WW");
        EXPECT_LT(engine::Time::Get().timeScale, 0.001f) << "a question waits with the world still";
    }
}

// A new player in Europe answers each question once; the next start asks nothing.
TEST_F(StartRoadTest, AFirstRunAsksOnceAndTheNextStartGoesStraightToLoading) {
    testsupport::FakeTimeZone zone(60);
    StartSplash();
    ASSERT_TRUE(Shown("SplashCanvas/Privacy"));
    TapOn("SplashCanvas/Privacy/Card/Accept");
    ASSERT_TRUE(Shown("SplashCanvas/AgeGate"));
    EXPECT_FALSE(Shown("SplashCanvas/AgeGate/Card/Ok")) << "no age, no OK";
    SlideTo(28);
    EXPECT_EQ(PlayerPrefs::GetInt("TemporalPlayerAge", 0), 28);
    ASSERT_TRUE(Shown("SplashCanvas/AgeGate/Card/Ok"));
    TapOn("SplashCanvas/AgeGate/Card/Ok");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAge", 0), 28);
    EXPECT_EQ(engine::Time::Get().timeScale, 1.0f);
    Run(1);
    ASSERT_TRUE(Loading()) << "the loading scene comes over the splash";

    // The list is compared whole, so order and repeats count. EU_StartGame stands in it three
    // times: at the start, after the privacy notice closes and after the age gate closes.
    const std::vector<std::string> expected = {"EU_StartGame", "EU_ShowGDPR",    "EU_CloseGDPR", "EU_StartGame",
                                               "EU_ShowAgeGate", "AgeGate_Show", "AgeGate_Set",  "EU_CloseAgeGate",
                                               "EU_StartGame"};
    EXPECT_EQ(Events(), expected);
    const auto set = std::find_if(analytics.custom.begin(), analytics.custom.end(), [](auto& e) { return e.name == "AgeGate_Set"; });
    ASSERT_NE(set, analytics.custom.end());
    EXPECT_EQ(set->parameters, (Analytics::Parameters{{"age", "28"}}));

    // The first run ends when the player first leaves; the next start asks nothing.
    FirstRun::Leaving();
    // The first run's events are dropped here, so the empty list checked below speaks for the
    // second start alone.
    analytics.custom.clear();
    StartSplash();
    EXPECT_FALSE(Shown("SplashCanvas/Privacy"));
    EXPECT_FALSE(Shown("SplashCanvas/AgeGate"));
    Run(1);
    EXPECT_TRUE(Loading());
    EXPECT_TRUE(Events().empty()) << "after the first run the splash counts no start";
}

TEST_F(StartRoadTest, ARefusedPermissionHoldsTheSplashUntilItIsGranted) {
    testsupport::FakeTimeZone zone(540);
    testsupport::FakePermissions permissions;
    // The start only checks the permission and is told no. The three request answers are then used
    // in order: the first call to RequestPermission takes Denied, the second takes ShouldAsk and
    // goes on by itself to Granted, which makes three requests from two calls.
    permissions.checks = {PermissionState::Denied};
    permissions.requests = {PermissionState::Denied, PermissionState::ShouldAsk, PermissionState::Granted};
    StartSplash();
    auto* splash = world->FindObjectOfType<SplashSceneLoader>(true);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(Shown("SplashCanvas/Permissions/Card/Deny"));
    EXPECT_FALSE(Shown("SplashCanvas/Permissions/Card/Ask"));
    // The age question waits its turn: it must not show until the permission is settled.
    EXPECT_FALSE(Shown("SplashCanvas/AgeGate"));
    splash->Gotosettings();
    EXPECT_EQ(permissions.settingsOpened, 1);
    splash->RequestPermission();  // still no
    EXPECT_TRUE(Shown("SplashCanvas/Permissions/Card/Deny"));
    EXPECT_FALSE(Shown("SplashCanvas/AgeGate"));
    splash->RequestPermission();  // "ask me", then yes: asked again at once
    EXPECT_EQ(permissions.requested, 3);
    EXPECT_FALSE(Shown("SplashCanvas/Permissions"));
    EXPECT_TRUE(Shown("SplashCanvas/AgeGate"));
}

// What the gate stores, reports and asks of attribution at the slider's bounds, and what a
// hand-edited preference reads as.
TEST_F(StartRoadTest, AgesAtTheBoundsOfTheGate) {
    // At this offset no privacy notice comes first, so the age gate is the first question on the
    // splash.
    testsupport::FakeTimeZone zone(540);
    // The label is what the slider shows and reported is what analytics get. Ages under 12 are
    // reported as 12, so 1 is stored as 1 but sent as "12"; 65 is shown as "65+" but sent as "65".
    // The pair 15 and 16 marks the edge of being a minor, which is also where the request to be
    // forgotten stops.
    struct Case {
        int age;
        std::string label, reported;
        bool forget, minor;
    } cases[] = {{1, "1", "12", true, true},     {12, "12", "12", true, true},  {15, "15", "15", true, true},
                 {16, "16", "16", false, false}, {64, "64", "64", false, false}, {65, "65+", "65", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        PlayerPrefs::DeleteAll();
        // Assigning a fresh value empties the lists and counters but keeps the same object, the
        // one the fakes were given in SetUp. Without it the forgets of earlier ages would add up.
        analytics = {};
        StartSplash();
        SlideTo(c.age);
        auto* gate = world->FindObjectOfType<AgeGate>(true);
        EXPECT_EQ(gate->ageTxt->text, c.label);
        TapOn("SplashCanvas/AgeGate/Card/Ok");
        EXPECT_EQ(CCPA::StoredAge(), c.age);
        EXPECT_EQ(CCPA::isMinor(), c.minor);
        EXPECT_EQ(CCPA::TrackingAllowed(), !c.minor) << "a minor is never tracked";
        EXPECT_EQ(analytics.forgets, c.forget ? 1 : 0);
        const auto set = std::find_if(analytics.custom.begin(), analytics.custom.end(), [](auto& e) { return e.name == "AgeGate_Set"; });
        ASSERT_NE(set, analytics.custom.end());
        EXPECT_EQ(set->parameters[0].second, c.reported);
    }
    // An age the gate could never have stored means "not asked yet": the gate shows again.
    for (const char* stored : {"0", "-3", "70", "abc"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::DeleteAll();
        // This case stores text under a key that is otherwise a number, so it also covers a value
        // of the wrong type; std::stoi would throw on it.
        if (std::string(stored) == "abc") PlayerPrefs::SetString("PlayerAge", stored);
        else PlayerPrefs::SetInt("PlayerAge", std::stoi(stored));
        EXPECT_EQ(CCPA::StoredAge(), 0);
        EXPECT_FALSE(CCPA::isMinor());
        StartSplash();
        EXPECT_TRUE(Shown("SplashCanvas/AgeGate"));
    }
}

// A language or user type edited by hand into something the game never writes reads as never
// set: the device's language, the worldwide user type.
TEST_F(StartRoadTest, HandEditedLanguageAndUserTypeReadAsNeverSet) {
    // A result of -1 means no stored language. 13 is the highest number accepted and 14 the first
    // refused; "3" kept as text is refused too, though the number 3 is a valid language.
    struct Case {
        std::function<void()> store;
        int lang;
    } langs[] = {{[] { PlayerPrefs::SetInt("lang", 3); }, 3},
                 {[] { PlayerPrefs::SetInt("lang", 13); }, 13},
                 {[] { PlayerPrefs::SetInt("lang", 14); }, -1},
                 {[] { PlayerPrefs::SetInt("lang", -1); }, -1},
                 {[] { PlayerPrefs::SetString("lang", "3"); }, -1},
                 {[] {}, -1}};
    for (const auto& c : langs) {
        PlayerPrefs::DeleteAll();
        c.store();
        EXPECT_EQ(StartLanguage::Stored(), c.lang);
    }
    // Each round overwrites the value before it, so nothing needs deleting in between. The match
    // is exact: "eu" in small letters does not count as "EU".
    for (auto [stored, read] : {std::pair{"EU", "EU"}, {"WW", "WW"}, {"eu", "WW"}, {"", "WW"}, {"CN", "WW"}}) {
        PlayerPrefs::SetString("UserType", stored);
        EXPECT_EQ(CCPA::UserType(), read) << stored;
    }
}

// A new game: the welcome page, the story loaded and held at 90 % until a tap, the blackout,
// then the story; a tap before the load is ready does nothing.
TEST_F(StartRoadTest, ANewGameGoesThroughTheWelcomeAndHoldsTheStoryForATap) {
    testsupport::FakeTimeZone zone(540);
    // With the age stored and an offset outside the European band, the splash has nothing to ask
    // and goes on to the loading screen by itself.
    PlayerPrefs::SetInt("PlayerAge", 30);
    StartSplash();
    Run(0.5);
    LoadingScreenController* loading = Loading();
    ASSERT_TRUE(loading);
    Tap(At("LoadingCanvas"));  // too early: nothing is loading yet
    Run(2.2);
    auto* intro = world->FindObjectOfType<IntroPage>(true);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->active) << "a new game gets the welcome page";
    Run(2);
    ASSERT_TRUE(loading->load);
    ASSERT_TRUE(loading->Ready()) << "held at 90 % for the player's tap";
    // This also shows that the early tap was not kept for later: the load is ready, yet the fade
    // has not begun.
    EXPECT_FALSE(loading->blackout);
    // This flag belongs to the class and is already true before the player has seen the story. It
    // is separate from the "cinematicDone" preference, which the memory test reads.
    EXPECT_TRUE(LoadingScreenController::cinematicDone);
    Run(3);
    EXPECT_TRUE(loading->Ready()) << "it waits as long as the player does";
    // The same tap that did nothing earlier now starts the blackout; the scene changes only once
    // the fade is over.
    Tap(At("LoadingCanvas"));
    EXPECT_TRUE(loading->blackout);
    Run(1.5);
    EXPECT_TRUE(world->FindObjectOfType<CinematicManager>(true)) << "the story takes over after the fade";
    EXPECT_EQ(analytics.tutorialSteps, std::vector<int>{0});
    EXPECT_EQ(PlayerPrefs::GetInt("stepTutorial", 0), 1);
}

// A returning player: no question, the loading screen with a picture and a tip, held for the
// tap, then the world and the game they left.
TEST_F(StartRoadTest, AGameUnderWayGoesFromTheSplashThroughLoadingToTheWorld) {
    testsupport::FakeTimeZone zone(60);
    PlayerPrefs::SetInt("PlayerAge", 30);
    // This offset is inside the European band, so the privacy answer must be stored as well as the
    // age, or the notice would hold the splash.
    PlayerPrefs::SetInt("privacy", 1);
    PlayerPrefs::SetString("tutorialTracking", "true");
    Install(VillageGame(37));
    // The game is saved and the writes are flushed before the copy in memory is dropped, so the
    // save checked at the end has to be loaded again from what was stored.
    SaveManager::SaveGame(true);
    engine::files::FlushWrites();
    SaveManager::save.reset();
    StartSplash();
    EXPECT_FALSE(Shown("SplashCanvas/Privacy"));
    EXPECT_FALSE(Shown("SplashCanvas/AgeGate"));
    Run(0.5);
    LoadingScreenController* loading = Loading();
    ASSERT_TRUE(loading);
    ASSERT_TRUE(loading->chosenScreen() && loading->chosenPalette());
    Run(2.5);
    ASSERT_TRUE(loading->Ready());
    EXPECT_FALSE(world->FindObjectOfType<IntroPage>(true)->active) << "no welcome page for a game under way";
    EXPECT_FALSE(Obj("LoadingCanvas/Tip/Text")->GetComponent<engine::TextBox>()->text.empty()) << "a tip while it loads";
    EXPECT_EQ(analytics.appStarts, 1);
    Tap(At("LoadingCanvas"));
    Run(2);
    ASSERT_TRUE(GameManager::instance) << "the world after the fade";
    Run(2);
    ASSERT_TRUE(SaveManager::save);
    EXPECT_EQ(SaveManager::save->_location, GameManagerTypes::Location::MushroomVillage);
    // No first day is started for a game under way; a new game's world starts it once, as the
    // memory test checks.
    EXPECT_EQ(tutorial.starts, 0);
    EXPECT_FALSE(world->FindObjectOfType<CinematicManager>(true));
}

// The welcome page's language picker: it opens on its button, takes a tap only after a moment,
// holds the story back while open, and the pick stays through the story's start.
TEST_F(StartRoadTest, AWelcomePagePickOfLanguageHoldsThroughTheStory) {
    testsupport::FakeTimeZone zone(540);
    PlayerPrefs::SetInt("PlayerAge", 30);
    StartSplash();
    Run(2.8);
    auto* intro = world->FindObjectOfType<IntroPage>(true);
    ASSERT_TRUE(intro && intro->active);
    TapOn("LoadingCanvas/Intro/Card/LanguageButton", 0.05);
    ASSERT_TRUE(intro->runLanguageCheck);
    EXPECT_FALSE(intro->languagePicker->interactable) << "not at once: the tap that opened it must not pick";
    // In the new game test two seconds on the welcome page are enough for the story to be ready.
    // Here three pass with the picker open and it still has not loaded.
    Run(3);
    EXPECT_FALSE(intro->loaded) << "the story waits while the picker is open";
    TapOn("LoadingCanvas/Intro/Card/Languages/Lang2");  // Français
    EXPECT_FALSE(intro->runLanguageCheck);
    EXPECT_EQ(StartLanguage::Stored(), 2);
    Run(2);
    EXPECT_EQ(StartLanguage::Stored(), 2) << "the welcome page no longer puts the device's back";
    ASSERT_TRUE(Loading()->Ready());
    Tap(At("LoadingCanvas"));
    Run(1.5);
    ASSERT_TRUE(world->FindObjectOfType<CinematicManager>(true));
    EXPECT_EQ(StartLanguage::Stored(), 2) << "nor does the story";
}

TEST_F(StartRoadTest, ACloudCopyThatNeverSettlesIsWaitedForOnlyUntilItsTimeout) {
    testsupport::FakeTimeZone zone(540);
    PlayerPrefs::SetInt("PlayerAge", 30);
    // The store is not ready and holds back its answers, so only the timeout can end the wait.
    cloud->initialised = false;
    cloud->deferCompletion = true;
    StartSplash();
    Run(0.5);
    LoadingScreenController* loading = Loading();
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->pauseTimer);
    // The wait began within about the first half second, so after this run roughly cloudTimeout -
    // 0.5 seconds have passed at most. The two seconds that follow take it at least a second past
    // the limit.
    Run(loading->cloudTimeout - 1);
    EXPECT_TRUE(loading->pauseTimer) << "still waiting for the cloud";
    // The loading screen's own timer stands still while it waits, so time spent on the cloud is
    // not taken from the time the screen is shown.
    EXPECT_EQ(loading->timer, 0.0f);
    Run(2);
    EXPECT_FALSE(loading->pauseTimer);
    EXPECT_TRUE(Logged("Cloud Save - no answer from the cloud store"));
}

// The options page's way to the privacy choices, on the shipped world.
TEST_F(StartRoadTest, TheSupportPageOptsOutAndBackIn) {
    ASSERT_TRUE(StartShippedWorld());
    // Boot wired the game's own analytics; this test listens in its place.
    fakes.Use(analytics);
    Frames(180);
    ASSERT_TRUE(UIController::instance);
    UIController::instance->OpenOptions();
    Run(1);
    ASSERT_TRUE(Shown("Canvas/Options/Card/Scroll/Content/SupportRow/Support")) << "the options page has its entry";
    // Invoking the click directly works wherever the entry lies in the scrolling list; a tap would
    // need it in view.
    Obj("Canvas/Options/Card/Scroll/Content/SupportRow/Support")->GetComponent<engine::Button>()->onClick.Invoke();
    Run(1);
    auto* support = Obj("Canvas/Support")->GetComponent<SupportPopup>();
    ASSERT_TRUE(support && support->Visible());
    EXPECT_TRUE(Shown("Canvas/Support/Card/LocationButtons"));
    EXPECT_FALSE(Shown("Canvas/Support/Card/OptButtons"));
    // The choice of place comes first: it swaps the location buttons for the text of that law and
    // brings up the opt buttons used next.
    TapOn("Canvas/Support/Card/LocationButtons/EUUK");
    EXPECT_TRUE(Shown("Canvas/Support/Card/EUUKText"));
    EXPECT_FALSE(Shown("Canvas/Support/Card/CaliforniaText"));
    EXPECT_FALSE(Shown("Canvas/Support/Card/LocationButtons"));
    TapOn("Canvas/Support/Card/OptButtons/OptOut");
    EXPECT_TRUE(CCPA::AdsOff());
    EXPECT_TRUE(CCPA::isGDPR());
    EXPECT_FALSE(CCPA::TrackingAllowed());
    EXPECT_EQ(analytics.engineAnalytics.back(), false) << "the law's opt-out stops the engine's analytics";
    EXPECT_FALSE(support->Visible()) << "opting out closes the page";

    // The page is opened anew because opting out closed it, and the place has to be chosen again
    // before the opt buttons can be tapped.
    support->Open();
    Run(1);
    TapOn("Canvas/Support/Card/LocationButtons/EUUK");
    TapOn("Canvas/Support/Card/OptButtons/OptIn");
    EXPECT_FALSE(PlayerPrefs::HasKey("adsoff")) << "opting in removes the switch";
    EXPECT_FALSE(CCPA::isGDPR());
    EXPECT_TRUE(support->Visible()) << "and the page stays";
    support->Close();
    Run(1);
    // activeSelf reads the buttons' own switch. Shown would also depend on the page above them,
    // which has just been closed.
    EXPECT_TRUE(Obj("Canvas/Support/Card/LocationButtons")->activeSelf()) << "the next visit asks where again";
    EXPECT_FALSE(Obj("Canvas/Support/Card/OptButtons")->activeSelf());
}

class CinematicTest : public StartRoadTest {
protected:
    CinematicManager* StartStory() {
        NewWorld();
        // A fatal gtest check can only be used in a function that returns void, so this one
        // records the failure and goes on; callers test the returned pointer.
        EXPECT_TRUE(world->scenes().LoadScene("OpeningCinematic"));
        Frames(2);
        return world->FindObjectOfType<CinematicManager>(true);
    }
};

TEST_F(CinematicTest, TheSkipButtonMustBeHeldAFullSecond) {
    CinematicManager* story = StartStory();
    ASSERT_TRUE(story);
    Run(3);  // the curtain has lifted
    story->EnableSkip();
    Frames(30);
    const engine::Vector2 button = At("Cinematic/UI/Skip/Button");
    // A touch anywhere brings the hidden button up; then it can be held.
    Tap({100, 300});
    Run(0.3);
    engine::Input::PointerDown(0, button);
    Run(0.9);
    engine::Input::PointerUp(0, button);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("_CinematicSkipped", 0), 0) << "0.9 s is not enough";
    auto* skip = world->FindObjectOfType<SkipButton>(true);
    ASSERT_TRUE(skip);
    // The hold fills 0.9 s, and the one frame run after the release drains 2/60, about 0.033,
    // which leaves about 0.867.
    EXPECT_NEAR(skip->buttonTimer, 0.9f - 2 / 60.0f, 0.05f);
    Run(0.2);  // released for 0.2 s: the fill drains at twice the speed
    // Another 0.2 s at twice the speed takes off 0.4, from about 0.867 to about 0.467, which is
    // within 0.06 of 0.5.
    EXPECT_NEAR(skip->buttonTimer, 0.5f, 0.06f);
    while (skip->buttonTimer > 0) Frames(1);
    // The fill has been run down to zero first, so this press has to earn the full second itself
    // and gets nothing from the earlier hold.
    engine::Input::PointerDown(0, button);
    Run(1.05);
    EXPECT_EQ(PlayerPrefs::GetInt("_CinematicSkipped", 0), 1);
    engine::Input::PointerUp(0, button);
    // A locked skip ignores the finger.
    PlayerPrefs::DeleteKey("_CinematicSkipped");
    story->DisableSkip();
    Frames(2);
    engine::Input::PointerDown(0, button);
    // This is longer than the hold that worked above, so only the lock can explain why nothing is
    // skipped.
    Run(1.2);
    engine::Input::PointerUp(0, button);
    EXPECT_EQ(PlayerPrefs::GetInt("_CinematicSkipped", 0), 0);
}

TEST_F(CinematicTest, TheWorldLoadsBeneathTheStoryOnlyWithMoreThan2000MBFree) {
    // The limit itself is not enough: 2000 takes the road through the loading screen, and 2001 is
    // the first whole number that preloads the world.
    for (int mb : {2000, 2001}) {
        SCOPED_TRACE(mb);
        freeMB = mb;
        // The 2000 round leaves "cinematicDone" at 1; unless it is cleared, the check for 0 in the
        // next round would fail.
        PlayerPrefs::DeleteAll();
        CinematicManager* story = StartStory();
        ASSERT_TRUE(story);
        story->SetAnalytics(2);
        // By the time step 2 has been reported, the preload has either been started or been passed
        // over.
        EXPECT_EQ(story->preload() != nullptr, mb > 2000);
        story->LoadNextScene();
        Run(1.5);
        if (mb > 2000) {
            EXPECT_TRUE(GameManager::instance) << "the world it loaded takes over";
            // The fake is not reset between rounds, so a count of 1 also shows that the round
            // without the preload started no day.
            EXPECT_EQ(tutorial.starts, 1) << "a new game's world starts the first day";
            EXPECT_EQ(PlayerPrefs::GetInt("cinematicDone", 0), 0);
        } else {
            EXPECT_TRUE(Loading()) << "back through the loading screen";
            EXPECT_EQ(PlayerPrefs::GetInt("cinematicDone", 0), 1);
        }
    }
}

// Every sound the story's animation asks for by name is one its audio manager has.
TEST_F(CinematicTest, EverySoundTheStoryNamesIsInItsList) {
    ASSERT_TRUE(StartStory());
    auto* audio = world->FindObjectOfType<CutSceneAudioManager>(true);
    ASSERT_TRUE(audio);
    int named = 0;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(PILCO_SOURCE_CONTENT) / "anims/cinematic")) {
        std::ifstream in(f.path());
        const auto clip = nlohmann::json::parse(in, nullptr, false);
        // Parsing runs with exceptions switched off, so a file that is not valid JSON yields a
        // discarded value, which is no object and is passed over here.
        if (!clip.is_object()) continue;
        for (const auto& e : clip.value("events", nlohmann::json::array())) {
            const std::string fn = e.value("function", "");
            if (fn != "PlaySFX" && fn != "SetBGM") continue;
            ++named;
            EXPECT_TRUE(audio->GetAudio(e.value("arg", ""))) << f.path().filename() << ": " << e.value("arg", "");
        }
    }
    // This guards the loop itself: if the event functions were renamed, no name would be checked
    // and the test would pass without having tested anything.
    EXPECT_GT(named, 3);
    audio->PlaySFX("Thunder");  // not in the list: said, and nothing else happens
    EXPECT_TRUE(Logged("no such audio: Thunder"));
}

TEST_F(CinematicTest, TheStoryIsToldByNightFrom19To7) {
    // Each edge is tried on both sides: 6:59 is still night and 7:00 is day, 18:59 is still day
    // and 19:00 is night.
    struct Case {
        int hour, minute;
        bool night;
    } cases[] = {{6, 59, true}, {7, 0, false}, {18, 59, false}, {19, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // The hour has to be set before the scene loads, because the story picks its version as it
        // starts.
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, c.hour, c.minute, 0));
        ASSERT_TRUE(StartStory());
        EXPECT_EQ(Shown("Cinematic/Night"), c.night);
        EXPECT_EQ(Shown("Cinematic/Day"), !c.night);
    }
}

// The whole program on a copy of the content with the build's list of its files: a file gone,
// a file changed or the list itself broken stops the start, named, with or without the splash.
TEST(StartFiles, AGameFileMissingOrDamagedStopsTheStartNamingIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pilco-start-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The damaged case adds a single space, which leaves the JSON valid, so the change shows only
    // by comparison with the list. The list case replaces the whole manifest, as opening the
    // stream without append empties the file.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> harm;
        const char* said;
    } cases[] = {
        {"missing", [](const fs::path& c) { fs::remove(c / "art/loading/forest.svg"); }, "the game's file art/loading/forest.svg is missing"},
        {"damaged", [](const fs::path& c) { std::ofstream(c / "data/characters.json", std::ios::app) << " "; },
         "the game's file data/characters.json is damaged"},
        {"list", [](const fs::path& c) { std::ofstream(c / "content.manifest") << "pilco files 1\nnonsense\n"; }, "is damaged"},
    };
    for (const auto& c : cases) {
        for (const char* start : {"--headless", "--from-splash"}) {
            SCOPED_TRACE(std::string(c.name) + " " + start);
            const fs::path content = dir / "content";
            // Each round starts from a fresh copy, so the harm done in one does not reach the
            // next.
            fs::remove_all(dir);
            fs::create_directories(dir);
            fs::copy(runtest::ShippedContent(), content, fs::copy_options::recursive);
            // The manifest is taken from beside the program and put into the copy. This must come
            // before the harm, since the list case overwrites it.
            fs::copy_file(fs::path(PILCO_BINARY).parent_path() / "content.manifest", content / "content.manifest");
            c.harm(content);
            // Both rounds run headless; the name "--headless" only stands for the round that adds
            // no further option.
            std::vector<std::string> args = {"--headless", "--data-dir", (dir / "d").string(), "--seconds", "2"};
            if (std::string(start) == "--from-splash") {
                // The questions answered on an earlier start: the splash goes on to the files.
                args.push_back(start);
                fs::create_directories(dir / "d");
                std::ofstream(dir / "d/prefs.json") << R"({"PlayerAge":{"i":30},"privacy":{"i":1},"tutorialTracking":{"s":"true"}})";
            }
            // The variable points the program at the harmed copy in place of its usual content.
            const auto r = runtest::Pilco(args, {"PILCO_CONTENT_DIR=" + content.string()});
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_TRUE(runtest::Has(r.err, "pilco: the game cannot start: ")) << r.err;
            EXPECT_TRUE(runtest::Has(r.err, c.said)) << r.err;
        }
    }
    fs::remove_all(dir);
}

// Where each way of starting the program begins: a window takes the whole road unless told to
// skip it; headless starts in the world unless told to start at the splash.
TEST(StartOptions, EachStartBeginsWhereItSays) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pilco-start-options-" + std::to_string(::getpid()));
    struct Case {
        std::vector<std::string> args;
        bool world;
    } cases[] = {
        {{}, false},
        {{"--skip-intro"}, true},
        {{"--headless"}, true},
        {{"--headless", "--from-splash"}, false},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& a : c.args) name += a + " ";
        SCOPED_TRACE(name);
        // An empty data folder makes each case a first start, so a start at the splash stops at
        // its questions and does not reach the world within the four seconds.
        fs::remove_all(dir);
        std::vector<std::string> args = {"--data-dir", dir.string(), "--clock", "2026-12-22 10:00", "--seconds", "4", "--verbose"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // These SDL drivers let the cases with a window run on a machine that has no display or
        // sound device.
        const auto r = runtest::Pilco(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        EXPECT_EQ(r.status, 0) << r.err;
        // The two log lines exclude each other: a start shows either the world getting ready or
        // the splash checking its permission, so each case proves both where it began and where it
        // did not.
        EXPECT_EQ(runtest::Has(r.err, "The world is ready"), c.world) << r.err;
        EXPECT_EQ(runtest::Has(r.err, "Storage perm = "), !c.world) << "the splash ran";
    }
    // Options that contradict each other are refused with status 2, apart from the 1 used when a
    // game file is missing or damaged.
    const auto both = runtest::Pilco({"--headless", "--skip-intro", "--from-splash", "--data-dir", dir.string()});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(runtest::Has(both.err, "--skip-intro and --from-splash ask for opposite starts")) << both.err;
    fs::remove_all(dir);
}

}  // namespace
