/*
 * Drives a world frame by frame and carries components from Awake to deletion. Step advances the
 * clock, runs hooks, pending Starts, fixed steps, updates and routines in a set order, then
 * carries out queued destroys and tidies its lists. Component dispatch rests on live_, the enabled
 * components, and starts_, those waiting for Start; callbacks may change both during a walk, so a
 * leaving entry is nulled in place and the gaps are closed later. Routines live in reusable slots
 * that are released when routinesBusy_ is zero. Instantiating builds the whole tree first, then
 * fixes its references, and activates it last.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {
// Worlds alive, newest last; the newest is current. Tests make and drop worlds freely.
std::vector<World*>& Alive() {
    // A function-local static is built on first use, so the list exists even for a world
    // constructed during static initialisation.
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

Time& Time::Get() {
    if (World* w = World::current()) return w->time();
    // No world: a still clock, reset on every call so nothing carries over.
    static Time idle;
    idle = Time{};
    return idle;
}

World::World() : scenes_(*this) {
    // Being last in the list makes this world the current one from here on, before any component
    // exists to ask for it.
    Alive().push_back(this);
    live_.reserve(256);
    starts_.reserve(64);
}

World::~World() {
    tearingDown_ = true;
    // Components get OnDisable and OnDestroy as at any unload; they may still reach this world.
    auto& alive = Alive();
    // Moving this world to the end makes World::current() return it while its components are torn
    // down, even if a newer world is alive.
    std::erase(alive, this);
    alive.push_back(this);
    // Keeps busy() true for the whole teardown.
    ++dispatch_;
    // OnDestroy may make objects (and so a scene) again; a few rounds settle it.
    for (int round = 0; round < 4 && scenes_.sceneCount() > 0; ++round) scenes_.DestroyAll();
    --dispatch_;
    std::vector<std::unique_ptr<detail::RoutineSlot>> dead;
    // The slots are swapped out before they are destroyed, so a destructor that reaches routines_
    // meets an empty list and not one in the middle of being cleared.
    dead.swap(routines_);
    dead.clear();
    std::erase(Alive(), this);
}

World* World::current() {
    auto& alive = Alive();
    return alive.empty() ? nullptr : alive.back();
}

// ---- lifecycle bookkeeping ----

void World::AwakeComponent(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so an activation triggered from inside Awake does not run it a second
    // time. An Awake that throws is logged and still counts as done.
    c->awoken_ = true;
    try {
        c->Awake();
    } catch (...) {
        LogCurrentException();
    }
}

void World::EnableComponent(Component* c) {
    // The component must be enabled, awoken and on an active object. Repeated calls are harmless,
    // because live_ is set before OnEnable runs.
    if (c->live_ || !c->enabled_ || !c->awoken_ || !c->object_->activeInHierarchy_ || c->destroyed_) return;
    c->live_ = true;
    // Remembers the slot so that DisableComponent and Forget can clear it without a search.
    // CompactLive has to keep this index right when it moves entries.
    c->liveIndex_ = static_cast<std::uint32_t>(live_.size());
    live_.push_back(c);
    // startQueued_ keeps a component that is switched off and on again before its Start from
    // entering the queue twice.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        starts_.push_back(c);
    }
    try {
        c->OnEnable();
    } catch (...) {
        LogCurrentException();
    }
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    // The slot is nulled, not erased, because RunStep may be walking the list by index. With live_
    // = [A, B, C], disabling B leaves [A, null, C] and one hole, and C's index 2 stays valid.
    live_[c->liveIndex_] = nullptr;
    ++liveHoles_;
    try {
        c->OnDisable();
    } catch (...) {
        LogCurrentException();
    }
}

void World::ActivateObjects(const std::vector<Object*>& nowActive) {
    ++dispatch_;
    // Every Awake of the batch before any OnEnable of it.
    for (Object* o : nowActive) {
        // The size is read again on each pass and the list is indexed, since an Awake may add
        // components and move the storage. The walk leaves an object as soon as a callback
        // deactivates it.
        for (std::size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
            AwakeComponent(o->components_[i].get());
    }
    for (Object* o : nowActive) {
        for (std::size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
            EnableComponent(o->components_[i].get());
    }
    --dispatch_;
}

void World::DeactivateObjects(const std::vector<Object*>& nowInactive) {
    ++dispatch_;
    for (Object* o : nowInactive) {
        // Runs only while the object is inactive, so the caller must clear activeInHierarchy_
        // first, and an OnDisable that reactivates the object ends the walk.
        for (std::size_t i = 0; i < o->components_.size() && !o->activeInHierarchy_; ++i) {
            Component* c = o->components_[i].get();
            // Called separately from DisableComponent, which returns at once for a component that
            // is not live. Such a component may still own routines, as StartRoutine checks the
            // object's activity and not the component's enabled flag.
            StopRoutines(*c);
            DisableComponent(c);
        }
    }
    --dispatch_;
}

// Drops the raw pointers that live_ and starts_ hold to a component about to be deleted. OnDisable
// is not called here, so callers that want it must run DisableComponent first. The destroyed_ flag
// then bars the component from being enabled or starting a routine.
void World::Forget(Component* c) {
    if (c->live_) {
        c->live_ = false;
        live_[c->liveIndex_] = nullptr;
        ++liveHoles_;
    }
    if (c->startQueued_) {
        for (auto& s : starts_)
            if (s == c) s = nullptr;
        c->startQueued_ = false;
    }
    StopRoutines(*c);
    c->destroyed_ = true;
}

// Closes the holes and keeps the order: [A, null, C] becomes [A, C] and C's index goes from 2 to
// 1. It must not run while anything walks live_, as entries would slide under the walker.
void World::CompactLive() {
    if (liveHoles_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < live_.size(); ++r) {
        if (Component* c = live_[r]) {
            c->liveIndex_ = static_cast<std::uint32_t>(w);
            live_[w++] = c;
        }
    }
    live_.resize(w);
    liveHoles_ = 0;
}

void World::RunStarts() {
    // The size is read on each pass, so components enabled by a Start get their own Start in this
    // same run.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (!c) continue;
        // Cleared before the live check, so a component that was disabled while waiting can be
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        try {
            c->Start();
        } catch (...) {
            LogCurrentException();
        }
    }
    starts_.clear();
}

// ---- destruction ----

void World::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    // The flag turns a second request for the same object into a no-op. The queue holds a Ref and
    // not a raw pointer, because the object may go earlier, for example along with its parent.
    object->destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

// Works in passes over the whole subtree: deactivate, OnDestroy, Forget, delete. Each callback
// therefore runs while the rest of the subtree still exists.
void World::DestroyObjectNow(Object* o) {
    ++dispatch_;
    std::vector<Object*> all;
    struct Walk {
        static void Collect(Object* o, std::vector<Object*>& out) {
            out.push_back(o);
            for (auto& c : o->children_) Collect(c.get(), out);
        }
    };
    Walk::Collect(o, all);
    std::vector<Object*> wasActive;
    for (Object* a : all)
        if (a->activeInHierarchy_) {
            // DeactivateObjects skips objects still marked active, so the flag is cleared on the
            // whole subtree before it is called.
            a->activeInHierarchy_ = false;
            wasActive.push_back(a);
        }
    DeactivateObjects(wasActive);
    for (Object* a : all)
        for (std::size_t i = 0; i < a->components_.size(); ++i) {
            Component* c = a->components_[i].get();
            // A component whose Awake was not run, such as one on an object that was never active,
            // gets no OnDestroy either.
            if (!c->awoken_ || c->destroyed_) continue;
            try {
                c->OnDestroy();
            } catch (...) {
                LogCurrentException();
            }
        }
    // Comes after the last OnDestroy, since those callbacks may still enable components or queue
    // Starts whose pointers must be cleared before the deletion below.
    for (Object* a : all)
        for (auto& c : a->components_) Forget(c.get());
    std::unique_ptr<Object> holder = o->DetachSelf();
    holder.reset();
    --dispatch_;
}

void World::DestroyComponentNow(Component* c) {
    ++dispatch_;
    StopRoutines(*c);
    DisableComponent(c);
    if (c->awoken_) {
        try {
            c->OnDestroy();
        } catch (...) {
            LogCurrentException();
        }
    }
    Forget(c);
    auto& list = c->object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Ownership moves out of the list before the deletion, so the component's destructor
            // runs after the erase is complete and finds a list without it.
            std::unique_ptr<Component> holder = std::move(*it);
            list.erase(it);
            Object::HierarchyChanged();
            holder.reset();
            break;
        }
    --dispatch_;
}

void World::ProcessDestroys() {
    // OnDestroy may destroy more; a few rounds settle any sane chain.
    for (int round = 0; round < 8 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // The swap leaves the member queue empty, so requests made by the callbacks below collect
        // there for the next round and do not grow the vector being walked. What is left after
        // eight rounds stays queued for the next call.
        destroyScratchC_.swap(destroyComponents_);
        for (auto& r : destroyScratchC_)
            if (Component* c = r.get()) DestroyComponentNow(c);
        destroyScratchC_.clear();
        destroyScratch_.swap(destroyObjects_);
        for (auto& r : destroyScratch_)
            if (Object* o = r.get()) DestroyObjectNow(o);
        destroyScratch_.clear();
    }
}

// ---- frame ----

int World::AddHook(FramePhase phase, std::function<void()> fn) {
    // While hooks run, the list must not move under the running one: new hooks wait aside.
    (hooksRunning_ > 0 ? addedHooks_ : hooks_).push_back({nextHook_, phase, std::move(fn)});
    // Ids count up from 1, so 0 does not name a hook.
    return nextHook_++;
}

void World::RemoveHook(int id) {
    // Between hooks the list can shrink at once; a system that comes and goes (the physics of a
    // world whose last collider was switched off) must not leave a trail of dead hooks behind.
    if (hooksRunning_ == 0) {
        std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
        std::erase_if(addedHooks_, [id](const Hook& h) { return h.id == id; });
        return;
    }
    // While hooks run, the entry is only marked. Erasing it could shift the list under RunHooks or
    // destroy the function that is executing. RunHooks skips marked entries and Step erases them
    // at the end of the frame.
    for (auto& h : hooks_)
        if (h.id == id) h.removed = true;
    for (auto& h : addedHooks_)
        if (h.id == id) h.removed = true;
}

// One per-frame step over the live components that override it. Components added meanwhile
// wait for the next frame; each call is guarded so one failure does not stop the rest.
void World::RunStep(std::uint8_t step, void (Component::*fn)()) {
    // Entries appended during the walk lie beyond n. A component switched off and on again during
    // the walk moves to the end too, and so waits for the next walk.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        // A component that is live but has not had its Start yet is passed over, so no update step
        // comes before Start.
        if (!c || !c->started_ || !(c->steps_ & step)) continue;
        try {
            (c->*fn)();
        } catch (...) {
            LogCurrentException();
        }
    }
}

void World::RunHooks(FramePhase phase) {
    ++hooksRunning_;
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || hooks_[i].removed) continue;
        try {
            hooks_[i].fn();
        } catch (...) {
            LogCurrentException();
        }
    }
    --hooksRunning_;
}

void World::Step(float unscaledDeltaTime) {
    if (inFrame_) {
        LogError("World::Step called inside a frame");
        return;
    }
    inFrame_ = true;
    ++dispatch_;
    // A negative delta counts as zero, so neither clock runs backwards.
    const float dt = std::max(0.0f, unscaledDeltaTime);
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cap applies before the scale: with maximumDeltaTime 0.1 and timeScale 2, a frame of 0.5
    // s gives a deltaTime of 0.2, while unscaledDeltaTime stays 0.5.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;

    RunHooks(FramePhase::EarlyUpdate);
    scenes_.UpdateLoads();
    RunStarts();

    if (time_.fixedDeltaTime > 0) {
        // Time left over is carried to the next frame: with a fixed step of 0.02 and a deltaTime
        // of 0.05, two steps run and about 0.01 remains. A fixedDeltaTime of zero or less turns
        // fixed steps off.
        fixedAccumulator_ += time_.deltaTime;
        const float frameDelta = time_.deltaTime;
        const double fixed = time_.fixedDeltaTime;
        int steps = 0;
        // The small tolerance lets a step run when rounding leaves the sum a hair short. The cap
        // bounds the work of one frame, and time beyond 64 steps stays in the accumulator.
        while (fixedAccumulator_ + 1e-7 >= fixed && steps < 64) {
            fixedAccumulator_ -= fixed;
            ++steps;
            time_.inFixedTimeStep = true;
            // Code reading deltaTime inside a fixed step sees the fixed length. The frame's own
            // value is put back after each step, before Update needs it.
            time_.deltaTime = time_.fixedDeltaTime;
            time_.fixedTime += fixed;
            RunStep(Component::kFixedUpdate, &Component::FixedUpdate);
            RunHooks(FramePhase::FixedStep);
            time_.inFixedTimeStep = false;
            time_.deltaTime = frameDelta;
        }
        // The tolerance above can let a step take slightly more than was there, which would leave
        // a tiny negative remainder.
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
        // Components enabled during the fixed steps get their Start here and so can take part in
        // this frame's Update.
        RunStarts();
    }

    RunStep(Component::kUpdate, &Component::Update);
    StepRoutines();
    RunHooks(FramePhase::AfterRoutines);
    RunStep(Component::kLateUpdate, &Component::LateUpdate);
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroys();
    scenes_.EndOfFrame();
    // Takes the destroys queued while the scene manager did its end-of-frame work, so they do not
    // wait for another frame.
    ProcessDestroys();
    CompactLive();
    // No hook is running at this point, so marked entries can be erased and hooks that waited
    // aside can join the list. A hook added and removed within the same run is dropped here
    // without being called.
    if (!addedHooks_.empty() || std::any_of(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.removed; })) {
        std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
        for (auto& h : addedHooks_)
            if (!h.removed) hooks_.push_back(std::move(h));
        addedHooks_.clear();
    }
    --dispatch_;
    inFrame_ = false;
    // Runs with inFrame_ already cleared and after the destroys, so drawing does not meet objects
    // removed this frame.
    if (drawHook) Guarded(drawHook);
}

// The callback goes out on each call, even when the value is unchanged, and also reaches live
// components that have not had their Start.
void World::SetPaused(bool p) {
    paused_ = p;
    ++dispatch_;
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c) continue;
        try {
            c->OnApplicationPause(p);
        } catch (...) {
            LogCurrentException();
        }
    }
    --dispatch_;
}

// ---- routines ----

void detail::RoutineSlot::Wait(std::coroutine_handle<> h, WaitKind kind, float seconds,
                               std::function<bool()> p) {
    // The leaf is the coroutine to resume next, which may differ from the root that owns the whole
    // chain. The frame number keeps StepRoutines from resuming it before the next frame, so even a
    // wait of zero seconds takes one frame.
    leaf = h;
    wait = kind;
    frame = time->frameCount;
    // The deadline is read from the clock that StepRoutines later compares it with. Scaled time
    // stands still at timeScale 0, so a Seconds wait holds then while a SecondsRealtime wait goes
    // on.
    until = (kind == WaitKind::SecondsRealtime ? time->unscaledTime : time->time) + seconds;
    pred = std::move(p);
}

// Runs the routine at once up to its first wait, inside this call. Returns 0 when nothing was
// started, which cannot clash with a real id because those begin at 1.
RoutineId World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.object_ || !owner.object_->activeInHierarchy_ || owner.destroyed_) {
        LogWarning("Routine couldn't be started because '" + (owner.object_ ? owner.object_->name : std::string("?")) +
                   "' is inactive");
        return 0;
    }
    std::unique_ptr<detail::RoutineSlot> slot;
    if (!freeRoutines_.empty()) {
        slot = std::move(freeRoutines_.back());
        freeRoutines_.pop_back();
    } else {
        slot = std::make_unique<detail::RoutineSlot>();
    }
    detail::RoutineSlot* s = slot.get();
    s->id = nextRoutine_++;
    s->owner = &owner;
    s->time = &time_;
    s->frame = time_.frameCount;
    // The slot takes over the coroutine handle from the Routine, which no longer owns it after
    // release().
    Routine::Handle h = routine.release();
    h.promise().slot = s;
    s->root = h;
    s->leaf = h;
    ++owner.routines_;
    routines_.push_back(std::move(slot));
    // Copied now because the slot may be reset and put back in the pool before this method
    // returns.
    const RoutineId id = s->id;
    s->running = true;
    // Keeps the slot from being released while s is in use, even if the routine stops itself or
    // starts and stops others during the resume.
    ++routinesBusy_;
    s->leaf.resume();
    --routinesBusy_;
    s->running = false;
    if (s->done || s->stopped) {
        // The owner's count must drop once per routine. StopRoutine and StopRoutines lower it
        // themselves and clear the owner, so a null owner means it has been done.
        if (s->owner) {
            --s->owner->routines_;
            s->owner = nullptr;
        }
        routinesDirty_ = true;
    }
    ReleaseEndedRoutines();
    return id;
}

void World::StopRoutine(Component& owner, RoutineId id) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::RoutineSlot* s = routines_[i].get();
        // An id that belongs to another component is ignored, so a component can stop only its own
        // routines through this call.
        if (s->id != id || s->owner != &owner) continue;
        if (s->done || s->stopped) return;
        s->stopped = true;
        --owner.routines_;
        s->owner = nullptr;
        routinesDirty_ = true;
        // A routine that stops itself finishes its current resume; the frame goes afterwards.
        if (!s->running && s->root) std::exchange(s->root, {}).destroy();
        break;
    }
    ReleaseEndedRoutines();
}

void World::StopRoutines(Component& owner) {
    // routines_ counts the owner's unfinished routines, which spares most components a walk over
    // the whole list when they are disabled or destroyed.
    if (owner.routines_ == 0) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::RoutineSlot* s = routines_[i].get();
        if (s->owner != &owner || s->done || s->stopped) continue;
        s->stopped = true;
        --owner.routines_;
        s->owner = nullptr;
        routinesDirty_ = true;
        // The handle is emptied before the frame is destroyed, so a destructor in that frame that
        // leads back here cannot destroy it twice. A running routine keeps its frame until its
        // resume returns.
        if (!s->running && s->root) std::exchange(s->root, {}).destroy();
    }
    ReleaseEndedRoutines();
}

std::size_t World::routineCount() const {
    std::size_t n = 0;
    for (auto& s : routines_) n += (s->done || s->stopped) ? 0 : 1;
    return n;
}

void World::StepRoutines() {
    ++routinesBusy_;
    // Routines started during this walk have already run to their first wait, so they are left for
    // the next frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineSlot* s = routines_[i].get();
        if (s->done || s->stopped || !s->root || time_.frameCount <= s->frame) continue;
        bool ready = false;
        try {
            switch (s->wait) {
                case detail::WaitKind::NextFrame: ready = true; break;
                // The tolerance absorbs rounding in the summed frame times, so a wait does not
                // last one frame longer for a tiny shortfall.
                case detail::WaitKind::Seconds: ready = time_.time + 1e-5 >= s->until; break;
                case detail::WaitKind::SecondsRealtime: ready = time_.unscaledTime + 1e-5 >= s->until; break;
                // A missing predicate counts as ready, here and for While, so such a wait ends on
                // the next frame.
                case detail::WaitKind::Until: ready = !s->pred || s->pred(); break;
                case detail::WaitKind::While: ready = !s->pred || !s->pred(); break;
            }
        } catch (...) {
            LogCurrentException();
            // A predicate that throws ends its routine; otherwise it would throw and be logged
            // again on each frame.
            s->done = true;
        }
        // The predicate may itself have stopped this routine, in which case its frame is already
        // destroyed and must not be resumed.
        if (ready && !s->done && !s->stopped) {
            // Cleared before the resume, because the routine may set a new predicate in its next
            // Wait, which clearing afterwards would wipe out.
            s->pred = nullptr;
            s->running = true;
            s->leaf.resume();
            s->running = false;
        }
        if (s->done || s->stopped) {
            if (s->owner) {
                --s->owner->routines_;
                s->owner = nullptr;
            }
            routinesDirty_ = true;
        }
    }
    --routinesBusy_;
    ReleaseEndedRoutines();
}

// Ended routines give their frames back as soon as nothing walks the list, frame or no frame:
// tools and benchmarks run thousands of passes that start routines without ever stepping one.
void World::ReleaseEndedRoutines() {
    // The second flag turns away nested calls made by destructors during a release, which would
    // otherwise work on the same deadRoutines_ list. The loop below picks up whatever they ended.
    if (routinesBusy_ > 0 || releasingRoutines_) return;
    releasingRoutines_ = true;
    while (routinesDirty_) {
        routinesDirty_ = false;
        // Frames are destroyed outside the list: their locals' destructors may start routines.
        for (auto& s : routines_)
            if (s->done || s->stopped) deadRoutines_.push_back(std::move(s));
        std::erase(routines_, nullptr);
        for (auto& s : deadRoutines_) s->Reset();
        // Up to 64 slots are kept for reuse; the rest are freed by the clear below.
        for (auto& s : deadRoutines_)
            if (freeRoutines_.size() < 64) freeRoutines_.push_back(std::move(s));
        deadRoutines_.clear();
    }
    releasingRoutines_ = false;
}

// ---- objects ----

Object* World::CreateObject(std::string name, Object* parent) {
    Scene* scene = parent ? parent->scene_ : scenes_.GetActiveScene();
    if (!scene) scene = scenes_.CreateScene("Untitled");
    return scene->CreateObject(std::move(name), parent);
}

Object* World::FinishInstance(Object* root, std::vector<PendingRef>& refs) {
    // References are filled in before the activation, so an Awake set off by it can already use
    // them.
    ResolvePendingRefs(refs);
    root->RefreshActivation();
    return root;
}

namespace {
Object* CloneTree(const Object& src, Scene& scene, Object* parent, CloneMap& map);
}

Object* World::Instantiate(const Object& original, Object* parent) {
    Scene* scene = parent ? parent->scene() : scenes_.GetActiveScene();
    if (!scene) scene = scenes_.CreateScene("Untitled");
    CloneMap map;
    Object* root = CloneTree(original, *scene, parent, map);
    // Remapping waits until the whole tree is copied, since a reference may point to something
    // copied later. If a component on A refers to its child B, the copy on A' still points to B
    // after CloneTree, and this pass turns it to B' through the map.
    for (auto& [from, to] : map.components)
        if (const TypeInfo* t = to->typeInfo())
            for (auto& f : t->fields) f.remap(*to, map);
    std::vector<PendingRef> none;
    return FinishInstance(root, none);
}

Object* World::InstantiateJson(const nlohmann::json& desc, Object* parent) {
    Scene* scene = parent ? parent->scene() : scenes_.GetActiveScene();
    if (!scene) scene = scenes_.CreateScene("Untitled");
    std::vector<PendingRef> refs;
    Object* root = nullptr;
    try {
        root = SceneBuilder::Build(desc, *scene, parent, nullptr, true, refs, 0);
    } catch (const std::exception& e) {
        LogError(e.what());
        return nullptr;
    }
    return FinishInstance(root, refs);
}

Object* World::InstantiateTemplate(std::string_view templatePath, Object* parent) {
    // Wraps the path in a description with a single key, so "props/crate" becomes {"template":
    // "props/crate"} and building, error logging and activation are shared with InstantiateJson.
    return InstantiateJson(nlohmann::json{{"template", std::string(templatePath)}}, parent);
}

namespace {
Object* CloneTree(const Object& src, Scene& scene, Object* parent, CloneMap& map) {
    Object* o = SceneBuilder::NewObject(scene, src.name, parent);
    o->tag = src.tag;
    o->layer = src.layer;
    SceneBuilder::SetActiveSelf(o, src.activeSelf());
    o->transform().localPosition = src.transform().localPosition;
    o->transform().localRotation = src.transform().localRotation;
    o->transform().localScale = src.transform().localScale;
    map.objects[&src] = o;
    for (auto& c : src.components()) {
        const TypeInfo* t = c->typeInfo();
        if (!t) {
            LogWarning("A component of a type that is not registered was not copied ('" + src.path() + "')");
            continue;
        }
        Component* copy = o->AttachComponent(t->create(), t->steps);
        SceneBuilder::SetEnabledQuietly(copy, c->enabled());
        // Fields that the type does not describe keep the values its default constructor gave
        // them. References copied here still point into the original tree until Instantiate remaps
        // them.
        for (auto& f : t->fields) f.copy(*copy, *c);
        map.components[c.get()] = copy;
    }
    for (auto& ch : src.children()) CloneTree(*ch, scene, o, map);
    return o;
}
}  // namespace

namespace {
// Depth first over the active part of a hierarchy, parents before children.
template <class P>
Object* FirstActive(Object* o, const P& match) {
    // An inactive object hides its whole subtree, so nothing below it is visited.
    if (!o->activeInHierarchy()) return nullptr;
    if (match(*o)) return o;
    for (auto& c : o->children())
        if (Object* f = FirstActive(c.get(), match)) return f;
    return nullptr;
}
}  // namespace

Object* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    std::vector<Scene*> loaded = scenes_.LoadedScenes();
    // A slash anywhere makes the name a path from a root: "/Barn" matches a root named Barn, while
    // "Barn" is searched for at any depth. If the path leads to an inactive object in one scene,
    // the next scene is tried.
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        for (Scene* s : loaded)
            if (Object* o = s->FindPath(nameOrPath); o && o->activeInHierarchy()) return o;
        return nullptr;
    }
    for (Scene* s : loaded)
        for (Object* r : s->GetRootObjects())
            if (Object* f = FirstActive(r, [nameOrPath](const Object& o) { return o.name == nameOrPath; })) return f;
    return nullptr;
}

std::vector<Object*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    struct Walk {
        static void By(Object* o, std::string_view t, std::vector<Object*>& out) {
            if (!o->activeInHierarchy()) return;
            if (o->tag == t) out.push_back(o);
            for (auto& c : o->children()) By(c.get(), t, out);
        }
    };
    for (Scene* s : scenes_.LoadedScenes())
        for (Object* r : s->GetRootObjects()) Walk::By(r, tag, out);
    return out;
}

Object* World::FindWithTag(std::string_view tag) const {
    // The first in the same order as FindObjectsWithTag, without walking the rest, straight over
    // the lists without copying them: an activity switch looks Pilco up.
    for (std::size_t i = 0; i < scenes_.sceneCount(); ++i) {
        const Scene* s = scenes_.GetSceneAt(i);
        if (!s->isLoaded()) continue;
        for (const auto& r : s->roots_)
            if (Object* f = FirstActive(r.get(), [tag](const Object& o) { return o.tag == tag; })) return f;
    }
    return nullptr;
}

// ---- shorthands ----

Object* Find(std::string_view nameOrPath) {
    World* w = World::current();
    return w ? w->Find(nameOrPath) : nullptr;
}
void Destroy(Object* object) {
    // Goes to the object's own world and not the current one, which matters while several worlds
    // are alive.
    if (object && object->world()) object->world()->Destroy(object);
}
void Destroy(Component* component) {
    if (component && component->world()) component->world()->Destroy(component);
}
Object* Instantiate(const Object& original, Object* parent) {
    // A parent decides the world, so the copy lands beside it even when another world is current.
    World* w = parent ? parent->world() : World::current();
    return w ? w->Instantiate(original, parent) : nullptr;
}
Object* InstantiateTemplate(std::string_view templatePath, Object* parent) {
    World* w = parent ? parent->world() : World::current();
    return w ? w->InstantiateTemplate(templatePath, parent) : nullptr;
}

}  // namespace engine
