/*
 * Registers the component classes of online/ with the engine's type registry, one macro line per
 * class.
 */
#include "online/register_types.h"

#include "engine/core/type_registry.h"
#include "online/camera_popup.h"
#include "online/cross_promo_display.h"
#include "online/cross_promotion.h"
#include "online/notification_manager.h"
#include "online/orvan_net_promo.h"
#include "online/promo_popup.h"
#include "online/rate_popup.h"
#include "online/store_links.h"

void RegisterOnlineTypes() {
    PILCO_REGISTER_COMPONENT(OrvanNetPromo);
    PILCO_REGISTER_COMPONENT(PromoPopup);
    PILCO_REGISTER_COMPONENT(NotificationManager);
    PILCO_REGISTER_COMPONENT(OrvanCrossActions);
    PILCO_REGISTER_COMPONENT(AppStoreLink);
    PILCO_REGISTER_COMPONENT(GoToWebsite);
    PILCO_REGISTER_COMPONENT(CrossPromoSelector);
    PILCO_REGISTER_COMPONENT(PhotoPrint);
    PILCO_REGISTER_COMPONENT(CameraPopup);
    PILCO_REGISTER_COMPONENT(RatePopup);
    // The cross-promotion displays are registered by a function of their own, so a new display
    // belongs there and not in the list above.
    RegisterCrossPromoDisplays();
}
