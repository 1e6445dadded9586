#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Content delivered with the game, addressed by resource path relative to the content root
// ("scenes/Pilcorama.scene.json", "data/items.json"); templates by their path under templates/
// without the extension ("ui/world_bar"). Documents are parsed once and cached.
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

    // Throws engine::Error when the file is missing or is not valid JSON.
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath);
    static std::shared_ptr<const nlohmann::json> LoadTemplate(std::string_view templatePath);
    static std::string TemplateResourcePath(std::string_view templatePath);

    static void ClearCache();
};

}  // namespace engine
