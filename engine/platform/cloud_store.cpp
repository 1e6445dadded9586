/*
 * Keeps each value as a text file named after its key, all in one folder. SetString hands the text
 * to files::WriteFileBehind and holds on to the ticket it fills in; LastWrite and LastWriteError
 * later answer from that ticket, not from the file. Reading, sizing and keeping a value go to the
 * file itself, and only after ValidKey has accepted the key.
 */
#include "engine/platform/cloud_store.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

// Reads the whole value through the virtual GetString, so any store gets a working version;
// tooLarge makes no difference here.
std::optional<std::filesystem::path> CloudStore::KeepValue(std::string_view key, const std::filesystem::path& folder,
                                                           const std::string& stem, const std::string& suffix,
                                                           bool tooLarge, std::string* error) const {
    return files::WriteNewFile(folder, stem, suffix, GetString(key), error);
}

FolderCloudStore::FolderCloudStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool FolderCloudStore::ValidKey(std::string_view key) {
    // With no separators and no leading dot, a key cannot name a file outside the folder or a
    // hidden one: "save_1" passes, "../save" and ".save" do not.
    if (key.empty() || key.size() > 64 || key.front() == '.') return false;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::filesystem::path FolderCloudStore::PathOf(std::string_view key) const {
    return folder_ / (std::string(key) + ".txt");
}

std::string FolderCloudStore::GetString(std::string_view key) const {
    if (!ValidKey(key)) return {};
    auto text = files::ReadFile(PathOf(key));
    return text ? std::move(*text) : std::string();
}

bool FolderCloudStore::SetString(std::string_view key, std::string_view value) {
    if (!ValidKey(key)) {
        LogWarning("Cloud store: refused a key that is not a plain name");
        return false;
    }
    std::error_code ec;
    if (!files::ReadOnly()) std::filesystem::create_directories(folder_, ec);
    std::string error;
    std::shared_ptr<files::WriteTicket> ticket;
    const bool queued = files::WriteFileBehind(PathOf(key), value, &error, &ticket);
    // Replaces the ticket of an earlier write of the same key, so the state reported is that of
    // the latest attempt.
    writes_[std::string(key)] = ticket;
    if (!queued) {
        LogWarning("Cloud store: could not write " + PathOf(key).string() + ": " + error);
        return false;
    }
    return true;
}

CloudStore::WriteState FolderCloudStore::LastWrite(std::string_view key) const {
    // The map's std::less<> lets a string_view be looked up without building a string first.
    auto it = writes_.find(key);
    // A key this object has not written has nothing outstanding, so it counts as stored.
    if (it == writes_.end() || !it->second) return WriteState::Stored;
    switch (it->second->state()) {
        case files::WriteTicket::State::Waiting: return WriteState::Pending;
        case files::WriteTicket::State::Done: return WriteState::Stored;
        case files::WriteTicket::State::Failed: return WriteState::Failed;
    }
    return WriteState::Failed;
}

std::string FolderCloudStore::LastWriteError(std::string_view key) const {
    auto it = writes_.find(key);
    return it == writes_.end() || !it->second ? std::string() : it->second->error();
}

std::uintmax_t FolderCloudStore::ValueSize(std::string_view key) const {
    if (!ValidKey(key)) return 0;
    // A size that cannot be had reads as 0, the same as an empty value.
    return files::FileSize(PathOf(key)).value_or(0);
}

std::optional<std::filesystem::path> FolderCloudStore::KeepValue(std::string_view key,
                                                                 const std::filesystem::path& folder,
                                                                 const std::string& stem, const std::string& suffix,
                                                                 bool tooLarge, std::string* error) const {
    if (!ValidKey(key)) return std::nullopt;
    // Hundreds of megabytes are not copied out of the shared folder: they move aside in it.
    if (tooLarge) return files::MoveAside(PathOf(key), folder_, stem, suffix, error);
    // A sync service may rewrite the file in place: a copy, never a second name for it.
    return files::KeepFileAs(PathOf(key), folder, stem, suffix, error, false);
}

void FolderCloudStore::Initialise(std::function<void(bool success)> onDone) {
    std::error_code ec;
    // The tools that only look must not create the folder they look at.
    if (!files::ReadOnly()) std::filesystem::create_directories(folder_, ec);
    // Asks whether the folder is there rather than whether it was just created, so one that
    // already existed counts, in a read-only run too.
    initialised_ = !folder_.empty() && std::filesystem::is_directory(folder_, ec);
    if (!initialised_ && !files::ReadOnly()) LogWarning("Cloud store: folder " + folder_.string() + " is not usable");
    if (onDone) onDone(initialised_);
}

}  // namespace engine
