/*
 * Keeps the list of text families that the localisation pipeline walks, and supplies the one for
 * the interface texts. The list fills itself: the first All, Find or Register puts the content's
 * own families in, and later calls work on that same list. A family hands out pointers into the
 * texts it holds, so a caller loads it, changes texts through those pointers and then calls Store
 * to write them back.
 */
#include "localisation/text_families.h"

#include "collections/diary_text_family.h"
#include "dialogue/dialogue_files.h"
#include "items/item_text_family.h"
#include "localisation/interface_texts.h"
#include "localisation/json_text_family.h"
#include "scenes/deep_forest_lines.h"
#include "shops/gacha_text_family.h"
#include "ui/activity_names.h"

namespace {

bool g_registered = false;

std::vector<std::unique_ptr<TextFamily>>& Families() {
    static std::vector<std::unique_ptr<TextFamily>> families;
    return families;
}

class InterfaceTextFamily : public TextFamily {
public:
    std::string Name() const override { return "ui"; }
    std::string TableFile() const override { return "/uiLocalisation.json"; }

    // A failed read leaves the texts of an earlier Load in place, since texts_ is assigned after
    // the check.
    bool Load(const std::filesystem::path& content, std::string* error) override {
        auto texts = InterfaceTexts::Load(InterfaceTexts::PathIn(content), error);
        if (!texts) return false;
        texts_ = std::move(*texts);
        return true;
    }
    bool Store(const std::filesystem::path& content, std::string* error) override {
        return texts_.Store(InterfaceTexts::PathIn(content), error);
    }

    // The notification texts will lead this table once the notification manager has its
    // content; then come the interface strings, the loading texts and the tips.
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& s : texts_.uiStrings) out.push_back(&s.text);
        out.push_back(&texts_.loadingString);
        out.push_back(&texts_.continueString);
        for (auto& t : texts_.tips) out.push_back(&t.tipText);
        return out;
    }

    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override {
        // The order here sets positions in the compiled list and differs from the table's. With
        // two tips, the loading texts take places 0 and 1 of this family's share, the tips 2 and
        // 3, and the first interface string 4.
        std::vector<StringT*> category0{&texts_.loadingString, &texts_.continueString};
        for (auto& t : texts_.tips) category0.push_back(&t.tipText);
        for (auto& s : texts_.uiStrings) category0.push_back(&s.text);
        return {{0, std::move(category0)}};
    }

    std::vector<StringTWrapper::Review> Reviews() override {
        std::vector<StringTWrapper::Review> out;
        for (const auto& s : texts_.uiStrings)
            if (s.review && !s.review->empty()) out.push_back({s.text.ID, *s.review});
        for (const auto& t : texts_.tips)
            if (t.review && !t.review->empty()) out.push_back({t.tipText.ID, *t.review});
        return out;
    }

private:
    InterfaceTexts texts_;
};

}  // namespace

std::unique_ptr<TextFamily> MakeInterfaceTextFamily() { return std::make_unique<InterfaceTextFamily>(); }

void RegisterContentFamilies() {
    TextFamilies::Register(MakeInterfaceTextFamily());
    TextFamilies::Register(MakeItemTextFamily());
    TextFamilies::Register(MakeActivityTextFamily());
    TextFamilies::Register(MakeDialogueTextFamily());
    TextFamilies::Register(MakeNamesTextFamily());
    TextFamilies::Register(MakeDiaryTextFamily());
    TextFamilies::Register(MakeGachaTextFamily());
    TextFamilies::Register(MakeNotificationTextFamily());
    TextFamilies::Register(MakeForestTextFamily());
}

std::vector<std::unique_ptr<TextFamily>>& TextFamilies::All() {
    if (!g_registered) {
        // Set before the call: while the flag is false Register asks All for the list, and the two
        // would call each other without end.
        g_registered = true;
        RegisterContentFamilies();
    }
    return Families();
}

void TextFamilies::Register(std::unique_ptr<TextFamily> family) {
    // Before first use this goes through All, so the content's families are in the list already
    // and a family of the same name replaces its counterpart.
    auto& all = g_registered ? Families() : All();
    for (auto& f : all) {
        if (f->Name() == family->Name()) {
            // The newcomer takes the old family's place, so the order of the list holds. The old
            // one is destroyed, and a pointer that Find returned for it dangles.
            f = std::move(family);
            return;
        }
    }
    all.push_back(std::move(family));
}

TextFamily* TextFamilies::Find(const std::string& name) {
    for (auto& f : All())
        if (f->Name() == name) return f.get();
    return nullptr;
}

void TextFamilies::Reset() {
    Families().clear();
    g_registered = false;
}

void TextFamilies::Clear() {
    Families().clear();
    // With the flag true, All returns the empty list as it is; after Reset it would register the
    // content's families again.
    g_registered = true;
}
