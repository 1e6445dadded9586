#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/input_field.h"
#include "localisation/localisation_helper.h"
#include "ui/ui_page.h"

class CustomTranslationLoad;
struct InterfaceTexts;

// The popup where a player enters the address or key of a translation sheet. The checks,
// the download and the parse report through the loading popup's text; nothing changes unless
// the whole sheet loaded and was saved. A page of the interface; its text field and writing
// system buttons are wired in the scene, and it reports through the popups service and the
// options page's language list.
class TranslationPopup : public UIPage {
public:
    engine::Ref<engine::InputField> inputField;
    // One mark per writing system button (1 to 6, see SetFontStyle).
    std::vector<engine::Ref<engine::Object>> writingMarks;

    std::string input;
    int writingStyleDropDown = 0;  // 0 means no writing system chosen yet
    LocalisationHelper::Language previousLang = LocalisationHelper::Language::EN;

    // When set, the messages show in the player's language (they are interface strings too);
    // otherwise in English.
    const InterfaceTexts* interfaceTexts = nullptr;

    static void Describe(engine::TypeBuilder<TranslationPopup>& t);

    void Open() override;
    void Close() override;
    void CheckUrl();
    // A writing system button.
    void SetWritingSystem(int dropDownValue);
    void LoadTranslation(const std::string& url);
    // Once per frame while a sheet is loading.
    void Update() override;
    void SetLanguage(int i);
    void EndLoadingText(const std::string& text);
    static LocalisationHelper::Language SetFontStyle(int dropDownValue);

    bool loading() const { return load_ != nullptr; }
    float progress() const;
    const std::string& lastText() const { return lastText_; }

private:
    void Show(const std::string& text);
    std::shared_ptr<CustomTranslationLoad> load_;
    std::string lastText_;
};
