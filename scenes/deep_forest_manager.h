#pragma once
#include <string>
#include <vector>

#include "dialogue/custom_dialogue_condition.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "localisation/string_t.h"
#include "scenes/deep_forest.h"
#include "scenes/scene_data.h"
#include "ui/ui_page.h"

class CubicleSleepScene;
class DeepForestInterlude;
struct PilcoItem;
namespace engine {
class Image;
class TextBox;
class RectTransform;
class Animator;
class CanvasGroup;
}  // namespace engine

// The deep forest: a walk of short stops. At each stop the player picks a way; the screen fades
// to the forest's colour, the interlude card shows Pilco hiking or eating (every second step),
// and the next stop is an activity of one of the forest's environments, each a subscene. With
// nothing to eat Pilco first tires, then faints, and the walk ends.
class DeepForestManager : public SceneData {
public:
    struct DFEnvironment {
        std::vector<CustomDialogueCondition> conditions;
        engine::Ref<CubicleSleepScene> deepForestEnvironment;
        std::vector<int> activities;

        // False while its subscene is loaded (no environment twice in a row) or a condition fails.
        bool Check() const;

        template <class V>
        void Fields(V& v) {
            v("conditions", conditions);
            v("deepForestEnvironment", deepForestEnvironment);
            v("activities", activities);
        }
    };

    engine::Color DFcolor{0.08f, 0.16f, 0.12f, 1};
    engine::Ref<DeepForestInterlude> interlude;
    engine::AnimationCurve circleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    static int exploration;
    static std::string path;
    int faintActivityNum = 244;
    std::vector<DFEnvironment> dfEnvironments;
    // The two ways on at a stop, kept beside Pilco while a forest activity runs.
    engine::Ref<engine::Object> directions;

    static void Describe(engine::TypeBuilder<DeepForestManager>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void Unload() override;

    void Explore(bool right);
    void ExploreRight() { Explore(true); }
    void ExploreLeft() { Explore(false); }
    void RunActivity();
    // The activity number RunActivity started (-1: none), for the tools and tests.
    int lastStop = -1;

    static DeepForestManager* Find();
};

// The card between two stops: a circle opens on Pilco hiking, eating or worn out, with a line
// about it; a tap closes it and the walk goes on.
class DeepForestInterlude : public UIPage {
public:
    engine::Ref<DeepForestManager> deepForestManager;
    engine::Ref<engine::RectTransform> circleRect;
    engine::AnimationCurve circleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::TextBox> nameText, explorationText, foodText;
    std::vector<engine::Ref<engine::Image>> blur;
    std::vector<StringT> hikingLines, eatingLines, tiredLines, faintLines;
    engine::Ref<engine::Object> hikingGraphic, eatingGraphic, tiredGraphic;
    engine::Ref<engine::Animator> tiredAnim;
    engine::Ref<engine::Image> foodDisplay;
    engine::Ref<engine::CanvasGroup> foodObscure;
    float timer = 0;
    bool aboutToFaint = false;
    bool fainted = false;
    // The card chosen at the last opening, for tests: "hiking", "eating", "tired" or "faint".
    std::string card;
    std::string line;

    static void Describe(engine::TypeBuilder<DeepForestInterlude>& t);
    void Open() override;
    void Close() override;
    engine::Routine OpenCircle(std::function<void()> action);
    engine::Routine CloseCircle(std::function<void()> action);

    // Chooses the card for this step of the walk and eats what it eats.
    void ChooseCard(int exploration);
    // "an Apple", "a Taiyaki", "Marshmallows": the food as the English line names it.
    static std::string EnglishFoodName(const std::string& name);

private:
    void SetCircle(float t, float size);
};

// The exploration as the other folders reach it (dialogue conditions, codes).
class DeepForestExploration final : public DeepForest {
public:
    int Exploration() override { return DeepForestManager::exploration; }
    std::string Path() override { return DeepForestManager::path; }
    void Reset() override {
        DeepForestManager::exploration = 0;
        DeepForestManager::path.clear();
    }
};
