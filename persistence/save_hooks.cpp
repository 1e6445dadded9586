/*
 * Holds the hooks shared by the whole process, with the engine's clock as the starting value and
 * the fallback for the time.
 */
#include "persistence/save_hooks.h"

#include "engine/time/clock.h"

namespace {
engine::DateTime EngineNow() { return engine::Clock::Current().Now(); }
}  // namespace

std::function<void()> SaveHooks::newSave;
std::function<void()> SaveHooks::delaySave;
std::function<std::vector<GameManagerTypes::CharactersTypes::CharacterSave>()> SaveHooks::characterSaves;
std::function<engine::DateTime()> SaveHooks::now = EngineNow;

// Calling an empty std::function throws, hence the test first.
engine::DateTime SaveHooks::Now() { return now ? now() : EngineNow(); }

void SaveHooks::Reset() {
    newSave = nullptr;
    delaySave = nullptr;
    characterSaves = nullptr;
    now = EngineNow;
}
