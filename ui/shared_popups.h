#pragma once
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "ui/ui_page.h"

// A title and a text over everything, for news the player should read (a new adventure, how
// to share the diary). It fades in, and takes taps only once it is fully there for a second.
class InfoPopup : public UIPage {
public:
    engine::Ref<engine::TextBox> title;
    engine::Ref<engine::TextBox> description;

    InfoPopup() { fadeTime = 0; }
    static void Describe(engine::TypeBuilder<InfoPopup>& t);

    void ShowInfo(const std::string& titleText, const std::string& descriptionText);
    // For scene controls: the two interface strings "<id>_TITLE" and "<id>_BODY".
    void ShowInfoById(const std::string& id);
    void Open() override;
    void Close() override;
    void UIUpdate() override;

private:
    bool closing_ = false;
};

// "Leave Pilco for now?": leaving sends the game to the background, as a phone's home button
// would; on a desktop, where there is no background, the window closes after the game saved.
class ExitPopup : public UIPage {
public:
    static void Describe(engine::TypeBuilder<ExitPopup>& t);
    void Exit();
    // What leaving does; the program sets it (a test may too).
    static std::function<void()> sendToBackground;
};

// A small card with a turning carrot and a line of text, while something loads.
class LoadingPopup : public UIPage {
public:
    engine::Ref<engine::TextBox> text;
    engine::Ref<engine::RectTransform> spinner;
    float closeDelay = 1;

    static void Describe(engine::TypeBuilder<LoadingPopup>& t);
    void Open() override;
    void SetText(const std::string& s);
    void CloseDelay();
    void UIUpdate() override;

private:
    float closeIn_ = -1;
};

// How to play: shown once, before the first daily prize. A tap after a second closes it, and
// closing hands over to the daily prize.
class HelpPage : public UIPage {
public:
    engine::Ref<engine::RectTransform> card;
    float startY = 0;

    HelpPage() { fadeTime = 0; }
    static void Describe(engine::TypeBuilder<HelpPage>& t);
    void Awake() override;
    void Open() override;
    void Close() override;
    void UIUpdate() override;

private:
    bool closing_ = false;
};
