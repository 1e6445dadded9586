/*
 * Turns requests about a character's object into calls on the single DialogueManager instance,
 * after finding the Dialogue the object carries. False means the character has no Dialogue; a
 * missing manager is only logged and still gives true, so the result does not tell whether a
 * window opened.
 */
#include "dialogue/conversations_service.h"

#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace {
// The window lives in the world scene; a world without it (a tool, a bare test scene) cannot talk.
DialogueManager* Manager(const engine::Object& who) {
    if (!DialogueManager::instance) engine::LogWarning("No dialogue window to talk to " + who.name + " in");
    return DialogueManager::instance;
}
}  // namespace

bool DialogueConversations::Start(engine::Object& character) {
    auto* d = character.GetComponent<Dialogue>();
    if (!d) return false;
    if (DialogueManager* m = Manager(character)) m->InitiateConvo(*d);
    return true;
}

bool DialogueConversations::StartAt(engine::Object& character, int index) {
    auto* d = character.GetComponent<Dialogue>();
    if (!d) return false;
    if (DialogueManager* m = Manager(character)) m->InitiateConvo(*d, index);
    return true;
}

bool DialogueConversations::IsOpen() { return DialogueManager::instance && DialogueManager::instance->IsOpen(); }

void DialogueConversations::ForceClose() {
    // A closed window is left alone, so callers need not ask IsOpen first.
    if (DialogueManager::instance && DialogueManager::instance->IsOpen()) DialogueManager::instance->ForceClose();
}
