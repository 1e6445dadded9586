/*
 * Runs the life of a page: opening, closing, fading and the timer it keeps. SetVisible records the
 * wanted state at once, while StepFade moves the group's alpha towards it over later calls and
 * switches the object off at the end of a fade-out. Opening and notifying also call the
 * controller's NotifsActive, when there is a controller.
 */
#include "ui/ui_page.h"

#include <algorithm>

#include "core/game_services.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "ui/interface_settings.h"
#include "ui/ui_controller.h"

void UIPage::Describe(engine::TypeBuilder<UIPage>& t) {
    t.Field("visible", &UIPage::visible)
        .Field("notified", &UIPage::notified)
        .Field("forceCloseOnFocus", &UIPage::forceCloseOnFocus)
        .Field("fadeTime", &UIPage::fadeTime)
        .Field("closesAlone", &UIPage::closesAlone)
        .Field("sounds", &UIPage::sounds)
        .Field("group", &UIPage::group)
        .Method("Open", &UIPage::Open)
        .Method("Close", &UIPage::Close)
        .Method("Notify", &UIPage::Notify)
        .Method("OpenDelay", &UIPage::OpenDelay);
}

void UIPage::Awake() {
    if (!group) group = GetComponent<engine::CanvasGroup>();
}

void UIPage::SetVisible(bool v) {
    visible = v;
    if (v) {
        fadeOut_ = false;
        // Tested before SetActive below: only a page that was off starts from alpha 0, so one
        // reopened in mid fade-out carries on from its current alpha.
        if (group && fadeTime > 0 && !gameObject()->activeSelf()) group->alpha = 0;
        gameObject()->SetActive(true);
        return;
    }
    if (group && fadeTime > 0 && gameObject()->activeInHierarchy()) {
        fadeOut_ = true;  // the fade switches the object off when it is done
        return;
    }
    gameObject()->SetActive(false);
}

bool UIPage::Showing() const { return visible || fadeOut_; }

void UIPage::Open() {
    if (sounds && !visible) Services().audio().PlayEffect("PageOpen");
    visibleTimer = 0;
    reverseTimer = false;
    SetVisible(true);
    notified = false;
    if (UIController::instance) UIController::instance->NotifsActive();
}

void UIPage::Close() {
    if (sounds && visible) Services().audio().PlayEffect("PageClose");
    SetVisible(false);
}

void UIPage::CloseInstant() {
    // Close may only start a fade, so the lines below cancel it and switch the object off now.
    Close();
    fadeOut_ = false;
    if (group) group->alpha = 0;
    gameObject()->SetActive(false);
}

void UIPage::Notify() {
    notified = true;
    if (UIController::instance) UIController::instance->NotifsActive();
}

void UIPage::LateUIUpdate() {
    const float dt = engine::Time::Get().unscaledDeltaTime;
    visibleTimer += reverseTimer ? -dt : dt;
}

void UIPage::StepFade(float dt) {
    if (!group || fadeTime <= 0) return;
    // With a fadeTime of 0.2, a dt of 0.05 gives a step of 0.25, so four steps lead from 0 to 1.
    const float step = dt / fadeTime;
    if (visible) {
        group->alpha = std::min(1.0f, group->alpha + step);
        return;
    }
    if (!fadeOut_) return;
    group->alpha = std::max(0.0f, group->alpha - step);
    if (group->alpha <= 0) {
        fadeOut_ = false;
        gameObject()->SetActive(false);
    }
}

void UIPage::OpenDelay() {
    engine::Ref<UIPage> self(this);
    Services().fade().FadeToBlackThen([self] {
        // The page may be gone by the time the screen is black, so the callback tests a Ref
        // instead of holding a bare pointer.
        if (!self) return;
        self->Open();
        Services().fade().FadeIn(false);
        if (UIController::instance) UIController::instance->ShowBackButton(true);
    });
}
