/*
 * Presents one conversation for a dialogue manager and passes the player's key presses back to it.
 * Open clears what an earlier conversation left, so it has to come before the calls that fill in
 * the line, heart, item and choice. Each frame Update places the panel from the page's alpha and
 * turns keys into Press, where choice_ decides whether the manager hears "go on" or an answer.
 * Closing takes two routes: Close first asks a running conversation to end, while CloseWindow
 * closes the page itself.
 */
#include "dialogue/dialogue_window.h"

#include <algorithm>
#include <cmath>

#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "items/items_menu.h"
#include "items/pilco_item_data.h"
#include "localisation/localisation_helper.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace {
// Ignores a null object, so a window with unassigned parts still works, and calls SetActive only
// on a real change.
void Show(engine::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void DialogueWindow::Describe(engine::TypeBuilder<DialogueWindow>& t) {
    t.Inherit<UIPage>()
        .Field("manager", &DialogueWindow::manager)
        .Field("panel", &DialogueWindow::panel)
        .Field("portrait", &DialogueWindow::portrait)
        .Field("portraitFrame", &DialogueWindow::portraitFrame)
        .Field("nameText", &DialogueWindow::nameText)
        .Field("heart", &DialogueWindow::heart)
        .Field("heartSprites", &DialogueWindow::heartSprites)
        .Field("line", &DialogueWindow::line)
        .Field("yesButton", &DialogueWindow::yesButton)
        .Field("yesText", &DialogueWindow::yesText)
        .Field("noButton", &DialogueWindow::noButton)
        .Field("noText", &DialogueWindow::noText)
        .Field("continueMark", &DialogueWindow::continueMark)
        .Field("itemBadge", &DialogueWindow::itemBadge)
        .Field("itemIcon", &DialogueWindow::itemIcon)
        .Field("slide", &DialogueWindow::slide);
}

void DialogueWindow::Awake() {
    UIPage::Awake();
    // The rest positions may be read only once: Slide and the bobbing mark move these same
    // transforms, and a later reading could take a displaced position for the resting one.
    if (rested_) return;
    rested_ = true;
    if (panel) restPosition_ = panel->anchoredPosition;
    if (continueMark)
        if (auto* r = continueMark->GetComponent<engine::RectTransform>()) markRest_ = r->anchoredPosition;
}

bool DialogueWindow::ListedByController() const {
    const UIController* ui = UIController::instance;
    if (!ui) return false;
    // Pages are matched by address, so another dialogue window in the list does not count as this
    // one.
    return std::any_of(ui->pages.begin(), ui->pages.end(), [&](const auto& p) { return p.get() == this; });
}

// The panel rises with the page's fade, eased out: quick to arrive, soft to settle.
void DialogueWindow::Slide() {
    if (!panel) return;
    // Without a group to read alpha from, the panel sits at its rest position.
    const float p = group ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
    // At alpha 0.5 eased is 0.75, so with a slide of 80 the panel is 20 units below rest; at alpha
    // 1 it is exactly at rest.
    const float eased = 1 - (1 - p) * (1 - p);
    panel->anchoredPosition = {restPosition_.x, restPosition_.y - slide * (1 - eased)};
}

void DialogueWindow::Update() {
    // Unscaled time keeps the fade and the bobbing mark going at their own pace when game time is
    // slowed or stopped.
    const float dt = engine::Time::Get().unscaledDeltaTime;
    // A world without the interface's controller (a tool, a test) fades the page itself.
    if (!ListedByController()) StepFade(dt);
    // Comes after StepFade to use this frame's alpha, and before the visibility check so that the
    // panel keeps following the alpha of a page no longer visible.
    Slide();
    if (!visible) return;
    // Letters and the space come from typed text, the other keys from key state. Several presses
    // can pass in one frame, which is why Press checks the window's state anew each time.
    const std::string& typed = engine::Input::textInput();
    if (engine::Input::keyPressed(engine::Key::Enter) || typed.find(' ') != std::string::npos) Press(Key::Advance);
    if (engine::Input::keyPressed(engine::Key::Left) || typed.find_first_of("yY") != std::string::npos) Press(Key::Yes);
    if (engine::Input::keyPressed(engine::Key::Right) || typed.find_first_of("nN") != std::string::npos) Press(Key::No);
    // The little arrow bobs once the line is out and a tap is what the conversation waits for.
    const bool waiting = line && !line->IsPlaying() && !choice_;
    Show(continueMark.get(), waiting);
    if (waiting && continueMark) {
        // The height is 8 times |sin(4t)|, so the mark hops between 0 and 8 units above rest and
        // touches down about every 0.79 seconds.
        bounce_ += dt;
        if (auto* r = continueMark->GetComponent<engine::RectTransform>())
            r->anchoredPosition = {markRest_.x, markRest_.y + 8 * std::abs(std::sin(bounce_ * 4))};
    }
}

void DialogueWindow::Press(Key key) {
    if (!visible || !manager) return;
    switch (key) {
        case Key::Advance:
            // A standing question cannot be skipped: going on does nothing until choice_ is
            // cleared.
            if (!choice_) manager->DisplayNextSentence();
            break;
        case Key::Yes:
            // The button must be showing too, so the keyboard cannot give an answer that
            // ShowChoice did not offer.
            if (choice_ && yesButton && yesButton->activeSelf()) manager->RespondedYes();
            break;
        case Key::No:
            if (choice_ && noButton && noButton->activeSelf()) manager->RespondedNo();
            break;
    }
}

void DialogueWindow::Close() {
    // Closed by the back key, a popup or a return from the background: the conversation stops
    // where it is, and its end takes the page away.
    if (!closing_ && manager && manager->Running()) {
        // Ending the conversation can lead back into Close; with the flag set, that inner call
        // goes straight to UIPage::Close instead of calling ForceClose again.
        closing_ = true;
        manager->ForceClose();
        closing_ = false;
        return;
    }
    UIPage::Close();
}

void DialogueWindow::Open(const Dialogue& dialogue, bool showPortrait) {
    // A window already visible is reused for the new dialogue without running the page's opening
    // again.
    if (!visible) UIPage::Open();
    if (UIController::instance) UIController::instance->ShowBackButton(true);
    choice_ = false;
    // Over the open bag the portrait would hide the items; the name is enough.
    if (const UIController* ui = UIController::instance)
        for (const auto& p : ui->pages)
            if (dynamic_cast<const ItemDisplay*>(p.get()) && p->visible) showPortrait = false;
    if (nameText) {
        nameText->text = dialogue.charName.Get();
        // The name plate speaks the display language too: its letters need that language's font.
        ApplyFontSwitch(*nameText, 1);
    }
    if (portrait && showPortrait) portrait->sprite = dialogue.overrideSprite;
    Show(portraitFrame.get(), showPortrait);
    Show(yesButton.get(), false);
    Show(noButton.get(), false);
    Show(itemBadge.get(), false);
    Show(heart ? heart->gameObject() : nullptr, false);
    Show(continueMark.get(), false);
    // Playing empty text wipes the previous conversation's line before the first StartLine.
    if (line) line->Play("");
    // Places the panel for the current alpha now, without waiting for the next Update.
    Slide();
}

void DialogueWindow::ShowHeart(int sprite) {
    if (!heart) return;
    // An index outside the list keeps the picture the heart already has, and the heart is shown
    // all the same.
    if (sprite >= 0 && sprite < static_cast<int>(heartSprites.size())) heart->sprite = heartSprites[static_cast<std::size_t>(sprite)];
    Show(heart->gameObject(), true);
}

void DialogueWindow::StartLine(const std::string& text, float duration, float delay) {
    if (!line) return;
    // Lines are written in the dialogue font of the display language.
    if (LocalisationHelper::instance) {
        // A font switch without a file leaves the line's present font and face alone.
        const auto& font = LocalisationHelper::instance->GetFontSwitch().defaultFont;
        if (!font.file.empty()) {
            line->font = font.file;
            line->faceIndex = font.faceIndex;
        }
    }
    // Font and pace are set before Play so that the reveal begins with them.
    line->SetSpeed(duration, delay);
    line->Play(text);
    // Each line's mark starts its bob from the rest position.
    bounce_ = 0;
}

// Without a line object this is false, so there is no reveal to wait for.
bool DialogueWindow::LinePlaying() { return line && line->IsPlaying(); }

void DialogueWindow::HurryLine(float duration, float delay) {
    // Changes the pace without calling Play, so the text is not started over.
    if (line) line->SetSpeed(duration, delay);
}

void DialogueWindow::ShowItemIcon(int itemNumber) {
    // Zero and negative numbers mean no item and hide the badge, as does a number for which the
    // lookup gives null.
    PilcoItem* item = itemNumber > 0 ? PilcoItemData::Instance()->At(itemNumber) : nullptr;
    if (!item) {
        Show(itemBadge.get(), false);
        return;
    }
    if (itemIcon) {
        auto icon = item->icon();
        // An item without its own picture yet shows the wrapped parcel every gift looks like.
        itemIcon->sprite = icon ? engine::Sprite("art/" + icon->resourcePath + ".svg") : engine::Sprite("art/ui/dialogue_gift.svg");
    }
    Show(itemBadge.get(), true);
}

void DialogueWindow::ShowChoice(const std::string& yes, const std::string& no) {
    // One label is enough for a question: "Yes" with an empty second label shows one button, and
    // the No key does nothing. Two empty labels end the choice and let Advance work again.
    choice_ = !yes.empty() || !no.empty();
    if (yesText) yesText->text = yes;
    if (noText) noText->text = no;
    Show(yesButton.get(), !yes.empty());
    Show(noButton.get(), !no.empty());
    if (choice_) Show(continueMark.get(), false);
}

void DialogueWindow::CloseWindow() {
    choice_ = false;
    Show(itemBadge.get(), false);
    // Calls the base class directly: this class's own Close would turn to the manager again while
    // the conversation is running.
    if (visible) UIPage::Close();
    // The back button is shared by the pages, so it goes only when no other page is visible.
    bool others = false;
    if (const UIController* ui = UIController::instance)
        for (const auto& p : ui->pages) others = others || (p && p.get() != this && p->visible);
    if (!others && UIController::instance) UIController::instance->ShowBackButton(false);
}
