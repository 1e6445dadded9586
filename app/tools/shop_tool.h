#pragma once
#include <string>
#include <vector>

// pilco shop show [NAME] [--clock "YYYY-MM-DD HH:MM"] [--data-dir D]
// Each shop's stalls as the game would show them now, sold-out marks and the next restock.
int RunShopTool(const std::vector<std::string>& args);

// pilco toys [--data-dir D]
// The toy collection by place, with collected marks.
int RunToysTool(const std::vector<std::string>& args);
