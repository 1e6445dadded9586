#include "online/register_types.h"

#include "engine/core/type_registry.h"
#include "online/orvan_net_promo.h"

void RegisterOnlineTypes() { PILCO_REGISTER_COMPONENT(OrvanNetPromo); }
