#pragma once
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "ui/ui_page.h"

// The daily prize: seven day nodes on a slider. The game manager presets it with the prizes
// already collected this week; the prize button moves the slider one step with a spark and
// hands out the day's prize through the carrot economy's claim.
class DailyIndicator : public engine::Component {
public:
    struct Node {
        engine::Ref<engine::Image> outerCircle;
        engine::Ref<engine::Image> tick;
        engine::Ref<engine::Image> dayTab;
        engine::Ref<engine::TextBox> dayText;
        template <class V> void Fields(V& v) {
            v("outerCircle", outerCircle);
            v("tick", tick);
            v("dayTab", dayTab);
            v("dayText", dayText);
        }
    };

    engine::Ref<engine::Slider> dailySlider;
    engine::Ref<engine::RectTransform> sparkObject;
    engine::Ref<engine::Button> dailyButton;
    std::vector<Node> nodes;
    engine::Color ownedColor{0.98f, 0.72f, 0.42f, 1};
    engine::Color nextUpColor{0.62f, 0.85f, 0.6f, 1};
    int numDaily = 0;
    bool played = false;
    float playTimer = 0;
    float sparkTimer = -1;

    static void Describe(engine::TypeBuilder<DailyIndicator>& t);
    void Start() override;
    void Update() override;

    void Preset(int n);
    void PlayAnim();
    void Reward();
    engine::Routine DelayClose();

    // Where node n stands in the world (the prize flies out from there).
    engine::Vector3 NodeWorldPoint(int n) const;

private:
    bool listening_ = false;
};

// The popup that holds the indicator; the game manager's daily-prize check opens it.
class DailyPrizePage : public UIPage {
public:
    engine::Ref<DailyIndicator> indicator;
    static void Describe(engine::TypeBuilder<DailyPrizePage>& t);
    void Show(int prizeIndex);
    void ApplyTexts() override;
};
