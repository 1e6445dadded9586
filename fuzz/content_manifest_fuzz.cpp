// Outside input of the start-up check: the list of the game's files (content.manifest). Any
// text is refused or read whole; what is read names only paths inside the folder and writes
// back to the same list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/file_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto manifest = engine::FileManifest::Parse(input, &error);
    if (!manifest) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& e : manifest->files)
        if (!engine::FileManifest::SafePath(e.path)) __builtin_trap();
    const auto again = engine::FileManifest::Parse(manifest->ToText());
    if (!again || again->files.size() != manifest->files.size() || again->root != manifest->root) __builtin_trap();
    for (std::size_t i = 0; i < again->files.size(); ++i)
        if (again->files[i].path != manifest->files[i].path || again->files[i].crc != manifest->files[i].crc ||
            again->files[i].size != manifest->files[i].size)
            __builtin_trap();
    return 0;
}
