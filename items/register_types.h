#pragma once

// The component types of the items folder (the inventory screens), for scene files.
void RegisterItemTypes();
