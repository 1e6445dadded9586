#include "engine/platform/cloud_store.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

FolderCloudStore::FolderCloudStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool FolderCloudStore::ValidKey(std::string_view key) {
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
    std::filesystem::create_directories(folder_, ec);
    std::string error;
    if (!files::WriteFileBehind(PathOf(key), value, &error)) {
        LogWarning("Cloud store: could not write " + PathOf(key).string() + ": " + error);
        return false;
    }
    return true;
}

void FolderCloudStore::Initialise(std::function<void(bool success)> onDone) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    initialised_ = !folder_.empty() && std::filesystem::is_directory(folder_, ec);
    if (!initialised_) LogWarning("Cloud store: folder " + folder_.string() + " is not usable");
    if (onDone) onDone(initialised_);
}

}  // namespace engine
