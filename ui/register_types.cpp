#include "ui/register_types.h"

#include "engine/core/type_registry.h"
#include "ui/audio_manager.h"
#include "ui/blackout.h"

void RegisterUiTypes() {
    PILCO_REGISTER_COMPONENT(Blackout);
    PILCO_REGISTER_COMPONENT(CircleWipe);
    PILCO_REGISTER_COMPONENT(AudioManager);
}
