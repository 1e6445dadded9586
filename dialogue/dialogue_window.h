#pragma once
#include <string>
#include <vector>

#include "dialogue/dialogue_view.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_reveal.h"
#include "ui/ui_page.h"

class DialogueManager;

// The dialogue window, a page of the interface: the speaker's portrait and name with the
// friendship heart, the line being revealed, and the yes and no buttons (with the icon of the
// item a question is about). It slides up as it fades in. While it is open a tap anywhere goes on
// with the conversation and never reaches the world behind it; Space or Enter go on too, Y or
// the left arrow answers yes, N or the right arrow no. The back key closes it as it closes any
// page, and a conversation closed that way has no consequences.
class DialogueWindow : public UIPage, public DialogueView {
public:
    engine::Ref<DialogueManager> manager;
    engine::Ref<engine::RectTransform> panel;  // what slides
    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::Object> portraitFrame;
    engine::Ref<engine::TextBox> nameText;
    engine::Ref<engine::Image> heart;
    std::vector<engine::Sprite> heartSprites;
    engine::Ref<engine::TextReveal> line;
    engine::Ref<engine::Object> yesButton;
    engine::Ref<engine::TextBox> yesText;
    engine::Ref<engine::Object> noButton;
    engine::Ref<engine::TextBox> noText;
    engine::Ref<engine::Object> continueMark;
    engine::Ref<engine::Object> itemBadge;
    engine::Ref<engine::Image> itemIcon;
    float slide = 80;  // canvas units the panel rises while opening

    static void Describe(engine::TypeBuilder<DialogueWindow>& t);

    void Awake() override;
    void Update() override;
    // The page closes; a conversation still running ends at once, with no consequences.
    void Close() override;

    // The view.
    void Open(const Dialogue& dialogue, bool showPortrait) override;
    void ShowHeart(int sprite) override;
    void StartLine(const std::string& text, float duration, float delay) override;
    bool LinePlaying() override;
    void HurryLine(float duration, float delay) override;
    void ShowItemIcon(int itemNumber) override;
    void ShowChoice(const std::string& yes, const std::string& no) override;
    void CloseWindow() override;
    bool WindowOpen() override { return visible; }

    // What the keyboard does while the window is open.
    enum class Key { Advance, Yes, No };
    void Press(Key key);

private:
    bool ListedByController() const;
    void Slide();
    engine::Vector2 restPosition_;
    engine::Vector2 markRest_;
    bool rested_ = false;
    bool choice_ = false;
    bool closing_ = false;
    float bounce_ = 0;
};
