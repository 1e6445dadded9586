/*
 * Puts interface strings and their fonts into text boxes. Strings are looked up by ID in the
 * loaded table, which may be absent; FillUITexts then leaves the boxes alone, while UIString falls
 * back to the ID. Fonts come from the LocalisationHelper and are left unchanged without one.
 */
#include "ui/ui_text.h"

#include "localisation/interface_texts.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "localisation/localisation_helper.h"

const InterfaceTexts* LoadedInterfaceTexts();

void UIText::Describe(engine::TypeBuilder<UIText>& t) { t.Field("id", &UIText::id); }

void UIText::SetText(const std::string& text) {
    if (engine::TextBox* b = Box()) b->text = text;
}

const std::string& UIText::GetText() const {
    // A static empty string, because the function returns a reference that must outlive the call.
    static const std::string none;
    const engine::TextBox* b = Box();
    return b ? b->text : none;
}

void UIText::SetFont(const LocalisationHelper::Font& font) {
    engine::TextBox* b = Box();
    if (!b || font.file.empty()) return;
    b->font = font.file;
    b->faceIndex = font.faceIndex;
}

void FillUITexts(const std::vector<UIText*>& texts) {
    const InterfaceTexts* table = LoadedInterfaceTexts();
    if (!table) return;
    std::vector<LocalisationHelper::UIStringBoxes> boxes;
    for (UIText* t : texts) {
        const InterfaceTexts::UIString* s = table->Find(t->id);
        if (!s) {
            engine::LogWarning("No interface string \"" + t->id + "\" (on '" + t->gameObject()->path() + "')");
            // An unknown ID is logged and skipped, so that box keeps its present text and the rest
            // are still filled.
            continue;
        }
        // The entry points at the table's own string instead of copying it, so the table must stay
        // loaded while the entry is used.
        boxes.push_back({&s->text, s->useFontSwitch, {t}});
    }
    if (LocalisationHelper* helper = LocalisationHelper::instance) {
        helper->SetUIStrings(boxes);
    } else {
        // With no helper only the texts are set; useFontSwitch is not applied.
        for (auto& b : boxes)
            for (LocalisedTextBox* box : b.textBoxes) box->SetText(b.text->Get());
    }
}

std::string UIString(const std::string& id) {
    const InterfaceTexts* texts = LoadedInterfaceTexts();
    const InterfaceTexts::UIString* s = texts ? texts->Find(id) : nullptr;
    return s ? s->text.Get() : id;
}

std::string UIStringWith(const std::string& id, const std::vector<std::string>& values) {
    std::string text = UIString(id);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string token = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted value, so a value that contains its own token
        // cannot loop forever. "{0} of {1}" with "3" and "5" gives "3 of 5".
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + values[i].size()))
            text.replace(at, token.size(), values[i]);
    }
    return text;
}

void ApplyFontSwitch(engine::TextBox& box, int useFontSwitch) {
    LocalisationHelper* helper = LocalisationHelper::instance;
    if (!helper) return;
    const auto& fonts = helper->GetFontSwitch();
    const LocalisationHelper::Font* f = useFontSwitch == 1   ? &fonts.defaultFont
                                        : useFontSwitch == 2 ? &fonts.altFont
                                        : useFontSwitch == 3 ? &fonts.altFont2
                                                             : nullptr;
    // Any number other than 1 to 3, or a font with no file, leaves the box's font as it is.
    if (!f || f->file.empty()) return;
    box.font = f->file;
    box.faceIndex = f->faceIndex;
}
