/*
 * Checks 2D queries and body motion against a real world that is stepped by hand. Objects get
 * colliders or bodies, and the static Physics2D calls answer for the world currently alive, which
 * is why the fixture owns one. Queries see a moved, scaled or switched-off object without a step
 * in between, while bodies move when Step runs fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Physics2D;
using engine::Rigidbody2D;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::RegisterEngineTypes(); }
    engine::Object* Box(const char* name, engine::Vector2 at, engine::Vector2 size, int layer = 0) {
        auto* o = world.CreateObject(name);
        o->layer = layer;
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    std::vector<std::string> NamesAt(engine::Vector2 p, int mask = Physics2D::AllLayers) {
        std::vector<std::string> out;
        for (auto* c : Physics2D::OverlapPointAll(p, mask)) out.push_back(c->gameObject()->name);
        return out;
    }
    engine::World world;
};

// Farm spans -1 to 1 and Sack 0 to 1 across, so (0, 0) lies on Sack's left edge and still counts
// as inside. The point 0.4 right and 0.4 up from Ball is about 0.57 away, beyond its radius of
// 0.5.
TEST_F(PhysicsTest, PointQueriesFindCollidersOnTheAskedLayers) {
    Box("Farm", {0, 0}, {2, 2}, 8);
    Box("Sack", {0.5f, 0}, {1, 1}, 9);
    auto* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({5, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
    struct { engine::Vector2 p; int mask; std::vector<std::string> names; } cases[] = {
        {{0, 0}, Physics2D::AllLayers, {"Farm", "Sack"}},
        {{0, 0}, Physics2D::LayerMask({8}), {"Farm"}},
        {{0, 0}, Physics2D::LayerMask({9}), {"Sack"}},
        {{0, 0}, Physics2D::LayerMask({3}), {}},
        {{-0.9f, 0.9f}, Physics2D::AllLayers, {"Farm"}},
        {{1.1f, 0}, Physics2D::AllLayers, {}},
        {{5.4f, 0}, Physics2D::AllLayers, {"Ball"}},
        {{5.4f, 0.4f}, Physics2D::AllLayers, {}},  // inside the circle's box, outside the circle
    };
    for (const auto& c : cases) EXPECT_EQ(NamesAt(c.p, c.mask), c.names) << c.p.x << "," << c.p.y;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject()->name, "Farm");
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsAndTheirSwitches) {
    auto* farm = Box("Farm", {0, 0}, {1, 1});
    EXPECT_EQ(NamesAt({0, 0}).size(), 1u);
    farm->transform().SetPosition({10, 0});
    EXPECT_TRUE(NamesAt({0, 0}).empty());
    EXPECT_EQ(NamesAt({10.4f, 0}).size(), 1u);
    // Three times as wide, the box reaches 1.5 to either side of 10, so 11.4 is inside.
    farm->transform().localScale = {3, 1, 1};
    EXPECT_EQ(NamesAt({11.4f, 0}).size(), 1u);
    // The angle is in degrees: a quarter turn stands the long side up, so 1.4 above is now inside
    // and 1.4 to the right is not.
    farm->transform().SetRotation(90);
    EXPECT_TRUE(NamesAt({11.4f, 0}).empty());
    EXPECT_EQ(NamesAt({10, 1.4f}).size(), 1u);
    farm->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(NamesAt({10, 1.4f}).empty());
    farm->GetComponent<BoxCollider2D>()->SetEnabled(true);
    farm->SetActive(false);
    EXPECT_TRUE(NamesAt({10, 1.4f}).empty());
    farm->SetActive(true);
    EXPECT_EQ(NamesAt({10, 1.4f}).size(), 1u);
    world.Destroy(farm);
    // Destruction waits for the end of a frame; a step of 0 gives one without moving time.
    world.Step(0);
    EXPECT_TRUE(NamesAt({10, 1.4f}).empty());
    EXPECT_EQ(Physics2D::ColliderCount(), 0u);
}

TEST_F(PhysicsTest, OverlapAreasByCircleAndBox) {
    Box("A", {0, 0}, {1, 1});
    Box("B", {3, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.2f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 0.9f).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {2.2f, 0.2f}, 0).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {2.2f, 0.2f}, 90).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0.6f}, 0.2f)->gameObject()->name, "B");
}

TEST_F(PhysicsTest, BodiesMoveOnTheFixedStep) {
    auto* carrot = world.CreateObject("Carrot");
    carrot->transform().SetPosition({0, 10});
    auto* body = carrot->AddComponent<Rigidbody2D>();
    carrot->AddComponent<CircleCollider2D>()->radius = 0.25f;
    Box("Ground", {0, 0}, {20, 1});
    const auto steps = Physics2D::StepCount();
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(Physics2D::StepCount() - steps, 25u);  // half a second of 0.02 s steps
    EXPECT_LT(carrot->transform().position().y, 10.0f);
    // Five more seconds to settle. The ground's top is at 0.5 and the radius is 0.25, so the
    // centre rests at 0.75.
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60);
    // It came to rest on the ground rather than falling through.
    EXPECT_NEAR(carrot->transform().position().y, 0.75f, 0.05f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.75f}, Physics2D::AllLayers)->gameObject()->name, "Carrot");
}

// MovePosition covers the whole way in one fixed step and is spent by it, so the next step does
// not carry the body further.
TEST_F(PhysicsTest, KinematicBodiesGoWhereTheyAreSent) {
    auto* o = world.CreateObject("Lift");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->bodyType = Rigidbody2D::BodyType::Kinematic;
    o->AddComponent<BoxCollider2D>();
    body->MovePosition({2, 3});
    world.Step(0.02f);
    EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-4f);
    world.Step(0.02f);
    EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-4f);  // and stay there
}

// 25 steps of 0.02 s make 0.5 s, so the speed is near -4.9 and the fall about 1.2, which takes y
// from 10 to below 9. The shape is a trigger, and the two bodies stand 10 apart.
TEST_F(PhysicsTest, ABodyTurnedDynamicFallsWithItsOwnMassWithOrWithoutShapes) {
    for (bool withShape : {false, true}) {
        auto* o = world.CreateObject(withShape ? "Sack" : "Figure");
        o->transform().SetPosition({withShape ? 30.0f : 20.0f, 10});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->bodyType = Rigidbody2D::BodyType::Kinematic;
        body->mass = 2;
        if (withShape) o->AddComponent<BoxCollider2D>()->isTrigger = true;
        // Stepped once while kinematic, so the change of type meets a body that has already been
        // through a step.
        world.Step(0.02f);
        body->bodyType = Rigidbody2D::BodyType::Dynamic;
        for (int i = 0; i < 25; ++i) world.Step(0.02f);
        // Half a second of gravity, whatever its shapes weigh.
        EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 0.3f) << o->name;
        EXPECT_LT(o->transform().position().y, 9.0f) << o->name;
    }
}

// Without gravity, 50 steps of 0.02 s at speed 1 carry the crate 1 unit. Disabling or destroying
// the body leaves the collider to be found there.
TEST_F(PhysicsTest, ACollidersBodyCanComeAndGo) {
    auto* o = Box("Crate", {0, 5}, {1, 1});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->SetVelocity({1, 0});
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_NEAR(o->transform().position().x, 1.0f, 0.02f);
    EXPECT_EQ(NamesAt({1, 5}).size(), 1u);
    body->SetEnabled(false);
    EXPECT_EQ(NamesAt({1, 5}).size(), 1u);  // back to a still collider where it stopped
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_NEAR(o->transform().position().x, 1.0f, 0.02f);
    world.Destroy(body);
    world.Step(0);
    EXPECT_EQ(NamesAt({1, 5}).size(), 1u);
}

// Farm's offset lifts its box: centre -3.2 + 0.7 = -2.5, height 1.4, so it spans -3.2 to -1.8. The
// point at -2.0 is inside and the one at -3.3 below.
TEST_F(PhysicsTest, ScenesDescribeBodiesAndColliders) {
    world.scenes().LoadSceneFromJson(nlohmann::json::parse(R"({ "name": "Yard", "objects": [
        { "name": "Farm", "layer": 8, "position": [1.5, -3.2, 0],
          "components": [ { "type": "BoxCollider2D", "size": [1.2, 1.4], "offset": [0, 0.7] } ] },
        { "name": "Ball", "position": [4, 0, 0],
          "components": [ { "type": "Rigidbody2D", "bodyType": 2 }, { "type": "CircleCollider2D", "radius": 0.3 } ] } ] })"),
                                     engine::LoadSceneMode::Single);
    EXPECT_EQ(NamesAt({1.5f, -2.0f}), std::vector<std::string>{"Farm"});
    EXPECT_TRUE(NamesAt({1.5f, -3.3f}).empty());
    EXPECT_EQ(NamesAt({4.2f, 0}), std::vector<std::string>{"Ball"});
}

// Uses no fixture, as that would create a world; with none, a query gives null or an empty list.
TEST(PhysicsWithoutAWorld, QueriesFindNothing) {
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 5).empty());
}

}  // namespace
