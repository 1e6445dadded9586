#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Object;
class Scene;
class World;

// Placement of an object relative to its parent. The game is 2D: rotation is about Z in degrees;
// z is carried along for drawing order only.
class Transform {
public:
    Vector3 localPosition;
    float localRotation = 0;
    Vector3 localScale = Vector3::one();

    Object* gameObject() const { return owner_; }
    Transform* parent() const;
    // worldPositionStays keeps the world position, rotation and scale by adjusting the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    // "A/B/C" below this transform; inactive children are found too.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    friend class Object;
    explicit Transform(Object* owner) : owner_(owner) {}
    Object* owner_;
};

class Object : public detail::Tracked {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    World* world() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake (first time), OnEnable and OnDisable for every component whose object changes
    // its active-in-hierarchy state.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Path from the scene root, "Root/Child/Grandchild".
    std::string path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), detail::StepsOf<T>());
        return raw;
    }
    // Takes a component made elsewhere (the registry creates by name); Awake and OnEnable run at
    // once when this object is active in the hierarchy.
    Component* AttachComponent(std::unique_ptr<Component> c, std::uint8_t steps);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // By registered type name (or a type derived from it).
    Component* GetComponent(std::string_view typeName) const;

    // Moves on whenever any object is made, destroyed or moved (to another parent, scene or place
    // among its siblings) and whenever a component is added or removed, in any world: what was
    // gathered from a hierarchy is still right while this has not moved.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object* parent() const { return parent_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class SceneManager;
    friend class SceneBuilder;

    Object(std::string n, Scene* scene);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }
    bool ParentChainActive() const;
    void RefreshActivation();
    void SetSceneRecursive(Scene* s);
    std::unique_ptr<Object> DetachSelf();
    static void HierarchyChanged() { ++hierarchyVersion_; }
    static inline std::uint64_t hierarchyVersion_ = 1;

    Transform transform_{this};
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
};

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
