#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class CubicleSleepTime;

// Flip-book animation: the sprites in turn at fps frames a second. Driven from outside (the
// manager for the running activity, the scene data for its scene), not by its own Update.
class SimpleAnim : public engine::Component {
public:
    std::vector<engine::Sprite> sprites;
    engine::Ref<engine::SpriteRenderer> sr;
    int fps = 8;
    float timer = 0;

    static void Describe(engine::TypeBuilder<SimpleAnim>& t);
    void Awake() override;

    float Interval() const { return fps > 0 ? 1.0f / static_cast<float>(fps) : 0; }
    void RunAnim();
    const engine::Sprite* GetSprite(float timer) const;
};

// Procedural motion: blinking alpha, bobbing, waypoint walks (which may end the activity) and
// back-and-forth between two points. All options share one timer.
class AnimHelper : public engine::Component {
public:
    struct AnimationOption {
        enum class OPTIONS { BLINK = 0, BOBBING = 1, WAYPOINT = 2, BACKNFORTH = 3 };
        OPTIONS animOption = OPTIONS::BLINK;
        float minValue = 0;
        float maxValue = 1;
        float interval = 1;
        bool isRandom = false;
        bool doHermite = false;
        template <class V> void Fields(V& v) {
            v("animOption", animOption);
            v("minValue", minValue);
            v("maxValue", maxValue);
            v("interval", interval);
            v("isRandom", isRandom);
            v("doHermite", doHermite);
        }
    };
    struct Waypoint {
        engine::Ref<engine::Object> wp;
        bool oneTime = false;
        float timeBetween = 1;
        bool flipX = false;
        bool NewActivity = false;
        engine::Event OnReachDestination;
        engine::Vector3 pos() const { return wp ? wp->transform().position() : engine::Vector3{}; }
        template <class V> void Fields(V& v) {
            v("wp", wp);
            v("oneTime", oneTime);
            v("timeBetween", timeBetween);
            v("flipX", flipX);
            v("NewActivity", NewActivity);
            v("OnReachDestination", OnReachDestination);
        }
    };

    bool isActivity = false;
    engine::Vector3 startPos;
    engine::Ref<engine::SpriteRenderer> _sr;
    std::vector<AnimationOption> animationOptions;
    int rand = 0;
    std::vector<Waypoint> _Waypoints;
    int waypointNum = 0;
    bool walkDone = false;
    float timer = 0;
    float multiplier = 1;

    static void Describe(engine::TypeBuilder<AnimHelper>& t);
    void Start() override;
    void Update() override;

    void RunAnimHelper();
    void UpdateBySceneData() { RunAnimHelper(); }
    static float PingPong(float aValue, float aMin, float aMax);
    static float Hermite(float t, bool hermiteOn) { return hermiteOn ? 3 * t * t - 2 * t * t * t : t; }
};

// The target of animation events: switches activities, moves the camera, unlocks diary
// entries and blocks taps from a clip.
class AnimationTrigger : public engine::Component {
public:
    struct Transition {
        std::string transitionName;
        int percentage = 100;
        bool Check() const;
        template <class V> void Fields(V& v) {
            v("transitionName", transitionName);
            v("percentage", percentage);
        }
    };

    engine::Ref<engine::Animator> anim;
    std::vector<Transition> transitions;
    std::vector<engine::Event> animEvents;

    static void Describe(engine::TypeBuilder<AnimationTrigger>& t);
    void Awake() override;

    void TransitionTrigger(int index);
    void DiaryTrigger(int diaryToUnlock);
    void TriggerEvent(int eventIndex);
    void SetActivity(int num);
    void SetTimeScale(float num);
    void GameOver();
    void Track(const std::string& name);
    void TrackThis();
    void FreeCam();
    void NoInteract();
    void FreeInteract();
};

// An animation event that removes a prop through its sleep time (dust, flag, switched off).
class AnimFunctionCaller : public engine::Component {
public:
    engine::Ref<CubicleSleepTime> targetSleepObject;
    static void Describe(engine::TypeBuilder<AnimFunctionCaller>& t);
    void Poof();
};

// Every simple animation below the object, advanced one frame.
void AdvanceSimpleAnims(engine::Object* root);
