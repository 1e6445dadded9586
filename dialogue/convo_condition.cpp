/*
 * Evaluates a condition name by splitting it at colons and letting the first part choose the
 * source: a friendship level, a saved sleep, owned items or, for other names, the conditions
 * stored on the character. A test that lacks a part, a record or a character counts as not met,
 * and `unfulfilled` flips that just as it flips a real result.
 */
#include "dialogue/convo_condition.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "core/game_manager.h"
#include "persistence/save_manager.h"

namespace {

std::vector<std::string_view> Split(std::string_view text) {
    // Empty text still gives one empty part, so parts[0] can be read without a check.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) return parts;
        start = colon + 1;
    }
}

// A number part that does not read is a content mistake; it counts as a threshold nobody meets.
int Number(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return 1 << 30;
    return n;
}

int OwnedByName(std::string_view itemName) {
    const auto* s = SaveManager::save.get();
    if (!s || !s->inventoryItems) return 0;
    int n = 0;
    for (const auto& slot : *s->inventoryItems)
        if (slot.name == itemName) n += slot.quantity;
    return n;
}

}  // namespace

bool ConvoCondition::CheckCondition(const std::string& characterName) const {
    const bool u = unfulfilled;
    const auto parts = Split(conditionName);
    GameManager* gm = GameManager::instance;
    if (parts[0] == "friendship") {
        if (parts.size() < 3 || !gm) return u;
        const auto* c = gm->GetCharacter(parts[1]);
        if (!c) return u;
        // Level 30 against "25" gives true, or false when `unfulfilled` is set.
        return (c->friendShiplevel >= Number(parts[2])) != u;
    }
    if (parts[0] == "savedSleep") {
        if (parts.size() < 2 || !SaveManager::save) return u;
        return SaveManager::SaveSleepExists(parts[1]) != u;
    }
    if (parts[0] == "item") {
        if (parts.size() < 3) return u;
        const int owned = OwnedByName(parts[1]);
        // Owning none fails even a threshold of 0.
        if (owned <= 0) return u;
        return (owned >= Number(parts[2])) != u;
    }
    if (!gm) return u;
    const auto* c = gm->GetCharacter(characterName);
    if (!c) return u;
    // The whole name is compared here, colons included, and entries no longer valid are passed
    // over.
    for (const auto& cond : c->conditions)
        if (cond.conditionName == conditionName && cond.IsValid()) return !u;
    return u;
}
