#pragma once
#include <memory>

#include "localisation/text_families.h"

// The capsule toys' texts: table "/gachaLocalisation.json", IDs "GACHA_" + toy number + "_NAME"
// and "_DESC", compiled into category 1 (name then description of each toy, in list order).
std::unique_ptr<TextFamily> MakeGachaTextFamily();
