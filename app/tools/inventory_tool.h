#pragma once
#include <string>
#include <vector>

// pilco inventory show [--data-dir DIR]
int RunInventoryTool(const std::vector<std::string>& args);
// pilco farm [--data-dir DIR] [--clock "YYYY-MM-DD HH:MM"]
int RunFarmTool(const std::vector<std::string>& args);
