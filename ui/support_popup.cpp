/*
 * Switches one popup between a choice of region and that region's text with the opt buttons.
 * Everything goes through Show, which keeps region_ and the four objects in step, and region_
 * later decides which law's switch OptOut and OptIn set besides the general one.
 */
#include "ui/support_popup.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "online/privacy.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

void SupportPopup::Describe(engine::TypeBuilder<SupportPopup>& t) {
    t.Inherit<UIPage>()
        .Field("page", &SupportPopup::page)
        .Field("LocationButtons", &SupportPopup::LocationButtons)
        .Field("CaliforniaText", &SupportPopup::CaliforniaText)
        .Field("EUUKText", &SupportPopup::EUUKText)
        .Field("OptButtons", &SupportPopup::OptButtons)
        .Field("stateText", &SupportPopup::stateText)
        .Method("SupportButton", &SupportPopup::SupportButton)
        .Method("California", &SupportPopup::California)
        .Method("EUUK", &SupportPopup::EUUK)
        .Method("OptOut", &SupportPopup::OptOut)
        .Method("OptIn", &SupportPopup::OptIn);
}

void SupportPopup::Open() {
    UIPage::Open();
    Show(Region::None);
    if (UIController* ui = UIController::instance) ui->ShowBackButton(true);
}

void SupportPopup::Show(Region r) {
    // Region::None shows only the location buttons; a named region shows its own text and the opt
    // buttons. ApplyTexts runs last, so the state line is current at each switch.
    region_ = r;
    auto on = [](const engine::Ref<engine::Object>& o, bool v) {
        if (engine::Object* obj = o.get()) obj->SetActive(v);
    };
    on(LocationButtons, r == Region::None);
    on(CaliforniaText, r == Region::California);
    on(EUUKText, r == Region::EUUK);
    on(OptButtons, r != Region::None);
    ApplyTexts();
}

void SupportPopup::ApplyTexts() {
    if (stateText) stateText->text = UIString(CCPA::AdsOff() ? "UI_PRIVACY_STATE_OUT" : "UI_PRIVACY_STATE_IN");
}

void SupportPopup::SupportButton() {
    if (UIPage* p = page.get()) p->Open();
}

void SupportPopup::California() { Show(Region::California); }
void SupportPopup::EUUK() { Show(Region::EUUK); }

void SupportPopup::OptOut() {
    CCPA::OptOutOfAds();
    // The law the player named gets its own switch too, which also stops the engine's analytics.
    if (region_ == Region::California) CCPA::CCPAOptOut(1);
    else if (region_ == Region::EUUK) CCPA::GDPROptOut(1);
    // EditLoadText opens the loading popup if needed, so no StartLoad is called first. Close comes
    // last in this method because it resets region_, which the switches above still need.
    engine::Log("Opted out of advertisements and tracking");
    if (UIController* ui = UIController::instance) {
        ui->EditLoadText(UIString("UI_PRIVACY_OPTED_OUT"));
        ui->EndLoad();
    }
    Close();
}

void SupportPopup::OptIn() {
    CCPA::OptInToAds();
    if (region_ == Region::California) CCPA::CCPAOptOut(0);
    else if (region_ == Region::EUUK) CCPA::GDPROptOut(0);
    // Opting in leaves the page open, so the state line is rewritten here; OptOut has it rewritten
    // through Close.
    ApplyTexts();
}

void SupportPopup::Close() {
    Show(Region::None);
    UIPage::Close();
}
