/*
 * Checks how objects nest: how a child's world placement follows from its parents, what changing
 * the parent does to placement and to active state, and how objects are looked up by path and
 * ordered among siblings. The tests build small hierarchies in the fixture's world and compare the
 * results with values worked out by hand. Where a callback or a log message is the expected
 * outcome, they read the shared journal or log sink instead.
 */
#include <gtest/gtest.h>

#include "tests/engine/engine_fixtures.h"

using namespace enginetest;

namespace {

class TransformTest : public EngineTest {};

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The child's local offset is scaled, then rotated, then moved by the parent: (1, 0) doubles to
// (2, 0), turns by 90 degrees to (0, 2) and lands at (10, 2).
TEST_F(TransformTest, WorldPositionComposesParentsPositionRotationAndScale) {
    engine::Object* p = world->CreateObject("P");
    p->transform().localPosition = {10, 0, 0};
    p->transform().localRotation = 90;
    p->transform().localScale = {2, 2, 1};
    engine::Object* c = world->CreateObject("C", p);
    c->transform().localPosition = {1, 0, 0};
    ExpectNear(c->transform().position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(c->transform().rotation(), 90);
    ExpectNear(c->transform().lossyScale(), {2, 2, 1});
    // The same steps backwards: (10, 4) less the parent's position is (0, 4), turned back it is
    // (4, 0), and halved (2, 0).
    c->transform().SetPosition({10, 4, 0});
    ExpectNear(c->transform().localPosition, {2, 0, 0});
    ExpectNear(c->transform().InverseTransformPoint(c->transform().TransformPoint({3, -1, 0})), {3, -1, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPlacement) {
    engine::Object* p = world->CreateObject("P");
    p->transform().localPosition = {5, 5, 0};
    p->transform().localScale = {2, 2, 1};
    for (bool stays : {true, false}) {
        engine::Object* c = world->CreateObject(stays ? "Stays" : "Moves");
        c->transform().localPosition = {1, 1, 0};
        // Keeping the world placement means new local values: position (1 - 5) / 2 = -2 on both
        // axes and scale 0.5. Otherwise the local (1, 1) stays and the world position becomes 5 +
        // 2 * 1 = 7.
        c->transform().SetParent(&p->transform(), stays);
        EXPECT_EQ(c->parent(), p);
        if (stays) {
            ExpectNear(c->transform().position(), {1, 1, 0});
            ExpectNear(c->transform().lossyScale(), {1, 1, 1});
        } else {
            ExpectNear(c->transform().position(), {7, 7, 0});
        }
    }
    EXPECT_EQ(p->transform().childCount(), 2u);
}

TEST_F(TransformTest, FindWalksPathsAndRefusesCycles) {
    engine::Object* a = world->CreateObject("A");
    engine::Object* b = world->CreateObject("B", a);
    engine::Object* c = world->CreateObject("C", b);
    c->SetActive(false);
    EXPECT_EQ(a->transform().Find("B/C"), &c->transform());  // inactive ones too
    EXPECT_EQ(a->transform().Find("B/X"), nullptr);
    EXPECT_EQ(world->scenes().GetActiveScene()->FindPath("A/B/C"), c);
    EXPECT_EQ(c->path(), "A/B/C");
    EXPECT_EQ(world->Find("C"), nullptr);  // Find sees active objects only
    EXPECT_EQ(world->Find("A/B"), b);
    // C already sits below A, so this would close a loop. The call is refused with a log message
    // and A stays a root.
    a->transform().SetParent(&c->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(engine::LogSink::Get().Contains("Cannot put 'A' under itself or its own child"));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    engine::Object* off = world->CreateObject("Off");
    off->SetActive(false);
    engine::Object* o = world->CreateObject("O");
    o->AddComponent<Recorder>();
    // Drops whatever adding the component recorded, so the journal holds only what the move
    // causes.
    Journal().clear();
    o->transform().SetParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(Journal(), std::vector<std::string>{"O.OnDisable"});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    engine::Object* p = world->CreateObject("P");
    for (const char* n : {"a", "b", "c"}) world->CreateObject(n, p);
    // Indices refer to the order at that moment: moving child 0 to the end turns abc into bca, so
    // child 1 is now c, and putting it first gives cba.
    p->transform().GetChild(0)->SetAsLastSibling();
    p->transform().GetChild(1)->SetSiblingIndex(0);
    std::string order;
    for (std::size_t i = 0; i < p->transform().childCount(); ++i) order += p->transform().GetChild(i)->gameObject()->name;
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(p->transform().GetChild(2)->GetSiblingIndex(), 2);
}

}  // namespace
