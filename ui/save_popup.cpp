/*
 * Runs one page in two modes: showing a transfer code to copy, or taking one to load. OpenSave and
 * OpenLoad both go through Prepare, which records the mode and resets the controls before the page
 * opens. Act then routes the shared button to CopyToClipboard or LoadSave by that mode.
 * SaveTransfer makes and applies the codes; failures are told on the page itself, while a
 * successful load closes it and reports in the info pop-up.
 */
#include "ui/save_popup.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/platform/clipboard.h"
#include "persistence/save_transfer.h"
#include "ui/shared_popups.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

void SavePopup::Describe(engine::TypeBuilder<SavePopup>& t) {
    t.Inherit<UIPage>()
        .Field("input", &SavePopup::input)
        .Field("button", &SavePopup::button)
        .Field("buttonText", &SavePopup::buttonText)
        .Field("hint", &SavePopup::hint)
        .Field("message", &SavePopup::message)
        .Field("pasteButton", &SavePopup::pasteButton)
        .Field("copyToClipboard", &SavePopup::copyToClipboard)
        .Field("loadSave", &SavePopup::loadSave)
        .Field("copiedClipboard", &SavePopup::copiedClipboard)
        .Method("OpenSave", &SavePopup::OpenSave)
        .Method("CopyToClipboard", &SavePopup::CopyToClipboard)
        .Method("OpenLoad", &SavePopup::OpenLoad)
        .Method("Paste", &SavePopup::Paste)
        .Method("LoadSave", &SavePopup::LoadSave)
        .Method("Act", &SavePopup::Act);
}

// Each refusal about the code returns from inside the switch, so the last line is reached with
// None. Empty shares its text with NotACode.
const char* SavePopup::ProblemText(SimpleSave::Problem problem) {
    using P = SimpleSave::Problem;
    switch (problem) {
        case P::NotACode: return "UI_TRANSFER_NOT_A_CODE";
        case P::NewerVersion: return "UI_TRANSFER_NEWER";
        case P::Truncated: return "UI_TRANSFER_TRUNCATED";
        case P::Altered: return "UI_TRANSFER_ALTERED";
        case P::Unreadable: return "UI_TRANSFER_UNREADABLE";
        case P::Impossible: return "UI_TRANSFER_IMPOSSIBLE";
        case P::Expired: return "UI_TRANSFER_EXPIRED";
        case P::Empty: return "UI_TRANSFER_NOT_A_CODE";
        case P::None: break;
    }
    // Refused with no problem in the code: the game here could not be kept as a backup.
    return "UI_TRANSFER_NO_BACKUP";
}

// An empty id clears the message without looking up a string; Prepare uses this to drop what an
// earlier visit said.
void SavePopup::Say(const std::string& textId) {
    if (!message) return;
    message->text = textId.empty() ? std::string() : UIString(textId);
    ApplyFontSwitch(*message, 1);
}

void SavePopup::Prepare(Mode mode) {
    mode_ = mode;
    Say("");
    if (hint) {
        hint->text = UIString(mode == Mode::Show ? "UI_TRANSFER_SHOW_HINT" : "UI_TRANSFER_PASTE_HINT");
        ApplyFontSwitch(*hint, 1);
    }
    if (buttonText) {
        // This also undoes the "copied" label that CopyToClipboard leaves on the button.
        buttonText->text = UIString(mode == Mode::Show ? copyToClipboard : loadSave);
        ApplyFontSwitch(*buttonText, 1);
    }
    if (pasteButton) pasteButton->SetActive(mode == Mode::Load);
    // OpenSave turns the button off when there is no code, so it has to be turned on again for the
    // next opening.
    if (button) button->interactable = true;
    if (input) {
        // Shown to copy, the code cannot be typed over; to load, the field takes a paste.
        input->interactable = mode == Mode::Load;
        input->characterLimit = 0;
        input->SetTextWithoutNotify("");
    }
}

void SavePopup::OpenSave() {
    Prepare(Mode::Show);
    std::string problem;
    // The page opens whether or not a code could be made. On failure the detailed problem goes to
    // the log, and the player gets a general text and a disabled button.
    if (auto code = SaveTransfer::CurrentCode(&problem)) {
        if (input) input->SetTextWithoutNotify(*code);
    } else {
        engine::LogWarning("Transfer: " + problem);
        Say("UI_TRANSFER_NO_CODE");
        if (button) button->interactable = false;
    }
    Open();
}

void SavePopup::CopyToClipboard() {
    // A fresh code, with a fresh expiry, each time.
    std::string problem;
    auto code = SaveTransfer::CurrentCode(&problem);
    if (!code) {
        Say("UI_TRANSFER_NO_CODE");
        return;
    }
    // The field is updated before the clipboard is tried, so it shows the same code that is being
    // copied, and still holds it if the clipboard refuses.
    if (input) input->SetTextWithoutNotify(*code);
    if (!engine::Clipboard::Current().SetText(*code)) {
        // Without a desktop clipboard (headless, or one that refuses) the player is told where
        // else the code can come from instead of pressing a button that does nothing.
        engine::LogWarning("Transfer: the clipboard took nothing");
        Say("UI_TRANSFER_NO_CLIPBOARD");
        return;
    }
    if (buttonText) buttonText->text = UIString(copiedClipboard);
}

void SavePopup::OpenLoad() {
    Prepare(Mode::Load);
    Open();
    if (input) input->Focus();
}

void SavePopup::Paste() {
    // The mode check keeps a paste from replacing the code on show in Show mode.
    if (input && mode_ == Mode::Load) input->SetText(engine::Clipboard::Current().GetText());
}

void SavePopup::Act() {
    if (mode_ == Mode::Show) CopyToClipboard();
    else LoadSave();
}

void SavePopup::LoadSave() {
    // Pressing the button with an empty field does nothing and gives no message.
    if (!input || input->text().empty()) return;
    GameManager* gm = GameManager::instance;
    // The characters take the arriving friendships up before the save writes them.
    const auto out = SaveTransfer::LoadCode(input->text(), [gm] {
        if (gm) gm->LoadCharToCache(false);
    });
    if (!out.ok) {
        // Only an expired code is cleared from the field. Other refused texts stay, so the player
        // can complete or correct them.
        if (out.problem == SimpleSave::Problem::Expired) input->SetTextWithoutNotify("");
        Say(ProblemText(out.problem));
        return;
    }
    // Reached only when the load succeeded; after a refusal the page stays open for another try.
    CloseInstant();
    if (gm) {
        gm->AddCarrots(0);
        gm->ReturnToGame();
    }
    // The page and its message box are closed by now, so success is told in the info pop-up. The
    // fonts are switched after ShowInfo has put the texts in.
    if (UIController* ui = UIController::instance; ui && ui->info) {
        ui->info->ShowInfo(UIString("UI_TRANSFER_TITLE"), UIString("UI_TRANSFER_DONE"));
        for (auto* box : {ui->info->title.get(), ui->info->description.get()})
            if (box) ApplyFontSwitch(*box, 1);
    }
}
