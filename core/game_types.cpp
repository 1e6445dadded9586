#include "core/carrot_balloon.h"
#include "core/carrot_burst.h"
#include "core/carrot_farm.h"
#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "core/pilco_fertilise.h"
#include "core/game_run.h"
#include "engine/core/type_registry.h"
#include "localisation/localisation_types.h"
#include "scenes/camera_manager.h"
#include "scenes/scene_data.h"

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    PILCO_REGISTER_COMPONENT(GameManager);
    PILCO_REGISTER_COMPONENT(CameraManager);
    PILCO_REGISTER_COMPONENT(SceneData);
    RegisterLocalisationTypes();
    PILCO_REGISTER_COMPONENT(CarrotFarm);
    PILCO_REGISTER_COMPONENT(FertiliserSystem);
    PILCO_REGISTER_COMPONENT(PilcoFertilise);
    PILCO_REGISTER_COMPONENT(CarrotBalloon);
    PILCO_REGISTER_COMPONENT(CarrotBurst);
}
