#pragma once

// Every component type of online/.
void RegisterOnlineTypes();
