#pragma once
#include <string>

// Pop-ups over the pages: the daily prize, the custom-translation popup and the loading popup
// it reports through.
class Popups {
public:
    virtual ~Popups() = default;
    virtual void ShowDailyPrize(int prizeIndex) = 0;
    virtual void OpenTranslationPopup() = 0;
    virtual void CloseTranslationPopup() = 0;
    // The loading popup's text, and its end.
    virtual void ShowLoadingText(const std::string& text) = 0;
    virtual void EndLoading() = 0;
};
