#pragma once
#include <string>
#include <vector>

// pilco save show|check|backups|restore N [--data-dir DIR]
int RunSaveTool(const std::vector<std::string>& args);
