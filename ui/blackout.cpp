/*
 * Drives the full-screen cover: the plain fades change its alpha, while the wipes keep it opaque
 * and change the radius of a hole in it. The Simple methods start routines that advance once a
 * frame, and LateUpdate copies the circle to the image. The routines share fadeStatus,
 * transitionDuration and the image's colour. Each sets its final status before running the
 * completion action, so that action can start the next transition.
 */
#include "ui/blackout.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "ui/interface_settings.h"

Blackout* Blackout::instance = nullptr;

void CircleWipe::Describe(engine::TypeBuilder<CircleWipe>& t) {
    t.Field("radius", &CircleWipe::radius).Field("offset", &CircleWipe::offset);
}

void Blackout::Describe(engine::TypeBuilder<Blackout>& t) {
    t.Field("image", &Blackout::image)
        .Field("backingTexture", &Blackout::backingTexture)
        .Field("circle", &Blackout::circle)
        .Field("circleCurve", &Blackout::circleCurve)
        .Field("transitionDuration", &Blackout::transitionDuration)
        .Method("FadeToBlack", &Blackout::FadeToBlack)
        .Method("FadeToScene", &Blackout::FadeToScene);
}

void Blackout::Awake() {
    instance = this;
    if (!image) image = GetComponent<engine::Image>();
}

void Blackout::OnDestroy() {
    // Another Blackout may have taken over the pointer in its Awake, so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void Blackout::LateUpdate() {
    // The cover shows outside the wipe's circle. Outside a wipe, a circle wider than any screen
    // is no hole (the plain fades cover everything); during one, it is the whole screen open.
    if (!image) return;
    if (circle && (wiping_ || circle->radius < 6000)) {
        // A curve that overshoots to 1.1 gives 6000 * (1 - 1.1) = -600; the radius is held at 0
        // because a negative one stands for no hole.
        image->holeRadius = std::max(0.0f, circle->radius);
        image->holeOffset = circle->offset;
    } else {
        image->holeRadius = -1;
    }
}

void Blackout::Run(const Action& a) {
    if (!a) return;
    try {
        a();
    } catch (...) {
        engine::LogCurrentException();
    }
}

void Blackout::SetAlpha(float a) {
    if (image) image->color.a = a;
}

void Blackout::CatchTaps(bool on) {
    if (image) image->raycastTarget = on;
}

void Blackout::ClearBacking() {
    if (!backingTexture) return;
    backingTexture->sprite = {};
    backingTexture->color.a = 0;
}

// Only White and Black take effect at once; the other two values start plain fades that run over
// several frames.
void Blackout::SetInstant(FadeStatus status) {
    switch (status) {
        case FadeStatus::White:
            SetAlpha(0);
            CatchTaps(false);
            fadeStatus = FadeStatus::White;
            break;
        case FadeStatus::Black:
            SetAlpha(1);
            CatchTaps(true);
            fadeStatus = FadeStatus::Black;
            break;
        case FadeStatus::FadeToBlack: FadeOutSimple(nullptr); break;
        case FadeStatus::FadeToWhite: StartRoutine(FadeIn(nullptr, true)); break;
    }
    LateUpdate();
}

void Blackout::FadeOutSimple(Action onEnd) {
    // Starting again from black would first set alpha to 0 and flash the scene, so the action runs
    // straight away.
    if (fadeStatus == FadeStatus::Black) {
        Run(onEnd);
        return;
    }
    StartRoutine(FadeOut(std::move(onEnd), true));
}

void Blackout::FadeInSimple(Action onEnd) { StartRoutine(FadeIn(std::move(onEnd), true)); }
// Reduced motion: the plain fade stands in for the wipe.
void Blackout::CircleOutSimple(Action onEnd) {
    if (InterfaceSettings::ReducedMotion()) return FadeOutSimple(std::move(onEnd));
    StartRoutine(CircleOut(std::move(onEnd), true, true));
}
void Blackout::CircleInSimple(Action onEnd) {
    if (InterfaceSettings::ReducedMotion()) return FadeInSimple(std::move(onEnd));
    StartRoutine(CircleIn(std::move(onEnd), true, true));
}

engine::Routine Blackout::FadeOut(Action onEnd, bool resetColor) {
    if (resetColor) {
        ClearBacking();
        if (image) image->color = {0, 0, 0, image->color.a};
        transitionDuration = 0.5f;
    }
    CatchTaps(true);
    fadeStatus = FadeStatus::FadeToBlack;
    float t = 0;
    // At 0.25 of 0.5 seconds alpha is 0.5. A duration of 0 skips the loop, so nothing is divided
    // by zero and the cover is black at once.
    while (t < transitionDuration) {
        SetAlpha(t / transitionDuration);
        co_await engine::NextFrame();
        t += engine::Time::Get().deltaTime;
    }
    SetAlpha(1);
    fadeStatus = FadeStatus::Black;
    Run(onEnd);
}

engine::Routine Blackout::FadeIn(Action onEnd, bool resetColor) {
    fadeStatus = FadeStatus::FadeToWhite;
    float t = 0;
    // Runs for whatever duration the last transition left, such as 1 second after a full
    // CircleOutSimple; resetColor restores 0.5 only at the end.
    while (t < transitionDuration) {
        SetAlpha(1 - t / transitionDuration);
        co_await engine::NextFrame();
        t += engine::Time::Get().deltaTime;
    }
    SetAlpha(0);
    CatchTaps(false);
    fadeStatus = FadeStatus::White;
    if (resetColor) {
        ClearBacking();
        if (image) image->color = {0, 0, 0, 0};
        transitionDuration = 0.5f;
    }
    Run(onEnd);
}

engine::Routine Blackout::CircleOut(Action onEnd, bool resetColor, bool resetPosition) {
    if (resetColor) {
        if (image) image->color = {0, 0, 0, image->color.a};
        transitionDuration = 1;
    }
    if (resetPosition && circle) circle->offset = {};
    if (circle) circle->radius = 6000;
    // Has to be set before LateUpdate below: outside a wipe a radius of 6000 counts as no hole,
    // and the opaque cover would hide the whole screen.
    wiping_ = true;
    CatchTaps(true);
    fadeStatus = FadeStatus::FadeToBlack;
    SetAlpha(1);
    LateUpdate();
    float t = 0;
    while (t < transitionDuration) {
        if (circle) circle->radius = 6000 * (1 - circleCurve.Evaluate(t / transitionDuration));
        co_await engine::NextFrame();
        t += engine::Time::Get().deltaTime;
    }
    if (circle) circle->radius = 6000 * (1 - circleCurve.Evaluate(1));
    // With the default curve, which ends at 1, the radius is now 0. That is below 6000, so
    // LateUpdate still applies it as a hole of no size and the cover is complete.
    wiping_ = false;
    fadeStatus = FadeStatus::Black;
    LateUpdate();
    Run(onEnd);
}

engine::Routine Blackout::CircleIn(Action onEnd, bool resetColor, bool resetPosition) {
    if (circle) circle->radius = 0;
    wiping_ = true;
    fadeStatus = FadeStatus::FadeToWhite;
    SetAlpha(1);
    LateUpdate();
    float t = 0;
    while (t < transitionDuration) {
        if (circle) circle->radius = 6000 * circleCurve.Evaluate(t / transitionDuration);
        co_await engine::NextFrame();
        t += engine::Time::Get().deltaTime;
    }
    if (resetColor) {
        if (image) image->color = {0, 0, 0, image->color.a};
        transitionDuration = 1;
    }
    if (resetPosition && circle) circle->offset = {};
    if (circle) circle->radius = 6000;
    wiping_ = false;
    // With the radius at 6000 and the wipe over, LateUpdate removes the hole, so alpha must be 0
    // by then or the cover would hide the scene again.
    SetAlpha(0);
    CatchTaps(false);
    fadeStatus = FadeStatus::White;
    LateUpdate();
    Run(onEnd);
}
