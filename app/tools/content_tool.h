#pragma once
#include <string>
#include <vector>

// pilco content check [--content DIR]
// Loads every table the world scene includes and reports each broken rule the game relies on,
// with its file and entry. Exit status 0 when nothing is wrong, 1 otherwise.
int RunContentTool(const std::vector<std::string>& args);
