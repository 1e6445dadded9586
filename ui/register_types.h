#pragma once

// Every component type of ui/.
void RegisterUiTypes();
