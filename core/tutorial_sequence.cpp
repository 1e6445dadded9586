/*
 * Runs the first day as short routines on the game manager, each waiting, then starting a
 * conversation. Start launches the greeting, and StartStep launches the later routines when asked.
 * They share the save's tutorialProgress, where a value above 4 means the day is over, and the two
 * static switches that hold the sequence back or skip it.
 */
#include "core/tutorial_sequence.h"

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "dialogue/dialogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "persistence/save_manager.h"
#include "ui/ui_controller.h"

namespace {

GameManager* Manager() { return GameManager::instance; }

// Takes the function rather than a started routine, so nothing is created when the sequence is
// held or no manager exists.
bool Run(engine::Routine (*routine)()) {
    GameManager* gm = Manager();
    if (!gm || TutorialSequence::held) return false;
    gm->StartRoutine(routine());
    return true;
}

// The first conversation inside what the running activity shows (Ruzi's house).
engine::Object* ActivityDialogue() {
    engine::Object* content = Services().schedule().ActivityContent();
    if (!content) return nullptr;
    Dialogue* d = content->GetComponentInChildren<Dialogue>(true);
    return d ? d->gameObject() : nullptr;
}

void Guide(int conversation) {
    GameManager* gm = Manager();
    if (gm && gm->doduTutorialDialogue) Services().conversations().StartAt(*gm->doduTutorialDialogue->gameObject(), conversation);
    else engine::LogError("tutorial: the town guide's conversations are missing from the world scene");
}

// The menu a new game locked opens to the player once the first day is behind them.
void FreeMenu() {
    if (UIController::instance) UIController::instance->menuLocked = false;
}

// A game that counts the first day as done (a tool's, or one restored by a code) leaves the
// routines that were already waiting with nothing to do.
bool Over() { return !SaveManager::save || SaveManager::save->tutorialProgress > 4; }

// Without a loaded save the progress is dropped; otherwise it is set at once and the write to
// storage is left to the manager's delayed save.
void SetProgress(int progress) {
    if (!SaveManager::save) return;
    SaveManager::save->tutorialProgress = progress;
    if (Manager()) Manager()->DelaySave();
}

}  // namespace

bool TutorialSequence::held = false;
bool TutorialSequence::beginAfter = false;

void TutorialSequence::Report(int step) {
    Services().analytics().TutorialStep(step);
    engine::LogWarning("TUTORIAL_" + std::to_string(step));
}

void TutorialSequence::Start() {
    // Tested before Run looks at held, so a skipped first day is marked as done even while the
    // routines are held. The value 5 is what makes Over() true.
    if (beginAfter && SaveManager::save) {
        SaveManager::save->tutorialProgress = 5;
        FreeMenu();
        engine::Log("a new game, begun after the tutorial");
        return;
    }
    Run(&Greeting);
}

void TutorialSequence::StartStep(int step) {
    // Step numbers, saved progress and reported steps are three separate scales: step 4 saves
    // progress 2, while step 5 reports 10 and saves progress 5.
    switch (step) {
        case 2: Run(&House); break;
        case 3: Run(&Town); break;
        case 4: Run(&ShopOpened); break;
        case 5: Run(&ShopClosed); break;
        default: engine::LogWarning("tutorial: there is no step " + std::to_string(step)); break;
    }
}

void TutorialSequence::Harvest() {
    // Harvest starts no routine and so bypasses Run, which is why it has to test held itself.
    if (held || Over()) return;
    Report(7);
    // The house's second conversation sends Pilco on to town.
    if (engine::Object* house = ActivityDialogue()) Services().conversations().StartAt(*house, 1);
}

engine::Routine TutorialSequence::Greeting() {
    engine::Log("tutorial boys!");
    Services().menu().LockMenuAndCounter();
    if (CarrotFarm::instance) CarrotFarm::instance->forceReady = true;
    co_await engine::Seconds(1);
    // The save can change during a wait, so the test is repeated after each one, before the camera
    // moves or a conversation starts.
    if (Over()) co_return;
    GameManager* gm = Manager();
    if (!gm || !gm->Ruzi) {
        engine::LogError("tutorial: Ruzi is missing from the world scene");
        co_return;
    }
    Services().camera().FocusX(gm->Ruzi->transform().position().x);
    co_await engine::Seconds(0.5f);
    if (Over()) co_return;
    Services().conversations().StartAt(*gm->Ruzi, 0);
}

engine::Routine TutorialSequence::House() {
    co_await engine::Seconds(1);
    if (Over()) co_return;
    engine::Object* house = ActivityDialogue();
    if (!house) {
        engine::LogError("tutorial: the house has no conversation");
        co_return;
    }
    Services().camera().FocusX(house->transform().position().x);
    co_await engine::Seconds(0.5f);
    if (Over()) co_return;
    Services().conversations().StartAt(*house, 0);
}

engine::Routine TutorialSequence::Town() {
    SetProgress(1);
    co_await engine::Seconds(1);
    Report(8);
    // The guide opens with conversation 1 at night and 0 at any other time of day.
    const bool night = Manager() && Manager()->_cycle == GameManagerTypes::Cycle::Night;
    Guide(night ? 1 : 0);
}

engine::Routine TutorialSequence::ShopOpened() {
    co_await engine::Seconds(1);
    Guide(2);
    SetProgress(2);
}

engine::Routine TutorialSequence::ShopClosed() {
    co_await engine::Seconds(1);
    Report(10);
    // The closing talk starts before progress reaches 5; from then on, a greeting or house routine
    // still waiting ends at its next Over() test.
    Guide(3);
    // The delayed save that follows writes the new game's first record.
    SetProgress(5);
    FreeMenu();
}
