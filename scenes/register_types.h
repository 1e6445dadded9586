#pragma once

// Every component type of scenes/: the camera, the animation helpers, scene data, subscenes,
// sleep times and their modifiers.
void RegisterSceneTypes();
