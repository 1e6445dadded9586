#pragma once

// The component types of the living scenes: sleep times, their modifiers, scene data and
// subscenes. Called by RegisterGameTypes.
void RegisterSceneRuleTypes();
