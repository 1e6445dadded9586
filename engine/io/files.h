#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Write-behind for the copies written on every save. When it is on, WriteFileBehind hands the
// bytes to one writer thread, which writes each file atomically and durably in the order given
// (a newer version of a file replaces an older one still waiting). ReadFile and Exists see a
// waiting version at once, so the rest of the game cannot tell the difference, and the frame
// never waits for the disk. A process killed meanwhile leaves the previous file whole.
// Off by default (tools, tests): WriteFileBehind is then WriteFileAtomic.
void SetWriteBehind(bool on);
bool WriteBehind();
bool WriteFileBehind(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
// Waits until every waiting write is on disk.
void FlushWrites();
// Failures of writes that finished on the writer thread, oldest first; the main thread logs them.
std::vector<std::string> TakeWriteErrors();

// Removes the temporary files that a killed process left behind in `folder` (never those of a
// process still running). Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

bool Exists(const std::filesystem::path& path);
bool Remove(const std::filesystem::path& path);

// Whether atomic writes also wait for the disk (fsync). On by default; the benchmark reports
// both, and nothing else should turn it off.
void SetDurableWrites(bool durable);
bool DurableWrites();

}  // namespace engine::files
