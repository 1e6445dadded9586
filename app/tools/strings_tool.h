#pragma once
#include <string>
#include <vector>

// `pilco strings ...`: the translators' tables and the player's custom translation.
//   push|pull|compile [--family F] [--dir D] [--content C]
//   custom --key KEY | --file sheet.csv [--font EN|JPN|KOR|CNSimplified|CNTaiwan|RU]
//   --data-dir D with any of them
// `args` are the words after "strings". Returns the process exit code.
int RunStringsTool(const std::vector<std::string>& args);
