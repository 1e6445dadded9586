#pragma once
#include <string>
#include <vector>

// pilco code CODE [--data-dir DIR] [--clock WHEN]
int RunCodeTool(const std::vector<std::string>& args);
