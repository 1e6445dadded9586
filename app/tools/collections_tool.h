#pragma once
#include <string>
#include <vector>

// pilco diary [--data-dir DIR] [--clock "YYYY-MM-DD HH:MM"]
int RunDiaryTool(const std::vector<std::string>& args);
// pilco fish [--clock "YYYY-MM-DD HH:MM"]
int RunFishTool(const std::vector<std::string>& args);
