/*
 * Implements the object tree: placement, parenting, activation and components. A Transform holds
 * only local values and reaches its parent, children and scene through its owning Object, so world
 * values are worked out by walking the parent chain on each call. Objects are owned by their
 * parent's child list or, without a parent, by the scene's root list, and moving one means moving
 * that ownership. Changes to parent or active flag end in RefreshActivation, which updates the
 * flags of the subtree before telling the World.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

// ---- Transform ----

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

Transform* Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return t;
}

std::size_t Transform::childCount() const { return owner_->children_.size(); }

// An index past the end gives null, so callers can probe without checking childCount.
Transform* Transform::GetChild(std::size_t index) const {
    return index < owner_->children_.size() ? &owner_->children_[index]->transform_ : nullptr;
}

// The path is relative to this transform, which is itself the result for an empty path. Inactive
// children are found too. The first child with a matching name is taken and there is no going
// back: if two children are called "A" and only the second has a "B", "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Object* at = owner_;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "/A//B/" finds the same object as "A/B".
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(&at->transform_);
}

int Transform::GetSiblingIndex() const {
    // An object without a parent is looked up among its scene's roots, so it needs a scene here.
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0 || list.empty()) return;
    // Out-of-range positions are clamped: -5 means first and 999 means last.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Rotating only the span between the two places keeps the order of the other siblings. With A
    // B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (from > to) std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    if (from != to) Object::HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// A transform counts as a child of itself. SetParent relies on that to refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

// Scales, rotates, then moves the point into the parent's space, and repeats this up to the root.
// With position (10, 0), rotation 90 and scale 2, the point (1, 0) becomes (2, 0), then (0, 2),
// then (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = math::Rotate({local.x * localScale.x, local.y * localScale.y}, localRotation);
    Vector3 out{localPosition.x + p.x, localPosition.y + p.y, localPosition.z + local.z * localScale.z};
    const Transform* par = parent();
    return par ? par->TransformPoint(out) : out;
}

// An axis scaled to zero cannot be inverted; 0 keeps infinities and NaN out of the positions and
// scales computed from it.
static float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Undoes TransformPoint in the opposite order: the ancestors first, starting at the root, then
// this transform's move, rotation and scale. On an axis with zero scale the original value is lost
// and 0 comes back.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    Vector2 d = math::Rotate({inParent.x - localPosition.x, inParent.y - localPosition.y}, -localRotation);
    return {SafeDiv(d.x, localScale.x), SafeDiv(d.y, localScale.y),
            SafeDiv(inParent.z - localPosition.z, localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* par = parent();
    // localPosition is already in the parent's space, so this transform's own rotation and scale
    // play no part.
    return par ? par->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* par = parent();
    localPosition = par ? par->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    float r = 0;
    // The sum is not wrapped: 270 under a parent at 180 gives 450.
    for (const Transform* t = this; t; t = t->parent()) r += t->localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* par = parent();
    localRotation = worldDegrees - (par ? par->rotation() : 0.0f);
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
// rotated object sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* t = parent(); t; t = t->parent())
        s = Vector3::Scale(s, t->localScale);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Object* self = owner_;
    Object* np = newParent ? newParent->owner_ : nullptr;
    // Setting the current parent again does nothing; in particular the object keeps its place
    // among its siblings.
    if (np == self->parent_) return;
    // A cycle would make the parent walks endless and leave the branch owned by itself.
    if (np && newParent->IsChildOf(*this)) {
        LogError("Cannot put '" + self->name + "' under itself or its own child");
        return;
    }
    // Taken before detaching, since all three are computed through the old parent chain.
    const Vector3 wp = position();
    const float wr = rotation();
    const Vector3 ws = lossyScale();

    // Must run while parent_ still names the old parent, whose list is searched. Until the push
    // below, holder is the sole owner of the whole branch.
    std::unique_ptr<Object> holder = self->DetachSelf();
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* target = np ? np->scene_ : self->scene_;
    if (np) {
        np->children_.push_back(std::move(holder));
        self->parent_ = np;
    } else {
        target->roots_.push_back(std::move(holder));
        self->parent_ = nullptr;
    }
    if (target != self->scene_) self->SetSceneRecursive(target);

    if (worldPositionStays) {
        // These go through the new parent, so parent_ has to be set by now. Without
        // worldPositionStays the local values are kept and the object moves along with its new
        // parent.
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = np ? np->transform_.lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5.
        localScale = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
    }
    // Comes last, so that anything the World runs in response sees the final parent, scene and
    // placement.
    self->RefreshActivation();
}

// ---- Object ----

Object::Object(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) { HierarchyChanged(); }

Object::~Object() {
    HierarchyChanged();
    // Children go first, then our own components; our liveness token goes last of all.
    children_.clear();
    components_.clear();
}

World* Object::world() const { return scene_ ? scene_->world() : nullptr; }

// Builds the path from the object upwards, such as "Root/Panel/Button"; the scene is not part of
// it.
std::string Object::path() const {
    std::string p = name;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

bool Object::ParentChainActive() const {
    // The parent's flag already sums up its own ancestors, so one level is enough. A root follows
    // its scene and counts as inactive while that is missing or not loaded.
    return parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->isLoaded());
}

void Object::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActivation();
}

// Brings activeInHierarchy_ in line after a change to the object's own flag or its parent, and
// does nothing if the result is the same.
void Object::RefreshActivation() {
    const bool now = activeSelf_ && ParentChainActive();
    if (now == activeInHierarchy_) return;
    std::vector<Object*> changed;
    // Flags first, for the whole subtree, so callbacks see a consistent hierarchy.
    struct Walk {
        static void On(Object* o, std::vector<Object*>& out) {
            // A child switched off by itself stops the walk, so everything below it stays inactive
            // when an ancestor is turned on. Parents are listed before their children.
            if (!o->activeSelf_ || o->activeInHierarchy_) return;
            o->activeInHierarchy_ = true;
            out.push_back(o);
            for (auto& c : o->children_) On(c.get(), out);
        }
        static void Off(Object* o, std::vector<Object*>& out) {
            if (!o->activeInHierarchy_) return;
            o->activeInHierarchy_ = false;
            out.push_back(o);
            for (auto& c : o->children_) Off(c.get(), out);
        }
    };
    if (now) Walk::On(this, changed);
    else Walk::Off(this, changed);
    World* w = world();
    // Without a world the flags still change, but nobody is notified.
    if (!w) return;
    if (now) w->ActivateObjects(changed);
    else w->DeactivateObjects(changed);
}

void Object::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

// Takes the object out of its owner's list and hands the ownership to the caller. parent_ is left
// as it was, so the caller must set it; null means the object was not in the list.
std::unique_ptr<Object> Object::DetachSelf() {
    HierarchyChanged();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise destroy this object while its own
            // method is running.
            std::unique_ptr<Object> mine = std::move(*it);
            list.erase(it);
            return mine;
        }
    }
    return nullptr;
}

Component* Object::AttachComponent(std::unique_ptr<Component> c, std::uint8_t steps) {
    if (!c) return nullptr;
    Component* raw = c.get();
    raw->object_ = this;
    raw->steps_ = steps;
    // typeid on the dereferenced pointer gives the actual derived class. A type set beforehand is
    // kept.
    if (!raw->type_) raw->type_ = TypeRegistry::Get().Find(std::type_index(typeid(*raw)));
    components_.push_back(std::move(c));
    HierarchyChanged();
    // On an active object the component is woken and then enabled before this returns; on an
    // inactive one neither happens here.
    if (activeInHierarchy_) {
        if (World* w = world()) {
            w->AwakeComponent(raw);
            w->EnableComponent(raw);
        }
    }
    return raw;
}

// Returns the first component that isA accepts for the named type; an unregistered name gives
// null, the same as no match.
Component* Object::GetComponent(std::string_view typeName) const {
    const TypeInfo* t = TypeRegistry::Get().Find(typeName);
    if (!t) return nullptr;
    for (auto& c : components_)
        if (t->isA(c.get())) return c.get();
    return nullptr;
}

// ---- Component ----

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name; }
World* Component::world() const { return object_ ? object_->world() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    World* w = world();
    // The new flag is stored in any case, but the World hears of it only for a component that has
    // awoken on an active object.
    if (!w || !object_->activeInHierarchy() || !awoken_) return;
    if (value) w->EnableComponent(this);
    else w->DisableComponent(this);
}

// Returns 0 when there is no world to run the routine, so callers should treat 0 as not started.
RoutineId Component::StartRoutine(Routine routine) {
    World* w = world();
    if (!w) {
        LogWarning("Routine couldn't be started: '" + (object_ ? object_->name : std::string("?")) +
                   "' is in no world");
        return 0;
    }
    return w->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    // Without a world this quietly does nothing, unlike starting a routine, which logs a warning.
    if (World* w = world()) w->StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
    if (World* w = world()) w->StopRoutines(*this);
}

}  // namespace engine
