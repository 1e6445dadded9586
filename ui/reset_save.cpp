/*
 * Tells questions from scene data one at a time: the text appears gradually, then the answer
 * buttons get their labels and the question's events. Start lifts the black cover and tells
 * question 0; the methods registered by name in Describe are there for scene events to call.
 * telling_ holds the index of the current question, and a Tell routine that finds another value
 * there stops, so a newer question or a refused wipe takes over the text. Leaving goes through
 * FadeOutThen, which acts only once the cover is back.
 */
#include "ui/reset_save.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "persistence/save_manager.h"
#include "persistence/save_transfer.h"
#include "ui/date_format.h"
#include "ui/shared_popups.h"
#include "ui/ui_text.h"

namespace {
// The clamp keeps a long frame from overshooting: at a rate of 5, a 0.3 s frame gives t = 1.5,
// which is cut to 1 and lands on b.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
float Dt() { return engine::Time::Get().deltaTime; }

// The first `n` characters (not bytes) of a UTF-8 text.
std::string Head(const std::string& text, std::size_t n) {
    std::size_t i = 0, seen = 0;
    while (i < text.size() && seen < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 0xE, so three. Whatever matches no test counts as four.
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        ++seen;
    }
    return text.substr(0, std::min(i, text.size()));
}
}  // namespace

void ResetSave::Describe(engine::TypeBuilder<ResetSave>& t) {
    t.Field("blackOut", &ResetSave::blackOut)
        .Field("mystery", &ResetSave::mystery)
        .Field("introText", &ResetSave::introText)
        .Field("yesText", &ResetSave::yesText)
        .Field("noText", &ResetSave::noText)
        .Field("yesBtn", &ResetSave::yesBtn)
        .Field("noBtn", &ResetSave::noBtn)
        .Field("since", &ResetSave::since)
        .Field("questions", &ResetSave::questions)
        .Field("revealSpeed", &ResetSave::revealSpeed)
        .Method("RunQuestion", &ResetSave::RunQuestion)
        .Method("WipeData", &ResetSave::WipeData)
        .Method("ReturnToGame", &ResetSave::ReturnToGame)
        .Method("SwitchScene", &ResetSave::SwitchScene);
}

void ResetSave::SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

void ResetSave::Start() {
    if (since) {
        if (const auto* s = SaveManager::save.get(); s && !s->_GameStartTime.IsUnset()) {
            char dmy[32];
            std::snprintf(dmy, sizeof dmy, "%d/%d/%d", s->_GameStartTime.Day(), s->_GameStartTime.Month(),
                          s->_GameStartTime.Year());
            since->datesaved = dmy;
            since->SetDate();
        } else {
            // A game with no start date (an old record) says nothing about it.
            since->gameObject()->SetActive(false);
        }
    }
    StartRoutine(FadeIn());
    RunQuestion(0);
}

engine::Routine ResetSave::FadeIn() {
    SetAlpha(blackOut.get(), 1);
    // Each step covers only a share of what is left, so alpha would creep toward 0 without
    // arriving. The loop stops at 0.05 and the line after it sets the exact end value.
    while (blackOut && blackOut->color.a > 0.05f) {
        SetAlpha(blackOut.get(), Lerp(blackOut->color.a, 0, 5 * Dt()));
        co_await engine::NextFrame();
    }
    SetAlpha(blackOut.get(), 0);
}

void ResetSave::RunQuestion(int questionIndex) {
    // This check guards the unchecked indexing in Tell. telling_ must be set before the routine
    // starts, because Tell compares it with its own index.
    if (questionIndex < 0 || questionIndex >= static_cast<int>(questions.size())) {
        engine::LogWarning("ResetSave: there is no question " + std::to_string(questionIndex));
        return;
    }
    telling_ = questionIndex;
    StartRoutine(Tell(questionIndex));
}

engine::Routine ResetSave::Tell(int index) {
    // The reference is held across frames, so questions must not be resized while a question is
    // being told.
    const Question& q = questions[static_cast<std::size_t>(index)];
    // Neither answer can be pressed until the whole text is out; the answer step at the end
    // enables them again.
    for (auto* b : {yesBtn.get(), noBtn.get()})
        if (b) b->interactable = false;
    if (yesBtn) {
        yesBtn->onClick = q.yesEvent;
        yesBtn->gameObject()->SetActive(true);
    }
    if (noBtn) {
        noBtn->onClick = q.noEvent;
        noBtn->gameObject()->SetActive(true);
    }
    for (auto* label : {yesText.get(), noText.get()})
        if (label) label->text.clear();
    const std::string text = UIString(q.introText);
    if (introText) ApplyFontSwitch(*introText, 1);
    const std::size_t length = engine::InputField::CharacterCount(text);
    progress = 0;
    while (progress < 1 && telling_ == index) {
        // Progress is a share of the text, so the step is divided by its length: 90 characters at
        // 45 a second take 2 s. The minimum of 1 avoids dividing by zero for an empty text.
        progress = std::min(1.0f, progress + revealSpeed * Dt() / static_cast<float>(std::max<std::size_t>(length, 1)));
        // Adding 0.5 rounds to the nearest character: half of 45 is 22.5, which shows 23.
        if (introText) introText->text = Head(text, static_cast<std::size_t>(progress * static_cast<float>(length) + 0.5f));
        if (progress < 0.9f && mystery) SetAlpha(mystery.get(), Lerp(mystery->color.a, 1, 5 * Dt()));
        co_await engine::NextFrame();
    }
    // Another question or a refused wipe owns the labels and buttons by now, so they are left
    // alone.
    if (telling_ != index) co_return;
    if (introText) introText->text = text;
    auto answer = [](engine::TextBox* label, engine::Button* button, const std::string& id) {
        const std::string shown = id.empty() ? std::string() : UIString(id);
        if (label) {
            label->text = shown;
            ApplyFontSwitch(*label, 1);
        }
        if (button) {
            // An answer without text hides its button as well as disabling it. The next question
            // shows it again when it hands out its events.
            button->interactable = !shown.empty();
            button->gameObject()->SetActive(!shown.empty());
        }
    };
    answer(yesText.get(), yesBtn.get(), q.yes);
    answer(noText.get(), noBtn.get(), q.no);
}

engine::Routine ResetSave::FadeOutThen(std::function<void()> then) {
    for (auto* b : {yesBtn.get(), noBtn.get()})
        if (b) b->interactable = false;
    while (blackOut && blackOut->color.a < 0.95f) {
        SetAlpha(blackOut.get(), Lerp(blackOut->color.a, 1, 5 * Dt()));
        co_await engine::NextFrame();
    }
    SetAlpha(blackOut.get(), 1);
    then();
}

namespace {
void Quit() {
    if (ExitPopup::sendToBackground) ExitPopup::sendToBackground();
    else engine::Log("ResetSave: nothing to quit to");
}
}  // namespace

// The reset runs before the fade, so a refusal can be explained while the scene is still visible.
// telling_ then becomes -1, which matches no question, so a Tell still running cannot write over
// the explanation.
void ResetSave::WipeData() {
    const auto out = SaveTransfer::ResetGame();
    if (!out.ok) {
        // Nothing was erased: the player hears why, and can only go back to the game.
        telling_ = -1;
        if (introText) introText->text = UIString("UI_TRANSFER_NO_BACKUP");
        if (yesBtn) yesBtn->gameObject()->SetActive(false);
        if (noBtn) {
            // The no button keeps the event it got from the question told last; none is assigned
            // here.
            noBtn->interactable = true;
            noBtn->gameObject()->SetActive(true);
        }
        return;
    }
    StartRoutine(FadeOutThen(Quit));
}

void ResetSave::ReturnToGame() { StartRoutine(FadeOutThen(Quit)); }

void ResetSave::SwitchScene(const std::string& sceneName) {
    // The name is captured by value because the function runs frames later, when the caller's
    // string may be gone.
    StartRoutine(FadeOutThen([sceneName] {
        if (engine::World* w = engine::World::current()) w->scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    }));
}
