// pilco_manifest: lists the game's content files with their sizes and checksums, the list the
// game checks at its start. The build runs it whenever a content file changes; `make install`
// puts the list inside the installed content folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/file_manifest.h"
#include "engine/io/files.h"

namespace {
constexpr const char* kUsage =
    "usage: pilco_manifest --content DIR --out FILE\n"
    "Writes the list of DIR's files, their sizes and checksums, to FILE.\n";
}

int main(int argc, char** argv) {
    std::filesystem::path content, out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--content" || a == "--out") && i + 1 < argc) {
            (a == "--content" ? content : out) = argv[++i];
        } else if (a == "-h" || a == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            std::fprintf(stderr, "pilco_manifest: unexpected %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (content.empty() || out.empty()) return std::fprintf(stderr, "%s", kUsage), 2;
    std::string error;
    const auto manifest = engine::FileManifest::Make(content, &error);
    if (!manifest) {
        std::fprintf(stderr, "pilco_manifest: %s\n", error.c_str());
        return 1;
    }
    engine::files::SetDurableWrites(false);  // made again by every build
    if (!engine::files::WriteFileAtomic(out, manifest->ToText(), &error)) {
        std::fprintf(stderr, "pilco_manifest: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
