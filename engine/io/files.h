#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// The persistent data folder: --data-dir, else $PILCO_DATA_DIR, else $XDG_DATA_HOME/pilco,
// else ~/.local/share/pilco. Created on first use.
std::filesystem::path DataFolder();
void SetDataFolder(const std::filesystem::path& folder);
std::filesystem::path DefaultDataFolder();

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes through a temporary file in the same folder, flushed to disk, then renamed over the
// target, so a crash at any instant leaves either the old or the new file, never a torn one.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

bool Exists(const std::filesystem::path& path);
bool Remove(const std::filesystem::path& path);

// Whether atomic writes also wait for the disk (fsync). On by default; the benchmark reports
// both, and nothing else should turn it off.
void SetDurableWrites(bool durable);
bool DurableWrites();

}  // namespace engine::files
