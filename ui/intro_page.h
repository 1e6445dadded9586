#pragma once
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

class LoadingScreenController;

// The welcome before a new game: a word about where Pilco is going and a choice of language.
// The loading screen calls Active() every frame while the page is due; a second later (longer
// while the player picks a language) the opening story starts loading beneath it.
class IntroPage : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::RectTransform> graphic;
    engine::Ref<engine::CanvasGroup> languagePicker;
    engine::Ref<LoadingScreenController> loadController;
    bool active = false;
    bool runLanguageCheck = false;
    bool loaded = false;
    float activeTimer = 0;

    static void Describe(engine::TypeBuilder<IntroPage>& t);
    void Start() override;
    void Update() override;

    void Active();
    void RunLangPicker();
    // A language of the picker: it is the game's from now on, and the page shows it at once.
    void PickLanguage(int language);

private:
    bool picked_ = false;
};
