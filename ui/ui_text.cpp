#include "ui/ui_text.h"

#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"

const InterfaceTexts* LoadedInterfaceTexts();

void UIText::Describe(engine::TypeBuilder<UIText>& t) { t.Field("id", &UIText::id); }

void UIText::SetText(const std::string& text) {
    if (engine::TextBox* b = Box()) b->text = text;
}

const std::string& UIText::GetText() const {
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

std::string UIString(const std::string& id) {
    const InterfaceTexts* texts = LoadedInterfaceTexts();
    const InterfaceTexts::UIString* s = texts ? texts->Find(id) : nullptr;
    return s ? s->text.Get() : id;
}

void ApplyFontSwitch(engine::TextBox& box, int useFontSwitch) {
    LocalisationHelper* helper = LocalisationHelper::instance;
    if (!helper) return;
    const auto& fonts = helper->GetFontSwitch();
    const LocalisationHelper::Font* f = useFontSwitch == 1   ? &fonts.defaultFont
                                        : useFontSwitch == 2 ? &fonts.altFont
                                        : useFontSwitch == 3 ? &fonts.altFont2
                                                             : nullptr;
    if (!f || f->file.empty()) return;
    box.font = f->file;
    box.faceIndex = f->faceIndex;
}
