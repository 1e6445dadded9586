#pragma once

// Every component type of core/, for scene files (the engine's own: engine::RegisterEngineTypes).
void RegisterCoreTypes();
