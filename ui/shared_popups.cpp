/*
 * Implements four pop-ups on top of UIPage, three of which step their own animation or countdown
 * in UIUpdate. InfoPopup and HelpPage share a pattern: Open lowers closing_, Close raises it and
 * returns at once, and UIUpdate plays the fade and finally deactivates the object. Some closings
 * move the game on: InfoPopup can advance the tutorial preferences when closing starts, and
 * HelpPage asks for the daily prize when its fade has ended. ExitPopup hands leaving to a hook set
 * from outside.
 */
#include "ui/shared_popups.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "persistence/save_manager.h"
#include "ui/interface_settings.h"
#include "ui/ui_text.h"

namespace {
// Unscaled time keeps the pop-ups moving at normal speed when the time scale is lowered.
float Dt() { return engine::Time::Get().unscaledDeltaTime; }
// Covers the share `rate` of the remaining distance, at most all of it: at 4 * Dt() a 0.5 s frame
// gives 2, which is cut to 1 and lands on b. Smaller steps only approach b, so callers snap to the
// end value themselves.
float Toward(float a, float b, float rate) { return a + (b - a) * std::min(1.0f, rate); }
}  // namespace

// ---- InfoPopup ------------------------------------------------------------------------------

void InfoPopup::Describe(engine::TypeBuilder<InfoPopup>& t) {
    t.Inherit<UIPage>()
        .Field("title", &InfoPopup::title)
        .Field("description", &InfoPopup::description)
        .Method("ShowInfoById", &InfoPopup::ShowInfoById);
}

void InfoPopup::ShowInfo(const std::string& titleText, const std::string& descriptionText) {
    if (title) title->text = titleText;
    if (description) description->text = descriptionText;
    Open();
}

void InfoPopup::ShowInfoById(const std::string& id) { ShowInfo(UIString(id + "_TITLE"), UIString(id + "_BODY")); }

void InfoPopup::Open() {
    // News comes first: someone who was talking stops at once.
    Services().conversations().ForceClose();
    UIPage::Open();
    // Lowering the flag also cancels a fade-out still running, so news that arrives during it
    // fades in from zero.
    closing_ = false;
    if (group) {
        group->alpha = 0;
        // The pop-up stops taps from reaching what lies behind it from the first frame, though its
        // own controls wait for UIUpdate to enable them.
        group->blocksRaycasts = true;
        group->interactable = false;
    }
}

void InfoPopup::Close() {
    closing_ = true;
    visible = false;
    fadeOut_ = true;
    if (group) group->interactable = false;
    // The first run's tutorial moves on once the player has read the news.
    if (engine::PlayerPrefs::GetInt("dialogs") == 7 && engine::PlayerPrefs::GetString("tutorialTracking") != "true") {
        // With dialogs at 8 the test above fails, so another Close during the fade does not write
        // these again.
        engine::PlayerPrefs::SetInt("dialogs", 8);
        engine::PlayerPrefs::SetInt("stepTutorial", 10);
    }
}

void InfoPopup::UIUpdate() {
    if (!group) return;
    if (!closing_) {
        group->alpha = Toward(group->alpha, 1, 4 * Dt());
        if (group->alpha > 0.99f) group->alpha = 1;
        // Both conditions must hold. At small steps alpha passes 0.9 after about 0.6 s (ln 10 /
        // 4), so the fade alone would let taps in too early.
        group->interactable = group->alpha > 0.9f && visibleTimer > 1;
        return;
    }
    group->alpha = Toward(group->alpha, 0, 4 * Dt());
    if (group->alpha < 0.1f) {
        group->alpha = 0;
        closing_ = false;
        fadeOut_ = false;
        gameObject()->SetActive(false);
    }
}

// ---- ExitPopup ------------------------------------------------------------------------------

std::function<void()> ExitPopup::sendToBackground;

void ExitPopup::Describe(engine::TypeBuilder<ExitPopup>& t) { t.Inherit<UIPage>().Method("Exit", &ExitPopup::Exit); }

void ExitPopup::Exit() {
    // Closed first, so the pop-up is already gone when the hook runs.
    CloseInstant();
    if (sendToBackground) sendToBackground();
    else engine::Log("Exit: nothing to send the game to the background");
}

// ---- LoadingPopup ---------------------------------------------------------------------------

void LoadingPopup::Describe(engine::TypeBuilder<LoadingPopup>& t) {
    t.Inherit<UIPage>()
        .Field("text", &LoadingPopup::text)
        .Field("spinner", &LoadingPopup::spinner)
        .Field("closeDelay", &LoadingPopup::closeDelay)
        .Method("CloseDelay", &LoadingPopup::CloseDelay);
}

void LoadingPopup::Open() {
    UIPage::Open();
    // A negative value means no countdown, so opening again cancels a close still pending from the
    // last use.
    closeIn_ = -1;
    // The loading text is the interface string at position 69.
    SetText(Services().strings().UiString(69));
}

void LoadingPopup::SetText(const std::string& s) {
    if (text) text->text = s;
}

void LoadingPopup::CloseDelay() {
    if (!visible) return;
    // Calling this again while the card is visible restarts the countdown. A delay of 0 is not
    // negative, so it closes at the next update.
    closeIn_ = closeDelay;
}

void LoadingPopup::UIUpdate() {
    // Reduced motion stops only the turning; the countdown below runs either way.
    if (spinner && !InterfaceSettings::ReducedMotion()) spinner->transform().localRotation -= 180 * Dt();
    if (closeIn_ < 0) return;
    closeIn_ -= Dt();
    if (closeIn_ <= 0) {
        closeIn_ = -1;
        Close();
    }
}

// ---- HelpPage -------------------------------------------------------------------------------

void HelpPage::Describe(engine::TypeBuilder<HelpPage>& t) {
    t.Inherit<UIPage>().Field("card", &HelpPage::card);
}

void HelpPage::Awake() {
    UIPage::Awake();
    // The resting height is read once from the layout. Open starts the card 100 below it, and
    // closing sends it toward 100 above.
    if (card) startY = card->anchoredPosition.y;
}

void HelpPage::Open() {
    UIPage::Open();
    closing_ = false;
    // Help counts as viewed on opening, not on closing, and the flag is set before DelaySave is
    // asked for below.
    if (SaveManager::save) SaveManager::save->helpViewed = true;
    if (card) card->anchoredPosition.y = startY - 100;
    if (group) group->alpha = 0;
    engine::Log("TUTORIAL_11");
    if (GameManager::instance) GameManager::instance->DelaySave();
}

void HelpPage::Close() {
    // A second Close during the fade changes nothing.
    if (closing_) return;
    closing_ = true;
    visible = false;
    fadeOut_ = true;
}

void HelpPage::UIUpdate() {
    const float dt = Dt();
    if (!closing_) {
        if (group) group->alpha = Toward(group->alpha, 1, 15 * dt);
        if (card) card->anchoredPosition.y = Toward(card->anchoredPosition.y, startY, 10 * dt);
        // The wait keeps the tap that opened the page from closing it straight away.
        if (visibleTimer > 1 && engine::Input::GetMouseButtonDown(0)) Close();
        return;
    }
    if (group) group->alpha = Toward(group->alpha, 0, 15 * dt);
    if (card) card->anchoredPosition.y = Toward(card->anchoredPosition.y, startY + 100, 10 * dt);
    // From full alpha this takes about 0.2 s (ln 20 / 15), when the card has covered some 86 of
    // its 100 units. Without a group the page closes at the first update.
    if (!group || group->alpha < 0.05f) {
        if (group) group->alpha = 0;
        closing_ = false;
        fadeOut_ = false;
        gameObject()->SetActive(false);
        // The card goes back to rest while hidden. The prize comes last, once the page is inactive
        // and its flags are clear.
        if (card) card->anchoredPosition.y = startY;
        if (GameManager::instance) GameManager::instance->DailyPrize();
    }
}
