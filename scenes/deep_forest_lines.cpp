/*
 * Reads the forest lines from their JSON resource, and describes the same document to the
 * localisation code as a text family whose places are pointers to its line objects.
 */
#include "scenes/deep_forest_lines.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "localisation/json_text_family.h"

DeepForestLines DeepForestLines::Load() {
    DeepForestLines lines;
    std::string error;
    const auto doc = engine::Resources::LoadJson(ResourcePath);
    // Without a document the conversion is skipped and error stays empty, so the message ends at
    // the path.
    if (!doc || !engine::FromJsonValue(*doc, lines, &error))
        engine::LogError(std::string("Deep forest lines not loaded: ") + ResourcePath + (error.empty() ? "" : ": " + error));
    return lines;
}

std::unique_ptr<TextFamily> MakeForestTextFamily() {
    JsonTextFamilyPlaces where;
    where.name = "forest";
    where.tableFile = "/forestLocalisation.json";
    where.resourcePath = DeepForestLines::ResourcePath;
    where.category = 6;
    where.places = [](const nlohmann::ordered_json& doc) {
        std::vector<nlohmann::ordered_json::json_pointer> out;
        for (const char* list : {"hikingLines", "eatingLines", "tiredLines", "faintLines"}) {
            if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array()) continue;
            // The second entry of eatingLines gives /eatingLines/1; entries that are not objects
            // are skipped but still count in the index.
            for (std::size_t i = 0; i < doc[list].size(); ++i)
                if (doc[list][i].is_object()) out.emplace_back(std::string("/") + list + "/" + std::to_string(i));
        }
        return out;
    };
    return MakeJsonTextFamily(std::move(where));
}
