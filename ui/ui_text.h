#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "localisation/localised_text_box.h"

// Marks a text box of the interface with the interface string it shows (content/data/
// interface_texts.json, by text ID). The UI controller fills every one of them in the display
// language, with the string's font, at start and whenever the language changes.
class UIText : public engine::Component, public LocalisedTextBox {
public:
    std::string id;

    static void Describe(engine::TypeBuilder<UIText>& t);

    engine::TextBox* Box() const { return GetComponent<engine::TextBox>(); }
    void SetText(const std::string& text) override;
    const std::string& GetText() const override;
    void SetFont(const LocalisationHelper::Font& font) override;
};

// Fills each text box with its interface string in the display language, and its font.
void FillUITexts(const std::vector<UIText*>& texts);

// The interface string with this text ID in the display language, or the ID itself (so a
// missing string is seen, not hidden). Also for texts the pages compose themselves.
std::string UIString(const std::string& id);
// The same with "{0}", "{1}", ... replaced by `values` in order, wherever the language puts them.
std::string UIStringWith(const std::string& id, const std::vector<std::string>& values);
// Fonts of the display language: 1 the default font, 2 the title font, 3 the diary's.
void ApplyFontSwitch(engine::TextBox& box, int useFontSwitch);
