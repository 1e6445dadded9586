// The save store's side of the game: the signals it raises and the source it reads.
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"

namespace {
// Raises the store's signals and keeps the one borrowed pointer through which the save code reads
// the running game; whoever sets a source must clear or replace it before destroying it.
const SaveSource* g_source = nullptr;
}  // namespace

engine::Signal<> SaveManager::newGameNeeded;
engine::Signal<> SaveManager::saveRequested;
engine::Signal<const std::string&> SaveManager::notice;

engine::DateTime SaveClockNow() { return g_source ? g_source->Now() : engine::Clock::Current().Now(); }

void SaveManager::SetSource(const SaveSource* source) { g_source = source; }
const SaveSource* SaveManager::Source() { return g_source; }

void SaveManager::RequestSave() { saveRequested.Emit(); }

void SaveManager::ResetSubscribers() {
    newGameNeeded = {};
    saveRequested = {};
    notice = {};
    // From here SaveClockNow falls back to the engine's clock.
    g_source = nullptr;
}

void SaveManager::NewGameNeeded() {
    // Without a subscriber the request would pass unseen, so it is logged instead.
    if (newGameNeeded.size()) newGameNeeded.Emit();
    else engine::LogWarning("Cloud Save - no new-game hook installed, no record");
}

void SaveManager::Notice(std::string_view text) {
    engine::Log(text);
    // The temporary string dies once Emit returns; a subscriber keeping the text must copy it.
    notice.Emit(std::string(text));
}
