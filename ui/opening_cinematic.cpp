/*
 * Runs the opening story around an animated scene. At the start it sets the language, letter,
 * first subtitle and day or night look; after that it fades the subtitle and skip control each
 * frame and turns taps on tagged graphics into animator parameters. The registered methods are the
 * hooks that move the story on, and one of them can load the world early and hold it back. Leaving
 * happens once, either by releasing that world or through the loading screen. The skip button
 * times its own hold but obeys the manager's skipLocked flag.
 */
#include "ui/opening_cinematic.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/platform/device.h"
#include "engine/render/material.h"
#include "ui/start_screens.h"
#include "ui/ui_text.h"

// Gives nullopt when the device has no reading, so a caller can tell an unknown amount from a low
// one.
std::function<std::optional<int>()> CinematicManager::freeMemory = []() -> std::optional<int> {
    const auto m = engine::Device::MemoryState();
    if (!m) return std::nullopt;
    return m->availableMB;
};

namespace {

// Climbs from the graphic's own object through its parents, so a tap on a child of a tagged panel
// counts as a tap on the panel. A null graphic gives false.
bool Tagged(const engine::Graphic* g, const char* tag) {
    for (const engine::Object* o = g ? g->gameObject() : nullptr; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (o->CompareTag(tag)) return true;
    return false;
}

}  // namespace

// skipTimer, skipLocked and showSubs are not registered: they are running state and start from the
// header's values, with skipping locked and subtitles hidden.
void CinematicManager::Describe(engine::TypeBuilder<CinematicManager>& t) {
    t.Field("dayObjects", &CinematicManager::dayObjects)
        .Field("nightObjects", &CinematicManager::nightObjects)
        .Field("nightMat", &CinematicManager::nightMat)
        .Field("scene", &CinematicManager::scene)
        .Field("skySprites", &CinematicManager::skySprites)
        .Field("sky", &CinematicManager::sky)
        .Field("skipGroup", &CinematicManager::skipGroup)
        .Field("uiContinue", &CinematicManager::uiContinue)
        .Field("letterStart", &CinematicManager::letterStart)
        .Field("letterBody", &CinematicManager::letterBody)
        .Field("letterEnd", &CinematicManager::letterEnd)
        .Field("letterSignature", &CinematicManager::letterSignature)
        .Field("resignL", &CinematicManager::resignL)
        .Field("subtitles", &CinematicManager::subtitles)
        .Field("letterS", &CinematicManager::letterS)
        .Field("letterB", &CinematicManager::letterB)
        .Field("letterE", &CinematicManager::letterE)
        .Field("letterSig", &CinematicManager::letterSig)
        .Field("subtitle", &CinematicManager::subtitle)
        .Field("japFont", &CinematicManager::japFont)
        .Field("korFont", &CinematicManager::korFont)
        .Field("chiSFont", &CinematicManager::chiSFont)
        .Field("chiTFont", &CinematicManager::chiTFont)
        .Field("rusFont", &CinematicManager::rusFont)
        .Field("thaiFont", &CinematicManager::thaiFont)
        .Field("worldScene", &CinematicManager::worldScene)
        .Field("loadingScene", &CinematicManager::loadingScene)
        .Field("preloadMemoryMB", &CinematicManager::preloadMemoryMB)
        .Method("EnableSkip", &CinematicManager::EnableSkip)
        .Method("DisableSkip", &CinematicManager::DisableSkip)
        .Method("Continue", &CinematicManager::Continue)
        .Method("EnableContinue", &CinematicManager::EnableContinue)
        .Method("DisplaySubs", &CinematicManager::DisplaySubs)
        .Method("HideSubs", &CinematicManager::HideSubs)
        .Method("Skip", &CinematicManager::Skip)
        .Method("ShowSubtitle", &CinematicManager::ShowSubtitle)
        .Method("SetAnalytics", &CinematicManager::SetAnalytics)
        .Method("LoadNextScene", &CinematicManager::LoadNextScene)
        .Method("StartCinematicMetric", &CinematicManager::StartCinematicMetric)
        .Method("EndCinematicMetric", &CinematicManager::EndCinematicMetric);
}

void CinematicManager::Start() {
    // The language the player settled on before the story (the welcome page's pick, or the
    // device's), which the story keeps rather than overruling it with the device's again.
    const int stored = StartLanguage::Stored();
    // Must come before the letter and subtitle are filled in, since the letter picks its font by
    // LocalisationHelper::language. A negative stored value falls back to the device's language.
    StartLanguage::Apply(stored >= 0 ? stored : StartLanguage::Device());
    ApplyLetter();
    if (!resignL.empty()) {
        const auto it = std::find(subtitles.begin(), subtitles.end(), resignL);
        ShowSubtitle(it == subtitles.end() ? 0 : static_cast<int>(it - subtitles.begin()));
    }
    ApplyDayOrNight();
    if (const auto m = engine::Device::MemoryState())
        engine::Log("System memory: " + std::to_string(m->totalMB) + " MB, free " + std::to_string(m->availableMB) +
                    " MB; graphics memory: shared with the system");
    Services().analytics().TutorialStep(0);
    engine::LogWarning("TUTORIAL START");
    // The stored step runs apart from the event numbers sent to analytics: it is 1 here, then
    // SetAnalytics stores 2 on event 3 and 3 on event 4.
    engine::PlayerPrefs::SetInt("stepTutorial", 1);
    if (uiContinue) uiContinue->SetActive(false);
    if (subtitle) subtitle->color.a = 0;
    if (skipGroup) skipGroup->alpha = 0;
}

void CinematicManager::ApplyLetter() {
    using L = LocalisationHelper::Language;
    const L lang = LocalisationHelper::language;
    // Null for a language outside these six, and then each box keeps the font it already has.
    const LocalisationHelper::Font* font = lang == L::JPN            ? &japFont
                                           : lang == L::KOR          ? &korFont
                                           : lang == L::CNSimplified ? &chiSFont
                                           : lang == L::CNTaiwan     ? &chiTFont
                                           : lang == L::RU           ? &rusFont
                                           : lang == L::THAI         ? &thaiFont
                                                                     : nullptr;
    // A missing box or an empty ID leaves that part of the letter as it is. The face index travels
    // with the file because one font file can hold several faces.
    auto fill = [&](engine::Ref<engine::TextBox>& box, const std::string& id) {
        if (!box || id.empty()) return;
        box->text = UIString(id);
        if (font && !font->file.empty()) {
            box->font = font->file;
            box->faceIndex = font->faceIndex;
        }
    };
    fill(letterS, letterStart);
    fill(letterB, letterBody);
    fill(letterE, letterEnd);
    fill(letterSig, letterSignature);
}

// Hours 7 to 18 are day, so 18:59 is still day while 19:00 and 6:59 are night. Only Start calls
// this, so the look does not change if the hour turns during the story.
void CinematicManager::ApplyDayOrNight() {
    const bool night = IsNight(GameManager::CurrentTime().Hour());
    for (auto& o : nightObjects)
        if (o) o->SetActive(night);
    for (auto& o : dayObjects)
        if (o) o->SetActive(!night);
    // The material is shared, so day has to write white too; otherwise a tint left from an earlier
    // night would stay.
    engine::Material::Shared(nightMat)->color = night ? engine::Color{0.49f, 0.545f, 0.596f, 1} : engine::Color::White();
    if (skySprites.size() > 1)
        for (auto& piece : sky)
            if (piece) piece->sprite = skySprites[night ? 1 : 0];
}

// The prompt goes away with the trigger, so each later pause needs EnableContinue to bring it
// back.
void CinematicManager::Continue() {
    if (scene) scene->SetTrigger("Continue");
    if (uiContinue) uiContinue->SetActive(false);
}

void CinematicManager::EnableContinue() {
    if (uiContinue) uiContinue->SetActive(true);
}

// Only hides the subtitles. The jump in the animation comes from the Skip trigger, which
// SkipButton::Update sets just before calling this.
void CinematicManager::Skip() { showSubs = false; }

void CinematicManager::ShowSubtitle(int line) {
    // With three subtitles, 0 to 2 are accepted; -1 or 3 is logged and the previous text stays.
    if (line < 0 || line >= static_cast<int>(subtitles.size())) {
        engine::LogWarning("The story has no subtitle " + std::to_string(line));
        return;
    }
    subtitleLine_ = line;
    if (!subtitle) return;
    subtitle->text = UIString(subtitles[static_cast<std::size_t>(line)]);
    ApplyFontSwitch(*subtitle, 1);
}

// An unknown amount counts as no room. The comparison is strict: at the default of 2000, a reading
// of 2000 does not preload and 2001 does.
bool CinematicManager::PreloadFits() const {
    const auto mb = freeMemory ? freeMemory() : std::nullopt;
    return mb && *mb > preloadMemoryMB;
}

void CinematicManager::SetAnalytics(int event) {
    switch (event) {
        case 4: engine::PlayerPrefs::SetInt("stepTutorial", 3); break;
        case 3: engine::PlayerPrefs::SetInt("stepTutorial", 2); break;
        case 2:
            // The check on async_ keeps a repeated event 2 from starting a second load.
            if (PreloadFits() && !async_) {
                async_ = world()->scenes().LoadSceneAsync(worldScene, engine::LoadSceneMode::Single);
                // Keeps the world from replacing the story once it is loaded; LoadNextScene sets
                // this to true when the story ends.
                async_->allowSceneActivation = false;
                engine::Log("The world is loading during the story");
            }
            break;
        default: break;
    }
    Services().analytics().TutorialStep(event);
    engine::Log("TUTORIAL_" + std::to_string(event));
}

void CinematicManager::LoadNextScene() {
    if (left_) return;  // the end and a skip may both ask
    left_ = true;
    // A preload that failed carries an error text and is passed over, so the story leaves through
    // the loading screen, just as it does when nothing was preloaded.
    if (async_ && async_->error.empty()) {
        async_->allowSceneActivation = true;
        return;
    }
    engine::PlayerPrefs::SetInt("cinematicDone", 1);
    engine::PlayerPrefs::Save();
    world()->scenes().LoadSceneAsync(loadingScene, engine::LoadSceneMode::Single);
}

void CinematicManager::StartCinematicMetric() {
    engine::PlayerPrefs::SetString("_CinematicTime", GameManager::CurrentTime().ToString());
}

void CinematicManager::EndCinematicMetric() {
    const bool skipped = engine::PlayerPrefs::GetInt("_CinematicSkipped", 0) == 1;
    int seconds = 0;
    // Reads back the text StartCinematicMetric stored. If it is missing or does not parse, seconds
    // stays 0 and the event is still sent.
    if (auto started = engine::DateTime::Parse(engine::PlayerPrefs::GetString("_CinematicTime", ""))) {
        const double total = (GameManager::CurrentTime() - *started).TotalSeconds();
        seconds = static_cast<int>(total) % 60;
        if (seconds < 0) seconds = 0;
    }
    Services().analytics().Send("cinematicAction", {{"skipped", skipped ? "True" : "False"}, {"totalTime", std::to_string(seconds)}});
}

void CinematicManager::Update() {
    // Unscaled time keeps the fades and the skip countdown independent of the game's time scale.
    const float dt = engine::Time::Get().unscaledDeltaTime;
    if (subtitle) subtitle->color.a = Approach(subtitle->color.a, showSubs ? 1.0f : 0.0f, 5, dt);
    if (engine::Input::GetMouseButtonDown(0) && scene) {
        const engine::Graphic* hit = engine::EventSystem::Raycast(engine::Input::mousePosition());
        if (Tagged(hit, "Letter")) {
            scene->SetBool("Letter", true);
            engine::Log("Continue - Letter");
        } else if (Tagged(hit, "Continue")) {
            scene->SetBool("Letter", false);
            engine::Log("Continue - Green");
        }
    }
    // Only the skip control is handled below, so a scene without one still gets its subtitle fade
    // and taps.
    if (!skipGroup) return;
    // While locked, the control refuses touches at once, even though it is still fading out, and
    // the cleared timer keeps an old press from showing it again after unlocking.
    if (skipLocked) {
        skipTimer = 0;
        skipGroup->interactable = false;
        skipGroup->blocksRaycasts = false;
        skipGroup->alpha = Approach(skipGroup->alpha, 0, 2, dt);
        return;
    }
    // It stays touchable even at alpha 0, so the press that reveals the control can also begin the
    // hold.
    skipGroup->interactable = true;
    skipGroup->blocksRaycasts = true;
    const bool held = engine::Input::GetMouseButton(0);
    // A press anywhere on the screen counts, not just one on the button. The control stays up for
    // two seconds after release, then fades.
    if (held) skipTimer = 2;
    else skipTimer = std::max(0.0f, skipTimer - dt);
    skipGroup->alpha = Approach(skipGroup->alpha, held || skipTimer > 0 ? 1.0f : 0.0f, 5, dt);
}

// ---- SkipButton ---------------------------------------------------------------------------

void SkipButton::Describe(engine::TypeBuilder<SkipButton>& t) {
    t.Field("manager", &SkipButton::manager)
        .Field("sparkAnim", &SkipButton::sparkAnim)
        .Field("skipFill", &SkipButton::skipFill)
        .Field("skipFill2", &SkipButton::skipFill2)
        .Field("skipText1", &SkipButton::skipText1)
        .Field("skipText2", &SkipButton::skipText2)
        .Field("skipString", &SkipButton::skipString)
        .Field("holdSeconds", &SkipButton::holdSeconds);
}

void SkipButton::Start() {
    const std::string text = UIString(skipString);
    for (auto* box : {skipText1.get(), skipText2.get()})
        if (box) {
            box->text = text;
            ApplyFontSwitch(*box, 1);
        }
}

bool SkipButton::OnPointerDown(const engine::PointerData&) {
    const CinematicManager* m = manager.get();
    // Returning false leaves the press untaken while skipping is locked. Without a manager the
    // press is accepted.
    if (m && m->skipLocked) return false;
    buttonPressed = true;
    return true;
}

void SkipButton::Update() {
    const float dt = engine::Time::Get().unscaledDeltaTime;
    auto& scale = gameObject()->transform().localScale;
    // Locking in the middle of a hold cancels it, and a finger still down has to press again after
    // unlocking.
    if (buttonPressed && manager && manager->skipLocked) buttonPressed = false;
    if (buttonPressed) {
        scale.x = scale.y = Approach(scale.x, 1.5f, 4, dt);
        buttonTimer += dt;
        if (buttonTimer > holdSeconds) {
            if (CinematicManager* m = manager.get()) {
                if (m->scene) m->scene->SetTrigger("Skip");
                m->Skip();
            }
            if (sparkAnim) sparkAnim->SetTrigger("Spark");
            // Clearing both the timer and the press makes one hold fire one skip, however long the
            // finger stays down.
            buttonTimer = 0;
            buttonPressed = false;
            engine::PlayerPrefs::SetInt("_CinematicSkipped", 1);
            engine::Log("The story was skipped");
        }
    } else {
        scale.x = scale.y = Approach(scale.x, 1, 4, dt);
        // Drains twice as fast as it fills: 0.6 seconds of holding is gone 0.3 seconds after
        // release. A new press before then carries on from what is left.
        buttonTimer = std::max(0.0f, buttonTimer - 2 * dt);
    }
    const float fill = std::clamp(buttonTimer / holdSeconds, 0.0f, 1.0f);
    if (skipFill) skipFill->fillAmount = fill;
    if (skipFill2) skipFill2->fillAmount = fill;
}
