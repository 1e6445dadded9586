// The surf ride on a small beach: hops only from the water, rocks drifting in and speeding up,
// which templates are copied, washing up and starting again, the deleter, long frames, the
// scene it plays in and a beach that lacks its pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/physics2d.h"

#include "minigames/scrolling.h"
#include "minigames/surfing.h"
#include "scenes/scene_data.h"
#include "tests/support/world_fixture.h"

namespace {

// The beach under test. Rocks come in at x 10, Pilco rides at x 0 and the deleter waits at x -8.
// The templates sit under an inactive parent and the tests work on their copies. The last template
// differs in height (-1) and turn (10 degrees), so its influence on a copy can be told apart. The
// hop curve ends at -0.1, below the water line, so the arc has to cross it. Restart begins
// inactive, so its script has not run before a test switches it on.
const char* kBeach = R"({ "name": "HSSurfing", "objects": [
  { "name": "SceneData", "components": [ { "type": "SceneData", "sceneName": "HSSurfing" } ] },
  { "name": "Surf", "children": [
    { "name": "Sea", "components": [ { "type": "ScrollingBackGround", "offset": 4, "speed": 2 } ],
      "children": [ { "name": "W0" }, { "name": "W1", "position": [4, 0, 0] } ] },
    { "name": "Sand", "components": [ { "type": "ScrollingBackGround", "offset": 4, "speed": 1 } ],
      "children": [ { "name": "S0" } ] },
    { "name": "Pilco", "position": [0, -2, 0], "components": [
        { "type": "Animator", "parameters": [ { "name": "surfJump" }, { "name": "crash" }, { "name": "reset" } ],
          "states": [ { "name": "Ride" }, { "name": "Hop" }, { "name": "Crash" } ],
          "transitions": [ { "from": "Any", "to": "Hop", "conditions": [ { "parameter": "surfJump" } ] },
                           { "from": "Any", "to": "Crash", "conditions": [ { "parameter": "crash" } ] },
                           { "from": "Any", "to": "Ride", "conditions": [ { "parameter": "reset" } ] } ] } ] },
    { "name": "Wave", "components": [ { "type": "Animator", "parameters": [ { "name": "crash" }, { "name": "reset" } ],
          "states": [ { "name": "Roll" }, { "name": "Break" } ],
          "transitions": [ { "from": "Any", "to": "Break", "conditions": [ { "parameter": "crash" } ] },
                           { "from": "Any", "to": "Roll", "conditions": [ { "parameter": "reset" } ] } ] } ] },
    { "name": "Templates", "active": false, "children": [
        { "name": "Rock0", "tag": "Rock", "position": [0, -2, 0], "components": [ { "type": "CircleCollider2D", "radius": 0.3 }, { "type": "ObstacleScript" } ] },
        { "name": "Rock1", "tag": "Rock", "position": [0, -1.5, 0], "components": [ { "type": "CircleCollider2D", "radius": 0.3 }, { "type": "ObstacleScript" } ] },
        { "name": "Rock2", "tag": "Rock", "position": [0, -1, 0], "rotation": 10, "components": [ { "type": "CircleCollider2D", "radius": 0.3 }, { "type": "ObstacleScript" } ] } ] },
    { "name": "SpawnPoint", "position": [10, 0, 0] },
    { "name": "Deleter", "position": [-8, 0, 0], "components": [ { "type": "ColliderDeleter" } ] },
    { "name": "Ride", "components": [ { "type": "Surfing", "jumpCurve": [[0, 0], [0.4, 1.5], [0.8, -0.1]],
        "_Pilco": { "ref": "Surf/Pilco" }, "pilcoAnim": { "ref": "Surf/Pilco", "type": "Animator" },
        "waveAnim": { "ref": "Surf/Wave", "type": "Animator" },
        "obstacles": [ { "ref": "Surf/Templates/Rock0" }, { "ref": "Surf/Templates/Rock1" }, { "ref": "Surf/Templates/Rock2" } ],
        "scrollingBG": [ { "ref": "Surf/Sea", "type": "ScrollingBackGround" }, { "ref": "Surf/Sand", "type": "ScrollingBackGround" } ],
        "spawnPoint": { "ref": "Surf/SpawnPoint" } } ] },
    { "name": "Restart", "active": false, "components": [ { "type": "SurfScript" } ] } ] } ] })";

class SurfTest : public testsupport::GameWorldTest {
protected:
    // The ride stands still while SceneData::currentScene is empty, so it is pointed at this
    // world's SceneData by hand. A second Build replaces the world, and object pointers kept from
    // the earlier one must not be used again. A failed assertion here leaves only Build, not the
    // test that called it.
    void Build(const std::string& scene = kBeach) {
        ASSERT_NE(LoadScene(scene), nullptr);
        Frames(1);
        SceneData::currentScene = world->FindObjectOfType<SceneData>();
        ASSERT_TRUE(SceneData::currentScene);
        ride = Surfing::instance.get();
        ASSERT_NE(ride, nullptr);
    }
    // The path starts below Surf. Inactive objects are found too, which Restart() relies on; a
    // wrong path gives null.
    engine::Object* In(const char* path) const {
        engine::Transform* t = world->Find("Surf")->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    engine::Object& Pilco() const { return *In("Pilco"); }
    // Pilco out of harm's way while rocks come and go.
    void PilcoAside() { Pilco().transform().SetPosition({0, 50, 0}); }
    // The next frame sends a rock out; returns it.
    engine::Object* Spawn() {
        // The ride's copies hang under its own object, newest last. The last child is compared,
        // not the number of children, because an old rock may leave in the same frame as a new one
        // arrives. The result is null when no rock was sent.
        const auto& kids = In("Ride")->children();
        const engine::Object* before = kids.empty() ? nullptr : kids.back().get();
        ride->spawnTimer = ride->spawnInterval + 1;
        Frames(1);
        return !kids.empty() && kids.back().get() != before ? kids.back().get() : nullptr;
    }
    float LayerSpeed(const char* layer) const { return In(layer)->GetComponent<ScrollingBackGround>()->speed; }
    // Switching on is what asks for the restart, so the object goes off first; otherwise a second
    // call would find it already on and change nothing.
    void Restart() {
        In("Restart")->SetActive(false);
        In("Restart")->SetActive(true);
    }
    Surfing* ride = nullptr;
};

TEST_F(SurfTest, APressHopsOnlyFromTheWaterAndHeLandsBackWhereHeRode) {
    Build();
    EXPECT_FLOAT_EQ(ride->originY, -2);
    engine::Input::PointerDown(0, {100, 100});
    Frames(1);
    ASSERT_FALSE(ride->isGrounded);
    EXPECT_EQ(ride->pilcoAnim->currentState(), "Hop");
    engine::Input::PointerUp(0, {100, 100});
    // Twelve frames are 0.2 s, still on the way up to the curve's top at 0.4 s, so he must be
    // above the water here.
    Frames(12);
    const float timer = ride->jumpTimer;
    EXPECT_GT(Pilco().transform().position().y, -2);
    engine::Input::Tap({100, 100});
    Frames(1);
    // Had the tap begun another hop, the timer would have started over and be below the value
    // noted before it.
    EXPECT_GT(ride->jumpTimer, timer) << "a press in the air is ignored";
    // Turned right over he still comes down onto the water: only the snowboard crashes by turning.
    Pilco().transform().SetRotation(180);
    // The curve is over by 0.8 s. The limit of two seconds only keeps a hop that never lands from
    // hanging the test.
    for (int i = 0; i < 120 && !ride->isGrounded; ++i) Frames(1);
    ASSERT_TRUE(ride->isGrounded);
    EXPECT_EQ(ride->jumpTimer, 0);
    EXPECT_FALSE(ride->washedUp);
}

TEST_F(SurfTest, EveryFifthRockSpeedsTheSeaUpAndARestartKeepsOnlyTheSeasPace) {
    Build();
    PilcoAside();
    for (int i = 1; i <= 10; ++i) {
        engine::Object* rock = Spawn();
        ASSERT_NE(rock, nullptr) << i;
        const float speed = rock->GetComponent<ObstacleScript>()->speed;
        // Whole-number division: rocks 1 to 5 give 5, rocks 6 to 10 give 6. The upper bound is
        // excluded, so the first five travel at 5 or 6.
        const int bound = 5 + (i - 1) / 5;  // the bounds in force when it was sent
        EXPECT_GE(speed, bound) << i;
        EXPECT_LT(speed, bound + 2) << i;
        EXPECT_EQ(speed, std::floor(speed)) << "whole units a second";
        // The raise comes after the fifth rock has its own speed: once rock 5 is out the lower
        // bound reads 6, though that rock was still drawn from 5 upward.
        EXPECT_EQ(ride->minSpeed, 5 + i / 5) << i;
        EXPECT_EQ(ride->maxSpeed, 7 + i / 5) << i;
    }
    // Ten rocks mean two raises, which together add 1 to each layer: Sea goes from 2 to 3 and Sand
    // from 1 to 2.
    EXPECT_FLOAT_EQ(LayerSpeed("Sea"), 3);
    EXPECT_FLOAT_EQ(LayerSpeed("Sand"), 2);
    // Called directly, since Pilco is far above the rocks and none can reach him.
    ride->WashedUp();
    EXPECT_FALSE(In("Sea")->GetComponent<ScrollingBackGround>()->enabled());
    Restart();
    EXPECT_FALSE(ride->washedUp);
    // Only the bounds return to their first values, and the rock speed is drawn anew within them.
    // Progress therefore survives in the scenery but not in the difficulty.
    EXPECT_EQ(ride->minSpeed, 5);
    EXPECT_EQ(ride->maxSpeed, 7);
    EXPECT_GE(ride->obstacleSpeed, 5);
    EXPECT_LT(ride->obstacleSpeed, 7);
    EXPECT_FLOAT_EQ(LayerSpeed("Sea"), 3) << "the sea keeps the pace it reached";
    EXPECT_TRUE(In("Sea")->GetComponent<ScrollingBackGround>()->enabled());
}

TEST_F(SurfTest, TheLastTemplateOnlyLendsItsHeightAndTurn) {
    // With one template, the last is also the only one and has to be copied after all. With three,
    // Rock2 must never appear by name, yet its height must.
    for (int templates : {1, 3}) {
        Build();
        PilcoAside();
        ride->obstacles.resize(static_cast<std::size_t>(templates));
        std::set<std::string> copied;
        int atTheLastHeight = 0;
        for (int i = 0; i < 200; ++i) {
            engine::Object* rock = Spawn();
            ASSERT_NE(rock, nullptr);
            copied.insert(rock->name);
            EXPECT_NEAR(rock->transform().position().x, 10, 0.5f);
            const float y = rock->transform().position().y;
            // Heights vary slightly around the template's, hence the tolerance: -1.01 counts as
            // Rock2's height, while -1.5, which is Rock1's, is half a unit off.
            if (templates == 3 && std::fabs(y + 1) <= 0.021f) {
                ++atTheLastHeight;
                EXPECT_FLOAT_EQ(rock->transform().rotation(), 10);
            }
        }
        if (templates == 1) {
            EXPECT_EQ(copied, (std::set<std::string>{"Rock0"}));
        } else {
            EXPECT_EQ(copied, (std::set<std::string>{"Rock0", "Rock1"}));
            // An even choice among three heights would give about 67 in 200, so 20 leaves plenty
            // of room for chance.
            EXPECT_GT(atTheLastHeight, 20);
        }
    }
}

TEST_F(SurfTest, ARockWashesHimUpAndTheRocksAreGoneASecondLaterEvenIfTheRideStartsAgain) {
    Build();
    Restart();  // not washed up: nothing happens
    EXPECT_EQ(ride->pilcoAnim->currentState(), "Ride");
    PilcoAside();
    engine::Object* far = Spawn();
    ASSERT_NE(far, nullptr);
    Pilco().transform().SetPosition({0, -2, 0});
    // The rock's radius is 0.3, so with its centre 0.3 to the side its edge already reaches his
    // position.
    far->transform().SetPosition({0.3f, -2, 0});  // on him
    Frames(1);
    ASSERT_TRUE(ride->washedUp);
    EXPECT_EQ(ride->obstacleSpeed, 0);
    EXPECT_EQ(ride->pilcoAnim->currentState(), "Crash");
    EXPECT_EQ(ride->waveAnim->currentState(), "Break");
    const std::size_t spawned = ride->ObstaclesInPlay();
    EXPECT_EQ(spawned, 1u);
    // Half a second, short of the one-second removal: the rock is still there and no other has
    // been sent.
    Frames(30);
    EXPECT_EQ(ride->ObstaclesInPlay(), 1u);
    Restart();  // half a second on: the ride goes again, the rock still leaves
    EXPECT_EQ(ride->pilcoAnim->currentState(), "Crash");  // the trigger is taken on the frame
    Frames(1);
    EXPECT_EQ(ride->pilcoAnim->currentState(), "Ride");
    // With the 30 frames and the one after the restart this makes 71 since the crash, about 1.2 s.
    // The removal counts from the crash, and restarting does not call it off.
    Frames(40);
    EXPECT_EQ(ride->ObstaclesInPlay(), 0u);
    EXPECT_FALSE(ride->washedUp);
}

TEST_F(SurfTest, RocksThatDriftPastAreTakenAwayWhateverElseStandsThere) {
    Build();
    PilcoAside();
    // A bystander with a collider, level with the deleter along the rocks' path. The deleter must
    // pick out rocks and leave it alone.
    engine::Object* post = world->CreateObject("Post");
    post->transform().SetPosition({-8, 2, 0});
    post->AddComponent<engine::BoxCollider2D>();
    engine::Object* rock = Spawn();
    ASSERT_NE(rock, nullptr);
    // The Ref becomes empty when the rock is destroyed, whereas the plain pointer would dangle.
    engine::Ref<engine::Object> watched(rock);
    // The slowest rock does 5 units a second and has at most 18.5 to go, which takes 3.7 s; six
    // seconds is ample.
    for (int i = 0; i < 60 * 6 && watched; ++i) Frames(1);
    EXPECT_FALSE(watched) << "gone once it reached the deleter";
    EXPECT_NE(world->Find("Post"), nullptr);
}

TEST_F(SurfTest, LongFramesDoNotCarryARockThroughHim) {
    Build();
    PilcoAside();
    engine::Object* rock = Spawn();
    ASSERT_NE(rock, nullptr);
    // At this speed even a step of 0.1 s would move the rock 2.5 units, far more than its 0.6
    // width, so it can only meet him if long frames are cut short.
    rock->GetComponent<ObstacleScript>()->speed = 25;
    rock->transform().SetPosition({4, -2, 0});
    rock->transform().SetRotation(0);
    Pilco().transform().SetPosition({0, -2, 0});
    // Twenty steps of 3600 s add up to 72,000, so the timer stays far below the interval even if
    // they counted in full. Only the rock placed here can wash him up.
    ride->spawnTimer = -1e6f;  // no more rocks
    for (int i = 0; i < 20 && !ride->washedUp; ++i) {
        clock.Advance(3600);
        world->Step(3600);
    }
    EXPECT_TRUE(ride->washedUp);
}

TEST_F(SurfTest, OutsideItsBeachOrWithoutItsPiecesTheRideStaysStill) {
    Build();
    SceneData::currentScene = nullptr;
    engine::Input::Tap({100, 100});
    // Well past the interval, so a rock would be sent at once if the ride were running.
    ride->spawnTimer = 100;
    Frames(2);
    EXPECT_TRUE(ride->isGrounded);
    EXPECT_EQ(ride->ObstaclesInPlay(), 0u);

    std::string scene = kBeach;
    const std::string list = R"([ { "ref": "Surf/Templates/Rock0" }, { "ref": "Surf/Templates/Rock1" }, { "ref": "Surf/Templates/Rock2" } ])";
    // The text must match the scene's list character for character; if it is not found, replace
    // throws.
    scene.replace(scene.find(list), list.size(), "[]");
    engine::LogSink::Get().Clear();
    // Build sets the current scene again, so this time the empty list alone holds the ride still.
    Build(scene);
    engine::Input::Tap({100, 100});
    Frames(120);
    EXPECT_TRUE(ride->isGrounded);
    // One message after 120 frames shows that it is not repeated on each frame.
    EXPECT_EQ(engine::LogSink::Get().Count("'Surf/Ride' has no obstacles to send in: the scene shows without its game"), 1u);

    // A restart asked for with no ride in the world does nothing.
    LoadScene(R"({ "name": "Empty", "objects": [ { "name": "Restart", "components": [ { "type": "SurfScript" } ] } ] })");
    Frames(1);
    EXPECT_EQ(Surfing::instance.get(), nullptr);
}

}  // namespace
