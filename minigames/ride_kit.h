#pragma once
// Small pieces the rides and the scene animations share.
#include <string>
#include <string_view>

namespace engine {
class Component;
class Object;
class Transform;
}  // namespace engine

namespace minigames {

// An angle in [0, 360).
float Angle360(float degrees);
// The shorter way round from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
// Turns from one angle toward another along the shorter arc; t is clamped to [0, 1], as a
// rotation's spherical interpolation does about a single axis.
float SlerpAngle(float from, float to, float t);

// Whether a collider tagged `tag` is within `radius` of the point (any of them, in creation
// order, as the physics queries return them).
bool TouchesTag(float x, float y, float radius, std::string_view tag);
// The tag of the first collider within the radius, or "" when none is.
std::string FirstTagWithin(float x, float y, float radius);

// A number as the log shows it: the shortest text that reads back the same ("0", "-35", "7.5").
std::string Number(float value);

// A piece of the scene a component cannot play without. Says once, naming the component's
// object and the piece, that the scene shows without its game; `present` is returned as it is.
bool Require(const engine::Component& who, bool present, std::string_view piece, bool& logged);

}  // namespace minigames
