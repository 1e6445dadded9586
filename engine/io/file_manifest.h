#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The list of a folder's files with their sizes and checksums, made when the game is built and
// checked when it starts, so that a file lost or damaged in copying is named before a scene
// trips over it. The text form, one line each:
//
//   pilco files 1
//   root /where/the/folder/was/when/listed
//   <crc-32, 8 hex digits> <size in bytes> <path inside the folder, '/' between names>
//   ...
//   end <number of files> <crc-32 of every byte before this line>
//
// Hidden files and editors' backups (".name", "name~") are not listed.
struct FileManifest {
    struct Entry {
        std::string path;
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
    };
    std::string root;
    std::vector<Entry> files;  // sorted by path

    // The folder's files as they are now; none, with the reason, when it cannot be read.
    static std::optional<FileManifest> Make(const std::filesystem::path& folder, std::string* error = nullptr);
    std::string ToText() const;
    // None, with the line and what is wrong, for a list that is cut, changed by hand, foreign
    // or names a path outside its folder.
    static std::optional<FileManifest> Parse(std::string_view text, std::string* error = nullptr);

    struct Problem {
        enum class Kind { Missing, WrongSize, Damaged, Unreadable } kind = Kind::Missing;
        std::string path;
        std::uint64_t expectedSize = 0, actualSize = 0;
    };
    // Every listed file that is not in `folder` as listed. Files the list does not name are
    // left alone. Sizes are compared before anything is read.
    std::vector<Problem> Check(const std::filesystem::path& folder) const;

    // A path the list may hold: relative, '/'-separated, no empty, "." or ".." names, no
    // control characters.
    static bool SafePath(std::string_view path);
};

}  // namespace engine
