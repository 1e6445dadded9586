/*
 * Implements the record methods that depend on the save clock or on moving inventory slots.
 */
#include "core/save_record.h"

#include "persistence/save_source.h"

using Condition = GameManagerTypes::CharactersTypes::Condition;

Condition::Condition(std::string name, int expire) : conditionName(std::move(name)), expiryDays(expire) {
    Renew();
}

void Condition::Renew() { dateFulfilled = SaveClockNow().ToOADateFloat(); }

bool Condition::IsValid() const {
    if (expiryDays <= 0) return true;
    double daysSince = (SaveClockNow() - engine::DateTime::FromOADate(dateFulfilled)).TotalDays();
    // With expiryDays at 3, a condition renewed 2.5 days ago still holds; at exactly 3 days it has
    // lapsed.
    return daysSince < static_cast<double>(expiryDays);
}

GameManagerTypes::NonfriendableData::NonfriendableData(std::string _name) : name(std::move(_name)) {
    SetLastTalk(SaveClockNow());
}

void GameManagerTypes::InventoryItem::Copy(InventoryItem& inv) {
    // Empty() also zeroes a stray count in the source, which is why inv is not const.
    if (inv.Empty()) {
        SetEmpty(true);
        return;
    }
    name = inv.name;
    quantity = inv.quantity;
}

void GameManagerTypes::InventoryItem::Swap(InventoryItem& inv) {
    std::swap(name, inv.name);
    std::swap(quantity, inv.quantity);
    // Called for its tidying, not its answer: a nameless slot loses any count it was swapped.
    Empty();
    inv.Empty();
}
