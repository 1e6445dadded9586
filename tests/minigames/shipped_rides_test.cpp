// The rides and the self-running scenes as they ship: each activity brought up in the world
// scene the way the schedule brings it up, and played with presses as a player would.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "minigames/game_over.h"
#include "minigames/scene_animations.h"
#include "minigames/scrolling.h"
#include "minigames/snowboarding.h"
#include "minigames/surfing.h"
#include "scenes/camera_manager.h"
#include "tests/support/world_fixture.h"

namespace {

// Start must run before anything else here, because it fills content, the root that In searches
// and the tests read from. The tests then drive the world through frames and pointer input and
// look at the components' state afterwards.
class ShippedRidesTest : public testsupport::GameWorldTest {
protected:
    // The shipped world with the activity running and its place loaded.
    void Start(int activity) {
        // Googletest's ASSERT macros return from the enclosing function, which must therefore be
        // void. That is why the activity's root goes into content and is not returned.
        ASSERT_TRUE(StartShippedWorld());
        Frames(30);
        ASSERT_NE(GameManager::instance, nullptr);
        GameManager& gm = *GameManager::instance;
        auto& s = *SaveManager::save;
        s.tutorialProgress = 5;
        s.helpViewed = true;
        // The save is put in the activity's own place before SetActivity is called, so the change
        // of activity starts from matching state.
        s._location = gm.activities[activity].mainLocation;
        gm.SetActivity(activity, true, false);
        // Waits for the load, the sleep roll and the fade to finish, for at most 900 frames or 15
        // seconds. The i > 30 test keeps the wait going for at least 32 frames, so a transition
        // that raises its flags a little late is not taken for a finished one.
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            if (!gm.SceneLoadInProgress() && !gm.rollingSleep && !gm.FadeInProgress() && i > 30) break;
        }
        ASSERT_EQ(s._currentActivity, activity);
        content = gm.activities[activity]._activities.get();
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(content->activeInHierarchy());
    }
    // Paths are relative to the activity's root, and an unknown path gives null.
    engine::Object* In(const char* path) const {
        engine::Transform* t = content->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Down and up fall in separate frames, so the game sees the pointer held for one step before
    // it is let go. A press therefore costs two frames of play.
    void Press() {
        engine::Input::PointerDown(0, {225, 300});
        Frames(1);
        engine::Input::PointerUp(0, {225, 300});
        Frames(1);
    }
    // A press in a ride is the ride's: the camera holds on the rider (so a press neither drags
    // the view nor toggles the menu) until the next activity frees it.
    static void ExpectViewHeldOn(engine::Object* rider) {
        ASSERT_NE(CameraManager::instance, nullptr);
        EXPECT_EQ(CameraManager::instance->camMode, CameraManager::CamMode::FocusX);
        EXPECT_EQ(CameraManager::instance->trackedT.get(), rider);
    }
    engine::Object* content = nullptr;
};

TEST_F(ShippedRidesTest, TheSnowboardRideJumpsCrashesOnARockAndStartsAgain) {
    Start(192);
    Snowboarding* ride = Snowboarding::instance.get();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(ride->Playable());
    EXPECT_NEAR(engine::Camera::main()->transform().position().x, ride->transform().position().x, 0.01) << "the view is on the rider";
    EXPECT_TRUE(ride->transform().IsChildOf(content->transform()));
    EXPECT_LT(ride->ground->speed, -5);
    ExpectViewHeldOn(ride->gameObject());
    Press();
    EXPECT_FALSE(ride->isGrounded) << "a press anywhere jumps";
    Run(1.5);
    EXPECT_TRUE(ride->isGrounded);
    // Riding on without a press, a rock ends the ride soon enough.
    for (int i = 0; i < 60 * 40 && !ride->wipedOut; ++i) Frames(1);
    ASSERT_TRUE(ride->wipedOut);
    auto* tumble = In("Tumble")->GetComponent<Wipeout>();
    // The tumble has to be caught lying down before the scene restarts the ride, so this wait
    // comes ahead of the one for wipedOut to clear. Each wait has a limit in frames, so a ride
    // that gets stuck fails the test and does not hang it.
    for (int i = 0; i < 60 * 5 && !tumble->lying(); ++i) Frames(1);
    EXPECT_TRUE(tumble->lying()) << "the tumble lies down on the slope's snow";
    for (int i = 0; i < 60 * 5 && ride->wipedOut; ++i) Frames(1);
    EXPECT_FALSE(ride->wipedOut) << "the scene starts the ride again";
    EXPECT_TRUE(ride->gameObject()->activeSelf());
    // The wait above stops as soon as the new ride is seen, before time on the ground or a re-laid
    // rock can add to the score.
    EXPECT_EQ(ride->score, 1) << "from the start's pace";
    // The pace is -5 - 0.2 × score, so a score of 1 gives -5.2.
    EXPECT_FLOAT_EQ(ride->ground->speed, -5.2f);
}

TEST_F(ShippedRidesTest, TheSurfRideHopsWashesUpAndGoesAgainWithTheSeaStillAfterTheCrash) {
    Start(302);
    Surfing* ride = Surfing::instance.get();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(ride->Playable());
    // Here the camera follows the _Pilco object the ride refers to, where the snowboard ride has
    // it follow the ride's own object.
    ExpectViewHeldOn(ride->_Pilco.get());
    Press();
    EXPECT_FALSE(ride->isGrounded) << "a press anywhere hops";
    for (int i = 0; i < 60 * 30 && !ride->washedUp; ++i) Frames(1);
    ASSERT_TRUE(ride->washedUp) << "a rock reaches him";
    // The sea is stopped by switching its layers off, so the check is on enabled and not on a
    // speed of zero.
    for (auto& layer : ride->scrollingBG) EXPECT_FALSE(layer->enabled());
    for (int i = 0; i < 60 * 5 && ride->washedUp; ++i) Frames(1);
    EXPECT_FALSE(ride->washedUp) << "the scene starts the ride again";
    EXPECT_EQ(ride->minSpeed, 5);
    // No frame runs between this call and the check, so the view has to be freed within
    // SetActivity itself.
    GameManager::instance->SetActivity(303, true, false);
    EXPECT_EQ(CameraManager::instance->camMode, CameraManager::CamMode::Free) << "the next activity frees the view";
}

TEST_F(ShippedRidesTest, TheSkiRunRecyclesItsPoolOverALongRun) {
    Start(197);
    auto* strip = In("Run")->GetComponent<ScrollGround>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->spawner);
    const std::size_t pool = strip->spawner->obstacles.size();
    int returns = 0;
    float last = strip->transform().localPosition.x;
    for (int i = 0; i < 60 * 60; ++i) {
        Frames(1);
        const float x = strip->transform().localPosition.x;
        if (x > last) ++returns;
        last = x;
    }
    // At least nine returns in 3600 frames means a cycle of roughly 400 frames or fewer.
    EXPECT_GT(returns, 8);
    EXPECT_EQ(strip->spawner->obstacles.size(), pool);
    int out = 0;
    // The obstacles list still holds the piece that is out on the run, so counting active entries
    // finds it whichever parent it has at the moment.
    for (auto& o : strip->spawner->obstacles) out += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(out, 1) << "one thing on the run at a time";
}

TEST_F(ShippedRidesTest, TheSceneAnimationsPlayOnTheirOwn) {
    struct Case {
        int activity;
        const char* what;
    } cases[] = {{303, "volleyball"}, {204, "ski lift"}, {202, "ski lift queue"}, {203, "mountain hike"}, {242, "forest hike"}};
    // The checks that run depend on which components the activity contains; the text in each case
    // only labels a failure.
    for (const auto& c : cases) {
        Start(c.activity);
        if (auto* v = content->GetComponentInChildren<VolleyballManager>()) {
            Run(8);
            EXPECT_GE(v->flights(), 4) << c.what;
            EXPECT_GE(v->jumps(), v->flights()) << c.what;
        }
        for (auto* chair : content->GetComponentsInChildren<Skilift>()) {
            // Read afresh for each chair, because the second that is run for one chair moves the
            // others too.
            const float x = chair->transform().localPosition.x;
            Run(1);
            EXPECT_NE(chair->transform().localPosition.x, x) << c.what << ": the chairs ride the cable";
        }
        if (auto* hike = content->GetComponentInChildren<PilcoHiking>()) {
            ASSERT_TRUE(hike->scrollingBG) << c.what;
            const float x = hike->scrollingBG->transform().localPosition.x;
            Run(2);
            EXPECT_GT(hike->scrollingBG->transform().localPosition.x, x) << c.what << ": the view goes by";
            // Together with the 2 seconds already run, this goes past the end of the walk, so the
            // view has come to rest by the check.
            Run(hike->walkLength);
            EXPECT_FLOAT_EQ(hike->scrollingBG->speed, PilcoHiking::kStandingStill) << c.what << ": and stops to be looked at";
        }
        // The next Start needs a world of its own. Pointers into this one, content included, must
        // not be used until Start has set content again.
        NewWorld();
    }
}

TEST_F(ShippedRidesTest, TheSuntanDeepensOverTheHourInTheSun) {
    Start(304);
    auto* tan = content->GetComponentInChildren<PilcoTanning>();
    ASSERT_NE(tan, nullptr);
    ASSERT_EQ(tan->tanPhases.size(), 3u);
    const float firstPhase = tan->tanPhases[0].timeTillTan;
    // timeTillTan is in minutes: times 60 gives seconds, half of that is wanted, and four frames
    // of 0.25 s make a second. A phase of 20 minutes would take 20 × 60 / 2 × 4 = 2400 frames.
    Frames(static_cast<int>(firstPhase * 60 / 2 * 4), 0.25f);  // half the first phase
    EXPECT_EQ(tan->tanIndex, 0);
    // The tan's alpha follows the share of the phase that has passed, so halfway is 0.5. The
    // tolerance leaves room for the time Start has already used.
    EXPECT_NEAR(tan->tanSr->color.a, 0.5f, 0.02f);
    // The second half, plus 8 frames (2 seconds) to get clearly over the boundary into the next
    // phase.
    Frames(static_cast<int>(firstPhase * 60 / 2 * 4) + 8, 0.25f);
    EXPECT_EQ(tan->tanIndex, 1);
    EXPECT_TRUE(In("Shades")->activeSelf()) << "the first phase's event";
}

TEST_F(ShippedRidesTest, TheCoconutKnocksPilcoOffAndTheGameOverStartsHimAgainInBed) {
    Start(282);
    auto* coconut = content->GetComponentInChildren<CoconutHit>();
    ASSERT_NE(coconut, nullptr);
    GameOverUI* page = GameOverUI::Find();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 60 * 15 && !coconut->hasHit; ++i) Frames(1);
    ASSERT_TRUE(coconut->hasHit);
    for (int i = 0; i < 60 * 15 && !page->visible; ++i) Frames(1);
    ASSERT_TRUE(page->visible) << "the fall ends in the game over";
    // Read once the page is up but before the button is pressed, so the extra death below is the
    // one counted by confirming.
    const int deaths = SaveManager::save->deaths;
    // The stats have to fade in fully before the points are spent and the button is pressed.
    for (int i = 0; i < 60 * 15 && page->statsGroup->alpha < 1; ++i) Frames(1);
    while (page->availableStatPoints > 0) page->AddStat(0);
    // The player presses the button, as on the screen.
    const auto r = page->confirmStats->GetComponent<engine::RectTransform>()->screenRect();
    // Taps the middle of the button's rectangle on screen, so the press goes through the real
    // input path and not through a direct call.
    Tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(SaveManager::save->deaths, deaths + 1);
    Run(3);
    EXPECT_EQ(SaveManager::save->_currentActivity, GameOverUI::kRespawnActivity);
}

}  // namespace
