#include "online/register_types.h"

#include "engine/core/type_registry.h"
#include "online/orvan_net_promo.h"
#include "online/promo_popup.h"

void RegisterOnlineTypes() {
    PILCO_REGISTER_COMPONENT(OrvanNetPromo);
    PILCO_REGISTER_COMPONENT(PromoPopup);
}
