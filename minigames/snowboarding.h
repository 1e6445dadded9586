#pragma once
// The snowboard ride: Pilco boards down the slope on his own while the slope and the trees
// scroll past; a press anywhere makes him jump, a quick downward flick in the air spins him,
// and a rock (or coming down on the snow badly turned) ends the ride in a tumble. The scene
// then switches a SnowboardSwitcher on, which starts the ride again. Nothing of a ride is kept:
// its score only sets the pace and brings the rocks out.
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class ScrollingBG;

class Snowboarding : public engine::Component {
public:
    static engine::Ref<Snowboarding> instance;

    engine::Ref<engine::Animator> anim;        // "Jump", "Land", "Spin", "Reset"; "Boarding"
    engine::Ref<engine::Animator> snowFXAnim;  // "StartSnow", "SnowEnd"
    bool isGrounded = true;
    bool wipedOut = false;
    float jumpTimer = 0;
    float jumpHeight = 1;
    float jumpSpeed = 1;
    engine::AnimationCurve jumpArc;
    float groundY = 0;
    bool tricksUnlocked = false;
    engine::Ref<ScrollingBG> ground;
    engine::Ref<ScrollingBG> trees;
    engine::Ref<engine::Object> wipeoutEffect;
    engine::Ref<engine::Object> wipeoutPilco;
    engine::Ref<engine::Object> scarflink;
    float score = 0;
    float timer = 0;
    float tapTimer = 0;
    engine::Vector3 tapPos;

    static constexpr float kRideAngle = 7.7f;
    static constexpr float kHitRadius = 0.5f;

    static void Describe(engine::TypeBuilder<Snowboarding>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void Jump();
    void Land();
    void Wipeout();
    void ResetEverything();
    void UpdateScore();

    // Whether the scene gave the ride what it plays with (a slope and a crash figure).
    bool Playable();

private:
    void Airborne(float dt, bool pressed, bool released, bool held);
    void SetHeight(float y);
    bool logged_ = false;
};

// Starts the ride again whenever it is switched on.
class SnowboardSwitcher : public engine::Component {
public:
    bool boarding = true;
    static void Describe(engine::TypeBuilder<SnowboardSwitcher>& t);
    void OnEnable() override;
};

// A rock on a tile of the slope. Each time its tile is laid again ahead it comes back somewhere
// else on the tile, in another look, and the ride's score rises; until the score reaches 3 it
// is not there at all.
class SlopeObstacle : public engine::Component {
public:
    engine::Vector3 startPosition;
    engine::Vector3 prevPosition;
    std::vector<engine::Sprite> sprites;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<Snowboarding> snowboarding;

    static constexpr float kScoreForRocks = 3;

    static void Describe(engine::TypeBuilder<SlopeObstacle>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
};

// The tumbling crash figure: thrown up and forward in slow motion, it turns over as it falls
// and lies where it lands on the snow.
class Wipeout : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rgbd;
    float forceMultiplier = 1;
    engine::Ref<engine::Animator> anim;  // "Reset", "Wipeout"
    float airTime = 0;

    static constexpr float kSlowMotion = 0.1f;
    static constexpr float kLyingAngle = -14.0f;
    static constexpr float kTumbleAngle = -75.0f;

    static void Describe(engine::TypeBuilder<Wipeout>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool lying() const;

private:
    bool slowedTime_ = false;
};
