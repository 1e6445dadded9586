#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {
class Object;
}

// What the screens before the world (the splash, the loading screen, the opening story)
// share. They have no interface controller: each scene's texts are filled in by this
// component, at its start and whenever the display language changes.
class StartScreenTexts : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<StartScreenTexts>& t);
    void Start() override;
    // Every interface text of this component's scene, in the display language.
    void Apply();
    // The same for every start-up scene loaded.
    static void ApplyAll();
    // Fits the scene's canvases to the screen's shape as the world's interface does.
    void FitCanvases();
};

// The blends of the start-up screens: each frame a value moves towards its target by
// `rate` × the frame's time of the way (never past it).
float Approach(float current, float target, float rate, float dt);

// The game's own language rules for the first screens.
struct StartLanguage {
    // The device's language in the form the first screens use (Thai players see English).
    static int Device();
    // Puts `language` on every text (strings, "lang" and the fonts' choice).
    static void Apply(int language);
    // The stored "lang", or none when it was never stored or is not a language.
    static int Stored();  // -1: none
};
