#pragma once
// Finds the providers of the game's services in a source tree: every class or struct whose bases
// name a service interface. The wiring test asks, for each one found, that boot has wired its
// service, so a provider that is written but never wired fails the test by name.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct ProviderFound {
    std::string className;
    std::string file;  // relative to the scanned root
};

// Interface name -> the classes that derive from it, in the game folders under `root`.
inline std::map<std::string, std::vector<ProviderFound>> FindServiceProviders(
    const std::filesystem::path& root, const std::set<std::string>& interfaces,
    const std::set<std::string>& skipFiles = {}) {
    namespace fs = std::filesystem;
    static const char* kFolders[] = {"core", "scenes", "persistence", "items", "shops", "collections", "dialogue",
                                     "localisation", "ui", "ads", "online", "minigames", "app"};
    static const std::regex kClass(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;()]+)\{)");
    static const std::regex kWord(R"(\w+)");
    std::map<std::string, std::vector<ProviderFound>> found;
    for (const char* folder : kFolders) {
        std::error_code ec;
        if (!fs::is_directory(root / folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (skipFiles.count(rel)) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator m(source.begin(), source.end(), kClass), end; m != end; ++m) {
                const std::string bases = (*m)[2];
                std::stringstream list(bases);
                std::string base;
                while (std::getline(list, base, ',')) {
                    // The last word of "public engine::Component" or "public Diary".
                    std::string last;
                    for (std::sregex_iterator w(base.begin(), base.end(), kWord); w != std::sregex_iterator(); ++w)
                        last = w->str();
                    if (interfaces.count(last)) found[last].push_back({(*m)[1], rel});
                }
            }
        }
    }
    return found;
}

}  // namespace testsupport
