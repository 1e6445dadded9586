/*
 * Keeps the texts found at chosen places of one JSON content file: reads them into memory, lets
 * callers edit them there and merges them back. Load fills two parallel lists, the places and the
 * texts, and Store pairs them by index, so a successful Load must come before Store. TableTexts
 * and CompiledTexts hand out pointers into the text list, which the next Load ends. The
 * notification family is the same class with a function that finds each title and body.
 */
#include "localisation/json_text_family.h"

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "localisation/text_file.h"

namespace {

using OJson = nlohmann::ordered_json;

class JsonTextFamily : public TextFamily {
public:
    explicit JsonTextFamily(JsonTextFamilyPlaces where) : where_(std::move(where)) {}

    std::string Name() const override { return where_.name; }
    std::string TableFile() const override { return where_.tableFile; }

    bool Load(const std::filesystem::path& content, std::string* error) override {
        texts_.clear();
        places_.clear();
        const auto path = content / where_.resourcePath;
        const auto text = engine::files::ReadFile(path);
        // A content folder without the file has none of these texts to translate.
        if (!text) {
            // With places_ empty, a later Store returns true at once, so a missing file is not
            // created.
            doc_ = OJson();
            return true;
        }
        // With exceptions turned off, parse marks bad input as discarded instead of throwing, and
        // the next check turns that into an error.
        doc_ = OJson::parse(*text, nullptr, false);
        if (doc_.is_discarded()) {
            if (error) *error = where_.resourcePath + " does not read";
            return false;
        }
        places_ = where_.places(doc_);
        for (const auto& p : places_) {
            StringT s;
            std::string why;
            // The ordered value is written out and parsed again to hand FromJsonValue a plain json
            // value. A failure here leaves texts_ shorter than places_, which is why Store may
            // follow only a Load that returned true.
            if (!engine::FromJsonValue(nlohmann::json::parse(doc_.at(p).dump()), s, &why)) {
                if (error) *error = where_.resourcePath + p.to_string() + ": " + why;
                return false;
            }
            texts_.push_back(std::move(s));
        }
        return true;
    }

    bool Store(const std::filesystem::path& content, std::string* error) override {
        if (places_.empty()) return true;
        for (std::size_t i = 0; i < places_.size(); ++i)
            TextFile::MergeTexts(doc_[places_[i]], OJson::parse(engine::ToJson(texts_[i])));
        return TextFile::StoreKeepingLayout(content / where_.resourcePath, doc_, error);
    }

    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& t : texts_) out.push_back(&t);
        return out;
    }

    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override {
        // An empty result also tells Compile not to store this family.
        if (where_.category < 0) return {};
        return {{where_.category, TableTexts()}};
    }

private:
    JsonTextFamilyPlaces where_;
    OJson doc_;
    std::vector<OJson::json_pointer> places_;
    std::vector<StringT> texts_;
};

}  // namespace

std::unique_ptr<TextFamily> MakeJsonTextFamily(JsonTextFamilyPlaces where) {
    return std::make_unique<JsonTextFamily>(std::move(where));
}

std::unique_ptr<TextFamily> MakeNotificationTextFamily() {
    JsonTextFamilyPlaces where;
    where.name = "notifications";
    where.tableFile = "/notificationsLocalisation.json";
    where.resourcePath = "templates/Online/NotificationManager.json";
    where.category = 7;
    where.places = [](const OJson& doc) {
        std::vector<OJson::json_pointer> out;
        if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_array()) return out;
        const auto& components = doc["components"];
        for (std::size_t c = 0; c < components.size(); ++c) {
            const auto& comp = components[c];
            if (!comp.is_object() || comp.value("type", "") != "NotificationManager") continue;
            const std::string at = "/components/" + std::to_string(c) + "/";
            auto one = [&](const std::string& where, const OJson& n) {
                if (!n.is_object()) return;
                for (const char* part : {"title", "body"})
                    if (n.contains(part) && n[part].is_object()) out.emplace_back(where + "/" + part);
            };
            // The ordered document iterates in file order, and that becomes the table and compile
            // order. Plain members such as the type string are dropped in one() because they are
            // not objects. In component 2, entry 1 of an array "calls" gives
            // "/components/2/calls/1/title", then the same with "body".
            for (auto it = comp.begin(); it != comp.end(); ++it) {
                const std::string& key = it.key();  // member names here hold no "/" or "~"
                if (it.value().is_array()) {
                    for (std::size_t i = 0; i < it.value().size(); ++i)
                        one(at + key + "/" + std::to_string(i), it.value()[i]);
                } else {
                    one(at + key, it.value());
                }
            }
        }
        return out;
    };
    return MakeJsonTextFamily(std::move(where));
}
