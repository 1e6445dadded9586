#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

// A one-line text the player types into: a tap focuses it, the system's text input fills it,
// Backspace and Delete remove characters, Enter (or a tap elsewhere) ends the edit, and the
// clipboard pastes, copies and cuts the whole text.
class InputField : public Component, public PointerHandler {
public:
    Ref<TextBox> textComponent;
    Ref<Object> placeholder;  // shown while the text is empty and the field not focused
    int characterLimit = 0;   // characters (not bytes); 0: none
    bool interactable = true;
    BasicEvent<std::string> onValueChanged;
    BasicEvent<std::string> onEndEdit;

    static void Describe(TypeBuilder<InputField>& t);

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool focused() const { return focused_; }
    void Focus();
    void EndEdit();

    void Start() override { Show(); }
    void Update() override;
    void OnDisable() override;
    bool OnPointerDown(const PointerData&) override { return true; }
    void OnPointerUp(const PointerData&, bool over) override;

    // Only the characters a one-line field can hold: no control characters, at most the limit.
    static std::string Clean(const std::string& utf8, int characterLimit);
    static std::size_t CharacterCount(const std::string& utf8);

private:
    void Show();
    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace engine
