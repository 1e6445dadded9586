#include "online/register_types.h"

#include "engine/core/type_registry.h"
#include "online/cross_promotion.h"
#include "online/notification_manager.h"
#include "online/store_links.h"

void RegisterOnlineTypes() {
    PILCO_REGISTER_COMPONENT(NotificationManager);
    PILCO_REGISTER_COMPONENT(OrvanCrossActions);
    PILCO_REGISTER_COMPONENT(AppStoreLink);
    PILCO_REGISTER_COMPONENT(GoToWebsite);
    PILCO_REGISTER_COMPONENT(CrossPromoSelector);
}
