/*
 * Hands the four inventory screen classes to the engine's type registry in a single call.
 */
#include "items/register_types.h"

#include "engine/core/type_registry.h"
#include "items/item_scroll.h"
#include "items/items_menu.h"

void RegisterItemTypes() {
    PILCO_REGISTER_COMPONENT(ItemScroll);
    PILCO_REGISTER_COMPONENT(ItemSorting);
    PILCO_REGISTER_COMPONENT(ItemsMenu);
    PILCO_REGISTER_COMPONENT(ItemDisplay);
}
