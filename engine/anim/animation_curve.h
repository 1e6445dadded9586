#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    template <class V> void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

// Keyframes joined by cubic Hermite segments, each key's tangents setting the slope on either
// side, as curve editors draw them. Before the first key and after the last the curve holds
// the end value; an infinite tangent makes a step.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;
    float length() const { return keys.empty() ? 0 : keys.back().time - keys.front().time; }

    // Scene form: a list of keys, each [time, value] (flat tangents: easing in and out of the
    // key), [time, value, in, out], or an object.
    void ReadJson(const nlohmann::json& j);
};

}  // namespace engine
