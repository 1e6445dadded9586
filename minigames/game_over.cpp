/*
 * Runs the game-over page from the closing circle to the respawn. GameOver fills the page's texts,
 * hides its groups and closes the blackout circle, whose callback calls Open; Open copies the
 * stored stats into statChanges, wires the buttons and starts GameOverRoutine. AddStat and
 * RemoveStat edit only that copy and redraw through ReflectStats, which unlocks the confirm button
 * once no points are left. Confirm writes the copy and the death count to the record, and
 * EndGameOver fades the page, sets the respawn activity and closes it.
 */
#include "minigames/game_over.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/anim/animator.h"
#include "minigames/animated_text.h"
#include "minigames/game_over_screen.h"
#include "persistence/save_manager.h"
#include "scenes/anim_helpers.h"
#include "scenes/camera_manager.h"
#include "ui/blackout.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace {
// Unscaled time, so the page's fades keep their pace whatever the game's time scale is.
float Dt() { return engine::Time::Get().unscaledDeltaTime; }

// A button that cannot be pressed shows it: its picture is faded.
void SetPressable(engine::Button& b, bool on) {
    b.interactable = on;
    if (auto* image = b.GetComponent<engine::Image>()) image->color.a = on ? 1.0f : 0.35f;
}
}  // namespace

void GameOverPageScreen::GameOver() {
    if (GameOverUI* page = GameOverUI::Find()) page->GameOver();
    else engine::LogWarning("No game-over page in the world scene: the game over is not shown");
}

void GameOverUI::Describe(engine::TypeBuilder<GameOverUI>& t) {
    t.Inherit<UIPage>()
        .Field("mainGroup", &GameOverUI::mainGroup)
        .Field("gameOverCol", &GameOverUI::gameOverCol)
        .Field("gameOverTex", &GameOverUI::gameOverTex)
        .Field("xpGroup", &GameOverUI::xpGroup)
        .Field("xpSlider", &GameOverUI::xpSlider)
        .Field("levelBarEdge", &GameOverUI::levelBarEdge)
        .Field("xpCurve", &GameOverUI::xpCurve)
        .Field("statsCurve", &GameOverUI::statsCurve)
        .Field("statsGroup", &GameOverUI::statsGroup)
        .Field("statsVert", &GameOverUI::statsVert)
        .Field("levelNum", &GameOverUI::levelNum)
        .Field("expNum", &GameOverUI::expNum)
        .Field("stats", &GameOverUI::stats)
        .Field("addStatButtons", &GameOverUI::addStatButtons)
        .Field("removeStatButtons", &GameOverUI::removeStatButtons)
        .Field("confirmStats", &GameOverUI::confirmStats)
        .Field("confirmText", &GameOverUI::confirmText)
        .Field("deathsText", &GameOverUI::deathsText)
        .Field("statsText", &GameOverUI::statsText)
        .Field("availableStatPoints", &GameOverUI::availableStatPoints)
        .Method("GameOver", &GameOverUI::GameOver)
        .Method("AddStat", &GameOverUI::AddStat)
        .Method("RemoveStat", &GameOverUI::RemoveStat)
        .Method("ReflectStats", &GameOverUI::ReflectStats)
        .Method("SaveStats", &GameOverUI::SaveStats)
        .Method("Confirm", &GameOverUI::Confirm);
}

void GameOverUI::Awake() {
    // The page fades its own groups; the base fade of a page stays out of it.
    UIPage::Awake();
    fadeTime = 0;
    forceCloseOnFocus = false;
}

GameOverUI* GameOverUI::Find() { return engine::FindObjectOfType<GameOverUI>(true); }

std::array<int, GameOverUI::kStats> GameOverUI::StoredStats() {
    // What a new record starts with, where the stored list has nothing.
    std::array<int, kStats> out{};
    // Defaults go in first and stored values over them: a stored list of five keeps the defaults
    // in the last three places, and a list longer than eight is cut.
    const auto defaults = SaveManager::DefaultStats();
    std::copy_n(defaults.begin(), std::min(defaults.size(), out.size()), out.begin());
    if (SaveManager::save && SaveManager::save->stats) {
        const auto& s = *SaveManager::save->stats;
        for (std::size_t i = 0; i < out.size() && i < s.size(); ++i) out[i] = s[i];
    }
    return out;
}

bool GameOverUI::Ready(const char* what) {
    // The lists are checked for length only; a single entry can still be null, so the loops that
    // use them test each one. Optional parts, such as levelNum and expNum, are left out here and
    // tested where they are used.
    const bool ok = mainGroup && xpGroup && statsGroup && xpSlider && deathsText && statsText && confirmStats &&
                    stats.size() >= kStats && addStatButtons.size() >= kStats && removeStatButtons.size() >= kStats;
    // One flag serves all callers, so a page that lacks parts is logged once, whichever step met
    // it first.
    if (!ok && !logged_) {
        logged_ = true;
        engine::LogWarning(std::string("The game-over page '") + gameObject()->path() + "' lacks its parts: " + what + " is skipped");
    }
    return ok;
}

void GameOverUI::GameOver() {
    if (!SaveManager::save || !Ready("the game over")) return;
    // The controller holds the page from its first game over on: it counts as open, world taps
    // wait while it shows.
    if (UIController* ui = UIController::instance) {
        // Looked for first, so a second game over does not list the page twice.
        const bool held = std::any_of(ui->pages.begin(), ui->pages.end(), [this](const engine::Ref<UIPage>& p) { return p == this; });
        if (!held) ui->pages.emplace_back(this);
    }
    // Confirm raises the stored count later, so the page shows the coming one: a stored 2 reads "X
    // 3".
    deathsText->text = "X " + std::to_string(SaveManager::save->deaths + 1);
    // The page's words in the player's language: the level before the gain, the button's label
    // (shown when it plays).
    if (levelNum) levelNum->SetText(UIStringWith("UI_GAMEOVER_LEVEL", {"1"}));
    if (confirmText) confirmText->text = UIString("UI_GAMEOVER_CONTINUE");
    for (engine::TextBox* box : {statsText.get(), levelNum ? levelNum->box.get() : nullptr, expNum ? expNum->box.get() : nullptr,
                                 confirmText ? confirmText->box.get() : nullptr})
        if (box) ApplyFontSwitch(*box, 1);
    // All three groups start hidden because the routines fade them in one after another; LevelUp
    // would skip its fade if xpGroup were still at 1 from the last time.
    mainGroup->alpha = 0;
    xpGroup->alpha = 0;
    statsGroup->alpha = 0;
    xpSlider->SetValueWithoutNotify(0);
    Blackout* cover = Blackout::instance;
    if (!cover) {
        Open();
        return;
    }
    if (cover->image) cover->image->color = gameOverCol;
    cover->transitionDuration = 2;
    if (cover->backingTexture) {
        cover->backingTexture->sprite = gameOverTex;
        cover->backingTexture->color = {0, 0, 0, 0.1f};
    }
    if (cover->circle) {
        // The circle closes on Pilco: its centre is his place on the screen, from the middle.
        engine::Vector2 at;
        if (CameraManager* cam = CameraManager::instance; cam && UIController::instance) {
            const UIController& ui = *UIController::instance;
            at = ui.WorldToUISpace(cam->PilcoPos()) - engine::Vector2{ui.GetUIWidth() / 2, ui.GetUIHeight() / 2};
        }
        cover->circle->offset = at;
    }
    // The cover runs this routine, not the page, so the callback holds a Ref and tests it before
    // it opens the page.
    engine::Ref<GameOverUI> self(this);
    cover->StartRoutine(cover->CircleOut(
        [self] {
            if (self) self->Open();
        },
        false, false));
}

void GameOverUI::Open() {
    UIPage::Open();
    if (!Ready("the page")) return;
    xpSlider->SetValueWithoutNotify(0);
    // A working copy: the record stays as it was until SaveStats, so it can serve as the floor in
    // RemoveStat.
    statChanges = StoredStats();
    for (int i = 0; i < kStats; ++i) {
        for (auto* list : {&addStatButtons, &removeStatButtons}) {
            engine::Button* b = (*list)[static_cast<std::size_t>(i)].get();
            if (!b) continue;
            // Each opening adds its listeners again; without emptying the event first, a click
            // after the second opening would spend two points.
            b->onClick.calls.clear();
            b->onClick.RemoveAllListeners();
        }
        engine::Ref<GameOverUI> self(this);
        if (auto& add = addStatButtons[static_cast<std::size_t>(i)]) add->onClick.AddListener([self, i] {
            if (self) self->AddStat(i);
        });
        if (auto& remove = removeStatButtons[static_cast<std::size_t>(i)]) remove->onClick.AddListener([self, i] {
            if (self) self->RemoveStat(i);
        });
    }
    ReflectStats();
    StartRoutine(GameOverRoutine());
}

void GameOverUI::UIUpdate() {
    // The page's own canvas follows the main canvas's rule for the window's shape.
    if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(); canvas && UIController::instance && UIController::instance->uiCanvas)
        canvas->matchWidthOrHeight = UIController::instance->uiCanvas->matchWidthOrHeight;
}

void GameOverUI::AddStat(int statNum) {
    // The buttons' states guard a player; a call from anywhere else is held to the same limits.
    if (statNum < 0 || statNum >= kStats || availableStatPoints <= 0) return;
    // A point only moves between the two numbers: a stat of 3 with 2 points left becomes 4 with 1,
    // and RemoveStat turns that back into 3 and 2.
    ++statChanges[static_cast<std::size_t>(statNum)];
    --availableStatPoints;
    ReflectStats();
}

void GameOverUI::RemoveStat(int statNum) {
    if (statNum < 0 || statNum >= kStats) return;
    const auto stored = StoredStats();
    // The stored value is the lowest a stat can go, so only points added on this page can be taken
    // back.
    if (statChanges[static_cast<std::size_t>(statNum)] <= stored[static_cast<std::size_t>(statNum)]) return;
    --statChanges[static_cast<std::size_t>(statNum)];
    ++availableStatPoints;
    ReflectStats();
}

void GameOverUI::ReflectStats() {
    if (!Ready("the stats")) return;
    statsText->text = UIStringWith("UI_GAMEOVER_POINTS", {std::to_string(availableStatPoints)});
    const auto stored = StoredStats();
    const bool pointsLeft = availableStatPoints > 0;
    for (std::size_t i = 0; i < kStats; ++i) {
        if (stats[i]) stats[i]->text = std::to_string(statChanges[i]);
        if (engine::Button* add = addStatButtons[i].get()) {
            SetPressable(*add, pointsLeft);
            if (auto* a = add->GetComponent<engine::Animator>()) a->SetBool("hasStats", pointsLeft);
        }
        if (engine::Button* remove = removeStatButtons[i].get()) SetPressable(*remove, statChanges[i] != stored[i]);
    }
    // Acts only when the button's state has to change; otherwise each spent or returned point
    // would restart the label's animation.
    if (!pointsLeft && !confirmStats->interactable) {
        SetPressable(*confirmStats, true);
        if (confirmText) confirmText->Play(false);
    } else if (pointsLeft && confirmStats->interactable) {
        SetPressable(*confirmStats, false);
        if (confirmText) confirmText->Reverse();
    }
}

void GameOverUI::SaveStats() {
    if (!SaveManager::save) return;
    // Replaces the whole list, so a short or absent one has eight entries from now on.
    SaveManager::save->stats = std::vector<int>(statChanges.begin(), statChanges.end());
}

void GameOverUI::Confirm() {
    if (!SaveManager::save || !confirmStats || !confirmStats->interactable) return;
    SaveStats();
    SaveManager::save->deaths += 1;
    // Cleared before the fade starts, so a second Confirm during it returns above and the death is
    // counted once. Setting it directly, not through SetPressable, leaves the button's picture as
    // it is.
    confirmStats->interactable = false;
    StartRoutine(EndGameOver());
}

// Three stages in a row: the page fades in over 1.5 seconds, LevelUp runs to its end, then the
// stats fade in over another 1.5. Each loop stops short of its end value, so the line after it
// sets that value exactly.
engine::Routine GameOverUI::GameOverRoutine() {
    float t = 0;
    while (t < 1.5f) {
        mainGroup->alpha = t / 1.5f;
        co_await engine::NextFrame();
        t += Dt();
    }
    mainGroup->alpha = 1;
    co_await LevelUp(kExperience);
    t = 0;
    while (t < 1.5f) {
        const float f = t / 1.5f;
        statsGroup->alpha = f;
        // Spacing goes from 200 at a curve value of 0 to 5 at 1, with 102.5 at 0.5, so the rows
        // draw together as they appear.
        if (statsVert) statsVert->spacing = 200 + (5 - 200) * statsCurve.Evaluate(f);
        co_await engine::NextFrame();
        t += Dt();
    }
    statsGroup->alpha = 1;
    if (statsVert) statsVert->spacing = 200 + (5 - 200) * statsCurve.Evaluate(1);
}

// Plays the gain one bar at a time. With 1337 and a first threshold of 1000, the first pass fills
// the bar to 1000 and leaves 337, the threshold becomes 1500, and the second pass fills 337 of it
// and ends.
engine::Routine GameOverUI::LevelUp(int exp) {
    float threshold = kFirstLevel;
    xpSlider->maxValue = threshold;
    float clock = 0;
    while (xpGroup->alpha < 1) {
        xpGroup->alpha = std::min(1.0f, clock);
        co_await engine::NextFrame();
        clock += Dt();
    }
    clock = 0;
    // The clock never reaches 2: the tests of clock + dt below act one step earlier, either to
    // reset it for the next level or to leave by co_return.
    while (clock < 2) {
        const float dt = Dt();
        if (levelBarEdge) {
            if (auto* rt = levelBarEdge->GetComponent<engine::RectTransform>())
                rt->sizeDelta = engine::Vector2::Lerp({0, 44}, {128, 44}, AnimHelper::PingPong(clock, 0, 1));
        }
        float shown = 0;
        if (static_cast<float>(exp) > threshold) {
            shown = std::ceil(threshold * xpCurve.Evaluate(clock * 0.5f));
            if (clock + dt >= 2) {
                xpSlider->SetValueWithoutNotify(threshold);
                exp -= static_cast<int>(threshold);
                threshold += 500;
                clock = 0;
                if (levelNum) {
                    levelNum->SetText(UIStringWith("UI_GAMEOVER_LEVEL", {"2"}));
                    levelNum->Play(true);
                }
                if (expNum) expNum->SetText(UIString("UI_GAMEOVER_LEVEL_UP"));
                co_await engine::SecondsRealtime(0.75f);
                // The next level's bar starts empty, as long as the new threshold.
                xpSlider->maxValue = threshold;
                xpSlider->SetValueWithoutNotify(0);
                // The wait above has already given up the frame, and skipping the end of the loop
                // lets the new bar start with the clock at 0.
                continue;
            }
        } else {
            shown = std::ceil(static_cast<float>(exp) * xpCurve.Evaluate(clock * 0.5f));
            if (clock + dt >= 2) {
                xpSlider->SetValueWithoutNotify(static_cast<float>(exp));
                // The label ends on what was gained, as the bar does.
                if (expNum) expNum->SetText("+" + std::to_string(exp));
                exp = 0;
                co_return;
            }
        }
        xpSlider->SetValueWithoutNotify(shown);
        if (expNum) expNum->SetText("+" + std::to_string(static_cast<int>(shown)));
        clock += dt;
        co_await engine::NextFrame();
    }
}

engine::Routine GameOverUI::EndGameOver() {
    // The page stops catching pointer input while it fades; the flag is set back at alpha 0, ready
    // for the next game over.
    mainGroup->blocksRaycasts = false;
    float t = 0;
    while (t < 1) {
        mainGroup->alpha = 1 - t;
        co_await engine::NextFrame();
        t += Dt();
    }
    mainGroup->alpha = 0;
    mainGroup->blocksRaycasts = true;
    // Setting the activity without a fade-out runs it at once.
    if (GameManager* gm = GameManager::instance) engine::Guarded([gm] { gm->SetActivity(kRespawnActivity, true, false); });
    Close();
}
