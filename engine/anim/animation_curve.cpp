/*
 * Builds, reads and evaluates keyframe curves. Evaluate relies on keys being in time order:
 * ReadJson sorts them, while the constructor and the factory functions keep the order given, so
 * their callers must pass ascending times.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/field_json.h"

namespace engine {

// The inner tangents equal the slope between the keys, which reduces the cubic to a straight line:
// from (0, 0) to (2, 10) both are 5. Equal times get slope 0 to avoid dividing by zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, s}, {t1, v1, s, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave t strictly inside the range, so the key found has a neighbour before
    // it and is not the end.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // A step holds the left value until the next key's time.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::ReadJson(const nlohmann::json& j) {
    const nlohmann::json* list = &j;
    if (j.is_object() && j.contains("keys")) list = &j["keys"];
    if (!list->is_array()) throw Error("a curve is a list of keys");
    std::vector<Keyframe> out;
    for (const auto& k : *list) {
        Keyframe f;
        if (k.is_array()) {
            if (k.size() < 2) throw Error("a key needs a time and a value");
            f.time = static_cast<float>(fieldjson::ReadNumber(k[0]));
            f.value = static_cast<float>(fieldjson::ReadNumber(k[1]));
            if (k.size() >= 4) {
                f.inTangent = static_cast<float>(fieldjson::ReadNumber(k[2]));
                f.outTangent = static_cast<float>(fieldjson::ReadNumber(k[3]));
            }
        } else {
            ReadField(k, f);
        }
        if (!std::isfinite(f.time) || !std::isfinite(f.value)) throw Error("a key must be a finite number");
        out.push_back(f);
    }
    std::stable_sort(out.begin(), out.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Assigned only once the whole list is read, so a throw leaves the old curve intact.
    keys = std::move(out);
}

}  // namespace engine
