#include "online/register_types.h"

#include "engine/core/type_registry.h"
#include "online/notification_manager.h"

void RegisterOnlineTypes() { PILCO_REGISTER_COMPONENT(NotificationManager); }
