#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "persistence/simple_save.h"
#include "ui/ui_page.h"

// The transfer pop-up: shows the current game as a transfer code to copy to the system
// clipboard, or takes a code pasted from another computer and puts that game in place of this
// one (which is kept as a backup first, as the page says).
class SavePopup : public UIPage {
public:
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextBox> buttonText;
    // The two hints (what to do with a code, what loading one does) and the answer to a load.
    engine::Ref<engine::TextBox> hint;
    engine::Ref<engine::TextBox> message;
    engine::Ref<engine::Object> pasteButton;
    // The labels: interface strings.
    std::string copyToClipboard = "UI_TRANSFER_COPY";
    std::string loadSave = "UI_TRANSFER_LOAD";
    std::string copiedClipboard = "UI_TRANSFER_COPIED";

    static void Describe(engine::TypeBuilder<SavePopup>& t);

    void OpenSave();
    void CopyToClipboard();
    void OpenLoad();
    void Paste();
    void LoadSave();
    // The button's one action, as the page was opened.
    void Act();

    // The interface string that tells the player why a code was refused.
    static const char* ProblemText(SimpleSave::Problem problem);

private:
    enum class Mode { Show, Load };
    void Prepare(Mode mode);
    void Say(const std::string& textId);
    Mode mode_ = Mode::Show;
};
