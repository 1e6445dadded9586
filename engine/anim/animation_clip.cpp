/*
 * Reads keyframed clips from JSON and poses objects from them. Load keeps parsed clips in one
 * shared cache and hands them out read-only, so several animators can use the same clip. FromJson
 * checks the data and sorts the sprite, active and event lists by time, an order that sampling and
 * event firing rely on. Sample writes the pose for exactly the time it is given; wrapping a looped
 * time and firing events are left to the animator.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/core/error.h"
#include "engine/core/field_json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Both "alpha" and "color.a" drive the alpha channel. An unknown or absent name throws, so one bad
// curve rejects the whole clip instead of silently not moving.
AnimationClip::Property PropertyOf(const std::string& p) {
    static const std::map<std::string, AnimationClip::Property> names{
        {"position.x", AnimationClip::Property::PosX}, {"position.y", AnimationClip::Property::PosY},
        {"position.z", AnimationClip::Property::PosZ}, {"rotation", AnimationClip::Property::Rotation},
        {"scale.x", AnimationClip::Property::ScaleX},  {"scale.y", AnimationClip::Property::ScaleY},
        {"scale.z", AnimationClip::Property::ScaleZ},  {"color.r", AnimationClip::Property::ColorR},
        {"color.g", AnimationClip::Property::ColorG},  {"color.b", AnimationClip::Property::ColorB},
        {"color.a", AnimationClip::Property::ColorA},  {"alpha", AnimationClip::Property::ColorA}};
    auto it = names.find(p);
    if (it == names.end()) throw Error("no animatable property \"" + p + "\"");
    return it->second;
}

// The path is looked up at every sample. A null result makes Sample skip that track, so one clip
// can serve objects that lack some of the children.
Object* Target(Object& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    Transform* t = root.transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// Finds the last key at or before t; the scan stops at the first later key, so the keys must be
// sorted. With keys at 0 and 0.25, t = 0.3 gives the second. A time before the first key gives the
// first, and null comes back only for an empty list.
template <class T>
const T* KeyAt(const std::vector<std::pair<float, T>>& keys, float t) {
    const T* out = nullptr;
    for (const auto& [time, v] : keys) {
        if (time > t) break;
        out = &v;
    }
    return out ? out : (keys.empty() ? nullptr : &keys.front().second);
}

}  // namespace

AnimationClip AnimationClip::FromJson(const nlohmann::json& j, std::string name) {
    if (!j.is_object()) throw Error("a clip is an object");
    AnimationClip c;
    c.name = std::move(name);
    if (j.contains("length")) c.length = static_cast<float>(fieldjson::ReadNumber(j["length"]));
    // Written as a negated comparison so that NaN is refused along with zero and negatives. The
    // animator divides by the length and wraps time with it.
    if (!(c.length > 0)) throw Error("a clip's length must be above zero");
    if (j.contains("loop")) c.loop = fieldjson::ReadBool(j["loop"]);
    // A missing list counts as empty, so a clip may hold any mix of tracks or just a length.
    for (const auto& e : j.value("curves", nlohmann::json::array())) {
        Curve cv;
        cv.path = e.value("path", "");
        cv.property = PropertyOf(e.value("property", ""));
        // A curve without "keys" throws here; the curve's own reader sorts them.
        cv.curve.ReadJson(e.at("keys"));
        c.curves.push_back(std::move(cv));
    }
    for (const auto& e : j.value("sprites", nlohmann::json::array())) {
        SpriteTrack s;
        s.path = e.value("path", "");
        for (const auto& k : e.at("keys")) {
            if (!k.is_array() || k.size() != 2) throw Error("a sprite key is [time, picture]");
            Sprite sp;
            sp.ReadJson(k[1]);
            s.keys.emplace_back(static_cast<float>(fieldjson::ReadNumber(k[0])), sp);
        }
        // The stable sort keeps file order for equal times, so of two keys at the same moment the
        // later one in the file wins in KeyAt.
        std::stable_sort(s.keys.begin(), s.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
        c.sprites.push_back(std::move(s));
    }
    for (const auto& e : j.value("active", nlohmann::json::array())) {
        ActiveTrack a;
        a.path = e.value("path", "");
        for (const auto& k : e.at("keys")) {
            if (!k.is_array() || k.size() != 2) throw Error("an active key is [time, true or false]");
            a.keys.emplace_back(static_cast<float>(fieldjson::ReadNumber(k[0])), fieldjson::ReadBool(k[1]));
        }
        std::stable_sort(a.keys.begin(), a.keys.end(), [](auto& x, auto& y) { return x.first < y.first; });
        c.active.push_back(std::move(a));
    }
    for (const auto& e : j.value("events", nlohmann::json::array())) {
        Event ev;
        ev.time = static_cast<float>(fieldjson::ReadNumber(e.at("time")));
        ev.function = e.at("function").get<std::string>();
        // An argument that is not a string is kept as its JSON text: 3 becomes "3" and true
        // becomes "true".
        if (e.contains("arg")) ev.arg = e["arg"].is_string() ? e["arg"].get<std::string>() : e["arg"].dump();
        c.events.push_back(std::move(ev));
    }
    // The animator fires events in list order, so those crossed in one step must already be in
    // time order.
    std::stable_sort(c.events.begin(), c.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return c;
}

namespace {
// The transparent comparison lets Load search by string_view without building a string first.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& ClipCache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    return cache;
}
}  // namespace

// Clips still held by an animator stay alive through their shared pointers; only later Load calls
// read the content again.
void AnimationClip::ClearCache() { ClipCache().clear(); }

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    auto& cache = ClipCache();
    auto it = cache.find(path);
    // A stored null is returned as well, so a failed path is not tried again until the cache is
    // cleared.
    if (it != cache.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    try {
        clip = std::make_shared<AnimationClip>(FromJson(*Resources::LoadJson(path), std::string(path)));
    } catch (const std::exception& e) {
        LogWarning("Animation clip missing or unreadable: " + std::string(path) + " (" + e.what() + ")");
    }
    // Runs after a failure too, storing the null that keeps the warning from repeating at each
    // Load.
    cache.emplace(std::string(path), clip);
    return clip;
}

// Values are written outright, not blended or added, and properties without a track stay as they
// are. Switching objects on and off comes last, so an object that appears already has its pose and
// picture.
void AnimationClip::Sample(Object& root, float t) const {
    for (const auto& c : curves) {
        Object* o = Target(root, c.path);
        if (!o) continue;
        const float v = c.curve.Evaluate(t);
        Transform& tr = o->transform();
        switch (c.property) {
            case Property::PosX: tr.localPosition.x = v; break;
            case Property::PosY: tr.localPosition.y = v; break;
            case Property::PosZ: tr.localPosition.z = v; break;
            case Property::Rotation: tr.localRotation = v; break;
            case Property::ScaleX: tr.localScale.x = v; break;
            case Property::ScaleY: tr.localScale.y = v; break;
            case Property::ScaleZ: tr.localScale.z = v; break;
            default: {
                Color* col = nullptr;
                // When an object has both, the sprite renderer takes the colour and the graphic is
                // left alone.
                if (auto* sr = o->GetComponent<SpriteRenderer>()) col = &sr->color;
                else if (auto* g = o->GetComponent<Graphic>()) col = &g->color;
                if (!col) break;
                if (c.property == Property::ColorR) col->r = v;
                else if (c.property == Property::ColorG) col->g = v;
                else if (c.property == Property::ColorB) col->b = v;
                else col->a = v;
            }
        }
    }
    for (const auto& s : sprites) {
        Object* o = Target(root, s.path);
        if (!o) continue;
        // Pictures do not blend; each holds until the next key's time.
        const Sprite* sp = KeyAt(s.keys, t);
        if (!sp) continue;
        if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = *sp;
        else if (auto* im = o->GetComponent<Image>()) im->sprite = *sp;
    }
    for (const auto& a : active) {
        Object* o = Target(root, a.path);
        if (!o) continue;
        const bool* on = KeyAt(a.keys, t);
        // SetActive can run other components' code, such as an animator's OnEnable, so it is
        // called only when the state changes.
        if (on && o->activeSelf() != *on) o->SetActive(*on);
    }
}

}  // namespace engine
