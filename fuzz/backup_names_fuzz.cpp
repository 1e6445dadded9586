// The backup folder's file names: whatever files a player (or a sync service) leaves there,
// the list reads them without fault, lists only backups, and names each one by a stamp taken
// from its own name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/files.h"
#include "fuzz/fuzz_support.h"
#include "persistence/save_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::Quiet();
        engine::files::SetDataFolder(fuzz::Scratch());
        return true;
    }();
    (void)ready;
    const auto folder = SaveManager::BackupFolder();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    // One name a part; a file name cannot hold '/' and stays under the system's limit.
    for (auto part : fuzz::Parts(data, size, 8)) {
        std::string name(part.substr(0, 200));
        for (char& c : name)
            if (c == '/') c = '_';
        if (name.empty() || name == "." || name == "..") continue;
        fuzz::Write(folder / name, "");
    }
    for (const auto& b : SaveManager::ListBackups()) {
        const std::string name = b.path.filename().string();
        if (b.kind != "daily" && b.kind != "replaced") std::abort();
        if (!name.ends_with(".gd") || name.find(b.stamp) == std::string::npos) std::abort();
    }
    fuzz::Forget();
    return 0;
}
