/*
 * Keeps the toys' names and descriptions in memory as editable texts. Load reads the toy list,
 * TableTexts and CompiledTexts hand out pointers into it, and Store writes it back with whatever
 * was changed through them.
 */
#include "shops/gacha_text_family.h"

#include "localisation/text_file.h"
#include "shops/gacha.h"

namespace {

class GachaTextFamily : public TextFamily {
public:
    std::string Name() const override { return "gacha"; }
    std::string TableFile() const override { return "/gachaLocalisation.json"; }

    bool Load(const std::filesystem::path& content, std::string* error) override {
        auto data = PilcoGachaItemData::LoadFile(content / PilcoGachaItemData::ResourcePath, error);
        if (!data) return false;
        // Replaced only after a good read, so a failed Load leaves the earlier list in place.
        toys_ = std::move(*data);
        // The IDs follow the toy numbers, whatever the file says: numbers are what records keep.
        for (std::size_t i = 0; i < toys_.gachaItems.size(); ++i) {
            // Toy 4 gets GACHA_4_NAME, so reordering the list changes the IDs.
            toys_.gachaItems[i].name.ID = "GACHA_" + std::to_string(i) + "_NAME";
            toys_.gachaItems[i].gachaDescription.ID = "GACHA_" + std::to_string(i) + "_DESC";
        }
        return true;
    }
    bool Store(const std::filesystem::path& content, std::string* error) override {
        return TextFile::StoreRecordKeepingLayout(content / PilcoGachaItemData::ResourcePath, toys_, error);
    }

    // The pointers aim into toys_, so another successful Load makes them invalid.
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& toy : toys_.gachaItems) {
            out.push_back(&toy.name);
            out.push_back(&toy.gachaDescription);
        }
        return out;
    }
    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override { return {{1, TableTexts()}}; }

private:
    PilcoGachaItemData toys_;
};

}  // namespace

std::unique_ptr<TextFamily> MakeGachaTextFamily() { return std::make_unique<GachaTextFamily>(); }
