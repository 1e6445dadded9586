#pragma once
#include <vector>

#include "core/save_record.h"
#include "engine/time/date_time.h"

// What the save store reads from the game it keeps: the game clock and the character table's
// friendship state. The game manager is the source while it runs; without one (tools, tests)
// the store reads the engine's clock and keeps the stored character list as it is.
class SaveSource {
public:
    virtual ~SaveSource() = default;
    virtual engine::DateTime Now() const = 0;
    // One entry per character, in table order.
    virtual std::vector<GameManagerTypes::CharactersTypes::CharacterSave> CharacterSaves() const = 0;
};

// The clock the store and the stored records read: the source's, else the engine's.
engine::DateTime SaveClockNow();
