/*
 * Offers the item catalogue's names and descriptions to the localisation code as one text family.
 * Load fills a private copy of the catalogue, the text lists point straight into that copy, and
 * Store writes it back, so edits made through the pointers are what gets saved.
 */
#include "items/item_text_family.h"

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "items/pilco_item_data.h"
#include "localisation/text_file.h"

namespace {

class ItemTextFamily : public TextFamily {
public:
    std::string Name() const override { return "items"; }
    std::string TableFile() const override { return "/itemsLocalisation.json"; }

    bool Load(const std::filesystem::path& content, std::string* error) override {
        auto data = PilcoItemData::LoadFile(content / PilcoItemData::ResourcePath, error);
        if (!data) return false;
        // Reached only after a successful read; a failed Load keeps the earlier catalogue.
        data_ = std::move(*data);
        // The IDs follow the item numbers, whatever the file says: numbers are what records keep.
        for (std::size_t i = 0; i < data_.items.size(); ++i) {
            data_.items[i].name.ID = "ITEM_" + std::to_string(i) + "_NAME";
            data_.items[i].description.ID = "ITEM_" + std::to_string(i) + "_DESC";
        }
        return true;
    }
    bool Store(const std::filesystem::path& content, std::string* error) override {
        return TextFile::StoreRecordKeepingLayout(content / PilcoItemData::ResourcePath, data_, error);
    }

    // Name and description of item 0, then of item 1, and so on.
    std::vector<StringT*> TableTexts() override {
        // These pointers lead into data_.items, so a list must not be used after another Load.
        std::vector<StringT*> out;
        for (auto& item : data_.items) {
            out.push_back(&item.name);
            out.push_back(&item.description);
        }
        return out;
    }

    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override {
        return {{2, TableTexts()}};
    }

private:
    PilcoItemData data_;
};

}  // namespace

std::unique_ptr<TextFamily> MakeItemTextFamily() { return std::make_unique<ItemTextFamily>(); }
