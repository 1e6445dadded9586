#pragma once
#include <memory>

#include "localisation/text_families.h"

// The item catalogue's texts: table "/itemsLocalisation.json", IDs "ITEM_" + number + "_NAME"
// and "_DESC", compiled into category 2 (name then description of each item, in item order).
std::unique_ptr<TextFamily> MakeItemTextFamily();
