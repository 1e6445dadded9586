/*
 * Offers the diary catalogue's titles and descriptions to the localisation code as one text
 * family. Load fills a private copy of the catalogue, the text getters hand out pointers into it,
 * and Store writes that same copy back. Load therefore comes first, and edits made through the
 * pointers are what Store saves.
 */
#include "collections/diary_text_family.h"

#include "collections/diary_types.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "localisation/text_file.h"

namespace {

class DiaryTextFamily : public TextFamily {
public:
    std::string Name() const override { return "diary"; }
    std::string TableFile() const override { return "/diaryLocalisation.json"; }

    bool Load(const std::filesystem::path& content, std::string* error) override {
        // A content folder without a diary has no diary texts to translate.
        if (!std::filesystem::exists(content / DiaryTypes::DiaryList::ResourcePath)) {
            // Emptying the list drops a catalogue left by an earlier Load, so its texts can't be
            // handed out for this folder.
            list_ = {};
            return true;
        }
        auto list = DiaryTypes::DiaryList::LoadFile((content / DiaryTypes::DiaryList::ResourcePath).string(), error);
        if (!list) return false;
        // LoadFile numbers the IDs from the entries' places: numbers are what records keep.
        list_ = std::move(*list);
        return true;
    }
    bool Store(const std::filesystem::path& content, std::string* error) override {
        return TextFile::StoreRecordKeepingLayout(content / DiaryTypes::DiaryList::ResourcePath, list_, error);
    }

    // The pointers hold only until the next Load replaces the list.
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& d : list_.list) {
            out.push_back(&d.name);
            out.push_back(&d.diaryDescription);
        }
        return out;
    }
    // Two entries give title 0, body 0, title 1, body 1.
    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override { return {{3, TableTexts()}}; }

private:
    DiaryTypes::DiaryList list_;
};

}  // namespace

std::unique_ptr<TextFamily> MakeDiaryTextFamily() { return std::make_unique<DiaryTextFamily>(); }
