#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/render/sprite.h"

namespace engine {

class Object;

// A keyframed clip, content/anims/<name>.json:
//   { "length": 1, "loop": true,
//     "curves":  [ { "path": "Ears", "property": "rotation", "keys": [[0, 0], [0.5, 8], [1, 0]] } ],
//     "sprites": [ { "path": "", "keys": [[0, "art/pilco/walk_1.svg"], [0.25, "art/pilco/walk_2.svg"]] } ],
//     "active":  [ { "path": "Glow", "keys": [[0, true], [0.5, false]] } ],
//     "events":  [ { "time": 0.5, "function": "NoInteract", "arg": "" } ] }
// Paths are below the animator's object ("" is the object itself). Properties: position.x/y/z,
// rotation, scale.x/y/z (all local), color.r/g/b/a (its sprite renderer or interface graphic).
struct AnimationClip {
    enum class Property { PosX, PosY, PosZ, Rotation, ScaleX, ScaleY, ScaleZ, ColorR, ColorG, ColorB, ColorA };
    struct Curve {
        std::string path;
        Property property = Property::PosX;
        AnimationCurve curve;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<std::pair<float, Sprite>> keys;
    };
    struct ActiveTrack {
        std::string path;
        std::vector<std::pair<float, bool>> keys;
    };
    struct Event {
        float time = 0;
        std::string function;
        std::string arg;
    };

    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<Curve> curves;
    std::vector<SpriteTrack> sprites;
    std::vector<ActiveTrack> active;
    std::vector<Event> events;

    // Throws engine::Error naming what is wrong.
    static AnimationClip FromJson(const nlohmann::json& j, std::string name);
    // Cached by resource path; null (logged once) when missing or unreadable.
    static std::shared_ptr<const AnimationClip> Load(std::string_view resourcePath);
    // Forget the loaded clips (a new content root, a reader that rewrites them).
    static void ClearCache();

    // Applies the clip at time t (seconds into the clip) below root.
    void Sample(Object& root, float t) const;
};

}  // namespace engine
