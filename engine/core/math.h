/*
 * Provides the 2D and 3D vectors and the scalar helpers that transforms calculate with. Vectors
 * are plain values: the arithmetic operators return new ones and the compound ones change the left
 * side in place. Lengths, distances and steps towards a target build on those operators, and
 * angles are given in degrees, turned into radians only inside Rotate. The Fields templates expose
 * the members by name to visitors.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero here; callers such as normalized and MoveTowards test the length
    // first.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Compares the floats exactly; use math::Approximately on the members where rounding matters.
    constexpr bool operator==(const Vector2&) const = default;
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths: compare it with the square of
    // the limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-5 or less gives zero, so a caller
    // cannot count on a unit vector coming back.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // A t outside [0, 1] extrapolates: from x 10 to 20 with t 1.5 this gives 25, where Lerp stops
    // at 20.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Never overshoots: reaching the target within maxDelta lands exactly on it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float dist = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at
        // distance 0, and the division below would give NaN.
        if (dist <= maxDelta || dist == 0.0f) return target;
        // A negative maxDelta moves away from the target, with no limit.
        return current + d / dist * maxDelta;
    }

    // Passes the members by reference, so a visitor can fill them in as well as read them. The
    // keys must stay string literals, as a collector may keep views of them.
    template <class V> void Fields(V& v) { v("x", x); v("y", y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected, at z 0. The way back
    // drops z and therefore has to be written out.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: mirrors the 2D/3D mix of scenes
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Multiplies axis by axis; Transform::lossyScale uses it to combine the scales along the
    // parent chain.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return LerpUnclamped(a, b, t);
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Measures the distance over all three axes, so a difference in z uses up part of maxDelta
    // too.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float dist = d.magnitude();
        if (dist <= maxDelta || dist == 0.0f) return target;
        return current + d / dist * maxDelta;
    }

    template <class V> void Fields(V& v) { v("x", x); v("y", y); v("z", z); }
};

namespace math {
inline constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;

inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// The inverse of Lerp: where v lies between a and b, clamped to [0, 1]. It also works with a above
// b: for a 10, b 0 and v 2.5, -7.5 / -10 gives 0.75. An empty range gives 0 instead of dividing by
// zero.
inline constexpr float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Also covers current equal to target, so the sign chosen below is never needed for a zero
    // difference when maxDelta is not negative.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value but never falls below 8e-6, so values near zero
    // can still match. Around 100 it is about 1e-4.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Rotates v counter-clockwise by degrees about the Z axis.
inline Vector2 Rotate(Vector2 v, float degrees) {
    // Returns v untouched, which skips the trigonometry for the common unrotated case.
    if (degrees == 0.0f) return v;
    float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
    // (1, 0) turned by 90 degrees becomes (0, 1), up to rounding.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace math

}  // namespace engine
