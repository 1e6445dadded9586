#pragma once
// The surf ride: Pilco rides in front of the wave while rocks drift in from the sea; a press
// anywhere hops him over one. Every fifth rock the sea runs faster. A rock that catches him
// washes him up; the scene then switches a SurfScript on, which starts the ride again. Nothing
// of a ride is kept.
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class ScrollingBackGround;

class Surfing : public engine::Component {
public:
    static engine::Ref<Surfing> instance;

    engine::AnimationCurve jumpCurve;
    float jumpTimer = 0;
    float originY = 0;
    bool isGrounded = true;
    bool washedUp = false;
    engine::Ref<engine::Object> _Pilco;
    engine::Ref<engine::Animator> pilcoAnim;  // "surfJump", "crash", "reset"
    engine::Ref<engine::Animator> waveAnim;   // "crash", "reset"
    std::vector<engine::Ref<engine::Object>> obstacles;  // templates, kept switched off in the scene
    std::vector<engine::Ref<ScrollingBackGround>> scrollingBG;
    float spawnInterval = 2;
    float spawnTimer = 0;
    engine::Ref<engine::Object> spawnPoint;
    int minSpeed = 5;
    int maxSpeed = 7;
    int jumpCount = 0;
    float obstacleSpeed = 5;

    static constexpr const char* kSceneName = "HSSurfing";
    static constexpr float kHitRadius = 0.25f;

    static void Describe(engine::TypeBuilder<Surfing>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void Jump();
    void WashedUp();
    void SpawnLogic();
    void Reset();

    bool Playable();
    // The obstacles this ride has sent out that are still in the water.
    std::size_t ObstaclesInPlay() const;

private:
    void FreshSpeeds();
    bool logged_ = false;
};

// Starts the surf ride again whenever it is switched on, once it has washed up.
class SurfScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SurfScript>& t) {}
    void OnEnable() override;
};

// A rock drifting in toward Pilco on its own, on the physics step; once the ride has washed up
// it is gone a second later.
class ObstacleScript : public engine::Component {
public:
    float speed = 5;

    static void Describe(engine::TypeBuilder<ObstacleScript>& t);
    void FixedUpdate() override;

private:
    bool leaving_ = false;
    float leavingFor_ = 0;
};

// Takes away the rocks that have drifted past (a tall, narrow box off the side of the view).
class ColliderDeleter : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ColliderDeleter>& t) {}
    void FixedUpdate() override;
};
