/*
 * Passes fade requests to the current Blackout; with none present, the completion action runs at
 * once so the caller still goes on, and nothing counts as in progress.
 */
#include "ui/blackout.h"
#include "ui/screen_fade.h"

void BlackoutFade::FadeToBlackThen(std::function<void()> then) {
    if (Blackout::instance) Blackout::instance->FadeOutSimple(std::move(then));
    else if (then) then();
}

void BlackoutFade::FadeIn(bool instant) {
    Blackout* cover = Blackout::instance;
    if (!cover) return;
    if (instant) cover->SetInstant(Blackout::FadeStatus::White);
    else cover->FadeInSimple(nullptr);
}

bool BlackoutFade::InProgress() { return Blackout::instance && Blackout::instance->FadingInProgress(); }
