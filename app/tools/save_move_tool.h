#pragma once
#include <optional>
#include <string>
#include <vector>

// pilco save export FILE | import FILE [--data-dir DIR]: the whole game moved as one file.
// Nothing when the command word is neither (the save tool's own commands take it then).
std::optional<int> RunSaveMoveTool(const std::vector<std::string>& args);
