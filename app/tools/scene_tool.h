#pragma once
#include <string>
#include <vector>

// pilco scene show [--clock "YYYY-MM-DD HH:MM"] [--data-dir D] [--activity N] [--finished] [--twice]
// Runs the real start-up headless up to the end of the first roll pass and prints, per loaded
// scene and subscene, which sleep-time objects are on and, for each one that is off, the rule
// that switched it off. Nothing is saved.
int RunSceneTool(const std::vector<std::string>& args);
