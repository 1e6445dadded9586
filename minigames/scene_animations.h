#pragma once
// Activity scenes that play by themselves: a volleyball rally, a hike that stops to take in the
// view, a suntan that deepens over the minutes, a coconut that knocks Pilco off the palm and a
// ski lift whose chairs ride a sagging cable. They store nothing.
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class ScrollingBG;
class SimpleAnim;

// The ball flies back and forth on a curve between Pilco's side and the other; near the end of
// each flight the side it flies to jumps for it.
class VolleyballManager : public engine::Component {
public:
    engine::Ref<engine::Object> Ball, p1, p2, movingObj2, controlPoint;
    std::vector<engine::Ref<engine::Animator>> anims;  // 0: the player at p1; 1 and 2: the other side
    bool bounce = false;  // the ball flies away from p1
    bool test = false;
    std::vector<engine::Vector3> points{3};  // start, control, end
    float time = 0;          // 0..1 along the flight
    float mult = 1;          // flight speed
    float displacementH = 1; // arc height
    engine::Ref<engine::Object> HitFx, DustFX;
    float rot = 0;           // degrees of spin a frame

    static void Describe(engine::TypeBuilder<VolleyballManager>& t);
    void Update() override;

    // Flights begun since the start, and jumps made for them.
    int flights() const { return flights_; }
    int jumps() const { return jumps_; }

private:
    bool jumped_ = false;
    int flights_ = 0;
    int jumps_ = 0;
};

// Pilco walks while the landscape scrolls behind him, stops a while to look, and walks on.
class PilcoHiking : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // bool "Right", trigger "Walk"
    bool walkDir = true;
    engine::Ref<ScrollingBG> scrollingBG;
    float walkTimer = 0, pauseTimer = 0;
    float walkLength = 6, walkSpeed = -1, pauseLength = 3;

    static constexpr float kStandingStill = 0.0001f;

    static void Describe(engine::TypeBuilder<PilcoHiking>& t);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void StartWalk();
};

// Pilco's tan, phase by phase: the next phase's look fades in over the current phase's minutes.
class PilcoTanning : public engine::Component {
public:
    struct TanPhase {
        std::string name;
        float timeTillTan = 1;  // minutes
        std::vector<engine::Sprite> sprites;
        engine::Event onEnterPhase;
        template <class V> void Fields(V& v) {
            v("name", name);
            v("timeTillTan", timeTillTan);
            v("sprites", sprites);
            v("onEnterPhase", onEnterPhase);
        }
    };

    engine::Ref<SimpleAnim> baseAnim, tanAnim;
    engine::Ref<engine::SpriteRenderer> baseSr, tanSr;
    std::vector<TanPhase> tanPhases;
    int tanIndex = 0;
    bool tanEnded = false;
    float timer = 0;
    float _alpha = 0;

    static void Describe(engine::TypeBuilder<PilcoTanning>& t);
    void Update() override;
};

// A coconut that knocks Pilco off the palm the first time it comes down to him.
class CoconutHit : public engine::Component {
public:
    engine::Ref<engine::Object> pilco;
    bool hasHit = false;

    static constexpr const char* kFallState = "Pilco_ClimbCoconut";
    static constexpr float kFallFrom = 0.767f;

    static void Describe(engine::TypeBuilder<CoconutHit>& t);
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> coconutAnim_, pilcoAnim_;
};

class Rope;

// A chair of the ski lift: it rides the cable from the far end to the near one in 15 seconds,
// and comes round again with someone new in it.
class Skilift : public engine::Component {
public:
    engine::Ref<Rope> rope;
    float moveTimer = 1;
    std::vector<engine::Sprite> characters;
    engine::Ref<engine::SpriteRenderer> sr;

    static constexpr float kRideSeconds = 15;

    static void Describe(engine::TypeBuilder<Skilift>& t);
    void Awake() override;
    void Update() override;
};

// A cable that sags between its two ends, drawn as a line of `ropeFidelity` pieces, with things
// hung along it at even spaces.
class Rope : public engine::Component {
public:
    int ropeFidelity = 16;
    engine::Ref<engine::LineRenderer> line;
    engine::AnimationCurve curve;  // sag height over 0..1 of the span
    std::vector<engine::Ref<engine::Object>> ropeObjects;
    float endPointX = 1;

    static void Describe(engine::TypeBuilder<Rope>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void Check();

    // A point of the cable in the rope's own space, t from 0 (here) to 1 (the far end).
    engine::Vector3 PointAt(float t) const;

private:
    void Lay();
    engine::Color base_ = engine::Color::White();
    bool baseTaken_ = false;
};
