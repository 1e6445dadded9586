#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The persistent data folder: --data-dir, else $PILCO_DATA_DIR, else $XDG_DATA_HOME/pilco,
// else ~/.local/share/pilco. Created on first use (except in read-only mode).
std::filesystem::path DataFolder();
void SetDataFolder(const std::filesystem::path& folder);
std::filesystem::path DefaultDataFolder();

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// A read that refuses a file larger than `maxBytes` without reading it: a damaged or hostile
// copy of hundreds of megabytes must not cost seconds and a gigabyte to turn down.
struct FileRead {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Missing;
    std::string bytes;        // when Ok
    std::uintmax_t size = 0;  // when Ok or TooLarge
    std::string error;        // when Failed
};
FileRead ReadFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes);
// The size of a file (a waiting version counts); none when there is no such file.
std::optional<std::uintmax_t> FileSize(const std::filesystem::path& path);

// Writes through a temporary file in the same folder, flushed to disk, then renamed over the
// target, so a crash at any instant leaves either the old or the new file, never a torn one.
// The temporary file has an unpredictable name and is created exclusively without following
// links, so nothing planted in the folder (a shared sync folder, say) can redirect the write.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// What became of a write handed to the writer thread. Read it on any thread.
class WriteTicket {
public:
    enum class State { Waiting, Done, Failed };
    State state() const;
    std::string error() const;

    struct Impl;
    explicit WriteTicket(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

private:
    std::shared_ptr<Impl> impl_;
};

// Write-behind for the copies written on every save. When it is on, WriteFileBehind hands the
// bytes to one writer thread, which writes each file atomically and durably in the order given
// (a newer version of a file replaces an older one still waiting). ReadFile and Exists see a
// waiting version at once, so the rest of the game cannot tell the difference, and the frame
// never waits for the disk. A process killed meanwhile leaves the previous file whole.
// Off by default (tools, tests): WriteFileBehind is then WriteFileAtomic.
// `ticket`, when given, tells later whether these bytes reached the disk; a version replaced
// by a newer one before its turn counts as failed.
void SetWriteBehind(bool on);
bool WriteBehind();
bool WriteFileBehind(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     std::shared_ptr<WriteTicket>* ticket = nullptr);
// Removes a file behind the frame, in order with the writes; readers see it gone at once.
bool RemoveBehind(const std::filesystem::path& path);
// Waits until every waiting write is on disk.
void FlushWrites();
// Failures of writes that finished on the writer thread, oldest first; the main thread logs them.
std::vector<std::string> TakeWriteErrors();

// Keeps something that must not be lost under a name that was free: `folder/stem + suffix`, or
// `stem-2 + suffix`, `stem-3 + suffix`... when that is taken. Never replaces a file and never
// follows a link. Returns the path used; none (and `error`) when it could not be kept, for
// instance on a full disk.
std::optional<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder, const std::string& stem,
                                                  const std::string& suffix, std::string_view bytes,
                                                  std::string* error = nullptr);
// The same for a file already on disk, without reading it into memory: a copy, or, when there
// is no room for one and `link` allows, a second name for the same bytes (a hard link), which
// needs none. Only files that are always replaced whole, never rewritten in place, may be kept
// by a second name.
std::optional<std::filesystem::path> KeepFileAs(const std::filesystem::path& original,
                                                const std::filesystem::path& folder, const std::string& stem,
                                                const std::string& suffix, std::string* error = nullptr,
                                                bool link = true);

// The same by moving the file itself under the new name (its old name is then free): instant
// and needing no room, for a file that will not be read again and is to be replaced anyway.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& original,
                                               const std::filesystem::path& folder, const std::string& stem,
                                               const std::string& suffix, std::string* error = nullptr);

// Removes the temporary files that a killed process left behind in `folder` (never those of a
// process still running). Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

bool Exists(const std::filesystem::path& path);
bool Remove(const std::filesystem::path& path);

// Whether atomic writes also wait for the disk (fsync). On by default; the benchmark reports
// both, and nothing else should turn it off.
void SetDurableWrites(bool durable);
bool DurableWrites();

// Read-only mode, for the tools that only look: nothing is created, written, renamed or
// removed (every such call fails and says so), and the data folder is not created.
void SetReadOnly(bool readOnly);
bool ReadOnly();

// Test seam: makes writes under `folder` fail as a nearly full disk (ENOSPC) or a read-only
// one (EROFS, all of them) would. A full disk with `room` set takes writes up to that many bytes
// and fails larger ones at that point; without it, about `rate` of the writes and new names
// fail at a random point. Reads are not affected. An empty list switches it off.
struct Fault {
    enum class Kind { NoSpace, ReadOnlyDisk };
    std::filesystem::path folder;
    Kind kind = Kind::NoSpace;
    double rate = 0.5;
    std::uintmax_t room = 0;
};
void SetFaultsForTests(std::vector<Fault> faults, unsigned seed = 1);
// Test seam: the writer thread takes nothing new while held, as a slow disk would keep it busy.
void HoldWritesForTests(bool hold);

}  // namespace engine::files
