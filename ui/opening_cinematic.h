#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "localisation/localisation_helper.h"

// The opening story of a new game: how Pilco comes to the mushroom village. The story itself
// is the scene's animation; this gives it its hooks (continue prompts, subtitles, skip
// locking, the first day's steps), puts the letter in the player's language, chooses day or
// night by the clock, loads the world beneath it where the machine has the memory for it, and
// leaves for the world (or for the loading screen) at the end.
class CinematicManager : public engine::Component {
public:
    // What shows by day and what by night (the sky's sun, the window's view).
    std::vector<engine::Ref<engine::Object>> dayObjects, nightObjects;
    std::string nightMat = "CinematicNight";  // the shared tint of the story's backdrops
    engine::Ref<engine::Animator> scene;
    std::vector<engine::Sprite> skySprites;  // [0] day, [1] night
    std::vector<engine::Ref<engine::SpriteRenderer>> sky;
    engine::Ref<engine::CanvasGroup> skipGroup;
    float skipTimer = 0;
    bool skipLocked = true;
    engine::Ref<engine::Object> uiContinue;
    // Interface text IDs: the letter's greeting, body, closing and signature, and the lines
    // said over the story, in order (the first is the one shown at the start).
    std::string letterStart, letterBody, letterEnd, letterSignature, resignL;
    std::vector<std::string> subtitles;
    engine::Ref<engine::TextBox> letterS, letterB, letterE, letterSig;
    engine::Ref<engine::TextBox> subtitle;
    // Letter fonts for the scripts the scene's own font does not write.
    LocalisationHelper::Font japFont, korFont, chiSFont, chiTFont, rusFont, thaiFont;
    bool showSubs = false;
    std::string worldScene = "Pilcorama";
    std::string loadingScene = "LoadingScene";
    // The world is loaded during the story only with more free memory than this.
    int preloadMemoryMB = 2000;

    static void Describe(engine::TypeBuilder<CinematicManager>& t);
    void Start() override;
    void Update() override;

    void EnableSkip() { skipLocked = false; }
    void DisableSkip() { skipLocked = true; }
    void Continue();
    void EnableContinue();
    void DisplaySubs() { showSubs = true; }
    void HideSubs() { showSubs = false; }
    void Skip();
    void ShowSubtitle(int line);
    void SetAnalytics(int event);
    void LoadNextScene();
    void StartCinematicMetric();
    void EndCinematicMetric();

    static bool IsNight(int hour) { return hour < 7 || hour > 18; }
    bool PreloadFits() const;
    // The machine's free memory in megabytes; a test may answer instead.
    static std::function<std::optional<int>()> freeMemory;
    const std::shared_ptr<engine::AsyncOperation>& preload() const { return async_; }
    bool Left() const { return left_; }

private:
    void ApplyLetter();
    void ApplyDayOrNight();
    std::shared_ptr<engine::AsyncOperation> async_;
    int subtitleLine_ = -1;
    bool left_ = false;
};

// Skips the story once held for a second: the fill shows how long, and letting go drains it.
class SkipButton : public engine::Component, public engine::PointerHandler {
public:
    bool buttonPressed = false;
    float buttonTimer = 0;
    float holdSeconds = 1;
    engine::Ref<CinematicManager> manager;
    engine::Ref<engine::Animator> sparkAnim;
    engine::Ref<engine::Image> skipFill, skipFill2;
    engine::Ref<engine::TextBox> skipText1, skipText2;
    std::string skipString = "CINEMATIC_SKIP";  // interface text ID

    static void Describe(engine::TypeBuilder<SkipButton>& t);
    void Start() override;
    void Update() override;

    bool OnPointerDown(const engine::PointerData&) override;
    void OnPointerUp(const engine::PointerData&, bool) override { buttonPressed = false; }
    void OnPointerCancel() override { buttonPressed = false; }
};
