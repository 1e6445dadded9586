#pragma once
#include <optional>
#include <string>
#include <vector>

#include "collections/fish_save.h"
#include "dialogue/custom_dialogue_condition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "scenes/sleep_save.h"

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"

namespace engine {
class Animator;
class LineRenderer;
class Object;
class Random;
class Scene;
class SpriteRenderer;
enum class LoadSceneMode;
}  // namespace engine

class FishingRod;

// What a fishing spot offers and the draw of a catch, without any scene: the fishing component,
// the fish book, `pilco fish`, the content check and the benchmarks share it.
struct FishingTypes : FishingScriptTypes {
    // One kind of catch of a spot.
    struct Fishes {
        enum class Rarity { Common = 0, Uncommon = 1, Rare = 2, Legendary = 3, Garbage = 4 };

        int itemNum = 0;
        bool _virgin = false;  // caught at least once
        // At least one must hold for it to bite; none means it never bites.
        std::vector<CubicleSleepTimeTypes::Timing> timings;
        std::vector<CustomDialogueCondition> conditions;  // all must hold

        // From the item's price: 100+ legendary, 50+ rare, 20+ uncommon, 10+ common, else rubbish.
        static Rarity RarityOfPrice(int price);
        Rarity GetRarity() const;
        bool InSeason(int hour) const;

        template <class V>
        void Fields(V& v) {
            v("itemNum", itemNum);
            v("timings", timings);
            v("conditions", conditions);
        }
    };
    using Rarity = Fishes::Rarity;
    static const char* RarityName(Rarity r);

    // A spot as the content delivers it (content/data/fish/<spot>.json).
    struct FishingSpot {
        std::string name;          // "The village lake"
        int location = 0;          // GameManager::Location the book says it is found in
        int percentage = 30;       // bite chance of a cast, percent
        int garbagePercentage = 9; // rubbish chance of a common catch (plus one), percent
        std::vector<int> activities;  // the fishing activities that sit at this spot
        std::vector<Fishes> fishes;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("location", location);
            v("percentage", percentage);
            v("garbagePercentage", garbagePercentage);
            v("activities", activities);
            v("fishes", fishes);
        }
        static std::optional<FishingSpot> LoadResource(const std::string& path, std::string* error = nullptr);
    };
    // Every spot the content has, in the order the fish book lists them.
    static const std::vector<std::string>& SpotFiles();

    // The rarity of a draw from 0 to 100 (0 to 50 with the fishing luck).
    static Rarity RarityOfDraw(float draw);
    // The chance of each rarity, luck on or off (the draw's own numbers).
    static float RarityChance(Rarity r, bool luck);
};

// The rod of a fishing activity: now and then a fish bites and a bubble shows; a tap while it
// shows reels the catch in. The cast comes from the fishing animation's event, or, where the
// activity's animation has none, from the component's own rhythm (`castEvery`).
class FishingScript : public engine::Component, public FishingTypes {
public:
    int percentage = 30;
    int garbagePercentage = 9;
    float fishTimer = 0;
    float caughtTimer = 0;
    bool catchingFish = false;
    float catchTime = 0;
    std::string _Notification = "UI/FishBubble";  // template of the bite bubble
    engine::Ref<engine::Object> _newNotif;
    std::string _fish = "UI/JumpingFish";         // template of the fish that jumps to the pouch
    engine::Ref<engine::Object> hookPosition;
    std::vector<Fishes> _fishes;
    std::vector<int> _fishList;
    // The spot's file (data/fish/<spot>.json): its fish and percentages, shared with the fish
    // book and the tools, so that every fishing activity at one spot offers the same.
    std::string spotData;
    engine::Ref<engine::Animator> anim;
    // The rod's highlight: it blinks for a newcomer who has caught nothing yet.
    engine::Ref<FishingRod> rod;
    float castEvery = 4;  // seconds between casts when no animation event casts
    float castTimer = 0;
    // Tests and `pilco fish` give their own draws; the game uses the shared generator.
    engine::Random* random = nullptr;

    static void Describe(engine::TypeBuilder<FishingScript>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void LoadFish();
    void Fish();
    void CaughtFish();
    // The index in _fishes of a catch of that rarity; -1 when nothing can be caught.
    int GetFish(Rarity rarity);

    bool BubbleShowing() const;
    // The item number of the last catch (-1 before any) and the rarity drawn for it, for the
    // scene's tests.
    int lastCatch = -1;
    Rarity lastRarity = Rarity::Common;

private:
    void ShowRarity(Rarity r);
    int RandomInt(int minInclusive, int maxExclusive);
    float RandomFloat(float min, float max);
    void HideBubble();
    void ShowBubble();
};

// The banner of a kind caught for the first time, over the game for a few seconds.
class NewFishBanner : public engine::Component {
public:
    float showFor = 3;
    float shown = -1;
    static void Describe(engine::TypeBuilder<NewFishBanner>& t);
    void Show(int itemNum);
    void Update() override;
};

// The jumping catch: out of the water, then into the item pouch (the menu while there is none).
class FishMovement : public engine::Component {
public:
    int itemNum = -1;
    float speed = 0;
    engine::Vector3 velocity{0, 4.5f, 0};
    static void Describe(engine::TypeBuilder<FishMovement>& t);
    void Update() override;
};

// The rod's blinking highlight: a glow over the rod that fades in and out once a second, from the
// time the scene loaded, until a scene is loaded on top or the first fish is in.
class FishingRod : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    bool highlighted = false;

    static void Describe(engine::TypeBuilder<FishingRod>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Highlight();
    void StopHighlight();

private:
    void SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    double loadedAt_ = 0;
    int listener_ = 0;
};

// The fishing line where it meets the water: a short line of twelve points that sways on a wave,
// faster and slower by turns, in the light of the time of day.
class FishFlair : public engine::Component {
public:
    static constexpr int kPoints = 12;
    engine::Ref<engine::LineRenderer> line;
    engine::AnimationCurve curve;
    float offset = 1, targetOffset = 1, lineTimer = 0;
    engine::Random* random = nullptr;

    static void Describe(engine::TypeBuilder<FishFlair>& t);
    void Start() override;
    void Update() override;

private:
    float Draw13();
    double loadedAt_ = 0;
};

// The badge of a catch's rarity over the game for a moment.
class CatchRarity : public engine::Component {
public:
    float showFor = 1.6f;
    float shown = -1;
    static void Describe(engine::TypeBuilder<CatchRarity>& t);
    void Show();
    void Update() override;
};
