#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// Content delivered with the game, addressed by resource path relative to the content root
// ("scenes/Pilcorama.scene.json", "data/items.json"); templates by their path under templates/
// without the extension ("ui/world_bar"). Documents are parsed once and cached; of the scenes
// only the few read last are kept.
class Resources {
public:
    // The app sets the root; until then it is $PILCO_CONTENT_DIR, else "content" in the
    // working folder. Changing it empties the cache.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // Throws engine::Error for a path that is empty, absolute or climbs out of the root: names
    // in content and saves are outside input and must never reach other files.
    static std::filesystem::path PathOf(std::string_view resourcePath);
    static bool Exists(std::string_view resourcePath);
    static bool TemplateExists(std::string_view templatePath);

    // Throws engine::Error when the file is missing, is not valid JSON or nests deeper than
    // kMaxJsonNesting (engine/io/json_nesting.h).
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath);
    static std::shared_ptr<const nlohmann::json> LoadTemplate(std::string_view templatePath);
    static std::string TemplateResourcePath(std::string_view templatePath);

    static void ClearCache();
};

// Marks a resource as being read for as long as it lives. Entering one that is already being
// read (a file that includes itself, directly or through others) throws engine::Error with the
// chain, "Include loop: data/a.json → data/b.json → data/a.json", so such content is refused
// with its reason instead of being read for ever. `kind` ("Include", "Template") keeps
// separate chains apart and starts the message.
class ResourceChain {
public:
    static constexpr std::size_t kMaxLength = 32;

    ResourceChain(const char* kind, std::string path);
    ~ResourceChain();
    ResourceChain(const ResourceChain&) = delete;
    ResourceChain& operator=(const ResourceChain&) = delete;
};

}  // namespace engine
