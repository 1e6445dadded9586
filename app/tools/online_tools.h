#pragma once
#include <string>
#include <vector>

// pilco analytics [--data-dir DIR]       what the game's analytics file holds
int RunAnalyticsTool(const std::vector<std::string>& args);
// pilco notifications [--data-dir DIR]   the local notifications scheduled now
int RunNotificationsTool(const std::vector<std::string>& args);
