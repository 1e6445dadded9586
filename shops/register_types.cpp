/*
 * Registers the shop and capsule machine components with the engine's type registry, through one
 * PILCO_REGISTER_COMPONENT call per type in RegisterShopTypes.
 */
#include "shops/register_types.h"

#include "engine/core/type_registry.h"
#include "shops/gacha.h"
#include "shops/shop_popup.h"
#include "shops/shop_ui_page.h"

void RegisterShopTypes() {
    PILCO_REGISTER_COMPONENT(ShopUIPage);
    PILCO_REGISTER_COMPONENT(BeaverShop);
    PILCO_REGISTER_COMPONENT(ShopPopup);
    PILCO_REGISTER_COMPONENT(ShopDoor);
    PILCO_REGISTER_COMPONENT(GachaMachine);
    PILCO_REGISTER_COMPONENT(GachaponManager);
}
