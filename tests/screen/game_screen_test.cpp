// The game's screen: camera, fade, animation helpers, world taps and props, headless with
// scripted touches.
#include "../persistence/save_test_support.h"
#include "../support/fake_services.h"
#include "core/game_manager.h"
#include "core/world_props.h"
#include "engine/core/random.h"
#include "scenes/anim_helpers.h"
#include "scenes/camera_manager.h"
#include "scenes/cubicle_sleep_time.h"
#include "tests/support/world_fixture.h"
#include "ui/blackout.h"

namespace {

using ScreenTest = testsupport::GameWorldTest;
using Snap = CameraManager::FixedSnap;

// Borders 0 to 20 on sub-location 1; a camera whose half view is 5 units wide on a 450x800 screen.
const char* kCameraScene = R"({ "name": "T", "objects": [
    { "name": "Cam", "position": [10, 0, -10], "components": [
        { "type": "Camera", "orthographicSize": 8.888889 },
        { "type": "CameraManager", "cameraLocation": 1, "minDrag": 0.5, "panSpeed": 1.6, "dragDeceleration": 3,
          "borders": [ { "sceneName": "MushroomVillage_Home", "subLocation": 1, "minX": 0, "maxX": 20 } ] } ] },
    { "name": "Ui", "components": [ { "type": "Canvas", "referenceResolution": [450, 800] } ], "children": [
        { "name": "Button", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "sizeDelta": [100, 100] }, { "type": "Image" }, { "type": "Button" } ] } ] } ] })";

// Shared by the camera tests. The scene has no game manager, so the fixture has to call the camera
// step itself. Make must come first in a test, because Step, DragCam and X all go through cm.
class CameraTest : public ScreenTest {
protected:
    // Loads the scene and keeps a plain pointer to its camera manager. The component belongs to
    // the loaded world, so cm is good only as long as that world is.
    CameraManager& Make() {
        Load(kCameraScene);
        cm = world->Find("Cam")->GetComponent<CameraManager>();
        return *cm;
    }
    // The manager's frame loop calls the camera step after the frame's input.
    void Step(int n) {
        // The world steps first, then the camera, so that a touch queued before the call is
        // already this frame's input when UpdateCam looks at it.
        for (int i = 0; i < n; ++i) {
            world->Step(1.0f / 60);
            cm->UpdateCam();
        }
    }
    // Plays one finger: a press, `frames` moves of stepX pixels each, then a release. Every phase
    // gets its own frame, which makes frames + 2 camera steps in all. The last one handles the
    // release, so a coasting camera has already had one step when this returns.
    void DragCam(engine::Vector2 from, float stepX, int frames) {
        engine::Input::PointerDown(0, from);
        Step(1);
        engine::Vector2 p = from;
        for (int i = 0; i < frames; ++i) {
            p.x += stepX;
            engine::Input::PointerMove(0, p);
            Step(1);
        }
        // The finger lifts where the last move left it, so the release adds no distance of its
        // own.
        engine::Input::PointerUp(0, p);
        Step(1);
    }
    float X() const { return cm->transform().position().x; }
    CameraManager* cm = nullptr;
};

TEST_F(CameraTest, BorderCheckClampsToTheStripAndHonoursFixedSnaps) {
    CameraManager& c = Make();
    // CamWidth is half the view's width: 8.888889 * 450 / 800 = 5 units. The expected positions
    // below rest on this number, so the test stops here if it differs.
    ASSERT_NEAR(c.CamWidth(), 5, 1e-3);
    // With a strip from 0 to 20 and a half view of 5, the camera's centre may lie from 5 to 15. So
    // 3 is pushed to 5, 17 is pulled back to 15, and 10 stays and reports no move. LEFT and RIGHT
    // go to those two limits whatever the start, while CENTER goes to x = 0, not to the strip's
    // middle at 10.
    struct Case {
        float x;
        Snap snap;
        float expected;
        bool moved;
    } cases[] = {{3, Snap::NONE, 5, true},     {17, Snap::NONE, 15, true}, {10, Snap::NONE, 10, false},
                 {10, Snap::LEFT, 5, true},    {10, Snap::RIGHT, 15, true}, {10, Snap::CENTER, 0, true}};
    for (const auto& k : cases) {
        c.transform().SetPosition({k.x, 1, -10});
        EXPECT_EQ(c.BorderCheck(0, 20, k.snap), k.moved) << k.x;
        EXPECT_NEAR(X(), k.expected, 1e-3) << k.x;
    }
    // A strip narrower than the view shows its left end.
    c.transform().SetPosition({3, 0, -10});
    // The strip is 4 units wide and the view 10, so both limits cannot hold. The left one wins:
    // the centre goes to 0 + 5, which leaves the view's left edge on the strip's start.
    c.BorderCheck(0, 4, Snap::NONE);
    EXPECT_NEAR(X(), 5, 1e-3);
}

TEST_F(CameraTest, ASlowReleaseStopsAtOnceAndAFastOneCoastsAndSlowsDown) {
    Make();
    DragCam({300, 400}, -0.5f, 10);  // a slow drag
    const float stopped = X();
    // An exact zero, not a small number: below the threshold the release drops the speed
    // altogether, so the next ten frames must leave the camera where it was.
    EXPECT_EQ(cm->dragVelocity, 0);
    Step(10);
    EXPECT_FLOAT_EQ(X(), stopped);

    DragCam({300, 400}, -30, 4);  // a flick to the left moves the view right
    // The velocity has the finger's sign, not the camera's: a drag to the left gives a negative
    // value while x grows.
    const float v0 = cm->dragVelocity;
    // Fatal on purpose, since the comparisons of speed and position below would mean nothing for a
    // camera that never began to coast.
    ASSERT_LT(v0, 0);
    const float released = X();
    Step(10);
    EXPECT_GT(X(), released);
    // Compared by size, because the velocity is negative and slowing down brings it up towards
    // zero.
    EXPECT_LT(std::fabs(cm->dragVelocity), std::fabs(v0));
    // Ten seconds, time enough for the coasting to run out or meet the limit at 20 - 5 = 15.
    Step(600);
    EXPECT_LE(X(), 15.0f + 1e-3f);  // the strip's border still holds
}

TEST_F(CameraTest, TouchesOverTheInterfaceOrWhileAPageIsOpenNeverMoveTheCamera) {
    Make();
    const float x0 = X();
    // The button covers the 100x100 pixels at the bottom left. The finger starts on it at x = 50
    // and ends at x = 250, well outside, so what counts is where the touch began. The camera
    // starts at 10 with room on both sides, so it is not a border that holds it.
    DragCam({50, 50}, 40, 5);  // begins over the button
    EXPECT_FLOAT_EQ(X(), x0);
    EXPECT_TRUE(cm->dragLock);
    testsupport::FakePages pages;
    pages.pageOpen = true;
    fakes.Use(pages);
    // This drag starts away from the button, which leaves the open page as the only reason for the
    // camera to stay.
    DragCam({300, 400}, -40, 5);
    EXPECT_FLOAT_EQ(X(), x0);
    EXPECT_EQ(cm->dragVelocity, 0);
    EXPECT_TRUE(cm->NoScroll);
}

TEST_F(CameraTest, ASubLocationWithoutBordersRaisesTheFixedError) {
    CameraManager& c = Make();
    c.cameraLocation = GameManagerTypes::SubLocation::Forest_Deep;
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too. FAIL
    // covers the case where LocationCheck returns normally.
    try {
        c.LocationCheck();
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "no borders defined or activity location doesnt exist");
    }
}

TEST_F(CameraTest, ExtremeAspectRatiosStayInsideTheBorders) {
    CameraManager& c = Make();
    // At an orthographic size of 8.888889 the half views are about 88.9, 0.53 and 5 units. Only
    // the first is wider than the strip of 20, so it takes the else branch below.
    for (auto [w, h] : {std::pair{2000, 200}, std::pair{120, 2000}, std::pair{450, 800}}) {
        engine::Screen::Set(w, h);
        // Starts far outside the strip, so a single camera step has to bring the view all the way
        // back.
        c.transform().SetPosition({-50, 0, -10});
        Step(1);
        // Read after the step, and from the camera itself, so that the checks use the width for
        // the screen just set.
        const float half = c.CamWidth();
        if (half * 2 <= 20) {
            EXPECT_GE(X() - half, -1e-3) << w << "x" << h;
            EXPECT_LE(X() + half, 20 + 1e-3) << w << "x" << h;
        } else {
            EXPECT_NEAR(X() - half, 0, 1e-3) << w << "x" << h;  // wider than the strip: its left end
        }
    }
}

// ---- Blackout -------------------------------------------------------------------------------

const char* kBlackoutScene = R"({ "name": "T", "objects": [
    { "name": "Blackout", "components": [ { "type": "Canvas", "sortingOrder": 100 } ], "children": [
        { "name": "Cover", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Image", "color": [0, 0, 0, 0] }, { "type": "CircleWipe" },
            { "type": "Blackout", "image": { "ref": "Blackout/Cover", "type": "Image" },
              "circle": { "ref": "Blackout/Cover", "type": "CircleWipe" } } ] } ] } ] })";

class BlackoutTest : public ScreenTest {
protected:
    // Loads a fresh scene for each call. The image, the circle and the fade all sit on the Cover
    // object, and the reference lives as long as the loaded world.
    Blackout& Make() {
        Load(kBlackoutScene);
        return *world->Find("Blackout/Cover")->GetComponent<Blackout>();
    }
};

TEST_F(BlackoutTest, AFadeRequestedWhileBlackCallsBackInTheSameFrame) {
    Blackout& b = Make();
    b.SetInstant(Blackout::FadeStatus::Black);
    int called = 0;
    // No frame is stepped before the check: with the screen already black there is nothing to
    // animate, and the callback runs inside this very call.
    b.FadeOutSimple([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI({10, 10}));  // the cover catches taps
}

TEST_F(BlackoutTest, FadesPassThroughTheirStatusesAndAnActionMayStartTheNextFade) {
    Blackout& b = Make();
    b.SetInstant(Blackout::FadeStatus::White);
    std::vector<Blackout::FadeStatus> seen;
    // The callback runs once the status is Black, and starts the opposite fade from inside itself.
    // The fade that is ending must therefore not overwrite the state that the new one has just
    // set, or the second entry would never arrive.
    b.FadeOutSimple([&] {
        seen.push_back(b.fadeStatus);
        b.FadeInSimple([&] { seen.push_back(b.fadeStatus); });
    });
    EXPECT_EQ(b.fadeStatus, Blackout::FadeStatus::FadeToBlack);
    EXPECT_TRUE(b.FadingInProgress());
    // A quarter of a second, about half of the 0.5 second fade, so the cover must already be
    // clearly visible but need not be opaque.
    Frames(15);
    EXPECT_GT(b.image->color.a, 0.3f);
    // Together with the first 15 this makes 95 frames, about 1.6 seconds, which leaves room for
    // both half-second fades.
    Frames(80);
    // Fatal, because the next two lines index into the list.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Blackout::FadeStatus::Black);
    EXPECT_EQ(seen[1], Blackout::FadeStatus::White);
    EXPECT_FLOAT_EQ(b.image->color.a, 0);
    // Once clear, the cover must let touches through, although it still stretches over the whole
    // screen.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI({10, 10}));
}

TEST_F(BlackoutTest, TheCircleLeavesASecondLongDurationUntilTheNextSimpleFade) {
    Blackout& b = Make();
    b.SetInstant(Blackout::FadeStatus::White);
    bool closed = false;
    b.CircleOutSimple([&] { closed = true; });
    // The circle takes one second, so after 30 frames it is half way. A simple fade of 0.5 seconds
    // would be about done by now, which is how the two durations are told apart.
    Frames(30);
    EXPECT_FALSE(closed);
    EXPECT_GT(b.circle->radius, 0);
    EXPECT_GE(b.image->holeRadius, 0);  // the cover shows outside the closing circle
    // 70 frames in all, ten more than the second the circle needs.
    Frames(40);
    EXPECT_TRUE(closed);
    EXPECT_EQ(b.fadeStatus, Blackout::FadeStatus::Black);
    EXPECT_FLOAT_EQ(b.transitionDuration, 1);
    b.CircleInSimple(nullptr);
    Frames(70);
    EXPECT_EQ(b.fadeStatus, Blackout::FadeStatus::White);
    EXPECT_FLOAT_EQ(b.transitionDuration, 1);
    // The duration is put back to 0.5 by the call itself; no frame passes before the check. A null
    // callback is accepted by both kinds of fade.
    b.FadeOutSimple(nullptr);
    EXPECT_FLOAT_EQ(b.transitionDuration, 0.5f);
}

// ---- Animation helpers ----------------------------------------------------------------------

TEST_F(ScreenTest, SimpleAnimShowsEachSpriteForItsShareOfASecond) {
    SimpleAnim a;
    a.fps = 8;
    a.sprites = {"art/pilco/pilco_idle.svg", "art/pilco/pilco_walk1.svg", "art/pilco/pilco_walk2.svg", "art/pilco/pilco_sit.svg"};
    // At 8 frames a second each sprite lasts 0.125 s and the four together 0.5 s. So 0.12 * 8 =
    // 0.96 is still sprite 0, 0.4 * 8 = 3.2 is sprite 3, 0.5 starts again at 0, and 0.63 * 8 =
    // 5.04 wraps from 5 to 1.
    struct Case {
        float t;
        int sprite;
    } cases[] = {{0, 0}, {0.12f, 0}, {0.2f, 1}, {0.4f, 3}, {0.5f, 0}, {0.63f, 1}};
    for (const auto& c : cases) EXPECT_EQ(*a.GetSprite(c.t), a.sprites[c.sprite]) << c.t;
    EXPECT_FLOAT_EQ(a.Interval(), 0.125f);
}

TEST(AnimationTriggerTransition, ZeroNeverFiresAndAHundredAlwaysDoes) {
    // The rolls come from the shared generator; a fixed seed makes each run of the test see the
    // same ones.
    engine::Random::Shared().InitState(7);
    AnimationTrigger::Transition never{"Wave", 0}, always{"Wave", 100};
    int n = 0, a = 0;
    for (int i = 0; i < 500; ++i) {
        // Check returns whether it fired, so adding it up counts the hits.
        n += never.Check();
        a += always.Check();
    }
    EXPECT_EQ(n, 0);
    EXPECT_EQ(a, 500);
}

TEST_F(ScreenTest, BackAndForthReturnsAfterTwoLegsAndMirrorsAtEachEnd) {
    Load(R"({ "name": "T", "objects": [
        { "name": "A", "position": [0, 0, 0] }, { "name": "B", "position": [4, 0, 0] },
        { "name": "Duck", "components": [ { "type": "AnimHelper", "isActivity": true,
            "animationOptions": [ { "animOption": 3 } ],
            "_Waypoints": [ { "wp": { "ref": "A" }, "timeBetween": 0.5 }, { "wp": { "ref": "B" }, "timeBetween": 0.5 } ] } ] } ] })");
    engine::Object* duck = world->Find("Duck");
    std::vector<float> scales;
    // Two legs of half a second take 60 frames; 62 go just past the return to A, so that the turn
    // there is seen as well.
    for (int i = 0; i < 62; ++i) {
        Frames(1);
        // Notes the scale only when it changes. The result is the sequence of facings, one entry
        // per turn, however many frames lie between the turns.
        if (scales.empty() || scales.back() != duck->transform().localScale.x) scales.push_back(duck->transform().localScale.x);
    }
    // The tolerance covers the two extra frames: 4 units in 0.5 s is 8 units a second, so 2/60 s
    // is about 0.27 units past A.
    EXPECT_NEAR(duck->transform().position().x, 0, 0.3f);
    EXPECT_EQ(scales, (std::vector<float>{1, -1, 1}));
}

// A walk visits every waypoint in turn (no leg is skipped), turns where a waypoint says so, and
// stays on the last one, reaching it once.
TEST_F(ScreenTest, AWaypointWalkWalksEveryLegTurnsAndStopsAtTheEnd) {
    Load(R"({ "name": "T", "objects": [
        { "name": "A", "position": [2, 0, 0] }, { "name": "B", "position": [2, 2, 0] },
        { "name": "C", "position": [0, 2, 0] },
        { "name": "Walker", "position": [0, 0, 0], "components": [ { "type": "AnimHelper", "isActivity": true,
            "animationOptions": [ { "animOption": 2 } ],
            "_Waypoints": [ { "wp": { "ref": "A" }, "timeBetween": 1 },
                            { "wp": { "ref": "B" }, "timeBetween": 1, "flipX": true },
                            { "wp": { "ref": "C" }, "timeBetween": 1, "flipX": true } ] } ] } ] })");
    engine::Object* walker = world->Find("Walker");
    auto at = [&] { return walker->transform().position(); };
    // Each leg takes one second, or 60 frames, so A, B and C are due at frames 60, 120 and 180.
    // The checks fall at frames 30, 90, 125 and 245.
    Frames(30);  // half way along the first leg
    EXPECT_NEAR(at().x, 1, 0.1f);
    EXPECT_NEAR(at().y, 0, 0.1f);
    Frames(60);  // half way along the second leg, not teleported to its end
    EXPECT_NEAR(at().x, 2, 0.1f);
    EXPECT_NEAR(at().y, 1, 0.1f);
    // A has no flipX, so passing it must not turn the walker.
    EXPECT_GT(walker->transform().localScale.x, 0);
    Frames(35);
    EXPECT_LT(walker->transform().localScale.x, 0) << "turned on reaching B";
    // About a second more than the last leg needs, to show that the walker stays at C and does not
    // start over.
    Frames(120);
    EXPECT_NEAR(at().x, 0, 0.05f);
    EXPECT_NEAR(at().y, 2, 0.05f);
    EXPECT_GT(walker->transform().localScale.x, 0) << "turned once more at C, and only once";
}

// ---- Props ----------------------------------------------------------------------------------

TEST(MoonPhaseDays, CountFromTheNewMoonOfSeventhJanuary1970) {
    EXPECT_EQ(MoonPhase::Phase(1970, 1, 7), 1);
    EXPECT_EQ(MoonPhase::Phase(1970, 2, 5), 30);   // 29 days later
    // 30 days is just over one lunation of about 29.53 days. The remainder of roughly 0.47 counts
    // as the first day again.
    EXPECT_EQ(MoonPhase::Phase(1970, 2, 6), 1);    // one lunation on
    const int p = MoonPhase::Phase(2026, 2, 29);   // a day the year lacks counts as the 28th
    EXPECT_EQ(p, MoonPhase::Phase(2026, 2, 28));
    // 1 December 1969 lies 37 days before the reference. A plain remainder of a negative number is
    // negative in C++, so without a correction the phase would fall below 1 here.
    for (int d = 1; d <= 31; ++d) {
        const int q = MoonPhase::Phase(1969, 12, d);  // before the reference: still 1 to 30
        EXPECT_GE(q, 1);
        EXPECT_LE(q, 30);
    }
}

// A prop's own clip removes it through the caller beside its sleep time: the sleep time's Poof
// runs (the flag is set, the prop goes), not the caller's own Poof again and again.
TEST_F(ScreenTest, AnAnimationPoofRemovesThePropThroughItsSleepTime) {
    // The save goes in before the scene loads, so that it is there when the props start up.
    Install(savetest::LateGame(Now()));
    Load(R"({ "name": "T", "objects": [
        { "name": "PicnicBasket", "components": [
            { "type": "AnimFunctionCaller", "targetSleepObject": { "ref": "PicnicBasket", "type": "CubicleSleepTime" } },
            { "type": "CubicleSleepTime" } ] } ] })");
    engine::Object* basket = world->Find("PicnicBasket");
    auto* caller = basket->GetComponent<AnimFunctionCaller>();
    ASSERT_NE(caller->targetSleepObject, nullptr);
    // Called by name through the type registry, as a clip's event would be, so the test also
    // covers the lookup of the method and not just its body.
    engine::TypeRegistry::Get().InvokeWithString(*caller, "Poof", "");
    // The prop is switched off, not destroyed, so the pointer is still good. The flag in the save
    // is filed under the object's name.
    EXPECT_FALSE(basket->activeSelf());
    EXPECT_TRUE(SaveManager::SaveSleepExists("PicnicBasket"));
}

TEST_F(ScreenTest, AWalkerTurnsTwoUnitsPastTheEndOfItsStrip) {
    Load(R"({ "name": "T", "objects": [ { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" },
        { "type": "CameraManager", "borders": [ { "sceneName": "S", "subLocation": 4, "minX": 0, "maxX": 10 } ] } ] },
        { "name": "Walker", "components": [ { "type": "Passerby", "location": 4, "walkSpeed": 1 } ] } ] })");
    auto* w = world->Find("Walker")->GetComponent<Passerby>();
    // Here reverse means walking to the right. It is set by hand, so Face is called below to bring
    // the picture in line with it.
    w->reverse = true;
    w->transform().SetPosition({11.9f, 0, 0});
    w->Face();
    // The walker covers 1/60 unit a frame and turns at 10 + 2 = 12. Three frames take it from 11.9
    // to about 11.95, still short; six more would bring it to about 12.05.
    Frames(3);
    EXPECT_TRUE(w->reverse);
    Frames(6);
    EXPECT_FALSE(w->reverse);  // reached maxX + 2 walking right: now walks left
    EXPECT_GT(w->transform().localScale.x, 0);
    const float x = w->transform().position().x;
    Frames(3);
    EXPECT_LT(w->transform().position().x, x);
    w->oneway = true;
    w->reverse = true;
    // Already past the turning point, so an ordinary walker would turn round at once.
    w->transform().SetPosition({12.5f, 0, 0});
    Frames(3);
    EXPECT_TRUE(w->reverse);  // one-way walkers never turn
}

// Gives the sheriff an empty save to read the current activity from. The save is static and
// outlives the world, so the fixture has to create and drop it for each test.
class SheriffTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    }
    void TearDown() override {
        // The base class tears down first, while the save still exists, so that nothing going away
        // with the world finds it missing.
        ScreenTest::TearDown();
        SaveManager::save.reset();
    }
};

TEST_F(SheriffTest, CatchesPilcoOnlyDuringTheHeistAndOncePerPatrol) {
    Load(R"({ "name": "T", "objects": [ { "name": "Sheriff", "components": [ { "type": "Sheriff", "startX": 2, "endX": 0,
        "moveSpeed": 6, "pauseInterval": 1000, "notif": { "ref": "Sheriff/Notif" } } ], "children": [ { "name": "Notif" } ] } ] })");
    auto* s = world->Find("Sheriff")->GetComponent<Sheriff>();
    // 172 is the activity in which the sheriff catches; 12 stands for an ordinary one. The
    // harmless case goes first, so it starts from a sheriff who has caught nobody yet.
    struct Case {
        int activity;
        bool caught;
    } cases[] = {{12, false}, {172, true}};
    for (const auto& c : cases) {
        SaveManager::save->_currentActivity = c.activity;
        // Switching the object off and on starts a new patrol under the activity just set. The
        // walk from 2 to 0 at speed 6 takes a third of a second, so 60 frames cover it, and the
        // long pause keeps another from starting by itself.
        s->gameObject()->SetActive(false);
        s->gameObject()->SetActive(true);
        Frames(60);
        EXPECT_EQ(s->caught, c.caught) << c.activity;
        EXPECT_EQ(s->notif->activeSelf(), c.caught) << c.activity;
    }
    // Caught: the patrol stands still, so nothing catches Pilco a second time.
    const float x = s->transform().position().x;
    Frames(60);
    EXPECT_FLOAT_EQ(s->transform().position().x, x);
}

// The world scene's taps, through the game manager.
class WorldTapTest : public testsupport::GameWorldTest {
protected:
    // The fake inventory is in place before the scene loads, so the game manager meets it from the
    // start. It owns everything, so that no tap is turned down for want of an item, and it records
    // what the bell's tap adds: item 3.
    void SetUp() override {
        GameWorldTest::SetUp();
        inventory.ownsEverything = true;
        fakes.Use(inventory);
        LoadScene(nlohmann::json::parse(R"({ "name": "Pilcorama", "objects": [
            { "name": "GameManager", "components": [ { "type": "GameManager",
                "useItem": { "ref": "Canvas/Prompt", "type": "UIWorldItem" } } ] },
            { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
            { "name": "Bell", "tag": "InteractItem", "position": [-1.5, 0, 0], "components": [
                { "type": "SpriteRenderer", "sprite": "art/home/lamp.svg" },
                { "type": "InteractItem", "cooldownTime": 2, "onTap": [ { "target": { "ref": "Bell" }, "method": "AddItem", "arg": 3 } ] } ] },
            { "name": "Spot", "tag": "Item", "position": [1.5, 0, 0], "components": [
                { "type": "SpriteRenderer", "sprite": "art/items/fertiliser.svg" },
                { "type": "UseItem", "itemNum": 9, "activityNum": 34 } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
                { "name": "Prompt", "scale": [0, 0, 0], "components": [
                    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [180, 110] },
                    { "type": "UIWorldItem" }, { "type": "Animator", "controller": "anims/ui/prompt.controller.json" } ] } ] } ] })"),
            engine::LoadSceneMode::Single);
        // Loading the scene sets the instance, so it can be read only from here on.
        gm = GameManager::instance;
    }
    bool PromptOpen() { return gm->useItem->IsOpen(); }

    GameManager* gm = nullptr;
    testsupport::FakeInventory inventory;
    // A short name for the fake's own list, not a copy. It must stay declared after inventory,
    // since members are initialised in the order of their declaration.
    std::vector<int>& added = inventory.added;
};

TEST_F(WorldTapTest, ATapAfterADragOfThreeScreenUnitsDoesNothing) {
    const auto bell = ScreenOf({-1.5f, 0.5f, 0});
    // The second argument is how far the finger slides before it lifts. The tap that follows at
    // the same point shows that the place was right, and that the refused tap did not start the
    // bell's two-second cooldown.
    Tap(bell, 3);
    EXPECT_TRUE(added.empty());
    Tap(bell, 1);
    EXPECT_EQ(added, std::vector<int>{3});
}

// A prop found by its picture answers only when nothing untagged is drawn over it there.
TEST_F(WorldTapTest, ArtDrawnOverAPropKeepsTheTapForItself) {
    // This scene is added to the one from SetUp, so the bell is still there behind the bush.
    Load(R"({ "name": "Leaves", "objects": [ { "name": "Bush", "position": [-1.5, 0.2, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "art/home/bush.svg", "sortingLayer": "Foreground" } ] } ] })");
    Tap(ScreenOf({-1.5f, 0.5f, 0}));
    EXPECT_TRUE(added.empty()) << "the bush in front of the bell";
    Tap(ScreenOf({-1.5f, 1.5f, 0}));
    EXPECT_EQ(added, std::vector<int>{3}) << "the bell above the bush";
}

TEST_F(WorldTapTest, ACooldownLetsOneOfTwoQuickTapsThrough) {
    auto* bell = world->Find("Bell")->GetComponent<InteractItem>();
    // No frames are asked for between the two taps, so the second falls well inside the two-second
    // cooldown.
    for (int i = 0; i < 2; ++i) Tap(ScreenOf({-1.5f, 0.5f, 0}));
    EXPECT_EQ(added.size(), 1u);
    EXPECT_GT(bell->cooldownTimer, 0);
    // 130 frames are about 2.17 seconds, just over the cooldown.
    Frames(130);
    Tap(ScreenOf({-1.5f, 0.5f, 0}));
    EXPECT_EQ(added.size(), 2u);
}

TEST_F(WorldTapTest, TheUseItemPromptOpensOnItsSpotAndAnyLaterTapClosesIt) {
    const auto spot = ScreenOf({1.5f, 0.3f, 0});
    Tap(spot);
    Frames(20);
    EXPECT_TRUE(PromptOpen());
    // The number is the spot's activityNum, which the manager keeps while the prompt waits for an
    // answer.
    EXPECT_EQ(gm->itemactivitynum, 34);
    EXPECT_NEAR(gm->useItem->worldPos.y, 0.4f, 1e-4);
    // A tap on the spot while the prompt is open only closes it.
    Tap(spot);
    Frames(20);
    EXPECT_FALSE(PromptOpen());
    // A spot whose activity is already running offers nothing.
    SaveManager::save->_currentActivity = 34;
    Tap(spot);
    Frames(20);
    EXPECT_FALSE(PromptOpen());
}

TEST_F(WorldTapTest, NoTapsWhileAnimationsBlockInteraction) {
    GameManager::noInteract = true;
    Tap(ScreenOf({-1.5f, 0.5f, 0}));
    // The flag is static and would block the taps of later tests, so it is cleared before anything
    // is checked.
    GameManager::noInteract = false;
    EXPECT_TRUE(added.empty());
}

}  // namespace
