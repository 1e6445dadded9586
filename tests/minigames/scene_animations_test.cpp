// Scenes that play by themselves: the volleyball rally, the hike, the suntan, the coconut and
// the ski lift on its sagging cable.
#include <gtest/gtest.h>

#include "minigames/scene_animations.h"
#include "minigames/scrolling.h"
#include "engine/render/material.h"
#include "scenes/anim_helpers.h"
#include "tests/support/world_fixture.h"

namespace {

using SceneAnimationTest = testsupport::GameWorldTest;

// An animator that goes to "Up" on a "jump" (or any named trigger) and counts nothing itself.
std::string Jumper(const char* name, const char* trigger = "jump") {
    // The trigger's name goes in twice, as the parameter and as the transition's condition, and
    // the two must match. No transition leads out of Up, so an animator found there has been
    // triggered at some time, however long ago.
    return std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "Animator", "parameters": [ { "name": ")" +
           trigger + R"(" } ], "states": [ { "name": "Idle" }, { "name": "Up" } ], "transitions": [ { "from": "Any", "to": "Up", "conditions": [ { "parameter": ")" +
           trigger + R"(" } ] } ] } ] })";
}

TEST_F(SceneAnimationTest, AVolleyballFlightLastsOneOverItsSpeedAndEachOneEndsInOneJump) {
    LoadScene(R"({ "name": "V", "objects": [ { "name": "Court", "children": [
        { "name": "Ball" }, { "name": "P1", "position": [-3, 0, 0] }, { "name": "P2", "position": [3, -0.2, 0] },
        { "name": "Mover", "position": [2.5, 0, 0] }, { "name": "Top", "position": [0, 2, 0] }, { "name": "Hit", "active": false },)" +
              Jumper("Pilco") + "," + Jumper("Nami") + "," + Jumper("Chi") + "," + Jumper("Dust") + R"(,
        { "name": "Game", "components": [ { "type": "VolleyballManager", "mult": 0.7, "bounce": true,
            "Ball": { "ref": "Court/Ball" }, "p1": { "ref": "Court/P1" }, "p2": { "ref": "Court/P2" },
            "movingObj2": { "ref": "Court/Mover" }, "controlPoint": { "ref": "Court/Top" },
            "anims": [ { "ref": "Court/Pilco", "type": "Animator" }, { "ref": "Court/Nami", "type": "Animator" }, { "ref": "Court/Chi", "type": "Animator" } ],
            "HitFx": { "ref": "Court/Hit" }, "DustFX": { "ref": "Court/Dust" } } ] } ] } ] })");
    // The first frame is already run here, which is why the frame counter below starts at 1.
    Frames(1);
    auto* v = world->Find("Court/Game")->GetComponent<VolleyballManager>();
    engine::Object* ball = world->Find("Court/Ball");
    // Away from Pilco first: from P1 toward the far side (the mover's x at P2's height).
    float highest = -1e9f;
    int frames = 1;
    // At a speed of 0.7 a second, time reaches 1 after 1 / 0.7 = 1.43 s, or about 86 frames. The
    // limit of 400 ends the loop if the ball never arrives.
    while (v->time < 1 && frames < 400) {
        highest = std::max(highest, ball->transform().position().y);
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 1 / 0.7f, 2.0f / 60);
    // The landing point is made of two objects: x 2.5 from Mover and y -0.2 from P2. P2's own x of
    // 3 must not be used.
    EXPECT_NEAR(ball->transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, -0.2f, 1e-3f);
    Frames(1);
    EXPECT_EQ(v->flights(), 1);
    EXPECT_EQ(v->jumps(), 1);
    EXPECT_EQ(world->Find("Court/Nami")->GetComponent<engine::Animator>()->currentState(), "Up");
    EXPECT_EQ(world->Find("Court/Chi")->GetComponent<engine::Animator>()->currentState(), "Up");
    // The first flight goes away from Pilco, so the two on the far side jump and he stays in Idle.
    EXPECT_EQ(world->Find("Court/Pilco")->GetComponent<engine::Animator>()->currentState(), "Idle");
    // Both ends of the flight lie at or below 0, so a straight path could not get this high; the
    // height has to come from the control point at 2.
    EXPECT_GT(highest, 0.9f) << "an arc over the net";
    // Hit is inactive in the scene, so this check relies on Find passing over inactive objects.
    EXPECT_TRUE(world->Find("Court/Hit")) << "the hit shows where the ball leaves";
    for (int i = 0; i < 60 * 30; ++i) Frames(1);
    // Even at the slowest speed, 30 s has room for about 30 * 0.7 = 21 flights, so 15 leaves slack
    // for frames spent between them.
    EXPECT_GT(v->flights(), 15);
    EXPECT_LE(v->jumps() - v->flights(), 1) << "one jump a flight (the one under way may have jumped)";
    // Together with the check above, jumps may equal flights or be one ahead, never behind.
    EXPECT_GE(v->jumps(), v->flights());
    EXPECT_GE(v->mult, 0.7f);
    EXPECT_LE(v->mult, 1.0f);
}

TEST_F(SceneAnimationTest, TheHikeWalksThenStandsToLookThenWalksOnTurningEachTime) {
    LoadScene(R"({ "name": "H", "objects": [ { "name": "Hike", "children": [
        { "name": "View", "position": [498.4, 0, 0], "children": [ { "name": "Land", "components": [ { "type": "ScrollingBG", "offset": 8 } ],
            "children": [ { "name": "A" }, { "name": "B" } ] } ] },
        { "name": "Pilco", "components": [ { "type": "Animator", "parameters": [ { "name": "Walk" }, { "name": "Right", "type": "Bool" } ],
            "states": [ { "name": "Stand" }, { "name": "Walking" } ],
            "transitions": [ { "from": "Any", "to": "Walking", "conditions": [ { "parameter": "Walk" } ] } ] },
          { "type": "PilcoHiking", "walkLength": 2, "walkSpeed": -1.5, "pauseLength": 1, "walkDir": true,
            "anim": { "ref": "Hike/Pilco", "type": "Animator" }, "scrollingBG": { "ref": "Hike/View/Land", "type": "ScrollingBG" } } ] } ] } ] })");
    Frames(1);
    auto* land = world->Find("Hike/View/Land")->GetComponent<ScrollingBG>();
    auto* anim = world->Find("Hike/Pilco")->GetComponent<engine::Animator>();
    // The land's start is a local x: under a View at 498.4, a start of -498.4 puts it at world x
    // 0.
    EXPECT_FLOAT_EQ(land->startX, -498.4f);
    EXPECT_FLOAT_EQ(land->transform().localPosition.y, -4.6f);
    EXPECT_TRUE(anim->GetBool("Right"));
    // With a walk of 2 s and a pause of 1 s, the three runs stop at about 1 s in the first walk,
    // 2.5 s in the pause and 3.3 s in the second walk.
    Run(1);
    EXPECT_FLOAT_EQ(land->speed, -1.5f);
    const float walking = land->transform().localPosition.x;
    EXPECT_LT(walking, -498.4f);
    Run(1.5);
    EXPECT_FLOAT_EQ(land->speed, PilcoHiking::kStandingStill);
    Run(0.8);  // past the pause: the next walk, facing the other way
    EXPECT_FLOAT_EQ(land->speed, -1.5f);
    // Only the Right flag turns round. The land's speed is -1.5 on both walks, so the direction is
    // not read from its sign.
    EXPECT_FALSE(anim->GetBool("Right"));
    world->Find("Hike/Pilco")->SetActive(false);
    // No frame runs between the switch-off and these checks: the land must get its other speed,
    // start and height within the SetActive call itself.
    EXPECT_FLOAT_EQ(land->speed, -20);
    EXPECT_FLOAT_EQ(land->startX, -503);
    EXPECT_FLOAT_EQ(land->transform().localPosition.y, -3.6f);
}

TEST_F(SceneAnimationTest, EachTanPhaseTakesItsMinutesAndTheLastOneStays) {
    LoadScene(R"({ "name": "T", "objects": [ { "name": "Towel", "children": [
        { "name": "Base", "components": [ { "type": "SpriteRenderer", "sprite": "art/pale_1.svg" }, { "type": "SimpleAnim", "sprites": ["art/pale_1.svg"] } ] },
        { "name": "Tan", "components": [ { "type": "SpriteRenderer", "sprite": "art/light_1.svg" }, { "type": "SimpleAnim", "sprites": ["art/light_1.svg"] } ] },
        { "name": "Sunglasses", "active": false },
        { "name": "Sun", "components": [ { "type": "PilcoTanning",
            "baseAnim": { "ref": "Towel/Base", "type": "SimpleAnim" }, "tanAnim": { "ref": "Towel/Tan", "type": "SimpleAnim" },
            "baseSr": { "ref": "Towel/Base", "type": "SpriteRenderer" }, "tanSr": { "ref": "Towel/Tan", "type": "SpriteRenderer" },
            "tanPhases": [
              { "name": "Light", "timeTillTan": 2, "sprites": ["art/light_1.svg"],
                "onEnterPhase": [ { "target": { "ref": "Towel/Sunglasses" }, "method": "SetActive", "arg": true } ] },
              { "name": "Golden", "timeTillTan": 1, "sprites": ["art/golden_1.svg"] },
              { "name": "Deep", "timeTillTan": 1, "sprites": ["art/deep_1.svg"] } ] } ] } ] } ] })");
    Frames(1);
    auto* tan = world->Find("Towel/Sun")->GetComponent<PilcoTanning>();
    auto* overlay = world->Find("Towel/Tan")->GetComponent<engine::SpriteRenderer>();
    // timeTillTan is in minutes, so the first phase lasts 120 s and the overlay's alpha after 60 s
    // is 60 / 120 = 0.5.
    Run(60);
    EXPECT_EQ(tan->tanIndex, 0);
    EXPECT_NEAR(overlay->color.a, 0.5f, 0.01f) << "half way through two minutes";
    // Stops just short of the change, at about 119.9 s; the next 0.2 s goes past 120 and moves the
    // index on.
    Run(59.9);
    EXPECT_EQ(tan->tanIndex, 0);
    Run(0.2);  // two minutes of game time
    EXPECT_EQ(tan->tanIndex, 1);
    // At a change of phase the finished tan becomes the base and the next one fades in over it:
    // light below, golden on top.
    EXPECT_EQ(world->Find("Towel/Base")->GetComponent<SimpleAnim>()->sprites.front().path, "art/light_1.svg");
    EXPECT_EQ(world->Find("Towel/Tan")->GetComponent<SimpleAnim>()->sprites.front().path, "art/golden_1.svg");
    // The event belongs to Light, the first phase, and the sunglasses are inactive in the scene
    // until it switches them on.
    EXPECT_TRUE(world->Find("Towel/Sunglasses")) << "the phase's event";
    // The second phase lasts one minute, so 61 s more, about 181 s in all, is past its end at 180
    // s.
    Run(61);
    EXPECT_EQ(tan->tanIndex, 2);
    EXPECT_TRUE(tan->tanEnded || tan->tanIndex == 2);
    // Far longer than the last phase's minute. With no fourth phase to go to, the index must stay
    // at 2 and the overlay must stay fully opaque with the deepest tan.
    Run(60 * 5);
    EXPECT_EQ(tan->tanIndex, 2);
    EXPECT_TRUE(tan->tanEnded);
    EXPECT_FLOAT_EQ(overlay->color.a, 1);
    EXPECT_EQ(world->Find("Towel/Tan")->GetComponent<SimpleAnim>()->sprites.front().path, "art/deep_1.svg");
}

TEST_F(SceneAnimationTest, ACoconutKnocksPilcoOffOnceWhereverItStarts) {
    // Pilco is at height 2. A coconut at 5 is still above him and must not hit yet; one at -1 is
    // already below him and hits within the first frame.
    for (float coconutY : {5.0f, -1.0f}) {
        LoadScene(std::string(R"({ "name": "C", "objects": [ { "name": "Palm", "children": [
            { "name": "Pilco", "position": [0, 2, 0], "components": [ { "type": "Animator",
                "states": [ { "name": "Climbing" }, { "name": "Pilco_ClimbCoconut" } ] } ] },
            { "name": "Coconut", "position": [0, )") + std::to_string(coconutY) + R"(, 0], "components": [
                { "type": "Animator", "parameters": [ { "name": "Hit" } ], "states": [ { "name": "Hang" }, { "name": "Bounce" } ],
                  "transitions": [ { "from": "Any", "to": "Bounce", "conditions": [ { "parameter": "Hit" } ] } ] },
                { "type": "CoconutHit", "pilco": { "ref": "Palm/Pilco" } } ] } ] } ] })");
        Frames(1);
        auto* hit = world->Find("Palm/Coconut")->GetComponent<CoconutHit>();
        auto* pilco = world->Find("Palm/Pilco")->GetComponent<engine::Animator>();
        if (coconutY > 2) {
            EXPECT_FALSE(hit->hasHit);
            // It falls to Pilco's height.
            world->Find("Palm/Coconut")->transform().SetPosition({0, 2, 0});
            Frames(1);
        }
        EXPECT_TRUE(hit->hasHit) << coconutY;
        // Pilco's animator has no transitions, so he can only get here by a direct Play. The
        // coconut's Bounce goes through its Hit parameter instead.
        EXPECT_EQ(pilco->currentState(), "Pilco_ClimbCoconut");
        // The fall is entered part of the way through its animation, not at its beginning. The
        // small tolerance allows for float rounding.
        EXPECT_GE(pilco->normalizedTime(), CoconutHit::kFallFrom - 1e-3f);
        EXPECT_EQ(world->Find("Palm/Coconut")->GetComponent<engine::Animator>()->currentState(), "Bounce");
        // The coconut is still at or below Pilco's height, so the position alone would hit him
        // again; the 30 frames show that the first hit is remembered.
        pilco->Play("Climbing");
        Frames(30);
        EXPECT_EQ(pilco->currentState(), "Climbing") << "only once";
    }
}

TEST_F(SceneAnimationTest, TheCableSagsInTheMiddleAndTheChairsRideItFromTheFarEnd) {
    LoadScene(R"({ "name": "L", "objects": [ { "name": "Lift", "position": [100, 3, 0], "children": [
        { "name": "Cable", "components": [ { "type": "LineRenderer", "color": { "r": 0.4, "g": 0.3, "b": 0.2, "a": 1 } },
            { "type": "Rope", "ropeFidelity": 10, "endPointX": 12, "curve": [[0, 0], [0.5, -1.2], [1, 0.5]],
              "ropeObjects": [ { "ref": "Lift/Cable/Lamp1" }, { "ref": "Lift/Cable/Lamp2" }, { "ref": "Lift/Cable/Lamp3" } ] } ],
          "children": [ { "name": "Lamp1" }, { "name": "Lamp2" }, { "name": "Lamp3" },
            { "name": "Chair", "components": [ { "type": "SpriteRenderer", "sprite": "art/chair_empty.svg" },
                { "type": "Skilift", "rope": { "ref": "Lift/Cable", "type": "Rope" }, "characters": ["art/chair_dog.svg", "art/chair_cat.svg"] } ] } ] } ] } ] })");
    Frames(1);
    auto* line = world->Find("Lift/Cable")->GetComponent<engine::LineRenderer>();
    // ropeFidelity counts the segments, and 10 segments have 11 points, both ends included.
    ASSERT_EQ(line->positions.size(), 11u);
    struct Case {
        std::size_t point;
        float x, y;
    } cases[] = {{0, 100, 3}, {5, 106, 1.8f}, {10, 112, 3.5f}};
    // A point lies at the cable's origin (100, 3) plus its share of the 12 wide span and the
    // curve's height there. Point 5 is half way: x 100 + 12 * 0.5 = 106, y 3 - 1.2 = 1.8.
    for (const auto& c : cases) {
        EXPECT_NEAR(line->positions[c.point].x, c.x, 1e-4) << c.point;
        EXPECT_NEAR(line->positions[c.point].y, c.y, 1e-4) << c.point;
    }
    // The lamps hang at a quarter, a half and three quarters of the span.
    EXPECT_NEAR(world->Find("Lift/Cable/Lamp2")->transform().position().x, 106, 1e-4);
    EXPECT_NEAR(world->Find("Lift/Cable/Lamp2")->transform().position().y, 1.8f, 1e-4);
    // Three lamps divide the span into four, so the first hangs at 100 + 12 / 4 = 103 and none
    // sits on an end.
    EXPECT_NEAR(world->Find("Lift/Cable/Lamp1")->transform().position().x, 103, 1e-4);

    engine::Object* chair = world->Find("Lift/Cable/Chair");
    auto* lift = chair->GetComponent<Skilift>();
    // The tolerance covers what the chair has moved in the one frame already run.
    EXPECT_NEAR(chair->transform().position().x, 112, 0.05) << "it sets out from the far end";
    Run(7.5);
    // moveTimer falls from 1 at the far end to 0 at the near one in 15 s. After 7.5 s it is 0.5,
    // which puts the chair at the lowest key of the curve, x 106.
    EXPECT_NEAR(lift->moveTimer, 0.5f, 0.01f);
    EXPECT_NEAR(chair->transform().position().x, 106, 0.15);
    EXPECT_NEAR(chair->transform().position().y, 1.8f, 0.02) << "riding the sag";
    Run(7.6);
    // About 15.1 s have passed, just over one trip, so the timer has started again near 1. Without
    // the restart it would be close to 0.
    EXPECT_GT(lift->moveTimer, 0.9f) << "round again";
    EXPECT_NE(chair->GetComponent<engine::SpriteRenderer>()->sprite.path, "art/chair_empty.svg") << "with a rider";
    // The cable darkens with the night tint.
    engine::Material::Shared("night")->color = {0.5f, 0.5f, 0.5f, 1};
    Frames(1);
    // The tint multiplies the cable's own colour: 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(line->color.r, 0.2f, 1e-4);
    // The material is shared by name and can outlive this scene, so it goes back to white for
    // later tests. The check above is an EXPECT, so this line runs even when it fails.
    engine::Material::Shared("night")->color = engine::Color::White();
}

}  // namespace
