#include "core/carrot_balloon.h"
#include "core/carrot_burst.h"
#include "core/carrot_farm.h"
#include "core/daylight.h"
#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "core/pilco_fertilise.h"
#include "core/game_run.h"
#include "core/world_props.h"
#include "scenes/anim_helpers.h"
#include "ui/blackout.h"
#include "engine/core/type_registry.h"
#include "localisation/localisation_types.h"
#include "scenes/camera_manager.h"
#include "scenes/scene_data.h"
#include "scenes/scene_types.h"

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    PILCO_REGISTER_COMPONENT(GameManager);
    PILCO_REGISTER_COMPONENT(CameraManager);
    PILCO_REGISTER_COMPONENT(CameraDrag);
    PILCO_REGISTER_COMPONENT(Blackout);
    PILCO_REGISTER_COMPONENT(CircleWipe);
    PILCO_REGISTER_COMPONENT(SimpleAnim);
    PILCO_REGISTER_COMPONENT(AnimHelper);
    PILCO_REGISTER_COMPONENT(AnimationTrigger);
    PILCO_REGISTER_COMPONENT(AnimFunctionCaller);
    RegisterWorldPropTypes();
    RegisterDaylightTypes();
    PILCO_REGISTER_COMPONENT(SceneData);
    RegisterSceneRuleTypes();
    RegisterLocalisationTypes();
    PILCO_REGISTER_COMPONENT(CarrotFarm);
    PILCO_REGISTER_COMPONENT(FertiliserSystem);
    PILCO_REGISTER_COMPONENT(PilcoFertilise);
    PILCO_REGISTER_COMPONENT(CarrotBalloon);
    PILCO_REGISTER_COMPONENT(CarrotBurst);
}
