/*
 * Mirrors engine transforms into one Box2D world per engine world, steps it, and copies the
 * results back. Enabling a body or collider finds or creates the scene, and disabling the last one
 * destroys it. In between, the components hold raw pointers to the scene and to their Box2D
 * objects. Velocities, forces and moves set by game code wait in the Rigidbody2D until the next
 * fixed step. A step syncs transforms into Box2D, applies the waiting values, simulates, then
 * writes poses back. Queries run the same sync first, gather candidates by bounding box, then test
 * exact shapes.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

// Copied into the Box2D world before each step, so a change made while the game runs takes effect
// at the next step.
Vector2 Physics2D::gravity{0.0f, -9.81f};

namespace physics_detail {

namespace {
// Largest difference, in world units or radians, at which a body still counts as being where its
// transform is. Without this margin, tiny rounding differences would teleport the body on every
// sync.
constexpr float kMoveEpsilon = 1e-6f;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

// A dynamic body weighs what its rigidbody says, shapes or none: Box2D leaves a body without
// shapes weightless when it turns dynamic, and gravity would not pull it.
void ApplyMass(const Rigidbody2D& rb, b2Body* body) {
    // Box2D gives mass only to dynamic bodies, so the others need none of this.
    if (body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body->GetMassData(&md);
    const float mass = rb.mass > 0 ? rb.mass : 1.0f;
    // Inertia scales with mass so the shapes keep their distribution. A 2 by 1 box at density 1
    // has mass 2; with the rigidbody's mass at 3, the inertia is multiplied by 1.5. The check
    // avoids dividing by zero for a body without shapes.
    if (md.mass > 0) md.I *= mass / md.mass;
    md.mass = mass;
    body->SetMassData(&md);
}

b2BodyType B2Type(Rigidbody2D::BodyType t) {
    switch (t) {
        case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Absolute world scale: the signs are dropped, so a mirrored object does not yield negative shape
// sizes.
Vector2 ScaleOf(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

// The physics of one world: its Box2D world, its bodies and colliders, and the fixed-step hook.
// It exists while the world has at least one enabled body or collider.
class PhysicsScene {
public:
    explicit PhysicsScene(World* w) : world(w), b2(B2(Physics2D::gravity)) {
        // The hook captures this, so the scene must stay at one address and remove the hook before
        // it dies. Scenes are held by unique_ptr, so growth of the list does not move them.
        hook = w->AddHook(FramePhase::FixedStep, [this] { Step(world->time().fixedDeltaTime); });
    }
    ~PhysicsScene() { world->RemoveHook(hook); }

    static std::vector<std::unique_ptr<PhysicsScene>>& All() {
        static std::vector<std::unique_ptr<PhysicsScene>> all;
        return all;
    }
    static PhysicsScene* Find(World* w) {
        for (auto& s : All())
            if (s->world == w) return s.get();
        return nullptr;
    }
    // Finds the world's scene or creates it. Components use this when they are enabled; queries
    // use Find, so asking a question never creates a scene.
    static PhysicsScene* For(World* w) {
        if (!w) return nullptr;
        if (auto* s = Find(w)) return s;
        All().push_back(std::make_unique<PhysicsScene>(w));
        return All().back().get();
    }
    // The scene may already be gone (a collider moving between bodies can empty it on the way).
    static void ReleaseIfEmpty(PhysicsScene* s) {
        auto& all = All();
        auto it = std::find_if(all.begin(), all.end(), [s](const std::unique_ptr<PhysicsScene>& p) { return p.get() == s; });
        // The pointer is only compared with the live scenes and is not followed until it matches
        // one, so passing the address of a destroyed scene does no harm.
        if (it == all.end() || !(*it)->colliders.empty() || !(*it)->bodies.empty()) return;
        all.erase(it);
    }

    b2Body* NewBody(b2BodyType type, const Transform& t, bool fixedRotation, float gravityScale, float drag) {
        b2BodyDef def;
        def.type = type;
        def.position = B2(t.position().xy());
        def.angle = t.rotation() * math::Deg2Rad;
        def.fixedRotation = fixedRotation;
        def.gravityScale = gravityScale;
        def.linearDamping = drag;
        return b2.CreateBody(&def);
    }

    // Game code moves objects freely between steps; bodies and shapes catch up here.
    void Sync() {
        for (Rigidbody2D* rb : bodies) {
            auto* body = static_cast<b2Body*>(rb->body_);
            // Settings changed by game code after the body was made take effect here.
            if (body->GetType() != B2Type(rb->bodyType)) {
                body->SetType(B2Type(rb->bodyType));
                // SetType makes Box2D recompute the mass from the shapes, so the rigidbody's own
                // mass has to be put back.
                ApplyMass(*rb, body);
            }
            if (body->GetGravityScale() != rb->gravityScale) body->SetGravityScale(rb->gravityScale);
            if (body->GetLinearDamping() != rb->linearDrag) body->SetLinearDamping(rb->linearDrag);
            if (body->IsFixedRotation() != rb->fixedRotation) body->SetFixedRotation(rb->fixedRotation);
            const Transform& t = rb->transform();
            const Vector2 p = t.position().xy();
            const float a = t.rotation() * math::Deg2Rad;
            const b2Vec2 bp = body->GetPosition();
            // Moves the body only on a real difference. A body that just wrote its pose to the
            // transform normally matches it and is left alone, which keeps its contacts
            // undisturbed.
            if (std::fabs(bp.x - p.x) > kMoveEpsilon || std::fabs(bp.y - p.y) > kMoveEpsilon ||
                std::fabs(body->GetAngle() - a) > kMoveEpsilon)
                body->SetTransform(B2(p), a);
        }
        for (Collider2D* c : colliders) {
            const Transform& t = c->transform();
            // Only colliders without a rigidbody own a body; the others were moved with their
            // rigidbody in the loop above.
            if (c->ownBody_) {
                auto* body = static_cast<b2Body*>(c->ownBody_);
                const Vector2 p = t.position().xy();
                const float a = t.rotation() * math::Deg2Rad;
                const b2Vec2 bp = body->GetPosition();
                if (std::fabs(bp.x - p.x) > kMoveEpsilon || std::fabs(bp.y - p.y) > kMoveEpsilon ||
                    std::fabs(body->GetAngle() - a) > kMoveEpsilon)
                    body->SetTransform(B2(p), a);
            }
            // Box2D shapes are copied into fixtures, so a new size, offset or scale needs a new
            // fixture. Detach and Attach leave the colliders list and order_ alone, which keeps
            // this loop valid and the query order unchanged.
            if (c->ShapeKey(ScaleOf(t)) != c->shapeKey_) {
                c->Detach();
                c->Attach();
            }
        }
    }

    void Step(float dt) {
        // A pending move is divided by dt below, so a zero step must not get that far.
        if (dt <= 0) return;
        Sync();
        for (Rigidbody2D* rb : bodies) {
            auto* body = static_cast<b2Body*>(rb->body_);
            // Velocity goes first and a pending move last, so when both are set the move decides
            // the velocity for this step.
            if (rb->hasPendingVelocity_) {
                body->SetLinearVelocity(B2(rb->pendingVelocity_));
                rb->hasPendingVelocity_ = false;
            }
            // Holds the sum of all AddForce calls since the last step. It is cleared after use, so
            // a lasting push needs a call before every step. The true argument wakes a sleeping
            // body.
            if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0) {
                body->ApplyForceToCenter(B2(rb->pendingForce_), true);
                rb->pendingForce_ = {};
            }
            if (rb->hasMove_) {
                // The velocity that covers the distance in exactly one step: from x 1 to 1.5 with
                // dt 0.02 it is 25 units per second. Moving by velocity rather than by teleport
                // lets the body push what it meets.
                body->SetLinearVelocity(B2((rb->movePoint_ - V2(body->GetPosition())) / dt));
            }
        }
        b2.SetGravity(B2(Physics2D::gravity));
        // Eight velocity and three position iterations: more make contacts and stacks stiffer at a
        // higher cost per step.
        b2.Step(dt, 8, 3);
        ++steps;
        for (Rigidbody2D* rb : bodies) {
            auto* body = static_cast<b2Body*>(rb->body_);
            if (rb->hasMove_) {
                // Box2D caps how far a body goes in one step; a kinematic move lands exactly.
                body->SetTransform(B2(rb->movePoint_), body->GetAngle());
                // The velocity served only this move; left in place, it would carry the body on
                // past the point in the next step.
                body->SetLinearVelocity({0, 0});
                rb->hasMove_ = false;
            }
            if (body->GetType() == b2_staticBody) continue;
            Transform& t = rb->transform();
            const Vector3 old = t.position();
            const b2Vec2 p = body->GetPosition();
            // The simulation has no depth, so the object's own z is kept.
            t.SetPosition({p.x, p.y, old.z});
            if (!rb->fixedRotation) t.SetRotation(body->GetAngle() * math::Rad2Deg);
        }
    }

    template <class Shape>
    std::vector<Collider2D*> Query(const b2AABB& box, const Shape& probe, const b2Transform& probeXf, int mask) {
        // Game code may have moved objects since the last step, so the bodies must catch up before
        // Box2D's tree is searched.
        Sync();
        struct Callback : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* f) override {
                found.push_back(f);
                // Returning false would end the search at the first hit.
                return true;
            }
        } cb;
        b2.QueryAABB(&cb, box);
        std::vector<Collider2D*> out;
        for (b2Fixture* f : cb.found) {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            const int layer = c->gameObject()->layer;
            // The range check comes before the shift, because shifting a 32-bit value by 32 or
            // more is undefined. Layer 3 tests bit value 8; a mask of -1 has all 32 bits set and
            // accepts layers 0 to 31.
            if (layer < 0 || layer > 31 || !(static_cast<std::uint32_t>(mask) & (1u << layer))) continue;
            // The tree search compares enlarged bounding boxes, so it also reports near misses;
            // this tests the real shapes. Boxes and circles have a single child shape, hence the
            // index 0.
            if (!b2TestOverlap(f->GetShape(), 0, &probe, 0, f->GetBody()->GetTransform(), probeXf)) continue;
            out.push_back(c);
        }
        // Box2D reports hits in tree order, which shifts as things move. Sorting by order_ makes
        // results repeatable and lets the single-result queries take the front one.
        std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->order_ < b->order_; });
        return out;
    }

    World* world;
    b2World b2;
    int hook = 0;
    // Neither list owns its components: OnEnable adds the pointer and OnDisable removes it. The
    // scene lives while either list has an entry.
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::size_t steps = 0;
    std::uint32_t nextOrder = 1;
};

}  // namespace physics_detail

using physics_detail::PhysicsScene;
using physics_detail::ScaleOf;

// ---- queries ----

namespace {
PhysicsScene* CurrentScene() { return PhysicsScene::Find(World::current()); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    // A point is a circle too small to matter; Box2D's overlap test wants a shape.
    return OverlapCircleAll(point, 1e-4f, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    PhysicsScene* s = CurrentScene();
    if (!s) return {};
    b2CircleShape circle;
    // A zero or negative radius becomes a tiny circle, so the query still works as a point test.
    circle.m_radius = std::max(radius, 1e-4f);
    b2Transform xf;
    xf.Set({centre.x, centre.y}, 0);
    b2AABB box;
    circle.ComputeAABB(&box, xf, 0);
    return s->Query(box, circle, xf, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    auto all = OverlapCircleAll(centre, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angleDegrees, int layerMask) {
    PhysicsScene* s = CurrentScene();
    if (!s) return {};
    b2PolygonShape poly;
    // SetAsBox takes half sizes: a size of 2 by 1 passes 1 and 0.5. The lower bound keeps the
    // polygon from collapsing to a line.
    poly.SetAsBox(std::max(size.x * 0.5f, 1e-4f), std::max(size.y * 0.5f, 1e-4f));
    b2Transform xf;
    xf.Set({centre.x, centre.y}, angleDegrees * math::Deg2Rad);
    b2AABB box;
    poly.ComputeAABB(&box, xf, 0);
    return s->Query(box, poly, xf, layerMask);
}

// Layers 0 and 3 give 1 + 8 = 9. Numbers outside 0 to 31 are ignored, and an empty list gives 0,
// which matches nothing.
int Physics2D::LayerMask(std::initializer_list<int> layers) {
    std::uint32_t m = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) m |= 1u << l;
    return static_cast<int>(m);
}

std::size_t Physics2D::ColliderCount() {
    PhysicsScene* s = CurrentScene();
    return s ? s->colliders.size() : 0;
}

std::size_t Physics2D::StepCount() {
    PhysicsScene* s = CurrentScene();
    return s ? s->steps : 0;
}

// ---- Rigidbody2D ----

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation);
}

namespace {
using physics_detail::B2Type;
// Colliders on the object move between their own body and the rigidbody's.
void ReattachColliders(Object* o) {
    for (Collider2D* c : o->GetComponents<Collider2D>())
        if (c->isActiveAndEnabled()) {
            // Switching off and on runs OnDisable and OnEnable, so Attach chooses the body again.
            // It also gives the collider a new, higher order_.
            c->SetEnabled(false);
            c->SetEnabled(true);
        }
}
}  // namespace

void Rigidbody2D::OnEnable() {
    scene_ = PhysicsScene::For(world());
    if (!scene_) return;
    b2Body* body = scene_->NewBody(B2Type(bodyType), transform(), fixedRotation, gravityScale, linearDrag);
    // body_ must be set before the colliders are reattached, since attachedRigidbody recognises an
    // active rigidbody by it. Being in the bodies list also keeps the scene alive while the
    // colliders are briefly off.
    body_ = body;
    physics_detail::ApplyMass(*this, body);
    scene_->bodies.push_back(this);
    ReattachColliders(gameObject());
}

void Rigidbody2D::OnDisable() {
    if (!scene_ || !body_) return;
    PhysicsScene* s = scene_;
    auto* body = static_cast<b2Body*>(body_);
    // Fixtures go with the body; the colliders learn it before the body disappears.
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (c->fixture_ && static_cast<b2Fixture*>(c->fixture_)->GetBody() == body) c->Detach();
    s->b2.DestroyBody(body);
    // With body_ cleared, the colliders reattached below no longer find this rigidbody and get
    // static bodies of their own.
    body_ = nullptr;
    std::erase(s->bodies, this);
    scene_ = nullptr;
    // When both lists are empty, no enabled collider is left to reattach and the scene can go.
    if (!s->bodies.empty() || !s->colliders.empty()) {
        ReattachColliders(gameObject());
    }
    PhysicsScene::ReleaseIfEmpty(s);
}

void Rigidbody2D::OnDestroy() {
    if (body_) OnDisable();
}

Vector2 Rigidbody2D::velocity() const {
    // A velocity just set reads back at once, although the body receives it only at the next step.
    if (hasPendingVelocity_) return pendingVelocity_;
    return body_ ? Vector2{static_cast<b2Body*>(body_)->GetLinearVelocity().x,
                           static_cast<b2Body*>(body_)->GetLinearVelocity().y}
                 : Vector2{};
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
}
void Rigidbody2D::AddForce(Vector2 force) { pendingForce_ += force; }
void Rigidbody2D::MovePosition(Vector2 point) {
    movePoint_ = point;
    hasMove_ = true;
}
Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    // This is the simulated position; a transform moved by game code shows here only after the
    // next sync.
    const b2Vec2 p = static_cast<b2Body*>(body_)->GetPosition();
    return {p.x, p.y};
}

// ---- colliders ----

void Collider2D::OnEnable() {
    scene_ = PhysicsScene::For(world());
    if (!scene_) return;
    // Each enabling takes the next number, so a collider that is switched off and on moves behind
    // the others in query results.
    order_ = scene_->nextOrder++;
    scene_->colliders.push_back(this);
    Attach();
}

void Collider2D::OnDisable() {
    if (!scene_) return;
    PhysicsScene* s = scene_;
    Detach();
    std::erase(s->colliders, this);
    scene_ = nullptr;
    PhysicsScene::ReleaseIfEmpty(s);
}

void Collider2D::OnDestroy() {
    if (scene_) OnDisable();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* rb = gameObject()->GetComponent<Rigidbody2D>();
    // A disabled rigidbody has no body and counts as absent, so its colliders become static.
    return rb && rb->body_ ? rb : nullptr;
}

void Collider2D::Attach() {
    // An existing fixture is kept, so a repeated call cannot create a second one.
    if (!scene_ || fixture_) return;
    b2Body* body = nullptr;
    if (Rigidbody2D* rb = attachedRigidbody()) {
        body = static_cast<b2Body*>(rb->body_);
    } else {
        body = scene_->NewBody(b2_staticBody, transform(), true, 0, 0);
        ownBody_ = body;
    }
    const Vector2 scale = ScaleOf(transform());
    b2FixtureDef def;
    def.isSensor = isTrigger;
    // Density only sets how mass is spread over the shapes; ApplyMass then scales the total to the
    // rigidbody's mass.
    def.density = 1;
    // The way back from a Box2D fixture to its collider; Query reads it.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    BuildShape(&def, scale);
    fixture_ = body->CreateFixture(&def);
    shapeKey_ = ShapeKey(scale);
    // Adding a fixture makes Box2D recompute the body's mass from density, so the rigidbody's mass
    // is applied again.
    if (Rigidbody2D* rb = attachedRigidbody()) physics_detail::ApplyMass(*rb, body);
}

void Collider2D::Detach() {
    if (!scene_) return;
    if (ownBody_) {
        // Destroying the body also destroys its fixture, so the fixture must not be destroyed
        // separately.
        scene_->b2.DestroyBody(static_cast<b2Body*>(ownBody_));
        ownBody_ = nullptr;
    } else if (fixture_) {
        auto* f = static_cast<b2Fixture*>(fixture_);
        f->GetBody()->DestroyFixture(f);
    }
    fixture_ = nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!fixture_) return false;
    // The sync may replace this collider's fixture, so fixture_ is read again afterwards and not
    // kept from the check above.
    if (scene_) scene_->Sync();
    return static_cast<b2Fixture*>(fixture_)->TestPoint({point.x, point.y});
}

namespace {
// Identifies a shape's geometry, so that a change of size, offset or scale rebuilds it.
std::uint64_t KeyOf(std::initializer_list<float> values) {
    std::uint64_t h = 1469598103934665603ull;
    for (float v : values) {
        // Hashing the raw bits means even the smallest change counts, and multiplying after each
        // value makes the order matter, so swapping width and height gives another key.
        h ^= std::bit_cast<std::uint32_t>(v);
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size).Field("offset", &BoxCollider2D::offset).Field("isTrigger", &BoxCollider2D::isTrigger);
}

void BoxCollider2D::BuildShape(void* fixtureDef, Vector2 scale) {
    // The fixture definition only points at the shape, so it must outlive this call. CreateFixture
    // clones it, which lets the next collider reuse the same object.
    static thread_local b2PolygonShape poly;
    // Half the scaled width, at least 0.005 so that a flattened box stays a valid polygon: size 2
    // at scale 3 gives 3.
    const float hx = std::max(std::fabs(size.x * scale.x) * 0.5f, 0.005f);
    const float hy = std::max(std::fabs(size.y * scale.y) * 0.5f, 0.005f);
    poly.SetAsBox(hx, hy, {offset.x * scale.x, offset.y * scale.y}, 0);
    static_cast<b2FixtureDef*>(fixtureDef)->shape = &poly;
}

std::uint64_t BoxCollider2D::ShapeKey(Vector2 scale) const {
    return KeyOf({size.x, size.y, offset.x, offset.y, scale.x, scale.y});
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::radius)
        .Field("offset", &CircleCollider2D::offset)
        .Field("isTrigger", &CircleCollider2D::isTrigger);
}

void CircleCollider2D::BuildShape(void* fixtureDef, Vector2 scale) {
    static thread_local b2CircleShape circle;
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale 2 by 3
    // gives 1.5.
    circle.m_radius = std::max(radius * std::max(scale.x, scale.y), 0.005f);
    circle.m_p = {offset.x * scale.x, offset.y * scale.y};
    static_cast<b2FixtureDef*>(fixtureDef)->shape = &circle;
}

std::uint64_t CircleCollider2D::ShapeKey(Vector2 scale) const {
    return KeyOf({radius, offset.x, offset.y, scale.x, scale.y});
}

// Collider2D is abstract and cannot be created, so only the concrete components are registered.
void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Get();
    r.Register<Rigidbody2D>("Rigidbody2D");
    r.Register<BoxCollider2D>("BoxCollider2D");
    r.Register<CircleCollider2D>("CircleCollider2D");
}

}  // namespace engine
