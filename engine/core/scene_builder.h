#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_json.h"
#include "engine/core/object.h"

namespace engine {

class Scene;

// Builds objects from their JSON description (scene files, templates). Nothing built here is
// active until the caller activates the root: scene activation or the end of an instantiation.
class SceneBuilder {
public:
    // How deep objects may nest, counted from the scene root through every template instance.
    // The game's scenes stay within ten; the bound keeps the recursive walks over a hierarchy
    // (building, activation, destruction) clear of the end of the stack whatever the content.
    static constexpr int kMaxObjectDepth = 100;

    // base: the template instance root that reference paths are relative to (null: the scene's
    // roots). templateRoot: the description is a template's own root, so the new object becomes
    // the base for everything inside it.
    static Object* Build(const nlohmann::json& desc, Scene& scene, Object* parent, Object* base,
                         bool templateRoot, std::vector<PendingRef>& refs, int depth);

    static Object* NewObject(Scene& scene, std::string name, Object* parent);
    static void SetActiveSelf(Object* o, bool active) { o->activeSelf_ = active; }
    static void MarkActive(Object* o) { o->activeInHierarchy_ = true; }
    static void SetEnabledQuietly(Component* c, bool enabled) { c->enabled_ = enabled; }

private:
    static void ApplyCommon(Object* o, const nlohmann::json& desc);
    static void ApplyComponents(Object* o, const nlohmann::json& list, Scene& scene, Object* base,
                                std::vector<PendingRef>& refs, bool overrideExisting);
    static void ApplyOverride(Object* o, const nlohmann::json& desc, Scene& scene, Object* base,
                              std::vector<PendingRef>& refs, int depth);
};

}  // namespace engine
