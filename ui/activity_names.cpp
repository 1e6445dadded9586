#include "ui/activity_names.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "localisation/localisation_settings.h"
#include "localisation/text_families.h"
#include "localisation/text_file.h"

namespace {

std::optional<ActivityNames>& Loaded() {
    static std::optional<ActivityNames> names;
    return names;
}

std::optional<ActivityNames> Read(const std::filesystem::path& file, std::string* error) {
    auto text = engine::files::ReadFile(file);
    ActivityNames names;
    if (!text) return names;  // none yet: the family makes it from the table
    if (!engine::FromJson(*text, names, error)) return std::nullopt;
    return names;
}

// The activity table's names and English, in table order.
bool ReadTable(const std::filesystem::path& content, std::vector<std::pair<std::string, std::string>>& out,
               std::string* error) {
    // A content folder without an activity table has no activity names to translate.
    auto text = engine::files::ReadFile(content / "data" / "activities.json");
    if (!text) return true;
    try {
        const auto doc = nlohmann::json::parse(*text);
        for (const auto& a : doc.at("activities"))
            out.emplace_back(a.value("activityName", ""), a.value("displayName", ""));
    } catch (const std::exception& e) {
        if (error) *error = std::string("data/activities.json: ") + e.what();
        return false;
    }
    return true;
}

class ActivityTextFamily : public TextFamily {
public:
    std::string Name() const override { return "activities"; }
    std::string TableFile() const override { return "/activitiesLocalisation.json"; }

    // The list follows the activity table: a new activity gets its English, a changed English
    // replaces the old one (its translations stay for the translators to check).
    bool Load(const std::filesystem::path& content, std::string* error) override {
        auto names = Read(content / ActivityNames::ResourcePath, error);
        if (!names) return false;
        std::vector<std::pair<std::string, std::string>> table;
        if (!ReadTable(content, table, error)) return false;
        std::map<std::string, StringT> byId;
        for (auto& n : names->names) byId[n.ID] = n;
        names_.names.clear();
        for (const auto& [name, english] : table) {
            if (name.empty()) continue;
            StringT s = byId.count(ActivityNames::IdOf(name)) ? byId[ActivityNames::IdOf(name)] : StringT{};
            s.ID = ActivityNames::IdOf(name);
            if (!english.empty()) s.EN = english;
            names_.names.push_back(std::move(s));
        }
        return true;
    }
    bool Store(const std::filesystem::path& content, std::string* error) override {
        ActivityNames::Reset();
        return TextFile::StoreRecordKeepingLayout(content / ActivityNames::ResourcePath, names_, error);
    }
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& n : names_.names) out.push_back(&n);
        return out;
    }
    // After the dialogue, so the sheets made before activity names were compiled still match.
    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override { return {{5, TableTexts()}}; }

private:
    ActivityNames names_;
};

}  // namespace

std::string ActivityNames::Get(const std::string& activityName, const std::string& displayName) {
    auto& loaded = Loaded();
    if (!loaded) {
        std::string error;
        loaded = Read(LocalisationSettings::ContentFolder() / ResourcePath, &error);
        if (!loaded) {
            engine::LogError("Activity names not loaded: " + error);
            loaded.emplace();
        }
    }
    const std::string id = IdOf(activityName);
    for (const auto& n : loaded->names)
        if (n.ID == id && !n.EN.empty()) return n.Get();
    return displayName;
}

void ActivityNames::Reset() { Loaded().reset(); }

std::unique_ptr<TextFamily> MakeActivityTextFamily() { return std::make_unique<ActivityTextFamily>(); }
