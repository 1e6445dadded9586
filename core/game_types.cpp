#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/type_registry.h"
#include "localisation/localisation_types.h"

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    PILCO_REGISTER_COMPONENT(GameManager);
    RegisterLocalisationTypes();
}
