/*
 * Fills in the texts and canvas fit of scenes that run without a UIController, and holds their
 * blend and language rules. Start fits the canvases, then writes the texts; ApplyAll repeats only
 * the writing, for a change of language. StartLanguage::Apply sets the helper's language and
 * StringT's but redraws nothing itself, so a caller follows it with ApplyAll.
 */
#include "ui/start_screens.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "localisation/localisation_helper.h"
#include "localisation/string_t.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

void StartScreenTexts::Describe(engine::TypeBuilder<StartScreenTexts>& t) {
    t.Method("Apply", &StartScreenTexts::Apply);
}

void StartScreenTexts::Start() {
    FitCanvases();
    Apply();
}

void StartScreenTexts::Apply() {
    engine::Object* root = gameObject()->transform().root()->gameObject();
    std::vector<UIText*> texts;
    // The component may sit anywhere in the scene: going through its root to all the scene's roots
    // reaches texts outside its own branch.
    for (engine::Object* r : root->scene()->GetRootObjects()) {
        auto part = r->GetComponentsInChildren<UIText>(true);
        texts.insert(texts.end(), part.begin(), part.end());
    }
    FillUITexts(texts);
}

void StartScreenTexts::ApplyAll() {
    engine::World* w = engine::World::current();
    if (!w) return;
    for (StartScreenTexts* t : w->FindObjectsOfType<StartScreenTexts>(true)) t->Apply();
}

void StartScreenTexts::FitCanvases() {
    const float match = UIController::MatchFor(static_cast<float>(engine::Screen::width),
                                               static_cast<float>(engine::Screen::height));
    engine::Object* root = gameObject()->transform().root()->gameObject();
    for (engine::Object* r : root->scene()->GetRootObjects())
        for (engine::Canvas* c : r->GetComponentsInChildren<engine::Canvas>(true)) c->matchWidthOrHeight = match;
}

float Approach(float current, float target, float rate, float dt) {
    // The clamp keeps a long frame from overshooting. From 0 to 1 at rate 4, a frame of 0.1 s
    // gives 0.4 and the next 0.64; at 0.5 s the product 2 becomes 1 and lands on the target.
    const float k = std::clamp(rate * dt, 0.0f, 1.0f);
    return current + (target - current) * k;
}

int StartLanguage::Device() { return static_cast<int>(DeviceGameLanguage(DeviceMapping::WithoutThai)); }

void StartLanguage::Apply(int language) {
    LocalisationHelper::language = static_cast<LocalisationHelper::Language>(language);
    // Writes "lang" and saves the preferences.
    StringT::SetLanguage(language);
}

int StartLanguage::Stored() {
    if (!engine::PlayerPrefs::HasKey("lang")) return -1;
    // Stored as text, or as a number outside the languages: as good as never chosen.
    const auto& all = engine::PlayerPrefs::All();
    const auto it = all.find("lang");
    // std::get throws on a value of another type, so the type is tested before the number is read.
    if (it == all.end() || !std::holds_alternative<int>(it->second)) return -1;
    const int lang = std::get<int>(it->second);
    return lang >= 0 && lang <= static_cast<int>(LocalisationHelper::Language::CUSTOM) ? lang : -1;
}
