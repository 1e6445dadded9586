#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

// Where engine systems (input, web requests, physics, animation, drawing) join the frame.
enum class FramePhase {
    EarlyUpdate,      // first thing in a frame: input and web replies are polled here
    FixedStep,        // after every FixedUpdate pass: the physics step
    AfterRoutines,    // after Update and the routines, before LateUpdate: animators
    EndOfFrame,       // after LateUpdate, before deferred destruction
};

// Owns the scenes and every object in them, and runs the frame. One world is current at a time
// (the newest one alive); components reach it through World::current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    SceneManager& scenes() { return scenes_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // One frame: fixed steps, Update, routines, LateUpdate, deferred destruction, then drawing.
    void Step(float unscaledDeltaTime);
    bool inFrame() const { return inFrame_; }
    // Inside a frame or any lifecycle callback: structural work (scene loads, unloads) waits for
    // the end of the frame.
    bool busy() const { return dispatch_ > 0; }
    // Delivers OnApplicationPause to every active, enabled component.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Called after the frame; empty when headless.
    std::function<void()> drawHook;
    int AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // In the parent's scene, else the active scene (made on demand).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // A copy of the object and everything below it; references inside point at the copies.
    // Only registered component types are copied, and only their described fields.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    // An object template, content/templates/<path>.json; null (logged) when it cannot be built.
    Object* InstantiateTemplate(std::string_view templatePath, Object* parent = nullptr);
    // An object description as in a scene file.
    Object* InstantiateJson(const nlohmann::json& desc, Object* parent = nullptr);

    // Deferred to the end of the frame (at once outside a frame): OnDisable, OnDestroy, then the
    // object and its children are gone and every Ref to them reads null.
    void Destroy(Object* object);
    void Destroy(Component* component);

    // Active objects only, across loaded scenes; "A/B" is a path from a root.
    Object* Find(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : scenes_.LoadedScenes())
            for (Object* r : s->GetRootObjects())
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : scenes_.LoadedScenes())
            for (Object* r : s->GetRootObjects()) {
                auto part = r->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
        return out;
    }

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);
    std::size_t routineCount() const;

    std::size_t liveComponentCount() const { return live_.size() - liveHoles_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;
    friend class SceneBuilder;

    // Lifecycle bookkeeping used by Object and Component.
    void AwakeComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void ActivateObjects(const std::vector<Object*>& nowActive);
    void DeactivateObjects(const std::vector<Object*>& nowInactive);
    void Forget(Component* c);
    void DestroyObjectNow(Object* o);
    void DestroyComponentNow(Component* c);
    void ProcessDestroys();
    void RunStarts();
    void RunHooks(FramePhase phase);
    void RunStep(std::uint8_t step, void (Component::*fn)());
    void StepRoutines();
    void ReleaseEndedRoutines();
    void CompactLive();
    Object* FinishInstance(Object* root, std::vector<PendingRef>& refs);

    Time time_;
    SceneManager scenes_;
    World* previous_ = nullptr;
    std::vector<Component*> live_;
    std::size_t liveHoles_ = 0;
    std::vector<Component*> starts_;
    std::vector<std::unique_ptr<detail::RoutineSlot>> routines_;
    bool routinesDirty_ = false;
    // Resumes in progress (and the frame's walk over the list): ended routines are freed only
    // when it is zero, so the list never shrinks under a caller walking it.
    int routinesBusy_ = 0;
    bool releasingRoutines_ = false;
    // Ended slots, kept for the next routines to start: a pass a minute starts a few each time.
    std::vector<std::unique_ptr<detail::RoutineSlot>> deadRoutines_;
    std::vector<std::unique_ptr<detail::RoutineSlot>> freeRoutines_;
    RoutineId nextRoutine_ = 1;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<Object>> destroyScratch_;
    std::vector<Ref<Component>> destroyScratchC_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<Hook> hooks_;
    std::vector<Hook> addedHooks_;
    int hooksRunning_ = 0;
    int nextHook_ = 1;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    int dispatch_ = 0;
    bool paused_ = false;
    bool tearingDown_ = false;
};

// Shorthands on the current world.
Object* Find(std::string_view nameOrPath);
void Destroy(Object* object);
void Destroy(Component* component);
Object* Instantiate(const Object& original, Object* parent = nullptr);
Object* InstantiateTemplate(std::string_view templatePath, Object* parent = nullptr);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::current();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    World* w = World::current();
    return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
