#pragma once
#include <string>

class Dialogue;

// What a conversation shows while it runs: the dialogue window is one, a test may hold
// another. The runner decides what happens and when; the view only shows it.
class DialogueView {
public:
    virtual ~DialogueView() = default;

    // The window opens on this character: its name, and its portrait when `portrait`. The
    // choice buttons, the item icon and the heart start hidden.
    virtual void Open(const Dialogue& dialogue, bool portrait) = 0;
    // The friendship heart, by band (0 to 5).
    virtual void ShowHeart(int sprite) = 0;
    // A line starts revealing: each character takes `duration` and starts `delay` after the
    // one before it.
    virtual void StartLine(const std::string& text, float duration, float delay) = 0;
    virtual bool LinePlaying() = 0;
    // What remains of the line at this pace.
    virtual void HurryLine(float duration, float delay) = 0;
    // The icon of the item a choice is about; 0 hides it.
    virtual void ShowItemIcon(int itemNumber) = 0;
    // The yes and no buttons with their captions (an empty caption hides its button) and the
    // continue button hidden; or, with both empty, the continue button back.
    virtual void ShowChoice(const std::string& yes, const std::string& no) = 0;
    virtual void CloseWindow() = 0;
    virtual bool WindowOpen() = 0;
};
