#pragma once
#include <string>
#include <vector>

// pilco talk NAME [--clock "YYYY-MM-DD HH:MM"] [--data-dir D] [--friendship N]
// What a character would say if tapped now, and why each other conversation would not be said.
int RunTalkTool(const std::vector<std::string>& args);
