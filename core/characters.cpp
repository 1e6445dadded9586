/*
 * Carries friendship progress between the live characters table and the save, matched by name both
 * ways. LoadCharacters turns the old position-based lists into named records and then hands over
 * to LoadCharToCache, which copies records into the table; CharacterSaves goes the other way and
 * builds records from the table. A renamed character therefore loses its link to its stored
 * record. SaveManager::save must be in place for the functions that read it, except
 * CharacterSaves, which checks first.
 */
#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "persistence/save_manager.h"

// The pointer leads into the table itself, so a change through it changes the live character.
// Matching goes by SlugEquals, not by exact text as in GetNonfriendableChar.
GameManager::Characters* GameManager::GetCharacter(std::string_view name) {
    for (auto& c : characters)
        if (DirediDarez::SlugEquals(c.name, name)) return &c;
    return nullptr;
}

GameManager::NonfriendableData* GameManager::GetNonfriendableChar(std::string_view name) {
    auto& list = SaveManager::save->nonfriendableData;
    if (!list) return nullptr;
    for (auto& n : *list)
        if (n.name == name) return &n;
    return nullptr;
}

void GameManager::TalkedWith() {
    for (auto& c : characters) c._lastTalk = true;
}

void GameManager::LoadCharacters() {
    auto& s = *SaveManager::save;
    if (!s.charSave) s.charSave.emplace();
    // The old lists go by position: levels[2] belongs to characters[2]. Both must be present, and
    // a flag list shorter than the levels reads as false for the rest.
    if (s.friendship && s._virginBroke) {
        const auto& levels = *s.friendship;
        const auto& broke = *s._virginBroke;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Old records from a longer cast would index past the table; those levels have
            // nobody to belong to any more.
            if (i >= characters.size()) {
                engine::LogWarning("Legacy friendship " + std::to_string(i) + " has no character in the table; dropped");
                continue;
            }
            CharactersTypes::CharacterSave entry;
            entry.name = characters[i].name;
            entry.friendshipLevel = levels[i];
            entry.virginBroke = i < broke.size() && broke[i];
            entry.conditions = std::vector<CharactersTypes::Condition>{};
            entry.lastTalkOA = 0;
            s.charSave->push_back(std::move(entry));
        }
        // Cleared once converted, so the next load does not append the same records again.
        s.friendship.reset();
        s._virginBroke.reset();
    }
    LoadCharToCache(false);
}

// With savePopup true only the friendship level is taken from the record; the flag, conditions and
// last talk date in the table stay as they are.
void GameManager::LoadCharToCache(bool savePopup) {
    const auto& stored = SaveManager::save->charSave;
    if (!stored) return;
    for (auto& c : characters) {
        for (const auto& e : *stored) {
            if (e.name != c.name) continue;
            c.friendShiplevel = e.friendshipLevel;
            if (!savePopup) {
                c.virginBroke = e.virginBroke;
                c.conditions = e.conditions.value_or(std::vector<CharactersTypes::Condition>{});
                c.lastTalkDate = e.lastTalkOA == 0 ? engine::DateTime{} : engine::DateTime::FromOADate(e.lastTalkOA);
            }
            // The first record of a name wins, so one already in charSave goes before one that
            // LoadCharacters appended.
            break;
        }
        // A best friend for ever who asked for an item the player no longer has waits at 99,
        // so the next talk asks for it again.
        const auto& bff = c.bffLine;
        if (bff.convoType == DialogueTypes::Conversation::ConvoType::ItemRequest && c.friendShiplevel == 100 &&
            !Services().inventory().Has(bff.itemNumber))
            c.friendShiplevel = 99;
    }
}

std::vector<GameManager::CharactersTypes::CharacterSave> GameManager::CharacterSaves() const {
    std::vector<CharactersTypes::CharacterSave> out;
    out.reserve(characters.size());
    for (const auto& c : characters) {
        auto& e = out.emplace_back();
        e.name = c.name;
        e.friendshipLevel = c.friendShiplevel;
        e.virginBroke = c.virginBroke;
        e.conditionsFulfilled = std::vector<std::string>{};
        e.conditions = c.conditions;
        // 0 stands for an unset date, and LoadCharToCache turns it back into one.
        e.lastTalkOA = c.lastTalkDate.IsUnset() ? 0.0f : c.lastTalkDate.ToOADateFloat();
    }
    // A stored friend the table no longer has (a game from a newer build, a cast that changed)
    // keeps its record: it comes back if the character does.
    if (SaveManager::save && SaveManager::save->charSave)
        for (const auto& stored : *SaveManager::save->charSave) {
            const bool inTable = std::any_of(characters.begin(), characters.end(),
                                             [&](const Characters& c) { return c.name == stored.name; });
            // Looking in the output as well keeps a name stored twice from being carried over
            // twice.
            const bool kept = std::any_of(out.begin(), out.end(),
                                          [&](const CharactersTypes::CharacterSave& e) { return e.name == stored.name; });
            if (!inTable && !kept) out.push_back(stored);
        }
    return out;
}

void GameManager::SetBFFIDs() {
    for (auto& c : characters) c.bffLine.SetID(c.name + "_BFF_");
}
