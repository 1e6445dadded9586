/*
 * Enters the component types of core/ in the engine's type registry, one line per class. The
 * headers above are needed because the lines name the classes themselves.
 */
#include "core/register_types.h"

#include "core/carrot_balloon.h"
#include "core/carrot_burst.h"
#include "core/carrot_farm.h"
#include "core/daylight.h"
#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "core/pilco_fertilise.h"
#include "core/world_props.h"
#include "engine/core/type_registry.h"

// RegisterGameTypes calls this straight after the engine's own types. A new component class in
// core/ needs a line here as well as its header above; without it the class compiles but is not
// registered from here.
void RegisterCoreTypes() {
    PILCO_REGISTER_COMPONENT(GameManager);
    PILCO_REGISTER_COMPONENT(CarrotFarm);
    PILCO_REGISTER_COMPONENT(FertiliserSystem);
    PILCO_REGISTER_COMPONENT(PilcoFertilise);
    PILCO_REGISTER_COMPONENT(CarrotBalloon);
    PILCO_REGISTER_COMPONENT(CarrotBurst);
    PILCO_REGISTER_COMPONENT(SeasonSwitch);
    PILCO_REGISTER_COMPONENT(InteractItem);
    PILCO_REGISTER_COMPONENT(AddItemTrigger);
    PILCO_REGISTER_COMPONENT(UseItem);
    PILCO_REGISTER_COMPONENT(UIWorldItem);
    PILCO_REGISTER_COMPONENT(TimedWorldItemEvent);
    PILCO_REGISTER_COMPONENT(Mail);
    PILCO_REGISTER_COMPONENT(Passerby);
    PILCO_REGISTER_COMPONENT(Garbageman);
    PILCO_REGISTER_COMPONENT(Sheriff);
    PILCO_REGISTER_COMPONENT(MoonPhase);
    PILCO_REGISTER_COMPONENT(TravelIcon);
    PILCO_REGISTER_COMPONENT(TravelIndicator);
    PILCO_REGISTER_COMPONENT(CalenderUpdate);
    PILCO_REGISTER_COMPONENT(ClockScript);
    PILCO_REGISTER_COMPONENT(DestroyThis);
    PILCO_REGISTER_COMPONENT(LightFlicker);
    PILCO_REGISTER_COMPONENT(Rotate);
    PILCO_REGISTER_COMPONENT(Scarf);
    PILCO_REGISTER_COMPONENT(SetInactive);
    PILCO_REGISTER_COMPONENT(SetInactiveOnFocus);
    PILCO_REGISTER_COMPONENT(Shrine);
    // The class really is spelled with a small letter; a tidied name here would match no class and
    // would not build.
    PILCO_REGISTER_COMPONENT(lerpUp);
    PILCO_REGISTER_COMPONENT(CycleSwitch);
    PILCO_REGISTER_COMPONENT(CarrotCounterText);
}
