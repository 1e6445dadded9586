#pragma once
// What the fuzz targets share: quiet logs, inputs cut into several files, and a private
// scratch folder for readers that only read from disk.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_run.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"

namespace fuzz {

// The parts of a multi-file input are separated by a NUL byte: no JSON text holds one, so a
// seed is its files joined, and the fuzzer's mutations move bytes between files freely.
inline constexpr char kPartSeparator = '\0';

inline std::vector<std::string_view> Parts(const std::uint8_t* data, std::size_t size, std::size_t most) {
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (parts.size() + 1 < most) {
        const auto cut = rest.find(kPartSeparator);
        if (cut == std::string_view::npos) break;
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    parts.push_back(rest);
    return parts;
}

inline std::string Join(const std::vector<std::string>& files) {
    std::string out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i) out.push_back(kPartSeparator);
        out += files[i];
    }
    return out;
}

inline void Quiet() { engine::LogSink::Get().SetEcho(false); }

// Empties what the readers keep between inputs (log lines, parsed documents, clips, picture
// sizes). An input that ends with as many allocations as it began lets libFuzzer skip its
// leak scan, which otherwise costs more than the input itself.
inline void Forget() {
    engine::LogSink::Get().Clear();
    engine::Resources::ClearCache();
    engine::AnimationClip::ClearCache();
    engine::ClearSpriteInfo();
}

// A folder of this process's own, in memory where the system offers it; removed at exit.
inline const std::filesystem::path& Scratch() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::error_code ec;
            const std::filesystem::path base =
                std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
            path = base / ("pilco-fuzz-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path, ec);
            std::filesystem::create_directories(path, ec);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

inline void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes each part under `root` as the file of the same place in `files`; a file without a
// part is removed, so nothing of an earlier input lingers.
template <std::size_t N>
void WriteParts(const std::filesystem::path& root, const std::vector<std::string_view>& parts,
                const char* const (&files)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        std::error_code ec;
        if (i < parts.size()) Write(root / files[i], parts[i]);
        else std::filesystem::remove(root / files[i], ec);
    }
}

// For targets that read content: the input's parts become `files` under a scratch content root,
// which the resources then read from, with every game type registered for the scene readers.
// The parts come back for targets that also read one directly.
template <std::size_t N>
std::vector<std::string_view> ContentFromInput(const std::uint8_t* data, std::size_t size,
                                               const char* const (&files)[N]) {
    static const bool ready = [] {
        Quiet();
        RegisterGameTypes();
        return true;
    }();
    (void)ready;
    auto parts = Parts(data, size, N);
    WriteParts(Scratch(), parts, files);
    engine::Resources::SetRoot(Scratch());
    return parts;
}

}  // namespace fuzz
