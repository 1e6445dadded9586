#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "online/promo_codes.h"
#include "ui/ui_page.h"

// The code page: one field in which the player types a code. Enter (or the button) hands it to
// the matcher; its answers appear in the UI controller's loading popup and the options page's
// debug field.
class PromoPopup : public UIPage {
public:
    using BasementKeyStatus = PromoCodes::BasementKeyStatus;

    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> closeButton;
    // The privacy page a command opens (none in this build: the controller's page by name).
    engine::Ref<UIPage> CCPA;
    std::vector<std::string> BasementKeys;

    PromoPopup();
    ~PromoPopup() override;
    static void Describe(engine::TypeBuilder<PromoPopup>& t);

    void Awake() override;
    void Open() override;
    // Not while the loading popup is up: a claim or a sweep is still under way.
    void Close() override;

    void CheckPromocode(const std::string& promocode);
    // The field's end of editing: a code is handed over when Enter ended it, not a tap elsewhere.
    void EndEdit(const std::string& text);
    // The button beside the field.
    void Submit();

    PromoCodes& Codes();

private:
    class Replies;
    std::unique_ptr<Replies> replies_;
    std::unique_ptr<PromoCodes> codes_;
};
