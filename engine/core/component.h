#pragma once
#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Transform;
class World;
struct TypeInfo;

// Base of everything placed on an object. The world calls the steps; a component never calls
// its own Awake/Start.
class Component : public detail::Tracked {
public:
    Component() = default;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

    Object* gameObject() const { return object_; }
    Transform& transform() const;
    const std::string& name() const;
    World* world() const;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; the world steps it after Update from the
    // next frame on. It ends when the object is switched off or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    const TypeInfo* typeInfo() const { return type_; }

private:
    friend class Object;
    friend class World;
    friend class SceneBuilder;

    enum Steps : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t liveIndex_ = 0;
    std::uint32_t routines_ = 0;
    std::uint8_t steps_ = kUpdate | kFixedUpdate | kLateUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;         // OnEnable has run and OnDisable has not
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

namespace detail {
// Which per-frame steps a type overrides, so the frame skips the virtual calls that would do
// nothing. &T::Update names Component::Update unless T or a base between overrides it.
template <class T>
constexpr std::uint8_t StepsOf() {
    std::uint8_t s = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) s |= 1;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) s |= 2;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) s |= 4;
    return s;
}
}  // namespace detail

}  // namespace engine
