#pragma once
#include "core/tutorial.h"
#include "engine/core/routine.h"

class Dialogue;

// The first day, run on the game manager: Ruzi's greeting, the carrot at the house, the first
// visit to town with Dodu, the shop opened and closed. Each step is a routine that waits its
// second, turns the camera and starts the conversation that carries the sequence on; the
// conversations and the activities they start set the order between the steps.
class TutorialSequence final : public Tutorial {
public:
    void Start() override;
    void StartStep(int step) override;
    void Harvest() override;

    // The routines wait: a new game stays on its first morning (the tests of other systems,
    // which start new games of their own).
    static bool held;
    // A new game starts with the first day counted as done (the tools' option).
    static bool beginAfter;

    // The step reports: the analytics step and its warning.
    static void Report(int step);

private:
    static engine::Routine Greeting();
    static engine::Routine House();
    static engine::Routine Town();
    static engine::Routine ShopOpened();
    static engine::Routine ShopClosed();
};
