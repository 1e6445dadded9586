#pragma once
// The props of the world that the player taps, the interface elements that follow world
// points, the letters, and the small ambient components of the scenes.
#include <string>
#include <vector>

#include "core/save_record.h"
#include "core/schedule_types.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

class InteractItem : public engine::Component {
public:
    engine::Event onTap;
    float cooldownTime = 0;
    float cooldownTimer = 0;
    bool isToggle = false;
    bool spawnedObj = false;
    engine::Ref<engine::Object> spawnedGo;
    bool willLoop = false;
    std::vector<engine::Ref<engine::Animator>> animToReset;

    static void Describe(engine::TypeBuilder<InteractItem>& t);
    void Update() override;
    void OnDisable() override;

    void OnTap();
    void ToggleObj(engine::Object* obj);
    void PlayOnInteract(const std::string& clip);
    void PlayOnce(const std::string& clip);
    void AddItem(int itemNum);
};

class AddItemTrigger : public engine::Component {
public:
    int itemNum = 0;
    bool addSingleInstance = false;
    // The prop's sleep time (its Poof removes it with dust and sets its flag).
    engine::Ref<engine::Object> sleepTime;

    static void Describe(engine::TypeBuilder<AddItemTrigger>& t);
    void PickUpItem();
    void RemoveTrigger();
};

class UseItem : public engine::Component {
public:
    int itemNum = 0;
    int activityNum = 0;
    UseItem();
    ~UseItem() override;
    static void Describe(engine::TypeBuilder<UseItem>& t);
    void CheckItem();
    // Whether any spot lives in the scene: a scene without one need not be searched for them.
    static bool AnyIn(const engine::Scene* scene);

private:
    static std::vector<UseItem*>& Live();
};

// An interface element that follows a point of the world, and knows whether it is in view.
class UIWorldItem : public engine::Component {
public:
    engine::Vector3 worldPos;
    bool visible = false;
    engine::Event onVisible;
    engine::Event onNotVisible;

    static engine::Canvas* Canvas();
    static engine::Ref<engine::Canvas> canvas;

    static void Describe(engine::TypeBuilder<UIWorldItem>& t);
    void OnEnable() override;
    void LateUpdate() override;
    void UpdatePosition();
    void UpdateTransform();
    // The world box its rectangle covers where it stands now.
    engine::Bounds2D WorldBounds() const;
    // Open when its scale vector is longer than 0.1 (the prompt's clips scale it).
    bool IsOpen() const { return transform().localScale.magnitude() > 0.1f; }
    void Trigger(const std::string& name);
};

class TimedWorldItemEvent : public engine::Component {
public:
    engine::Ref<UIWorldItem> worldItem;
    float timer = 0;
    float eventTime = 5;
    engine::Event timedEvent;
    engine::Event resetEvent;
    bool triggered = false;
    static void Describe(engine::TypeBuilder<TimedWorldItemEvent>& t);
    void Update() override;
};

// The letter page: a random viable letter, its picture, text and author, and its carrots.
class Mail : public engine::Component {
public:
    struct LetterData {
        std::vector<std::string> restrictedSleepTime;
        std::vector<std::string> requiredSleepTime;
        engine::Sprite attachedSprite;
        std::string letterBody;
        std::string letterAuthor;
        int carrots = 0;
        engine::Event onRead;
        bool Viable() const;
        template <class V> void Fields(V& v) {
            v("restrictedSleepTime", restrictedSleepTime);
            v("requiredSleepTime", requiredSleepTime);
            v("attachedSprite", attachedSprite);
            v("letterBody", letterBody);
            v("letterAuthor", letterAuthor);
            v("carrots", carrots);
            v("onRead", onRead);
        }
    };

    std::vector<LetterData> letters;
    engine::Ref<engine::Animator> mailAnim;
    engine::Ref<engine::Image> attachedImage;
    engine::Ref<engine::TextBox> letterText;
    engine::Ref<engine::TextBox> letterAuthor;
    int carrotsReward = 0;
    engine::Ref<engine::CanvasGroup> group;
    bool visible = false;

    static void Describe(engine::TypeBuilder<Mail>& t);
    void Update() override;
    void Open();
    const LetterData* GetViableLetter();
    void LoadLetterData(const LetterData& data);
    void CollectMail();
    void Close();
};

class Passerby : public engine::Component {
public:
    GameManagerTypes::SubLocation location = GameManagerTypes::SubLocation::None;
    float walkSpeed = 1;
    bool reverse = false;
    bool reverseScale = false;
    bool oneway = false;
    float angle = 0;

    static void Describe(engine::TypeBuilder<Passerby>& t);
    void OnEnable() override;
    void Update() override;
    void Face();
    void Walk(float dt);
    bool Borders(float& minX, float& maxX) const;
};

class Garbageman : public Passerby {
public:
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<AddItemTrigger>> garbageOnFloor;
    float offset = 0;
    bool pickingUp = false;
    float pickUpTimer = 0;
    engine::Ref<engine::SpriteRenderer> garbage;

    static void Describe(engine::TypeBuilder<Garbageman>& t);
    void Update() override;
};

class Sheriff : public engine::Component {
public:
    float startX = 0, endX = -10;
    engine::Ref<engine::Object> notif;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> pakkuAnim;
    // The sheriff's conversation (started through the dialogue system).
    engine::Ref<engine::Object> dialogue;
    float timer = 0, pauseInterval = 6, pauseTimer = 0, moveSpeed = 1;
    bool caught = false, reverse = false, patrollingVillage = false;

    static void Describe(engine::TypeBuilder<Sheriff>& t);
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Reverse();
    void Distracted();

private:
    void ResetPatrol();
};

class MoonPhase : public engine::Component {
public:
    GameManagerScheduleTypes::Date date;
    engine::Ref<engine::SpriteRenderer> sr;
    std::vector<engine::Sprite> moonSprites;
    engine::Ref<engine::Object> glow;

    static void Describe(engine::TypeBuilder<MoonPhase>& t);
    void Start() override;
    void Evaluate();
    void Show(int phase);
    // Days since the last new moon, 1 to 30, by the reference new moon of 7 January 1970.
    static int Phase(int year, int month, int day);
};

class TravelIcon : public engine::Component {
public:
    enum class SnapToEdges { NONE = 0, LEFT = 1, RIGHT = 2 };
    struct TravelCondition {
        bool alwaysViable = false;
        GameManagerTypes::Cycle cycle = GameManagerTypes::Cycle::AllDay;
        int activity = 0;
        bool Viable() const;
        template <class V> void Fields(V& v) {
            v("alwaysViable", alwaysViable);
            v("cycle", cycle);
            v("activity", activity);
        }
    };

    std::vector<TravelCondition> travelConditions;
    SnapToEdges snapSettings = SnapToEdges::NONE;
    GameManagerTypes::SubLocation location = GameManagerTypes::SubLocation::None;
    engine::Ref<UIWorldItem> worldItem;
    float angle = 0;

    static void Describe(engine::TypeBuilder<TravelIcon>& t);
    void Start() override;
    void Travel();
    bool SnapActive() const { return snapSettings != SnapToEdges::NONE; }
    void Snap();
};

class TravelIndicator : public engine::Component {
public:
    std::vector<TravelIcon::TravelCondition> conditions;
    TravelIcon::SnapToEdges snapSettings = TravelIcon::SnapToEdges::NONE;
    GameManagerTypes::SubLocation location = GameManagerTypes::SubLocation::None;
    static void Describe(engine::TypeBuilder<TravelIndicator>& t);
    void Start() override;
    void Snap();
};

// The left and right x of an edge-snapped element (m: its margin from an unsnapped border).
bool TravelEdges(GameManagerTypes::SubLocation location, float margin, float& leftX, float& rightX);

// ---- Ambient --------------------------------------------------------------------------------

class CalenderUpdate : public engine::Component {
public:
    engine::Ref<engine::TextBox> dayText;
    engine::Ref<engine::TextBox> monthText;
    std::vector<std::string> _months;
    static void Describe(engine::TypeBuilder<CalenderUpdate>& t);
    void Update() override;
    void Ready();
    void SetInactive() { gameObject()->SetActive(false); }
};

class ClockScript : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string animationTrigger = "Chime";
    static void Describe(engine::TypeBuilder<ClockScript>& t);
    void FixedUpdate() override;
};

class DestroyThis : public engine::Component {
public:
    float destroyTime = 1;
    float timer = 0;
    static void Describe(engine::TypeBuilder<DestroyThis>& t);
    void Update() override;
};

class LightFlicker : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    float intensity = 0.2f, minAlpha = 0.6f, maxAlpha = 1, speed = 4;
    float timer = 0, target = 1;
    static void Describe(engine::TypeBuilder<LightFlicker>& t);
    void Awake() override;
    void Update() override;
};

class Rotate : public engine::Component {
public:
    // The game is drawn flat: a spin about the vertical axis shows as the width turning over.
    float angle = 0;
    float startScaleX = 1;
    static void Describe(engine::TypeBuilder<Rotate>& t);
    void Start() override;
    void Update() override;
};

class Scarf : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> watchedObjects;
    engine::Ref<engine::LineRenderer> line;
    static void Describe(engine::TypeBuilder<Scarf>& t);
    void Awake() override;
    void Update() override;
};

class SetInactive : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SetInactive>& t);
    void SetAactiveFalse() { gameObject()->SetActive(false); }
    void Destroy();
};

class SetInactiveOnFocus : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SetInactiveOnFocus>& t);
    void Update() override;
};

class Shrine : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> fill;
    engine::Ref<engine::Object> glow;
    engine::Color colorCharge{0.6f, 1, 0.7f, 1};
    engine::Vector3 fillRest;
    static void Describe(engine::TypeBuilder<Shrine>& t);
    void Awake() override;
    void FixedUpdate() override;
};

class lerpUp : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<lerpUp>& t) {}
    void Update() override {
        auto p = transform().localPosition;
        transform().localPosition = {p.x, p.y + 0.01f, p.z};
    }
};

// Shows one of two objects by the day part (the day sky and the night sky).
class CycleSwitch : public engine::Component {
public:
    engine::Ref<engine::Object> day;
    engine::Ref<engine::Object> night;
    static void Describe(engine::TypeBuilder<CycleSwitch>& t);
    void Update() override;
};

// The carrot counter's number: the balance the interface was last told, else the record's.
class CarrotCounterText : public engine::Component {
public:
    engine::Ref<engine::TextBox> text;
    static void Describe(engine::TypeBuilder<CarrotCounterText>& t);
    void Update() override;
};

// The world-tap step of the manager's frame: the first touch, when it ended without moving
// 2 screen units, off the interface and while taps are allowed, goes to the tappable prop
// under it.
void RouteWorldTaps();
// Use-item spots: shown exactly when their item is owned.
void CheckAllUseItems();
