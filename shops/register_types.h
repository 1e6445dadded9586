#pragma once

// The shops' and the capsule machines' component types.
void RegisterShopTypes();
