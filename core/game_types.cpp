#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/type_registry.h"

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    PILCO_REGISTER_COMPONENT(GameManager);
}
