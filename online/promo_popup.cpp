#include "online/promo_popup.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/scroll_view.h"
#include "ui/options_page.h"
#include "ui/shared_popups.h"
#include "ui/ui_controller.h"

// The code page's answers on screen: the controller's loading popup and debug lines, the
// options page's debug field, the page's own field.
class PromoPopup::Replies final : public PromoReplies {
public:
    explicit Replies(PromoPopup& page) : page_(page) {}

    void OpenLoading(const std::string& text) override {
        if (UIController* ui = UIController::instance) {
            ui->StartLoad();
            ui->EditLoadText(text);
        }
    }
    void SetLoadingText(const std::string& text) override {
        if (UIController* ui = UIController::instance) ui->EditLoadText(text);
    }
    void EndLoading() override {
        if (UIController* ui = UIController::instance) ui->EndLoad();
    }
    void ShowDebugField() override {
        UIController* ui = UIController::instance;
        OptionsUIPage* options = ui ? ui->settingsPage.get() : nullptr;
        if (!options) return;
        if (!options->Visible()) options->Open();
        options->RefreshDebugText();
        // The support lines are the last thing on the page.
        if (options->scroll) options->scroll->SetNormalizedPosition({0, 1});
    }
    void AppendDebug(const std::string& line) override {
        if (UIController* ui = UIController::instance) ui->AddDebugText(line);
        else engine::Log(line);
    }
    void SetCodeField(const std::string& text) override {
        if (page_.input) page_.input->SetTextWithoutNotify(text);
    }
    void OpenPrivacyPage() override {
        page_.UIPage::Close();
        if (page_.CCPA) page_.CCPA->Open();
        else if (UIController* ui = UIController::instance) ui->OpenPage("Privacy");
    }
    void LoadScene(const std::string& sceneName) override {
        // What the player did until now is on disk before the world scene goes.
        if (GameManager::instance) GameManager::instance->LeaveGame();
        if (UIController* ui = UIController::instance) ui->LoadScene(sceneName);
    }
    void ShowJumpToActivity() override {
        static bool said = false;
        if (!said) engine::Log("The jump-to-activity control is not part of this build");
        said = true;
    }

private:
    PromoPopup& page_;
};

PromoPopup::PromoPopup() = default;
PromoPopup::~PromoPopup() = default;

void PromoPopup::Describe(engine::TypeBuilder<PromoPopup>& t) {
    t.Inherit<UIPage>()
        .Field("input", &PromoPopup::input)
        .Field("closeButton", &PromoPopup::closeButton)
        .Field("CCPA", &PromoPopup::CCPA)
        .Field("BasementKeys", &PromoPopup::BasementKeys)
        .Method("CheckPromocode", &PromoPopup::CheckPromocode)
        .Method("EndEdit", &PromoPopup::EndEdit)
        .Method("Submit", &PromoPopup::Submit);
}

void PromoPopup::Awake() {
    UIPage::Awake();
    closesAlone = true;
    if (input) input->onEndEdit.AddListener([this](const std::string& text) { EndEdit(text); });
}

PromoCodes& PromoPopup::Codes() {
    if (!codes_) {
        replies_ = std::make_unique<Replies>(*this);
        // A claim or a sweep runs on the controller, which is always on: closing this page (the
        // game closes every page when it comes back) must not cut it off half way.
        engine::Component* host = UIController::instance ? static_cast<engine::Component*>(UIController::instance) : this;
        codes_ = std::make_unique<PromoCodes>(*replies_, *host);
        codes_->BasementKeys = BasementKeys;
    }
    return *codes_;
}

void PromoPopup::Open() {
    UIPage::Open();
    if (input) {
        input->SetTextWithoutNotify("");
        input->Focus();
    }
}

void PromoPopup::Close() {
    UIController* ui = UIController::instance;
    if (ui && ui->loadingPopup && ui->loadingPopup->Showing()) return;
    if (codes_ && codes_->Busy()) return;
    UIPage::Close();
}

void PromoPopup::CheckPromocode(const std::string& promocode) { Codes().CheckPromocode(promocode); }

void PromoPopup::EndEdit(const std::string& text) {
    if (engine::Input::keyPressed(engine::Key::Enter)) CheckPromocode(text);
}

void PromoPopup::Submit() {
    if (input) CheckPromocode(input->text());
}
