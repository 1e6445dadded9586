/*
 * Fades the welcome page in, lets the player choose a language and then asks the loading screen to
 * load. Active() turns the page on and keeps the device's language until a pick; Update does the
 * rest frame by frame. Both of its waits share activeTimer: with the picker open it only delays
 * the picker's input, and with the picker closed it runs on to the start of the load.
 */
#include "ui/intro_page.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "localisation/localisation_helper.h"
#include "localisation/string_t.h"
#include "ui/loading_screen_controller.h"
#include "ui/start_screens.h"

void IntroPage::Describe(engine::TypeBuilder<IntroPage>& t) {
    t.Field("group", &IntroPage::group)
        .Field("graphic", &IntroPage::graphic)
        .Field("languagePicker", &IntroPage::languagePicker)
        .Field("loadController", &IntroPage::loadController)
        .Method("RunLangPicker", &IntroPage::RunLangPicker)
        .Method("PickLanguage", &IntroPage::PickLanguage);
}

void IntroPage::Start() {
    if (group) {
        group->alpha = 0;
        group->blocksRaycasts = false;
    }
    if (languagePicker) {
        languagePicker->alpha = 0;
        languagePicker->interactable = false;
        languagePicker->blocksRaycasts = false;
    }
}

void IntroPage::Active() {
    active = true;
    // The device's language until the player picks one here; a pick is never undone.
    if (picked_ || LocalisationHelper::startLanguageCheck) return;
    const int device = StartLanguage::Device();
    // Active() runs every frame while the page is due, so the language and texts are applied only
    // when they differ from the device's.
    if (static_cast<int>(StringT::language) != device) {
        StartLanguage::Apply(device);
        StartScreenTexts::ApplyAll();
    } else {
        LocalisationHelper::language = static_cast<LocalisationHelper::Language>(device);
    }
}

void IntroPage::RunLangPicker() {
    runLanguageCheck = true;
    activeTimer = 0;
}

void IntroPage::PickLanguage(int language) {
    if (language < 0 || language >= StringT::BuiltInLanguageCount) return;
    // From here on Active() returns early and cannot put the device's language back.
    picked_ = true;
    // The picker closes on a pick; its button opens it again for another.
    runLanguageCheck = false;
    if (LocalisationHelper* helper = LocalisationHelper::instance) helper->SetStartLanguage(language);
    else LocalisationHelper::startLanguageCheck = true;
    StartLanguage::Apply(language);
    StartScreenTexts::ApplyAll();
}

void IntroPage::Update() {
    const float dt = engine::Time::Get().unscaledDeltaTime;
    if (!active) {
        if (group) group->alpha = Approach(group->alpha, 0, 5, dt);
        return;
    }
    if (group) group->blocksRaycasts = true;
    if (runLanguageCheck) {
        if (languagePicker) {
            languagePicker->alpha = Approach(languagePicker->alpha, 1, 5, dt);
            languagePicker->blocksRaycasts = true;
            // The picker ignores input for its first 0.2 seconds, while it is still fading in;
            // RunLangPicker sets the timer to 0 for this.
            if (activeTimer <= 0.2f) {
                activeTimer += dt;
                languagePicker->interactable = false;
            } else {
                languagePicker->interactable = true;
            }
        }
    } else {
        if (languagePicker) {
            languagePicker->alpha = Approach(languagePicker->alpha, 0, 5, dt);
            languagePicker->interactable = false;
            languagePicker->blocksRaycasts = false;
        }
        activeTimer += dt;
        if (graphic) {
            // The picture settles into place as the page comes up.
            auto& s = graphic->gameObject()->transform().localScale;
            s.x = s.y = Approach(s.x, 1, 10, dt);
        }
        if (group) group->alpha = Approach(group->alpha, 1, 5, dt);
    }
    // After a pick the timer goes on from just over 0.2, so the load starts about 0.8 seconds
    // later. The loaded flag keeps this to one request.
    if (activeTimer > 1 && !loaded && !runLanguageCheck) {
        if (LoadingScreenController* c = loadController.get()) {
            c->LoadGame();
            c->load = true;
        }
        loaded = true;
    }
}
