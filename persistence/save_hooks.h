#pragma once
#include <functional>
#include <vector>

#include "core/save_record.h"
#include "engine/time/date_time.h"

// The few things the save store needs from the game manager. GameManager installs them when it
// is created; the store works without them (tools, tests) and says so in the log instead of
// pretending.
struct SaveHooks {
    // Builds and installs the record of a new game (GameManager::NewSave).
    static std::function<void()> newSave;
    // Asks for the one-second delayed save (GameManager::DelaySave).
    static std::function<void()> delaySave;
    // The friendship state of the character table, one entry per character, in table order.
    static std::function<std::vector<GameManagerTypes::CharactersTypes::CharacterSave>()> characterSaves;
    // The game clock (GameManager::CurrentTime). Starts as the engine's current clock.
    static std::function<engine::DateTime()> now;

    static engine::DateTime Now();
    // Back to the state at process start: no game-manager hooks, the engine clock.
    static void Reset();
};
