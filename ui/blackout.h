#pragma once
#include <functional>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

// The circle of the screen wipe: its radius in interface units and its centre's offset. The
// cover shows everywhere outside it.
class CircleWipe : public engine::Component {
public:
    float radius = 6000;
    engine::Vector2 offset;
    static void Describe(engine::TypeBuilder<CircleWipe>& t);
};

// The one full-screen cover of the world scene: fades to black and back, or closes and opens a
// circular wipe. While the screen is dark the caller switches pages, activities or scenes and
// goes on in its completion action.
class Blackout : public engine::Component {
public:
    enum class FadeStatus { White = 0, FadeToBlack = 1, FadeToWhite = 2, Black = 3 };
    using Action = std::function<void()>;

    static Blackout* instance;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> backingTexture;
    engine::Ref<CircleWipe> circle;
    engine::AnimationCurve circleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float transitionDuration = 0.5f;
    FadeStatus fadeStatus = FadeStatus::White;

    static void Describe(engine::TypeBuilder<Blackout>& t);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    bool FadingInProgress() const {
        return fadeStatus == FadeStatus::FadeToBlack || fadeStatus == FadeStatus::FadeToWhite;
    }
    void SetInstant(FadeStatus status);
    void FadeOutSimple(Action onEnd);
    void FadeInSimple(Action onEnd);
    void CircleOutSimple(Action onEnd);
    void CircleInSimple(Action onEnd);

    engine::Routine FadeOut(Action onEnd, bool resetColor);
    engine::Routine FadeIn(Action onEnd, bool resetColor);
    engine::Routine CircleOut(Action onEnd, bool resetColor, bool resetPosition);
    engine::Routine CircleIn(Action onEnd, bool resetColor, bool resetPosition);

    // For scene controls: the simple fades with no completion action.
    void FadeToBlack() { FadeOutSimple(nullptr); }
    void FadeToScene() { FadeInSimple(nullptr); }

private:
    void SetAlpha(float a);
    void CatchTaps(bool on);
    void ClearBacking();
    static void Run(const Action& a);
    // While a circle wipe runs, its circle is the hole even at full size: the wipe's first frame
    // shows the whole screen, not a frame of plain cover.
    bool wiping_ = false;
};
