#pragma once
#include <string>

namespace engine {
class Object;
}

// The interface's pages: whether one is open, closing them on return, and the pages a location
// scene brings with it.
class Pages {
public:
    virtual ~Pages() = default;
    virtual bool AnyPageActive() = 0;
    // A page, a popup, a fade of one, or anything else of the interface that holds the player's
    // attention: world taps are ignored while it is true.
    virtual bool UIActive() = 0;
    // Returns whether the pages were asked to stay open on the next return, and clears it.
    virtual bool TakeKeepPagesOpen() = 0;
    virtual void SetKeepPagesOpen() = 0;
    virtual void CloseAll() = 0;
    virtual void OpenHelpPage() = 0;
    // A page of the interface by its object's name (scene controls).
    virtual void OpenPage(const std::string& name) = 0;
    // The interface strings of every page, in the display language.
    virtual void ApplyUiStrings() = 0;
    // Once a frame.
    virtual void Update() = 0;
    // A scene's own page objects.
    virtual bool PageVisible(engine::Object& page) = 0;
    virtual void ClosePage(engine::Object& page, bool onFocus) = 0;
    virtual void UpdatePage(engine::Object& page) = 0;
    // Gives a scene's own canvas the game camera and the main canvas's match value.
    virtual void PrepareCanvas(engine::Object& canvas) = 0;
    // The options page's language drop-down shows this language.
    virtual void SetLanguageDropDown(int language) = 0;
};
