#pragma once
#include <memory>
#include <string>

#include "localisation/localisation_helper.h"

class CustomTranslationLoad;
struct InterfaceTexts;

// The popup where a player enters the address or key of a translation sheet. The checks,
// the download and the parse report through the loading popup's text; nothing changes unless
// the whole sheet loaded and was saved. (A plain class until the interface pages land; it reports
// through the popups service and the options page's drop-down.)
class TranslationPopup {
public:
    std::string input;
    int writingStyleDropDown = 0;  // 0 means no writing system chosen yet
    LocalisationHelper::Language previousLang = LocalisationHelper::Language::EN;

    // When set, the messages show in the player's language (they are interface strings too);
    // otherwise in English.
    const InterfaceTexts* interfaceTexts = nullptr;

    void Open();
    void Close();
    void CheckUrl();
    void LoadTranslation(const std::string& url);
    // Once per frame while a sheet is loading.
    void Update();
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
