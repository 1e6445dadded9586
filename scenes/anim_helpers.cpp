/*
 * Plays flip-book and procedural animation and carries out what animation clips ask for.
 * SimpleAnim and AnimHelper turn a running timer into a sprite, an alpha or a position each time
 * they are driven: AdvanceSimpleAnims drives the flip-books below an object, while AnimHelper runs
 * from its own Update when isActivity is set, or through UpdateBySceneData. The options of one
 * AnimHelper share timer, multiplier and startPos, so a walk that restarts the timer also restarts
 * the phase of a blink or bob beside it. The trigger components pass clip events on to the
 * animator, GameManager, CameraManager and Services.
 */
#include "scenes/anim_helpers.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "scenes/camera_manager.h"
#include "scenes/cubicle_sleep_time.h"

// ---- SimpleAnim -----------------------------------------------------------------------------

void SimpleAnim::Describe(engine::TypeBuilder<SimpleAnim>& t) {
    t.Field("sprites", &SimpleAnim::sprites).Field("sr", &SimpleAnim::sr).Field("fps", &SimpleAnim::fps);
}

void SimpleAnim::Awake() {
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
}

// Floors t * fps and wraps it by the sprite count: with 4 sprites at 8 fps, t = 1.3 gives 10.4, so
// frame 10 and sprite 2. The result points into sprites, so it must not be kept across a change to
// that vector; it is null when there are no sprites.
const engine::Sprite* SimpleAnim::GetSprite(float t) const {
    if (sprites.empty()) return nullptr;
    const long frame = static_cast<long>(std::floor(t * static_cast<float>(fps)));
    const long n = static_cast<long>(sprites.size());
    // The remainder of a negative number is negative in C++, hence the added n and second
    // remainder: frame -1 of 4 becomes 3 instead of an index before the start.
    return &sprites[static_cast<std::size_t>(((frame % n) + n) % n)];
}

void SimpleAnim::RunAnim() {
    timer += engine::Time::Get().deltaTime;
    if (const engine::Sprite* s = GetSprite(timer); s && sr) sr->sprite = *s;
}

void AdvanceSimpleAnims(engine::Object* root) {
    // An inactive root skips the whole pass. A disabled animation keeps its timer and so resumes
    // where it stopped.
    if (!root || !root->activeInHierarchy()) return;
    for (SimpleAnim* a : root->GetComponentsInChildren<SimpleAnim>())
        if (a->enabled()) a->RunAnim();
}

// ---- AnimHelper -----------------------------------------------------------------------------

void AnimHelper::Describe(engine::TypeBuilder<AnimHelper>& t) {
    // Running state (timer, waypointNum, walkDone) is not registered and begins at the header's
    // defaults; startPos and rand are filled in by Start.
    t.Field("isActivity", &AnimHelper::isActivity)
        .Field("animationOptions", &AnimHelper::animationOptions)
        .Field("_Waypoints", &AnimHelper::_Waypoints)
        .Field("multiplier", &AnimHelper::multiplier)
        .Method("UpdateBySceneData", &AnimHelper::UpdateBySceneData);
}

void AnimHelper::Start() {
    _sr = GetComponent<engine::SpriteRenderer>();
    startPos = transform().position();
    rand = engine::Random::Shared().Range(-3, 3);
}

void AnimHelper::Update() {
    // With isActivity set, a call to UpdateBySceneData in the same frame would advance the timer a
    // second time.
    if (isActivity) RunAnimHelper();
}

// Folds aValue into a triangle wave between aMin and aMax. From 1 to 3 the length is 2 and the
// period 4: 5 leaves 1 and gives 2 on the way up, 3 is mirrored to 1 and gives 2 on the way down.
// Negative values mirror around zero, so a negative random offset stays in range.
float AnimHelper::PingPong(float aValue, float aMin, float aMax) {
    const float len = aMax - aMin;
    // Equal or reversed limits would make the period zero or negative, so the value rests at aMin.
    if (len <= 0) return aMin;
    float v = std::fmod(std::fabs(aValue), 2 * len);
    if (v > len) v = 2 * len - v;
    return aMin + v;
}

void AnimHelper::RunAnimHelper() {
    if (animationOptions.empty()) return;
    const float dt = engine::Time::Get().deltaTime;
    // multiplier is the length of a leg in seconds, which makes timer run from 0 to 1 over it;
    // zero would divide by zero, so plain seconds are used.
    timer += multiplier != 0 ? dt / multiplier : dt;
    engine::Transform& tr = transform();
    for (const auto& o : animationOptions) {
        using O = AnimationOption::OPTIONS;
        switch (o.animOption) {
            case O::BLINK: {
                if (!o.isRandom) rand = 0;
                if (_sr) _sr->color.a = PingPong(timer * o.interval + static_cast<float>(rand), o.minValue, o.maxValue);
                break;
            }
            case O::BOBBING: {
                if (!o.isRandom) rand = 0;
                const float f = PingPong(timer * o.interval + static_cast<float>(rand), 0, 1);
                // Smoothstep eases both ends of the bob: f = 0.25 gives 0.15625, which between 0
                // and 2 lifts the object by 0.3125 above startPos.y.
                const float s = f * f * (3 - 2 * f);
                const float v = o.minValue + (o.maxValue - o.minValue) * s;
                const engine::Vector3 p = tr.position();
                tr.SetPosition({p.x, startPos.y + v, p.z});
                break;
            }
            case O::WAYPOINT: {
                if (_Waypoints.empty()) break;
                waypointNum = std::clamp(waypointNum, 0, static_cast<int>(_Waypoints.size()) - 1);
                Waypoint& w = _Waypoints[static_cast<std::size_t>(waypointNum)];
                // The timer has already moved on in this call, so a new duration counts from the
                // next one.
                multiplier = w.timeBetween;
                tr.SetPosition(engine::Vector3::Lerp(startPos, w.pos(), timer));
                if (timer >= 1) {
                    // Tested before the event, so a finished walk does not announce its arrival
                    // again.
                    if (walkDone) break;  // the walk has ended on its last waypoint
                    w.OnReachDestination.Invoke();
                    if (w.NewActivity && GameManager::instance) GameManager::instance->NewActivity();
                    // The event or the new activity may have switched this component off; the walk
                    // must then not go on moving it.
                    if (!isActiveAndEnabled()) return;
                    // Arrived: the next leg starts here and heads for the following waypoint.
                    // (Jumping straight to that one, as the walk once did, skipped every leg but
                    // the first.) A waypoint that says so turns the walker round on arrival.
                    tr.SetPosition(w.pos());
                    startPos = w.pos();
                    if (w.flipX) {
                        if (_sr) _sr->flipX = !_sr->flipX;
                        else tr.localScale.x = -tr.localScale.x;
                    }
                    // With three waypoints, index 2 is the last, and the walk ends there even
                    // without oneTime.
                    const bool last = waypointNum >= static_cast<int>(_Waypoints.size()) - 1;
                    if (w.oneTime || last) {
                        // A one-time waypoint, or the end of the route, is where the walker stays.
                        walkDone = true;
                        timer = 1;
                        break;
                    }
                    ++waypointNum;
                    timer = 0;
                }
                break;
            }
            case O::BACKNFORTH: {
                if (_Waypoints.size() < 2) break;
                multiplier = _Waypoints[0].timeBetween;
                // The clamp comes before the easing because 3t² - 2t³ turns back past 1: at t =
                // 1.5 it is 0, which would throw the object back to its start.
                tr.SetPosition(engine::Vector3::Lerp(_Waypoints[0].pos(), _Waypoints[1].pos(), Hermite(std::min(timer, 1.0f), o.doHermite)));
                if (timer >= 1) {
                    tr.SetPosition(_Waypoints[1].pos());
                    // Movement runs from element 0 to element 1, so swapping them reverses the
                    // direction; each leg takes its duration from the waypoint it leaves.
                    std::swap(_Waypoints[0], _Waypoints[1]);
                    tr.localScale.x = -tr.localScale.x;
                    timer = 0;
                }
                break;
            }
        }
    }
}

// ---- AnimationTrigger -----------------------------------------------------------------------

bool AnimationTrigger::Transition::Check() const { return engine::Random::Shared().Range(0, 100) < percentage; }

void AnimationTrigger::Describe(engine::TypeBuilder<AnimationTrigger>& t) {
    t.Field("anim", &AnimationTrigger::anim)
        .Field("transitions", &AnimationTrigger::transitions)
        .Field("animEvents", &AnimationTrigger::animEvents)
        .Method("TransitionTrigger", &AnimationTrigger::TransitionTrigger)
        .Method("DiaryTrigger", &AnimationTrigger::DiaryTrigger)
        .Method("TriggerEvent", &AnimationTrigger::TriggerEvent)
        .Method("SetActivity", &AnimationTrigger::SetActivity)
        .Method("SetTimeScale", &AnimationTrigger::SetTimeScale)
        .Method("GameOver", &AnimationTrigger::GameOver)
        .Method("Track", &AnimationTrigger::Track)
        .Method("TrackThis", &AnimationTrigger::TrackThis)
        .Method("FreeCam", &AnimationTrigger::FreeCam)
        .Method("NoInteract", &AnimationTrigger::NoInteract)
        .Method("FreeInteract", &AnimationTrigger::FreeInteract);
}

void AnimationTrigger::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void AnimationTrigger::TransitionTrigger(int index) {
    // The index comes from the clip's event, so one outside the list is logged and ignored instead
    // of reading past the vector.
    if (index < 0 || index >= static_cast<int>(transitions.size())) {
        engine::LogWarning("AnimationTrigger on " + gameObject()->name + " has no transition " + std::to_string(index));
        return;
    }
    const Transition& tr = transitions[static_cast<std::size_t>(index)];
    // The chance is drawn anew on each call, so the same event may set the trigger once and not
    // the next time; a percentage of 0 never passes.
    if (tr.Check() && anim) anim->SetTrigger(tr.transitionName);
}

void AnimationTrigger::DiaryTrigger(int diaryToUnlock) {
    // The diary records and shows the entry; until it is in this build the event is only logged.
    engine::Log("Diary entry unlocked by an animation: " + std::to_string(diaryToUnlock));
}

void AnimationTrigger::TriggerEvent(int eventIndex) {
    if (eventIndex < 0 || eventIndex >= static_cast<int>(animEvents.size())) {
        engine::LogWarning("AnimationTrigger on " + gameObject()->name + " has no event " + std::to_string(eventIndex));
        return;
    }
    animEvents[static_cast<std::size_t>(eventIndex)].Invoke();
}

void AnimationTrigger::SetActivity(int num) {
    if (GameManager::instance) GameManager::instance->SetActivity(num, true, true);
}

// The scale belongs to the shared clock, not to this object, and a negative request becomes 0.
void AnimationTrigger::SetTimeScale(float num) { engine::Time::Get().timeScale = std::max(0.0f, num); }

void AnimationTrigger::GameOver() { Services().gameOver().GameOver(); }

void AnimationTrigger::Track(const std::string& name) {
    // The name is looked up from this object's own transform; when nothing is found, the camera
    // keeps what it was doing.
    engine::Transform* child = transform().Find(name);
    if (!child) {
        engine::LogWarning("AnimationTrigger on " + gameObject()->name + " has no child " + name + " to follow");
        return;
    }
    if (CameraManager::instance) CameraManager::instance->Track(child);
}

void AnimationTrigger::TrackThis() {
    if (CameraManager::instance) CameraManager::instance->Track(&transform());
}

void AnimationTrigger::FreeCam() {
    if (CameraManager::instance) CameraManager::instance->FreeCam();
}

void AnimationTrigger::NoInteract() {
    // Stays in force until FreeInteract clears the flag and makes the menu interactable again, so
    // a clip that blocks taps needs a later event to release them.
    GameManager::noInteract = true;
    Services().menu().Toggle();
    Services().menu().SetInteractable(false);
}

void AnimationTrigger::FreeInteract() {
    GameManager::noInteract = false;
    Services().menu().SetInteractable(true);
}

// ---- AnimFunctionCaller ---------------------------------------------------------------------

void AnimFunctionCaller::Describe(engine::TypeBuilder<AnimFunctionCaller>& t) {
    t.Field("targetSleepObject", &AnimFunctionCaller::targetSleepObject).Method("Poof", &AnimFunctionCaller::Poof);
}

// The sleep time itself, never whatever else on its object answers to "Poof" (this caller, on a
// prop that removes itself, would call itself until the stack ran out).
void AnimFunctionCaller::Poof() {
    // Without a target the event does nothing.
    if (targetSleepObject) targetSleepObject->Poof();
}
