/*
 * Hands the four localisation components, TranslationPopup included, to the engine's type
 * registry, one line each; a new component type needs its own line here.
 */
#include "localisation/register_types.h"

#include "engine/core/type_registry.h"
#include "localisation/local_text.h"
#include "localisation/localisation_helper.h"
#include "localisation/localised_text.h"
#include "localisation/translation_popup.h"

void RegisterLocalisationTypes() {
    PILCO_REGISTER_COMPONENT(LocalisationHelper);
    PILCO_REGISTER_COMPONENT(LocalisedText);
    PILCO_REGISTER_COMPONENT(LocalText);
    PILCO_REGISTER_COMPONENT(TranslationPopup);
}
