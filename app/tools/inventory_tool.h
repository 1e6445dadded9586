#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/tools/cli.h"
#include "core/save_record.h"

// pilco inventory show [--data-dir DIR]
int RunInventoryTool(const std::vector<std::string>& args);
// pilco farm [--data-dir DIR] [--clock "YYYY-MM-DD HH:MM"]
int RunFarmTool(const std::vector<std::string>& args);

// For the tools that only look at a player's folder: storage and content set up quietly and
// read-only, and the record the game would load (with where it came from); none when no copy reads.
bool Prepare(cli::Args& args);
std::optional<GameManagerTypes::Save> StoredRecord(std::string& from);
