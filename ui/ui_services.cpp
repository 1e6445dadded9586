/*
 * Answers the interface's service calls, mostly by forwarding them to the current UIController,
 * which is looked up afresh at each call so that no service keeps a pointer to one. Calls about a
 * single page work on the UIPage of the object they are given. Indicator calls work on its
 * BasicIndicator, which borrows an icon from the controller's pool, places it over its own world
 * position and hands it back.
 */
#include "ui/ui_services.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "items/item_scroll.h"
#include "localisation/translation_popup.h"
#include "ui/basic_indicator.h"
#include "ui/daily_indicator.h"
#include "ui/options_page.h"
#include "ui/shared_popups.h"
#include "ui/ui_controller.h"

namespace {
UIController* UI() { return UIController::instance; }
}  // namespace

// ---- menu -----------------------------------------------------------------------------------

void ControllerMenu::Toggle() {
    if (UIController* ui = UI()) ui->ToggleMenu(false);
}

void ControllerMenu::SetInteractable(bool on) {
    if (UIController* ui = UI()) ui->SetMenuButtons(on);
}

// Holding shuts the menu and then disables the two buttons. Releasing only enables the buttons
// again: the menu is not reopened, even if it was open before.
void ControllerMenu::HoldForConversation(bool held) {
    UIController* ui = UI();
    if (!ui) return;
    if (held) ui->ToggleMenu(true);
    for (auto* b : {ui->menuTab.get(), ui->coinsBtn.get()})
        if (b) b->interactable = !held;
}

void ControllerMenu::LockMenuAndCounter() {
    UIController* ui = UI();
    if (!ui) return;
    ui->menuLocked = true;
    ui->coinsLocked = true;
}

// Lifts the counter's half of LockMenuAndCounter and shows the counter; menuLocked keeps its
// value. The lock is cleared first, so Display already finds the counter free.
void ControllerMenu::UnlockCarrotCounter() {
    UIController* ui = UI();
    if (!ui) return;
    ui->coinsLocked = false;
    ui->Display();
}

void ControllerMenu::MarkCarrotCounterOpened() {
    if (UIController* ui = UI()) ui->Display();
}

void ControllerMenu::BounceCarrotCounter() {
    if (UIController* ui = UI()) ui->CoinBounce();
}

void ControllerMenu::ShowCarrotBalance(int carrots) {
    UIController* ui = UI();
    if (!ui) return;
    // The counter text follows the record on its own; showing a balance also brings it down.
    (void)carrots;
    ui->Display();
}

// ---- pages ----------------------------------------------------------------------------------

bool ControllerPages::AnyPageActive() { return UI() && UI()->PagesActive(); }
bool ControllerPages::UIActive() { return UI() && UI()->UIActive(); }

// Reading the answer uses it up: keepPagesOpen set once holds for a single call, and the next
// returns false unless it is set again. dontClosePopups is only read here, so while it is on every
// call answers true.
bool ControllerPages::TakeKeepPagesOpen() {
    UIController* ui = UI();
    if (!ui) return false;
    const bool keep = ui->keepPagesOpen || ui->dontClosePopups;
    ui->keepPagesOpen = false;
    return keep;
}

void ControllerPages::SetKeepPagesOpen() {
    if (UIController* ui = UI()) ui->keepPagesOpen = true;
}

void ControllerPages::CloseAll() {
    // Both arguments are true: the pages go instantly, and as a closing on focus.
    if (UIController* ui = UI()) ui->TurnOffPages(true, true);
}

void ControllerPages::OpenHelpPage() {
    if (UIController* ui = UI()) ui->OpenHelp();
}

void ControllerPages::OpenPage(const std::string& name) {
    if (UIController* ui = UI()) ui->OpenPage(name);
}

void ControllerPages::ApplyUiStrings() {
    if (UIController* ui = UI()) ui->ApplyUiStrings();
}

void ControllerPages::Update() {
    if (UIController* ui = UI()) ui->UIUpdate();
}

bool ControllerPages::PageVisible(engine::Object& page) {
    if (const UIPage* p = page.GetComponent<UIPage>()) return p->Showing();
    return false;
}

// With onFocus set, a page whose forceCloseOnFocus is off stays open; without it, any showing page
// is closed at once, with no fade. An object that carries no UIPage is simply switched off,
// whatever onFocus says.
void ControllerPages::ClosePage(engine::Object& page, bool onFocus) {
    if (UIPage* p = page.GetComponent<UIPage>()) {
        if (p->Showing() && (!onFocus || p->forceCloseOnFocus)) p->CloseInstant();
        return;
    }
    page.SetActive(false);
}

void ControllerPages::UpdatePage(engine::Object& page) {
    UIPage* p = page.GetComponent<UIPage>();
    // Showing also covers the fade-out, so a closing page goes on being updated until its fade is
    // done.
    if (!p || !p->Showing()) return;
    p->UIUpdate();
    p->LateUIUpdate();
}

// Gives another canvas the same scaling rule as the controller's own, so both size their contents
// alike on a given screen. The values are copied once; a later change on the controller's canvas
// needs another call.
void ControllerPages::PrepareCanvas(engine::Object& canvas) {
    auto* c = canvas.GetComponent<engine::Canvas>();
    UIController* ui = UI();
    if (!c || !ui || !ui->uiCanvas) return;
    c->matchWidthOrHeight = ui->uiCanvas->matchWidthOrHeight;
    c->referenceResolution = ui->uiCanvas->referenceResolution;
}

void ControllerPages::SetLanguageDropDown(int) {
    if (UIController* ui = UI())
        if (OptionsUIPage* o = ui->settingsPage.get()) o->ApplyLanguageMark();
}

// ---- popups ---------------------------------------------------------------------------------

void ControllerPopups::ShowDailyPrize(int prizeIndex) {
    if (UIController* ui = UI())
        if (DailyPrizePage* page = ui->dailyPopup.get()) page->Show(prizeIndex);
}

void ControllerPopups::OpenTranslationPopup() {
    if (UIController* ui = UI()) ui->ControlPopUp(true);
}

void ControllerPopups::CloseTranslationPopup() {
    if (UIController* ui = UI()) ui->ControlPopUp(false);
}

void ControllerPopups::ShowLoadingText(const std::string& text) {
    if (UIController* ui = UI()) ui->EditLoadText(text);
}

void ControllerPopups::EndLoading() {
    if (UIController* ui = UI()) ui->EndLoad();
}

void ControllerBadges::Refresh() {
    if (UIController* ui = UI()) ui->NotifsActive();
}

// ---- indicators -----------------------------------------------------------------------------

void ControllerIndicators::Load(engine::Object& indicator) {
    // An indicator that is inactive, itself or through a parent, takes no icon from the pool.
    // Unload has no such test, so an icon can be returned after the object was switched off.
    if (auto* i = indicator.GetComponent<BasicIndicator>(); i && indicator.activeInHierarchy()) i->Take();
}

void ControllerIndicators::Unload(engine::Object& indicator) {
    if (auto* i = indicator.GetComponent<BasicIndicator>()) i->Return();
}

void ControllerIndicators::Refresh(engine::Object& indicator) {
    if (auto* i = indicator.GetComponent<BasicIndicator>()) i->UpdatePosition();
}

void BasicIndicator::Describe(engine::TypeBuilder<BasicIndicator>& t) {
    t.Field("iconTemplate", &BasicIndicator::iconTemplate)
        .Field("icon", &BasicIndicator::icon)
        .Field("onClick", &BasicIndicator::onClick)
        .Field("angle", &BasicIndicator::angle);
}

// Takes an icon from the pool and dresses it for this indicator. Calling it again while an icon is
// held does nothing, so an indicator never holds two.
void BasicIndicator::Take() {
    if (icon_) return;
    UIController* ui = UI();
    if (!ui) return;
    engine::Object* o = ui->GetIcon(iconTemplate);
    if (!o) return;
    icon_ = o;
    o->name = iconTemplate + "/" + gameObject()->name;
    // The icon is a button with a backing, a picture and an outline, its first three children.
    if (auto* b = o->GetComponent<engine::Button>()) {
        b->onClick = onClick;
        b->onClick.RemoveAllListeners();
    }
    const auto& kids = o->children();
    if (kids.size() > 1)
        if (auto* img = kids[1]->GetComponent<engine::Image>()) img->sprite = icon;
    // Only the backing and the outline turn by the angle; the picture between them, child 1, keeps
    // its own rotation. The size tests let a template with fewer children pass.
    for (std::size_t k : {std::size_t{0}, std::size_t{2}})
        if (kids.size() > k) kids[k]->transform().localRotation = angle;
    // The icon is placed right away rather than waiting for the next Refresh, since a pooled one
    // may still stand where it was last used.
    UpdatePosition();
}

// Without a controller there is no pool to go back to, so the icon is just switched off. Clearing
// icon_ at the end is what allows a later Take to fetch one again.
void BasicIndicator::Return() {
    if (UIController* ui = UI()) ui->ReturnIcon(icon_.get());
    else if (icon_) icon_->SetActive(false);
    icon_.reset();
}

void BasicIndicator::UpdatePosition() {
    UIController* ui = UI();
    engine::Object* o = icon_.get();
    if (!ui || !o) return;
    if (auto* rt = o->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 p = ui->WorldToUISpace(transform().position());
        // WorldToUISpace answers in interface units, and the scale turns them into screen units:
        // at a scale of 2, (100, 50) becomes (200, 100).
        rt->SetScreenPosition(p * ui->UIScale());
    }
}

// Goes through the current world instead of the controller, so the grids are checked even when no
// controller exists.
void ControllerInventoryScreens::RefreshGrids() {
    engine::World* w = engine::World::current();
    if (!w) return;
    for (ItemScroll* g : w->FindObjectsOfType<ItemScroll>(true)) g->Check();
}

void ControllerInventoryScreens::FlyToBag(int itemNum, float x, float y) {
    if (UIController* ui = UI()) ui->FlyItemToBag(itemNum, {x, y});
}
