#pragma once
#include <string>
#include <vector>

// pilco timelapse --from "YYYY-MM-DD HH:MM" --days N [--every MINUTES] [--seed S]
//                 [--data-dir D] [--svg FILE]
// Runs the real world headless on a virtual clock, as a player who opens the game every
// --every minutes would see it, and prints every activity switch and a summary.
int RunTimelapseTool(const std::vector<std::string>& args);
