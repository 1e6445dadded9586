// The snowboard ride on a small slope: the pace set by the score, jumps and landings, the
// spin flick, crashes on rocks and by coming down turned, the tumble, the restart, long frames
// and a scene that lacks its pieces.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "minigames/ride_frames.h"
#include "minigames/scrolling.h"
#include "minigames/snowboarding.h"
#include "tests/support/world_fixture.h"

namespace {

// A slope of two 8-unit tiles (a rock on the first, 3 units ahead of the rider) over a snow
// bank whose top is the ground line, trees behind, the rider, the crash figure and the switch
// that starts a ride.
const char* kSlope = R"({ "name": "Slope", "objects": [ { "name": "Ride", "children": [
    { "name": "Trees", "components": [ { "type": "ScrollingBG", "offset": 8 } ],
      "children": [ { "name": "T0" }, { "name": "T1" } ] },
    { "name": "Ground", "position": [0, -2, 0], "components": [ { "type": "ScrollingBG", "offset": 8 } ],
      "children": [
        { "name": "Tile0", "children": [ { "name": "Rock", "tag": "Rock", "position": [3, 0, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "art/a.svg" }, { "type": "CircleCollider2D", "radius": 0.3 },
            { "type": "SlopeObstacle", "sprites": ["art/a.svg", "art/b.svg"] } ] } ] },
        { "name": "Tile1" } ] },
    { "name": "Bank", "tag": "Snow", "position": [0, -3, 0], "components": [ { "type": "BoxCollider2D", "size": [200, 2] } ] },
    { "name": "Rider", "position": [0, -2, 0], "rotation": 7.7, "components": [
        { "type": "Animator", "parameters": [ { "name": "Jump" }, { "name": "Land" }, { "name": "Spin" },
            { "name": "Reset" }, { "name": "Boarding", "type": "Bool" } ],
          "states": [ { "name": "Ride" }, { "name": "Spin" } ],
          "transitions": [ { "from": "Any", "to": "Spin", "conditions": [ { "parameter": "Spin" } ] } ] },
        { "type": "Snowboarding", "groundY": -2, "jumpArc": [[0, 0], [0.5, 1.6], [1, -0.2]],
          "anim": { "ref": "Ride/Rider", "type": "Animator" },
          "ground": { "ref": "Ride/Ground", "type": "ScrollingBG" }, "trees": { "ref": "Ride/Trees", "type": "ScrollingBG" },
          "wipeoutPilco": { "ref": "Ride/Crash" }, "wipeoutEffect": { "ref": "Ride/Splash" }, "scarflink": { "ref": "Ride/Rider/Scarf" } } ],
      "children": [ { "name": "Scarf" } ] },
    { "name": "Crash", "active": false, "components": [
        { "type": "Animator", "parameters": [ { "name": "Reset" }, { "name": "Wipeout" } ],
          "states": [ { "name": "Tumble" }, { "name": "Lying" } ],
          "transitions": [ { "from": "Any", "to": "Lying", "conditions": [ { "parameter": "Wipeout" } ] } ] },
        { "type": "Rigidbody2D", "bodyType": 1, "fixedRotation": true },
        { "type": "Wipeout", "forceMultiplier": 3 } ] },
    { "name": "Splash", "active": false },
    { "name": "Restart", "components": [ { "type": "SnowboardSwitcher" } ] } ] } ] })";

class SnowboardTest : public testsupport::GameWorldTest {
protected:
    // A fresh world with the slope in it, one frame on.
    void Build(const std::string& scene = kSlope) {
        LoadScene(scene);
        Frames(1);
        ride = Snowboarding::instance.get();
        ASSERT_NE(ride, nullptr);
    }
    // Below the ride's root, switched on or not.
    engine::Object* In(const char* path) const {
        engine::Transform* t = world->Find("Ride")->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    ScrollingBG& Ground() const { return *ride->ground; }
    engine::Object& Rock() const { return *In("Ground/Tile0/Rock"); }
    // Keeps the rocks where they are (the test moves the rider onto them or away).
    void StillSlope() {
        ride->ground->speed = 0;
        ride->trees->speed = 0;
    }
    void Press(engine::Vector2 at = {200, 400}) {
        engine::Input::PointerDown(0, at);
        Frames(1);
    }
    void Release(engine::Vector2 at = {200, 400}) {
        engine::Input::PointerUp(0, at);
        Frames(1);
    }
    Snowboarding* ride = nullptr;
};

TEST_F(SnowboardTest, ARideStartsAtScoreOneAndTheScoreSetsThePaceUpToOneHundred) {
    Build();
    EXPECT_EQ(ride->score, 1);
    EXPECT_FLOAT_EQ(Ground().speed, -5.2f);
    EXPECT_FLOAT_EQ(ride->trees->speed, -5.2f / 3);
    // Rocks are not there until the score reaches 3.
    auto* sr = Rock().GetComponent<engine::SpriteRenderer>();
    auto* coll = Rock().GetComponent<engine::Collider2D>();
    EXPECT_EQ(sr->color.a, 0);
    EXPECT_FALSE(coll->enabled());
    struct Case {
        float score;
        float slope;
    } cases[] = {{2, -5.4f}, {3, -5.6f}, {99, -24.8f}, {100, -24.8f}, {250, -24.8f}};
    for (const auto& c : cases) {
        while (ride->score < c.score) ride->UpdateScore();
        EXPECT_FLOAT_EQ(Ground().speed, c.slope) << c.score;
        EXPECT_FLOAT_EQ(ride->trees->speed, c.slope / 3) << c.score;
    }
    Frames(1);
    EXPECT_EQ(sr->color.a, 1);
    EXPECT_TRUE(coll->enabled());
}

TEST_F(SnowboardTest, GroundedTimeAndRockReLaysRaiseTheScore) {
    Build();
    Rock().GetComponent<SlopeObstacle>()->startPosition.y = 5;  // out of the rider's way
    const float before = ride->score;
    // The slope moves 5.2 units a second: its tiles are laid again after about a second and a
    // half, and the rock comes back somewhere else on its tile.
    Run(1.6);
    EXPECT_EQ(ride->score, before + 1);
    EXPECT_NEAR(Rock().transform().localPosition.x, 3, 2.001);
    Run(1.6);  // past three seconds on the ground
    EXPECT_EQ(ride->score, before + 3);
}

TEST_F(SnowboardTest, APressJumpsOnlyFromTheGroundAndALandingSetsHimUprightAtOnce) {
    Build();
    StillSlope();
    Press();
    EXPECT_FALSE(ride->isGrounded);
    Frames(10);
    const float timer = ride->jumpTimer;
    Release();
    Press();  // in the air: no new jump
    EXPECT_GT(ride->jumpTimer, timer);
    EXPECT_GT(ride->transform().position().y, -2);
    Release();
    ride->transform().SetRotation(20);
    // The arc comes down below the ground line: he is put on it, upright, in that frame.
    for (int i = 0; i < 120 && !ride->isGrounded; ++i) Frames(1);
    ASSERT_TRUE(ride->isGrounded);
    EXPECT_FLOAT_EQ(ride->transform().position().y, -2);
    EXPECT_FLOAT_EQ(ride->transform().rotation(), Snowboarding::kRideAngle);
    EXPECT_FALSE(ride->wipedOut);
    EXPECT_FALSE(ride->tricksUnlocked);
}

TEST_F(SnowboardTest, OnlyAQuickStraightDownwardFlickSpins) {
    struct Case {
        engine::Vector2 from, to;
        int framesHeld;
        bool spins;
    } cases[] = {
        {{200, 500}, {200, 450}, 1, true},      // down, straight, quick
        {{200, 500}, {200.5f, 499}, 1, true},   // a pixel down, under a pixel across
        {{200, 500}, {201, 450}, 1, false},     // a pixel across
        {{200, 500}, {200, 550}, 1, false},     // upward
        {{200, 500}, {200, 450}, 7, false},     // 0.1 s or longer
    };
    for (const auto& c : cases) {
        Build();
        StillSlope();
        engine::Input::PointerDown(0, c.from);
        Frames(c.framesHeld);
        engine::Input::PointerUp(0, c.to);
        Frames(1);
        Frames(1);  // the animator takes the trigger in its step
        EXPECT_EQ(ride->anim->currentState() == "Spin", c.spins) << c.to.x << "," << c.to.y << " held " << c.framesHeld;
    }
    EXPECT_TRUE(engine::LogSink::Get().Contains("swipe stats: 0,50"));
}

TEST_F(SnowboardTest, InTheAirOnlyATurnBetweenThirtyAndThreeHundredDegreesCrashesOnTheSnow) {
    struct Case {
        float angle;
        bool crashes;
    } cases[] = {{7.7f, false}, {30, false}, {31, true}, {180, true}, {299, true}, {300, false}, {-20, false}};
    for (const auto& c : cases) {
        Build();
        StillSlope();
        // Holding on after letting go keeps the turn; just above the bank, in the air.
        ride->isGrounded = false;
        ride->jumpTimer = 0;
        ride->tricksUnlocked = true;
        ride->jumpArc = engine::AnimationCurve::Constant(0, 10, 0.3f);
        ride->transform().SetRotation(c.angle);
        engine::Input::PointerDown(0, {100, 100});
        Frames(2);
        EXPECT_EQ(ride->wipedOut, c.crashes) << c.angle;
        engine::Input::PointerUp(0, {100, 100});
        Frames(1);
    }
}

TEST_F(SnowboardTest, ARockOnTheGroundEndsTheRideInATumbleThatLiesDownOnTheSnow) {
    Build();
    while (ride->score < 3) ride->UpdateScore();
    for (int i = 0; i < 180 && !ride->wipedOut; ++i) Frames(1);  // the rock reaches him
    ASSERT_TRUE(ride->wipedOut);
    EXPECT_FALSE(ride->gameObject()->activeSelf());
    EXPECT_EQ(Ground().speed, 0);
    EXPECT_EQ(ride->trees->speed, 0);
    engine::Object* crash = In("Crash");
    ASSERT_TRUE(crash->activeSelf());
    EXPECT_TRUE(In("Splash")->activeSelf());
    EXPECT_NE(crash->transform().Find("Scarf"), nullptr) << "the scarf goes with the tumble";
    EXPECT_FLOAT_EQ(engine::Time::Get().timeScale, Wipeout::kSlowMotion);
    auto* w = crash->GetComponent<Wipeout>();
    for (int i = 0; i < 600 && !w->lying(); ++i) Frames(1);
    ASSERT_TRUE(w->lying());
    EXPECT_FLOAT_EQ(engine::Time::Get().timeScale, 1);
    EXPECT_FLOAT_EQ(crash->transform().rotation(), Wipeout::kLyingAngle);
    EXPECT_NEAR(crash->transform().position().y, -2, 0.3);
    EXPECT_EQ(crash->GetComponent<engine::Animator>()->currentState(), "Lying");

    // The scene's switch starts the ride again: score 1, Pilco back on his board.
    engine::Object* restart = In("Restart");
    restart->SetActive(false);
    restart->SetActive(true);
    EXPECT_FALSE(ride->wipedOut);
    EXPECT_TRUE(ride->gameObject()->activeSelf());
    EXPECT_FALSE(crash->activeSelf());
    EXPECT_EQ(ride->score, 1);
    EXPECT_FLOAT_EQ(Ground().speed, -5.2f);
    EXPECT_NE(ride->transform().Find("Scarf"), nullptr);
}

TEST_F(SnowboardTest, LongFramesNeitherCarryPilcoThroughARockNorFlingTheTumble) {
    Build();
    while (ride->score < 99) ride->UpdateScore();  // the fastest slope
    ASSERT_FLOAT_EQ(Ground().speed, -24.8f);
    Rock().transform().localPosition.x = 3;
    // The game comes back after an hour, frame after frame.
    for (int i = 0; i < 40 && !ride->wipedOut; ++i) {
        clock.Advance(3600);
        world->Step(3600);
    }
    ASSERT_TRUE(ride->wipedOut) << "the rock was met, not skipped";
    engine::Object* crash = In("Crash");
    const float x0 = crash->transform().position().x;
    auto* w = crash->GetComponent<Wipeout>();
    for (int i = 0; i < 200 && !w->lying(); ++i) {
        clock.Advance(3600);
        world->Step(3600);
    }
    ASSERT_TRUE(w->lying());
    EXPECT_NEAR(crash->transform().position().y, -2, 0.3);
    EXPECT_LT(crash->transform().position().x - x0, 3);
    EXPECT_FLOAT_EQ(engine::Time::Get().timeScale, 1);
}

TEST_F(SnowboardTest, TheRideKeepsFramesShortOnlyWhileItPlays) {
    const float usual = world->time().maximumDeltaTime;
    Build();
    EXPECT_FLOAT_EQ(world->time().maximumDeltaTime, minigames::RideFrameCap());
    world->Find("Ride")->SetActive(false);
    EXPECT_FLOAT_EQ(world->time().maximumDeltaTime, usual);
}

TEST_F(SnowboardTest, ACrashCutShortLeavesNoSlowMotionBehind) {
    Build();
    ride->Wipeout();
    ASSERT_FLOAT_EQ(engine::Time::Get().timeScale, Wipeout::kSlowMotion);
    world->Find("Ride")->SetActive(false);  // the activity ends mid-tumble
    EXPECT_FLOAT_EQ(engine::Time::Get().timeScale, 1);
}

TEST_F(SnowboardTest, ASlopeWithoutItsPiecesSaysSoOnceAndShowsWithoutTheGame) {
    struct Case {
        const char* remove;
        const char* says;
    } cases[] = {{R"("ground": { "ref": "Ride/Ground", "type": "ScrollingBG" },)", "has no slope to ride on"},
                 {R"("wipeoutPilco": { "ref": "Ride/Crash" },)", "has no crash figure"}};
    for (const auto& c : cases) {
        std::string scene = kSlope;
        scene.erase(scene.find(c.remove), std::string(c.remove).size());
        engine::LogSink::Get().Clear();
        Build(scene);
        Press();
        Frames(120);
        EXPECT_TRUE(ride->isGrounded) << c.says;
        EXPECT_FALSE(ride->wipedOut) << c.says;
        const std::string line = "'Ride/Rider' " + std::string(c.says) + ": the scene shows without its game";
        EXPECT_EQ(engine::LogSink::Get().Count(line), 1u) << line;
    }
}

}  // namespace
