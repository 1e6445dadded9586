#pragma once
// 2D physics: bodies, box and circle colliders, a fixed-step simulation and queries by layer
// mask. Box2D does the work; nothing of it shows outside engine/physics.
//
// A collider belongs to the Rigidbody2D on its own object when there is one; otherwise it is a
// static collider that follows its object's transform. Colliders follow their objects: a
// transform moved by game code (a pick-up flying, a prop switched on) is picked up before the
// next step and before every query. Dynamic bodies write their simulated position back to
// their object after each step. Layers are the objects' `layer` numbers (0-31); a mask has bit
// `layer` set for each layer it accepts.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;

namespace physics_detail {
class PhysicsScene;
}

class Physics2D {
public:
    static constexpr int AllLayers = -1;

    // The world's gravity in units per second squared; applies to dynamic bodies only.
    static Vector2 gravity;

    // The first collider (by creation) containing the point, on an accepted layer; triggers too.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angleDegrees,
                                                  int layerMask = AllLayers);

    // Mask with the bits of the given layers.
    static int LayerMask(std::initializer_list<int> layers);

    // The bodies and colliders live in the current world; these are for tests and benchmarks.
    static std::size_t ColliderCount();
    static std::size_t StepCount();
};

class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    bool fixedRotation = false;

    static void Describe(TypeBuilder<Rigidbody2D>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    void AddForce(Vector2 force);
    // A kinematic body reaches the point at the end of the next step, pushing what it meets.
    void MovePosition(Vector2 point);
    Vector2 position() const;

private:
    friend class physics_detail::PhysicsScene;
    friend class Collider2D;
    void* body_ = nullptr;
    physics_detail::PhysicsScene* scene_ = nullptr;
    Vector2 pendingVelocity_;
    bool hasPendingVelocity_ = false;
    Vector2 pendingForce_;
    Vector2 movePoint_;
    bool hasMove_ = false;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 point) const;

protected:
    friend class physics_detail::PhysicsScene;
    friend class Rigidbody2D;
    // The shape in the body's frame at the given scale.
    virtual void BuildShape(void* fixtureDef, Vector2 scale) = 0;
    virtual std::uint64_t ShapeKey(Vector2 scale) const = 0;
    void Attach();
    void Detach();

    void* fixture_ = nullptr;
    void* ownBody_ = nullptr;  // a static body of its own when there is no rigidbody
    physics_detail::PhysicsScene* scene_ = nullptr;
    std::uint64_t shapeKey_ = 0;
    std::uint32_t order_ = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2::one();

    static void Describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void BuildShape(void* fixtureDef, Vector2 scale) override;
    std::uint64_t ShapeKey(Vector2 scale) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Describe(TypeBuilder<CircleCollider2D>& t);

protected:
    void BuildShape(void* fixtureDef, Vector2 scale) override;
    std::uint64_t ShapeKey(Vector2 scale) const override;
};

void RegisterPhysicsTypes();

}  // namespace engine
