/*
 * Plays five small scenes that need no input: in Update each component advances a timer or
 * compares positions, then writes transforms, sprites, colours and animator triggers. The scenes
 * are independent of one another. Within the ski lift, a chair asks the rope for a point on its
 * cable; the hike drives a ScrollingBG layer by setting its speed and start. Fields are registered
 * by name in Describe, so Update may find values other than the defaults and brings sizes and
 * indexes into range before using them.
 */
#include "minigames/scene_animations.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "minigames/scrolling.h"
#include "scenes/anim_helpers.h"

namespace {
void Fire(engine::Animator* a, const char* trigger) {
    if (a) a->SetTrigger(trigger);
}
engine::Animator* AnimatorOf(const engine::Ref<engine::Object>& o) {
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}
engine::Vector3 At(const engine::Ref<engine::Object>& o) { return o ? o->transform().position() : engine::Vector3{}; }
}  // namespace

// ---- Volleyball -----------------------------------------------------------------------------

void VolleyballManager::Describe(engine::TypeBuilder<VolleyballManager>& t) {
    t.Field("Ball", &VolleyballManager::Ball)
        .Field("p1", &VolleyballManager::p1)
        .Field("p2", &VolleyballManager::p2)
        .Field("movingObj2", &VolleyballManager::movingObj2)
        .Field("controlPoint", &VolleyballManager::controlPoint)
        .Field("anims", &VolleyballManager::anims)
        .Field("bounce", &VolleyballManager::bounce)
        .Field("test", &VolleyballManager::test)
        .Field("points", &VolleyballManager::points)
        .Field("time", &VolleyballManager::time)
        .Field("mult", &VolleyballManager::mult)
        .Field("displacementH", &VolleyballManager::displacementH)
        .Field("HitFx", &VolleyballManager::HitFx)
        .Field("DustFX", &VolleyballManager::DustFX)
        .Field("rot", &VolleyballManager::rot);
}

// Works in a fixed order: lay the flight's points, start the jump, turn round at 1, then move the
// ball. time grows by mult per second, so at mult 0.8 a flight takes 1.25 seconds.
void VolleyballManager::Update() {
    if (!Ball || !p1 || !p2) return;
    points.resize(3);
    auto layFlight = [this] {
        const engine::Vector3 near = At(p1);
        // The far end can follow movingObj2 sideways while its height stays that of p2.
        const engine::Vector3 far{At(movingObj2 ? movingObj2 : p2).x, At(p2).y, 0};
        points[0] = bounce ? near : far;
        points[2] = bounce ? far : near;
        // The curve bends towards this point without reaching it: halfway along it weighs one
        // half, so a displacementH of 4 lifts the middle of the flight by 2.
        points[1] = At(controlPoint ? controlPoint : p1) + engine::Vector3{0, displacementH, 0};
    };
    layFlight();
    if (DustFX) {
        engine::Vector3 d = DustFX->transform().position();
        DustFX->transform().SetPosition({points[0].x, d.y, d.z});
    }
    auto& rng = engine::Random::Shared();
    // Stands before the turnaround because bounce must still describe the current flight. If a
    // long frame carries time from below 0.85 past 1, the jump is still made here on the next
    // frame.
    if (time > 0.85f && !jumped_) {
        // The side the ball flies to goes up for it, once a flight.
        jumped_ = true;
        ++jumps_;
        if (!bounce) {
            Fire(anims.size() > 0 ? anims[0].get() : nullptr, "jump");
            rot = -rng.Range(1.0f, 20.0f);
        } else {
            Fire(anims.size() > 1 ? anims[1].get() : nullptr, "jump");
            Fire(anims.size() > 2 ? anims[2].get() : nullptr, "jump");
            rot = rng.Range(1.0f, 20.0f);
        }
        Fire(AnimatorOf(DustFX), "jump");
    }
    if (time >= 1) {
        time = 0;
        bounce = !bounce;
        jumped_ = false;
        ++flights_;
        mult = rng.Range(0.7f, 1.0f);
        // Whole-number ranges leave out their upper bound, as the index picks in this code rely
        // on, so the arc gets 1, 2, 3 or 4.
        displacementH = static_cast<float>(rng.Range(1, 5));
        // Off here and on again below, so the effect is activated afresh where the new flight
        // starts.
        if (HitFx) HitFx->SetActive(false);
        // bounce has just flipped; without laying the points again, the effect and the ball would
        // use the wrong end for a frame.
        layFlight();
    }
    if (HitFx) {
        HitFx->transform().SetPosition(points[0] + engine::Vector3{0, 0.2f, HitFx->transform().position().z - points[0].z});
        HitFx->SetActive(true);
    }
    if (time >= 1) return;
    time += mult * engine::Time::Get().deltaTime;
    // time may step past 1 here; the cap holds the ball on the end point until the next frame
    // turns it round.
    const float t = std::min(time, 1.0f);
    // Blending the two legs and then the results gives a quadratic Bezier curve; at t = 0.5 the
    // three points weigh 0.25, 0.5 and 0.25.
    const engine::Vector3 a = engine::Vector3::Lerp(points[0], points[1], t);
    const engine::Vector3 b = engine::Vector3::Lerp(points[1], points[2], t);
    const engine::Vector3 onCurve = engine::Vector3::Lerp(a, b, t);
    engine::Transform& ball = Ball->transform();
    ball.SetPosition({onCurve.x, onCurve.y, ball.position().z});
    ball.SetRotation(ball.rotation() + rot * mult);
}

// ---- Hiking ---------------------------------------------------------------------------------

void PilcoHiking::Describe(engine::TypeBuilder<PilcoHiking>& t) {
    t.Field("anim", &PilcoHiking::anim)
        .Field("walkDir", &PilcoHiking::walkDir)
        .Field("scrollingBG", &PilcoHiking::scrollingBG)
        .Field("walkTimer", &PilcoHiking::walkTimer)
        .Field("pauseTimer", &PilcoHiking::pauseTimer)
        .Field("walkLength", &PilcoHiking::walkLength)
        .Field("walkSpeed", &PilcoHiking::walkSpeed)
        .Field("pauseLength", &PilcoHiking::pauseLength);
}

// Height and startY change together because the layer counts its tiles by straight distance from
// (startX, startY); a height left behind would count as distance travelled.
void PilcoHiking::OnEnable() {
    if (!scrollingBG) return;
    scrollingBG->startX = -498.4f;
    scrollingBG->startY = -4.6f;
    scrollingBG->transform().localPosition.y = -4.6f;
}

// Gives the layer a pace, start and height other than the hike's, so none of the hike's settings
// outlast it.
void PilcoHiking::OnDisable() {
    if (!scrollingBG) return;
    scrollingBG->speed = -20;
    scrollingBG->startX = -503;
    scrollingBG->startY = -3.6f;
    scrollingBG->transform().localPosition.y = -3.6f;
}

void PilcoHiking::Start() { StartWalk(); }

// Clearing both timers is what makes Update walk again. walkDir is flipped after use, so the first
// walk takes the direction set in the field and the next one the opposite.
void PilcoHiking::StartWalk() {
    walkTimer = 0;
    pauseTimer = 0;
    if (anim) {
        anim->SetBool("Right", walkDir);
        anim->SetTrigger("Walk");
    }
    walkDir = !walkDir;
}

// The walk timer fills first, then the pause timer; when both are full the cycle restarts. Lengths
// of 6 and 3 give about 9 seconds a round.
void PilcoHiking::Update() {
    const float dt = engine::Time::Get().deltaTime;
    if (walkTimer < walkLength) {
        walkTimer += dt;
        if (scrollingBG) scrollingBG->speed = walkSpeed;
    } else if (pauseTimer < pauseLength) {
        pauseTimer += dt;
        if (scrollingBG) scrollingBG->speed = kStandingStill;
    } else {
        StartWalk();
    }
}

// ---- Tanning --------------------------------------------------------------------------------

void PilcoTanning::Describe(engine::TypeBuilder<PilcoTanning>& t) {
    t.Field("baseAnim", &PilcoTanning::baseAnim)
        .Field("tanAnim", &PilcoTanning::tanAnim)
        .Field("baseSr", &PilcoTanning::baseSr)
        .Field("tanSr", &PilcoTanning::tanSr)
        .Field("tanPhases", &PilcoTanning::tanPhases)
        .Field("tanIndex", &PilcoTanning::tanIndex)
        .Field("tanEnded", &PilcoTanning::tanEnded)
        .Field("timer", &PilcoTanning::timer)
        .Field("_alpha", &PilcoTanning::_alpha);
}

// Fades in the look of the phase at tanIndex over that phase's time. When the fade is full, this
// look becomes the base and the following phase's look is put on top, transparent. The last phase
// stays at full strength, with timer held at 1.
void PilcoTanning::Update() {
    if (tanPhases.empty()) return;
    tanIndex = std::clamp(tanIndex, 0, static_cast<int>(tanPhases.size()) - 1);
    tanEnded = tanIndex == static_cast<int>(tanPhases.size()) - 1;
    const TanPhase& phase = tanPhases[static_cast<std::size_t>(tanIndex)];
    // A phase of no length is over at once rather than a division by zero.
    if (phase.timeTillTan > 0) timer += engine::Time::Get().deltaTime / (phase.timeTillTan * 60.0f);
    else timer = 1;
    _alpha = engine::math::Clamp01(timer);
    if (tanSr) tanSr->color = {1, 1, 1, _alpha};
    if (timer < 1) return;
    if (tanEnded) {
        timer = 1;
        return;
    }
    const TanPhase& next = tanPhases[static_cast<std::size_t>(tanIndex) + 1];
    if (baseAnim) baseAnim->sprites = phase.sprites;
    if (baseSr && !phase.sprites.empty()) baseSr->sprite = phase.sprites.front();
    if (tanAnim) tanAnim->sprites = next.sprites;
    if (tanSr && !next.sprites.empty()) tanSr->sprite = next.sprites.front();
    // The event belongs to the phase just completed; tanIndex and timer move on after its handlers
    // have run.
    tanPhases[static_cast<std::size_t>(tanIndex)].onEnterPhase.Invoke();
    timer = 0;
    ++tanIndex;
    // The colour was set to full strength earlier in this frame; without this the new look would
    // flash up complete before its fade.
    if (tanSr) tanSr->color = {1, 1, 1, 0};
}

// ---- Coconut --------------------------------------------------------------------------------

void CoconutHit::Describe(engine::TypeBuilder<CoconutHit>& t) {
    t.Field("pilco", &CoconutHit::pilco).Field("hasHit", &CoconutHit::hasHit);
}

void CoconutHit::Start() {
    coconutAnim_ = GetComponent<engine::Animator>();
    if (pilco) pilcoAnim_ = pilco->GetComponentInParent<engine::Animator>();
}

// Compares heights alone, and equal height counts as a hit. hasHit is set before the triggers, so
// the fall plays once even when an animator is missing.
void CoconutHit::Update() {
    if (hasHit || !pilco) return;
    if (transform().position().y > pilco->transform().position().y) return;
    hasHit = true;
    if (coconutAnim_) coconutAnim_->SetTrigger("Hit");
    if (pilcoAnim_) pilcoAnim_->PlayFrom(kFallState, kFallFrom);
}

// ---- Ski lift -------------------------------------------------------------------------------

void Skilift::Describe(engine::TypeBuilder<Skilift>& t) {
    t.Field("rope", &Skilift::rope)
        .Field("moveTimer", &Skilift::moveTimer)
        .Field("characters", &Skilift::characters)
        .Field("sr", &Skilift::sr);
}

void Skilift::Awake() {
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
}

// moveTimer is the place on the cable, running from 1 down to 0: after 7.5 seconds it is 0.5. The
// passenger changes at the jump back to 1.
void Skilift::Update() {
    moveTimer -= engine::Time::Get().deltaTime / kRideSeconds;
    if (moveTimer < 0) {
        moveTimer = 1;
        if (sr && !characters.empty())
            sr->sprite = characters[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(characters.size())))];
    }
    if (!rope) return;
    // PointAt answers in the rope's space and the result is used as a local position, so the chair
    // has to be placed in that same space.
    const engine::Vector3 p = rope->PointAt(moveTimer);
    transform().localPosition = {p.x, p.y, transform().localPosition.z};
}

void Rope::Describe(engine::TypeBuilder<Rope>& t) {
    t.Field("ropeFidelity", &Rope::ropeFidelity)
        .Field("line", &Rope::line)
        .Field("curve", &Rope::curve)
        .Field("ropeObjects", &Rope::ropeObjects)
        .Field("endPointX", &Rope::endPointX)
        .Method("Check", &Rope::Check);
}

void Rope::Awake() {
    if (!line) line = GetComponent<engine::LineRenderer>();
}

// Lay divides by ropeFidelity, hence the minimum of 1. A line of 16 pieces needs 17 points.
void Rope::Start() {
    ropeFidelity = std::max(1, ropeFidelity);
    if (line) line->positions.resize(static_cast<std::size_t>(ropeFidelity) + 1);
}

engine::Vector3 Rope::PointAt(float t) const { return {t * endPointX, curve.Evaluate(t), 0}; }

void Rope::Lay() {
    const engine::Transform& here = transform();
    if (line) {
        // The line is drawn in the world; its points are laid in the rope's own space, the first
        // one where the rope hangs from.
        auto& pos = line->positions;
        pos.resize(static_cast<std::size_t>(ropeFidelity) + 1);
        pos[0] = here.TransformPoint({0, 0, 0});
        for (int i = 1; i < ropeFidelity; ++i)
            pos[static_cast<std::size_t>(i)] = here.TransformPoint(PointAt(static_cast<float>(i) / static_cast<float>(ropeFidelity)));
        pos[static_cast<std::size_t>(ropeFidelity)] = here.TransformPoint(PointAt(1));
    }
    // Dividing by n + 1 keeps both ends free: three objects hang at 0.25, 0.5 and 0.75. A missing
    // object leaves its gap, and the others keep their places.
    const float n = static_cast<float>(ropeObjects.size());
    for (std::size_t i = 0; i < ropeObjects.size(); ++i) {
        engine::Object* o = ropeObjects[i].get();
        if (!o) continue;
        const engine::Vector3 p = PointAt((static_cast<float>(i) + 1) / (n + 1));
        o->transform().localPosition = {p.x, p.y, o->transform().localPosition.z};
    }
}

void Rope::Update() {
    ropeFidelity = std::max(1, ropeFidelity);
    if (line) {
        // The untinted colour is kept once. Tinting the line's current colour instead would
        // multiply frame after frame: with a night of 0.5 it would go 0.5, 0.25, 0.125.
        if (!baseTaken_) {
            base_ = line->color;
            baseTaken_ = true;
        }
        // The cable darkens with the world at night, as everything drawn in the night tint does.
        const engine::Color night = engine::Material::Shared("night")->color;
        line->color = {base_.r * night.r, base_.g * night.g, base_.b * night.b, base_.a * night.a};
    }
    Lay();
}

// Sizes and lays the cable in one call, without waiting for Update; the night tint is left as it
// is.
void Rope::Check() {
    Start();
    Lay();
}
