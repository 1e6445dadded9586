/*
 * Checks the vector helpers with small hand-worked numbers, including the edges: arriving,
 * extrapolating and normalising a zero length.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

using engine::Vector2;
using engine::Vector3;

// From (0, 0) to (3, 4) is 5 long, so a step of 1 covers a fifth and gives (0.6, 0.8), while 5 or
// 100 lands on the target itself. Equal ends must not divide by their zero distance.
TEST(Vector, MoveTowardsNeverOvershoots) {
    struct Case {
        Vector2 from, to;
        float step;
        Vector2 expect;
    };
    for (Case c : {Case{{0, 0}, {3, 4}, 1, {0.6f, 0.8f}}, Case{{0, 0}, {3, 4}, 5, {3, 4}},
                   Case{{0, 0}, {3, 4}, 100, {3, 4}}, Case{{1, 1}, {1, 1}, 1, {1, 1}},
                   Case{{0, 0}, {-2, 0}, 0.5f, {-0.5f, 0}}}) {
        Vector2 r = Vector2::MoveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(r.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(r.y, c.expect.y, 1e-5f);
    }
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 2}, 3), Vector3(0, 0, 2));
}

// At t = -1 Lerp holds at 0 where LerpUnclamped runs to -10.
TEST(Vector, LerpClampsWhileLerpUnclampedExtrapolates) {
    for (auto [t, clamped, free] : {std::tuple{-1.0f, 0.0f, -10.0f}, {0.25f, 2.5f, 2.5f}, {2.0f, 10.0f, 20.0f}}) {
        EXPECT_FLOAT_EQ(Vector2::Lerp({0, 0}, {10, 0}, t).x, clamped);
        EXPECT_FLOAT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, t).x, free);
    }
}

TEST(Vector, ArithmeticAndLength) {
    Vector3 a{1, 2, 2};
    EXPECT_FLOAT_EQ(a.magnitude(), 3);
    EXPECT_EQ(a * 2 - Vector3(1, 1, 1), Vector3(1, 3, 3));
    EXPECT_NEAR(a.normalized().magnitude(), 1, 1e-6);
    EXPECT_EQ(Vector2().normalized(), Vector2());  // no division by zero
    EXPECT_EQ(Vector3(Vector2{4, 5}), Vector3(4, 5, 0));
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5);
}
