/*
 * Passes a recheck on to the UseItem the spot carries; without one, nothing happens.
 */
#include "core/world_props_service.h"

#include "core/world_props.h"
#include "engine/core/object.h"

void WorldPropsOperations::RecheckUseItem(engine::Object& spot) {
    if (auto* useItem = spot.GetComponent<UseItem>()) useItem->CheckItem();
}
