#pragma once

// Registers the localisation's component types (LocalisationHelper, LocalisedText, LocalText)
// with the engine's type registry, so scene files can name them. Called from RegisterGameTypes.
void RegisterLocalisationTypes();
