/*
 * Enters Dialogue, its manager and its window in the type registry; another conversation component
 * needs its own line.
 */
#include "dialogue/register_types.h"

#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "dialogue/dialogue_window.h"
#include "engine/core/type_registry.h"

void RegisterDialogueTypes() {
    PILCO_REGISTER_COMPONENT(Dialogue);
    PILCO_REGISTER_COMPONENT(DialogueManager);
    PILCO_REGISTER_COMPONENT(DialogueWindow);
}
