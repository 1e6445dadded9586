/*
 * Gives the angle arithmetic, tag lookups, number text and missing-piece warning. The angle
 * functions build on each other: SlerpAngle moves along DeltaAngle, which gets its range from
 * Angle360.
 */
#include "minigames/ride_kit.h"

#include <charconv>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics2d.h"

namespace minigames {

float Angle360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float, which is outside the
    // range, so it becomes 0.
    return a >= 360.0f ? 0.0f : a;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
    // -20 below.
    float d = Angle360(to - from);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float SlerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * engine::math::Clamp01(t);
}

bool TouchesTag(float x, float y, float radius, std::string_view tag) {
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({x, y}, radius))
        if (c->gameObject()->CompareTag(tag)) return true;
    return false;
}

std::string FirstTagWithin(float x, float y, float radius) {
    engine::Collider2D* c = engine::Physics2D::OverlapCircle({x, y}, radius);
    return c ? c->gameObject()->tag : std::string();
}

std::string Number(float value) {
    // Infinity and NaN are written as 0.
    if (!std::isfinite(value)) value = 0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool Require(const engine::Component& who, bool present, std::string_view piece, bool& logged) {
    if (!present && !logged) {
        // The caller keeps the flag, so sharing one among several pieces logs only the first that
        // is found absent.
        logged = true;
        engine::LogWarning("'" + who.gameObject()->path() + "' has no " + std::string(piece) +
                           ": the scene shows without its game");
    }
    return present;
}

}  // namespace minigames
