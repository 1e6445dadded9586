#pragma once
// The mock game-over: the view closes in a circle on Pilco, a full-screen page counts his
// deaths, fills an experience bar that always levels him from 1 to 2 and lets the player spread
// stat points over the eight stats of the record. Confirming counts one more death and starts
// Pilco over in bed. It pays nothing; only the stats and the death count are kept.
#include <array>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "ui/ui_page.h"

class AnimatedText;

class GameOverUI : public UIPage {
public:
    static constexpr int kStats = 8;
    static constexpr int kRespawnActivity = 305;
    static constexpr int kExperience = 1337;
    static constexpr float kFirstLevel = 1000;

    engine::Ref<engine::CanvasGroup> mainGroup;
    engine::Color gameOverCol{0.16f, 0.1f, 0.2f, 1};
    engine::Sprite gameOverTex;
    engine::Ref<engine::CanvasGroup> xpGroup;
    engine::Ref<engine::Slider> xpSlider;
    engine::Ref<engine::Image> levelBarEdge;
    engine::AnimationCurve xpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve statsCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::CanvasGroup> statsGroup;
    engine::Ref<engine::VerticalLayoutGroup> statsVert;
    engine::Ref<AnimatedText> levelNum;
    engine::Ref<AnimatedText> expNum;
    std::vector<engine::Ref<engine::TextBox>> stats;
    std::vector<engine::Ref<engine::Button>> addStatButtons;
    std::vector<engine::Ref<engine::Button>> removeStatButtons;
    engine::Ref<engine::Button> confirmStats;
    engine::Ref<AnimatedText> confirmText;
    engine::Ref<engine::TextBox> deathsText;
    engine::Ref<engine::TextBox> statsText;
    int availableStatPoints = 0;
    std::array<int, kStats> statChanges{};

    static void Describe(engine::TypeBuilder<GameOverUI>& t);
    void Awake() override;
    void UIUpdate() override;

    void GameOver();
    void Open() override;
    void AddStat(int statNum);
    void RemoveStat(int statNum);
    void ReflectStats();
    void SaveStats();
    void Confirm();

    engine::Routine GameOverRoutine();
    engine::Routine LevelUp(int exp);
    engine::Routine EndGameOver();

    // The page of the loaded world scene, switched on or not.
    static GameOverUI* Find();
    // The stats as the record keeps them, eight of them (a short stored list is filled out with
    // the starting values).
    static std::array<int, kStats> StoredStats();

private:
    bool Ready(const char* what);
    bool logged_ = false;
};
