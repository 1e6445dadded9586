#include "ui/register_types.h"

#include "engine/core/type_registry.h"
#include "ui/blackout.h"

void RegisterUiTypes() {
    PILCO_REGISTER_COMPONENT(Blackout);
    PILCO_REGISTER_COMPONENT(CircleWipe);
}
