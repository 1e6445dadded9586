#pragma once
#include <string>
#include <vector>

#include "dialogue/dialogue_view.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_reveal.h"

class DialogueManager;

// The dialogue window: the speaker's portrait and name with the friendship heart, the line
// being revealed, and the yes and no buttons (with the icon of the item a question is about).
// It slides up and fades in when it opens and goes the same way when it closes; while it is on
// screen a tap anywhere advances the conversation and never reaches the world behind it. Space
// or Enter advance too; Y or the left arrow answers yes, N or the right arrow no.
class DialogueWindow : public engine::Component, public DialogueView {
public:
    engine::Ref<DialogueManager> manager;
    engine::Ref<engine::Object> window;  // everything that shows, switched off while closed
    engine::Ref<engine::CanvasGroup> group;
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
    float openSeconds = 0.18f;
    float slide = 80;  // canvas units the panel rises while opening

    static void Describe(engine::TypeBuilder<DialogueWindow>& t);

    void Awake() override;
    void Update() override;

    // The view.
    void Open(const Dialogue& dialogue, bool showPortrait) override;
    void ShowHeart(int sprite) override;
    void StartLine(const std::string& text, float duration, float delay) override;
    bool LinePlaying() override;
    void HurryLine(float duration, float delay) override;
    void ShowItemIcon(int itemNumber) override;
    void ShowChoice(const std::string& yes, const std::string& no) override;
    void Close() override;
    bool IsOpen() override { return open_; }

    // The animation's state, "IsOpen" and how far it has come (0 closed, 1 open).
    float Progress() const { return progress_; }
    // Keys, once a frame while open: advance, yes, no.
    enum class Key { Advance, Yes, No };
    void Press(Key key);

private:
    void Apply();
    bool open_ = false;
    float progress_ = 0;
    float bounce_ = 0;
    engine::Vector2 restPosition_;
    engine::Vector2 markRest_;
    bool choice_ = false;
};
