#include "dialogue/dialogue_window.h"

#include <algorithm>
#include <cmath>

#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "items/pilco_item_data.h"
#include "localisation/localisation_helper.h"

namespace {
void Show(engine::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void DialogueWindow::Describe(engine::TypeBuilder<DialogueWindow>& t) {
    t.Field("manager", &DialogueWindow::manager)
        .Field("window", &DialogueWindow::window)
        .Field("group", &DialogueWindow::group)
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
        .Field("openSeconds", &DialogueWindow::openSeconds)
        .Field("slide", &DialogueWindow::slide);
}

void DialogueWindow::Awake() {
    if (panel) restPosition_ = panel->anchoredPosition;
    if (continueMark)
        if (auto* r = continueMark->GetComponent<engine::RectTransform>()) markRest_ = r->anchoredPosition;
    open_ = false;
    progress_ = 0;
    Apply();
}

void DialogueWindow::Apply() {
    const float p = std::clamp(progress_, 0.0f, 1.0f);
    // Ease out: quick to arrive, soft to settle.
    const float eased = 1 - (1 - p) * (1 - p);
    if (group) group->alpha = eased;
    if (group) group->blocksRaycasts = open_;
    if (panel) panel->anchoredPosition = {restPosition_.x, restPosition_.y - slide * (1 - eased)};
    Show(window.get(), open_ || p > 0);
}

void DialogueWindow::Update() {
    const float dt = engine::Time::Get().unscaledDeltaTime;
    const float step = openSeconds > 0 ? dt / openSeconds : 1.0f;
    const float target = open_ ? 1.0f : 0.0f;
    if (progress_ != target) {
        progress_ = open_ ? std::min(1.0f, progress_ + step) : std::max(0.0f, progress_ - step);
        Apply();
    }
    if (!open_) return;
    // The little arrow bobs once the line is out and a tap is what the conversation waits for.
    const bool waiting = line && !line->IsPlaying() && !choice_;
    Show(continueMark.get(), waiting);
    if (waiting && continueMark) {
        bounce_ += dt;
        if (auto* r = continueMark->GetComponent<engine::RectTransform>())
            r->anchoredPosition = {markRest_.x, markRest_.y + 8 * std::abs(std::sin(bounce_ * 4))};
    }
}

void DialogueWindow::Press(Key key) {
    if (!open_ || !manager) return;
    switch (key) {
        case Key::Advance:
            if (!choice_) manager->DisplayNextSentence();
            break;
        case Key::Yes:
            if (choice_ && yesButton && yesButton->activeSelf()) manager->RespondedYes();
            break;
        case Key::No:
            if (choice_ && noButton && noButton->activeSelf()) manager->RespondedNo();
            break;
    }
}

void DialogueWindow::Open(const Dialogue& dialogue, bool showPortrait) {
    open_ = true;
    choice_ = false;
    if (nameText) nameText->text = dialogue.charName.Get();
    if (portrait && showPortrait) portrait->sprite = dialogue.overrideSprite;
    Show(portraitFrame.get(), showPortrait);
    Show(yesButton.get(), false);
    Show(noButton.get(), false);
    Show(itemBadge.get(), false);
    Show(heart ? heart->gameObject() : nullptr, false);
    Show(continueMark.get(), false);
    if (line) line->Play("");
    Apply();
}

void DialogueWindow::ShowHeart(int sprite) {
    if (!heart) return;
    if (sprite >= 0 && sprite < static_cast<int>(heartSprites.size())) heart->sprite = heartSprites[static_cast<std::size_t>(sprite)];
    Show(heart->gameObject(), true);
}

void DialogueWindow::StartLine(const std::string& text, float duration, float delay) {
    if (!line) return;
    // Lines are written in the dialogue font of the display language.
    if (LocalisationHelper::instance) {
        const auto& font = LocalisationHelper::instance->GetFontSwitch().defaultFont;
        if (!font.file.empty()) {
            line->font = font.file;
            line->faceIndex = font.faceIndex;
        }
    }
    line->SetSpeed(duration, delay);
    line->Play(text);
    bounce_ = 0;
}

bool DialogueWindow::LinePlaying() { return line && line->IsPlaying(); }

void DialogueWindow::HurryLine(float duration, float delay) {
    if (line) line->SetSpeed(duration, delay);
}

void DialogueWindow::ShowItemIcon(int itemNumber) {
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
    choice_ = !yes.empty() || !no.empty();
    if (yesText) yesText->text = yes;
    if (noText) noText->text = no;
    Show(yesButton.get(), !yes.empty());
    Show(noButton.get(), !no.empty());
    if (choice_) Show(continueMark.get(), false);
}

void DialogueWindow::Close() {
    open_ = false;
    choice_ = false;
    Show(itemBadge.get(), false);
}
