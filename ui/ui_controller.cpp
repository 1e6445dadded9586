/*
 * Runs the interface of the world scenes: which pages are open, the sliding menu and coin counter,
 * the back key, loading messages and icons over the world. UIUpdate drives each frame, animating
 * first, then handling the back key, then updating the pages that show; LateUpdate steps their
 * fades. Buttons and other code mostly set flags and progress values, which the two Animate
 * methods turn into positions and scales. Closing with a fade ends in the instant form of
 * TurnOffPages once the screen is black. Other code reaches the controller through the static
 * instance, which can be null.
 */
#include "ui/ui_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "localisation/translation_popup.h"
#include "scenes/scene_data.h"
#include "ui/activity_label.h"
#include "ui/daily_indicator.h"
#include "ui/debug_overlay.h"
#include "ui/interface_settings.h"
#include "ui/options_page.h"
#include "ui/shared_popups.h"
#include "ui/ui_text.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"
#include "items/items_menu.h"
#include "items/pilco_item_data.h"

UIController* UIController::instance = nullptr;

const InterfaceTexts* LoadedInterfaceTexts();

namespace {
using engine::AnimationCurve;
using engine::Keyframe;

// A rise that overshoots a little and settles: the menu, the counter and the bag panel.
AnimationCurve DefaultBounce() {
    // Each key starts with its time and value: 1.12 at 0.55, back to 0.96 at 0.8, then 1. The last
    // value has to be 1, since a finished animation rests on it.
    return AnimationCurve({{0, 0, 0, 3}, {0.55f, 1.12f, 0, 0}, {0.8f, 0.96f, 0, 0}, {1, 1, 0, 0}});
}
// The squash and stretch of a bouncing button, wide first, then tall.
AnimationCurve DefaultXBounce() {
    return AnimationCurve({{0, 1, 0, 0}, {0.2f, 1.18f, 0, 0}, {0.45f, 0.92f, 0, 0}, {0.7f, 1.04f, 0, 0}, {1, 1, 0, 0}});
}
AnimationCurve DefaultYBounce() {
    // The keys share their times with the x curve and pull the other way, so the area stays nearly
    // the same: at 0.2 the scale is 1.18 by 0.86, about 1.01 of the resting size.
    return AnimationCurve({{0, 1, 0, 0}, {0.2f, 0.86f, 0, 0}, {0.45f, 1.08f, 0, 0}, {0.7f, 0.97f, 0, 0}, {1, 1, 0, 0}});
}

// Left unclamped on purpose of the overshoot: a t of 1.12 has to carry the result past b.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

void SetScale(engine::Object* o, engine::Vector3 s) {
    if (o) o->transform().localScale = s;
}
}  // namespace

UIController::UIController()
    : bounceCurve(DefaultBounce()), xBounceCurve(DefaultXBounce()), yBounceCurve(DefaultYBounce()) {}

// The registered strings are separate from the C++ names: renaming a member in code leaves its
// registered name as it was.
void UIController::Describe(engine::TypeBuilder<UIController>& t) {
    t.Field("pages", &UIController::pages)
        .Field("menuGroup", &UIController::menuGroup)
        .Field("menuBacking", &UIController::menuBacking)
        .Field("menuTab", &UIController::menuTab)
        .Field("coinsBtn", &UIController::coinsBtn)
        .Field("optionsBtn", &UIController::optionsBtn)
        .Field("diaryBtn", &UIController::diaryBtn)
        .Field("itemsBtn", &UIController::itemsBtn)
        .Field("gachaBtn", &UIController::gachaBtn)
        .Field("mailBtn", &UIController::mailBtn)
        .Field("menuNotification", &UIController::menuNotification)
        .Field("menuLocked", &UIController::menuLocked)
        .Field("coinsTransform", &UIController::coinsTransform)
        .Field("coinsIcon", &UIController::coinsIcon)
        .Field("carrotsDisplay", &UIController::carrotsDisplay)
        .Field("coinsLocked", &UIController::coinsLocked)
        .Field("coinsShowSeconds", &UIController::coinsShowSeconds)
        .Field("coinsHidden", &UIController::coinsHidden)
        .Field("coinsShown", &UIController::coinsShown)
        .Field("bounceCurve", &UIController::bounceCurve)
        .Field("xBounceCurve", &UIController::xBounceCurve)
        .Field("yBounceCurve", &UIController::yBounceCurve)
        .Field("UIOffsetY", &UIController::UIOffsetY)
        .Field("info", &UIController::info)
        .Field("exitPopup", &UIController::exitPopup)
        .Field("loadingPopup", &UIController::loadingPopup)
        .Field("settingsPage", &UIController::settingsPage)
        .Field("translationPopUp", &UIController::translationPopUp)
        .Field("helpPage", &UIController::helpPage)
        .Field("itemsMenu", &UIController::itemsMenu)
        .Field("dailyPopup", &UIController::dailyPopup)
        .Field("activityLabel", &UIController::activityLabel)
        .Field("backButton", &UIController::backButton)
        .Field("NewFishCaught", &UIController::NewFishCaught)
        .Field("rarityIcon", &UIController::rarityIcon)
        .Field("raritySprites", &UIController::raritySprites)
        .Field("uiCanvas", &UIController::uiCanvas)
        .Field("worldUI", &UIController::worldUI)
        .Field("genericIcon", &UIController::genericIcon)
        .Method("Back", &UIController::Back)
        .Method("CloseAll", &UIController::CloseAll)
        .Method("LoadScene", &UIController::LoadScene)
        .Method("ToggleMenu", &UIController::ToggleMenu)
        .Method("ToggleMenuTab", &UIController::ToggleMenuTab)
        .Method("OpenMenu", &UIController::OpenMenu)
        .Method("Display", &UIController::Display)
        .Method("CoinBounce", &UIController::CoinBounce)
        .Method("BounceGacha", &UIController::BounceGacha)
        .Method("BounceItems", &UIController::BounceItems)
        .Method("DisableMenuButtons", &UIController::DisableMenuButtons)
        .Method("EnableMenuButtons", &UIController::EnableMenuButtons)
        .Method("ToggleItems", &UIController::ToggleItems)
        .Method("OpenOptions", &UIController::OpenOptions)
        .Method("OpenHelp", &UIController::OpenHelp)
        .Method("OpenPage", &UIController::OpenPage)
        .Method("StartLoad", &UIController::StartLoad)
        .Method("EndLoad", &UIController::EndLoad)
        .Method("ControlPopUp", &UIController::ControlPopUp)
        .Method("AddDebugText", &UIController::AddDebugText);
}

void UIController::Awake() {
    // The latest controller to wake takes the place of the one before.
    instance = this;
    if (!uiCanvas) uiCanvas = GetComponent<engine::Canvas>();
    if (uiCanvas) uiCanvas->matchWidthOrHeight = MatchFor(engine::Screen::width, engine::Screen::height);
    InterfaceSettings::Apply();
}

void UIController::Start() {
    TurnOffPages(true, false);
    NotifsActive();
}

void UIController::OnDestroy() {
    // When a newer controller has already taken over, the old one's destruction must leave its
    // pointer alone.
    if (instance == this) instance = nullptr;
}

float UIController::Curve(float t) const {
    // Reduced motion: the same journey without the overshoot.
    if (InterfaceSettings::ReducedMotion()) {
        t = std::clamp(t, 0.0f, 1.0f);
        // A smooth step from 0 to 1 that stays within that range: 0.25 gives 0.0625 × 2.5 = 0.156,
        // and 0.5 gives 0.5.
        return t * t * (3 - 2 * t);
    }
    return bounceCurve.Evaluate(t);
}

engine::Vector3 UIController::BounceScale(bool bounceTime, float t) const {
    if (InterfaceSettings::ReducedMotion()) return {1, 1, 1};
    const float x = xBounceCurve.Evaluate(t), y = yBounceCurve.Evaluate(t);
    // bounceTime picks which axis stretches first. With the default curves at t = 0.2, true gives
    // 1.18 wide and 0.86 tall, false the reverse. Both curves end at 1, so a finished bounce
    // leaves the object at its normal size.
    return bounceTime ? engine::Vector3{x, y, 1} : engine::Vector3{y, x, 1};
}

// ---- queries --------------------------------------------------------------------------------

bool UIController::PagesActive() const {
    for (const auto& p : pages)
        if (p && p->Showing()) return true;
    // The running scene keeps pages of its own, outside this controller's list, so both have to be
    // asked.
    if (SceneData* scene = SceneData::currentScene.get()) return scene->PagesActive();
    return false;
}

bool UIController::UIActive() const {
    // Wider than PagesActive: the daily prize, the new fish panel and the item popup also count
    // here, though none of them is covered by the page test.
    if (PagesActive()) return true;
    if (dailyPopup && dailyPopup->Showing()) return true;
    if (NewFishCaught && NewFishCaught->activeInHierarchy()) return true;
    return Services().itemPopup().Visible();
}

// ---- pages ----------------------------------------------------------------------------------

void UIController::TurnOffPages(bool instant, bool onFocus) {
    // The instant form does the closing. With onFocus set, it closes only those of its own pages
    // marked forceCloseOnFocus, and the scene applies its own rule to the same flag. The other
    // form starts a fade through CloseAll, which comes back here with instant true and onFocus
    // false.
    if (instant) {
        for (auto& p : pages)
            if (p && p->Showing() && (!onFocus || p->forceCloseOnFocus)) p->CloseInstant();
        if (SceneData* scene = SceneData::currentScene.get()) scene->ClosePages(onFocus);
        if (Services().itemPopup().Visible()) Services().itemPopup().Close();
        ShowBackButton(false);
        return;
    }
    CloseAll();
    // Moves the stored tutorial on when the player leaves by the fading route. The instant branch
    // has returned by now, so the call back from CloseAll cannot repeat this step, and a direct
    // call of CloseAll does not make it.
    if (engine::PlayerPrefs::GetInt("dialogs") == 8 && engine::PlayerPrefs::GetString("tutorialTracking") == "false") {
        engine::PlayerPrefs::SetInt("dialogs", 9);
        engine::PlayerPrefs::SetInt("stepTutorial", 11);
        engine::PlayerPrefs::SetString("InTutorialShop", "false");
        engine::LogWarning("stepTutorial " + std::to_string(11));
    }
}

void UIController::Back() { TurnOffPages(false, false); }

void UIController::CloseAll() {
    // The action runs once the fade has reached black, and the controller may be gone by then, so
    // a Ref is held and tested instead of using this. The fade back in sits outside the test, or
    // the screen would stay black.
    engine::Ref<UIController> self(this);
    Services().fade().FadeToBlackThen([self] {
        if (self) self->TurnOffPages(true, false);
        Services().fade().FadeIn(false);
    });
}

void UIController::LoadScene(const std::string& name) {
    // The name is captured by value because the caller's string may not outlive the fade, and the
    // world is looked up only when the load begins.
    Services().fade().FadeToBlackThen([name] {
        if (engine::World* w = engine::World::current()) w->scenes().LoadSceneAsync(name, engine::LoadSceneMode::Single);
    });
}

void UIController::OpenPage(const std::string& name) {
    // The running place's own pages first, opened behind a fade; then the interface's.
    if (SceneData* scene = SceneData::currentScene.get())
        for (auto& o : scene->extraPages)
            if (o && o->name == name) {
                if (UIPage* p = o->GetComponent<UIPage>()) p->OpenDelay();
                else o->SetActive(true);
                return;
            }
    for (auto& p : pages)
        if (p && p->gameObject()->name == name) {
            p->Open();
            ShowBackButton(true);
            return;
        }
    engine::LogWarning("No page named \"" + name + "\" to open");
}

void UIController::OpenOptions() {
    if (settingsPage) static_cast<UIPage*>(settingsPage.get())->Open();
    ShowBackButton(true);
}

void UIController::OpenHelp() {
    if (helpPage) static_cast<UIPage*>(helpPage.get())->Open();
}

void UIController::ShowBackButton(bool on) {
    if (backButton) backButton->SetActive(on);
}

void UIController::NotifsActive() {
    // The menu's mark is lit by an active mail button or by a notified page. It is worked out only
    // when this is called, so whatever changes either of them has to call it again.
    bool any = mailBtn && mailBtn->gameObject()->activeSelf();
    for (const auto& p : pages)
        if (p && p->notified) any = true;
    if (menuNotification) menuNotification->gameObject()->SetActive(any);
}

// ---- menu and counter -----------------------------------------------------------------------

void UIController::ToggleMenu(bool close) {
    // A lock stops the toggle but not a forced close, so ToggleMenu(true) works at any time.
    if (menuLocked && !close) return;
    menuOpened = close ? false : !menuOpened;
}

void UIController::OpenMenu() {
    // Lifts the lock as well: AnimateMenu would otherwise keep the menu collapsed whatever
    // menuOpened says.
    menuLocked = false;
    menuOpened = true;
}

void UIController::Display() {
    coinsOpened = true;
    // Each call starts the full time again, so repeated taps keep the counter out.
    coinsTimer_ = coinsShowSeconds;
}

void UIController::ToggleItems() {
    if (ItemsMenu* m = itemsMenu.get()) m->ToggleItems();
}

void UIController::SetMenuButtons(bool on) {
    for (auto* b : {gachaBtn.get(), diaryBtn.get(), itemsBtn.get(), optionsBtn.get(), menuTab.get(), coinsBtn.get()})
        if (b) b->interactable = on;
}
void UIController::DisableMenuButtons() { SetMenuButtons(false); }
void UIController::EnableMenuButtons() { SetMenuButtons(true); }

void UIController::AnimateMenu(float dt) {
    engine::VerticalLayoutGroup* group = menuGroup.get();
    engine::RectTransform* backing = menuBacking ? menuBacking->GetComponent<engine::RectTransform>() : nullptr;
    int n = 0;
    // Only active entries count towards the height, so hiding a button shortens the menu on the
    // next frame.
    if (group)
        for (const auto& c : group->gameObject()->children()) n += c->activeSelf() ? 1 : 0;
    // A locked menu is collapsed at once. Returning here also holds menuProgress and the two
    // button bounces where they are until the lock is lifted.
    if (menuLocked) {
        if (backing) backing->sizeDelta.y = 0;
        if (group) {
            group->spacing = -160;
            group->padding.top = 0;
        }
        return;
    }
    const float target = MenuTargetHeight(n);
    if (menuOpened) {
        // Two units a second: opening or shutting takes half a second, and a change of mind
        // halfway carries on from the present position.
        menuProgress = std::min(1.0f, menuProgress + 2 * dt);
        if (group) SetScale(group->gameObject(), BounceScale(true, menuProgress));
    } else {
        menuProgress = std::max(0.0f, menuProgress - 2 * dt);
        // The bag panel hangs on the menu, so it is marked shut in each frame in which the menu
        // is. BackKey runs after this and can rely on it.
        if (ItemsMenu* m = itemsMenu.get()) m->itemsOpened = false;
        if (group) SetScale(group->gameObject(), {1, 1, 1});
    }
    const float p = Curve(menuProgress);
    // Shut, the entries hide behind the tab; their corners would peek out round it.
    if (group)
        if (auto* g = group->GetComponent<engine::CanvasGroup>()) g->alpha = std::min(1.0f, menuProgress * 4);
    if (backing) backing->sizeDelta.y = Lerp(160, UIOffsetY + target, p);
    if (group) {
        // At −160 the entries lie over one another, and at 16 they stand apart. The overshoot
        // shows here too: p = 1.12 gives −160 + 176 × 1.12 = 37.1 before it settles at 16.
        group->spacing = Lerp(-160, 16, p);
        group->padding.top = std::floor(Lerp(0, UIOffsetY + 180, p));
    }
    // A bounce runs while its value is below 1, a quarter of a second from 0. Setting the value
    // back to 0 starts it again; at 1 the button's scale is no longer touched.
    if (itemsBounce < 1) {
        itemsBounce = std::min(1.0f, itemsBounce + 4 * dt);
        if (itemsBtn) SetScale(itemsBtn->gameObject(), BounceScale(true, itemsBounce));
    }
    if (gachaBounce < 1) {
        gachaBounce = std::min(1.0f, gachaBounce + 4 * dt);
        if (gachaBtn) SetScale(gachaBtn->gameObject(), BounceScale(true, gachaBounce));
    }
}

void UIController::AnimateCounter(float dt) {
    if (coinsTimer_ > 0) {
        coinsTimer_ -= dt;
        // Closes only in the frame in which the timer runs out. A counter opened by setting
        // coinsOpened without a timer stays open.
        if (coinsTimer_ <= 0) coinsOpened = false;
    }
    // The lock freezes the position, not the timer, so the counter may begin to slide away as soon
    // as it is unlocked.
    if (!coinsLocked) {
        // Progress runs from 0 to 2 in one second: the first unit brings in the panel, the second
        // the number. Shutting runs backwards, so the number leaves before the panel.
        if (coinsOpened) coinsProgress = std::min(2.0f, coinsProgress + 2 * dt);
        else coinsProgress = std::max(0.0f, coinsProgress - 2 * dt);
    }
    if (engine::RectTransform* c = coinsTransform.get()) {
        const float p = Curve(std::min(coinsProgress, 1.0f));
        // Unclamped, so that the bounce can carry the panel a little past its shown place.
        // UIOffsetY lowers that place only, not the hidden one.
        c->anchoredPosition = engine::Vector2::LerpUnclamped(coinsHidden, {coinsShown.x, coinsShown.y - UIOffsetY}, p);
    }
    if (engine::RectTransform* number = carrotsDisplay.get()) {
        const float slide = coinsProgress > 1 ? Curve(coinsProgress - 1) : 0.0f;
        // The number waits 300 units to the side until the panel is in. At a progress of 1.5 with
        // reduced motion, the slide is 0.5 and x is 150.
        number->anchoredPosition.x = 300 * (1 - slide);
    }
    if (coinsBounce < 1) {
        coinsBounce = std::min(1.0f, coinsBounce + 3 * dt);
        if (coinsIcon) SetScale(coinsIcon->gameObject(), BounceScale(true, coinsBounce));
    }
}

// ---- the back key ---------------------------------------------------------------------------

void UIController::BackKey() {
    // The item popup takes the key for itself, so one press does not also close the page below it.
    if (Services().itemPopup().Visible()) {
        Services().itemPopup().Close();
        return;
    }
    bool closed = false;
    // A back button that is there but not interactable also stops the key from closing the
    // interface's pages. With no button, or no Button component on it, the key is allowed.
    const bool backAllowed = !backButton || !backButton->GetComponent<engine::Button>() ||
                             backButton->GetComponent<engine::Button>()->interactable;
    if (backAllowed)
        for (auto& p : pages) {
            if (!p || !p->visible) continue;
            // Only the first visible page in the list decides. One marked closesAlone shuts by
            // itself and leaves the others; any other kind closes everything behind a fade.
            if (p->closesAlone) p->Close();
            else TurnOffPages(false, false);
            closed = true;
            break;
        }
    if (SceneData* scene = SceneData::currentScene.get(); scene && scene->PagesActive()) {
        scene->ClosePages(false);
        closed = true;
    }
    if (!closed) {
        ItemsMenu* items = itemsMenu.get();
        // With nothing closed, the key steps back through the menu: an open bag panel first, then
        // the menu itself, and with the menu shut it opens the exit popup.
        if (!menuOpened) {
            if (exitPopup) static_cast<UIPage*>(exitPopup.get())->Open();
        } else if (items && items->itemsOpened) {
            items->ToggleItems();
        } else {
            ToggleMenu(true);
        }
    }
    // Pages still waiting for the fade to black count as visible, so the button stays for them;
    // the instant TurnOffPages hides it afterwards.
    bool anyVisible = false;
    for (auto& p : pages) anyVisible = anyVisible || (p && p->visible);
    if (!anyVisible && !(SceneData::currentScene && SceneData::currentScene->PagesActive())) ShowBackButton(false);
}

// ---- the frame ------------------------------------------------------------------------------

void UIController::UIUpdate() {
    // Unscaled time, so that slowing or stopping the game's clock does not slow the menus.
    const float dt = engine::Time::Get().unscaledDeltaTime;
    // A window can change shape; the canvas follows the rule of its aspect.
    if (uiCanvas) uiCanvas->matchWidthOrHeight = MatchFor(engine::Screen::width, engine::Screen::height);
    // A press anywhere brings the counter out, whether or not it lands on a control.
    if (engine::Input::GetMouseButtonDown(0)) Display();
    AnimateMenu(dt);
    AnimateCounter(dt);
    if (engine::Input::backPressed()) BackKey();
    for (auto& p : pages)
        if (p && p->Showing()) engine::Guarded([&] { p->UIUpdate(); });
    if (dailyPopup && dailyPopup->Showing()) engine::Guarded([&] { dailyPopup->UIUpdate(); });
    if (ActivityLabel* label = activityLabel.get()) label->Refresh();
}

void UIController::LateUpdate() {
    const float dt = engine::Time::Get().unscaledDeltaTime;
    // The daily prize is a popup of its own, outside the page list (the back key leaves it).
    auto step = [dt](UIPage* p) {
        if (!p) return;
        if (p->Showing()) p->LateUIUpdate();
        // Outside the Showing test, so a page that no longer counts as showing still has its fade
        // stepped.
        p->StepFade(dt);
    };
    for (auto& p : pages) step(p.get());
    step(dailyPopup.get());
}

// ---- strings, popups, debug -----------------------------------------------------------------

void UIController::StartLoad() {
    if (loadingPopup) loadingPopup->Open();
}

void UIController::EditLoadText(const std::string& text) {
    if (LoadingPopup* l = loadingPopup.get()) {
        // Opens the popup when it is not up yet, so a message can be shown without StartLoad;
        // SupportPopup::OptOut depends on this.
        if (!l->visible) l->Open();
        l->SetText(text);
    }
}

void UIController::EndLoad() {
    if (loadingPopup) loadingPopup->CloseDelay();
}

void UIController::ControlPopUp(bool status) {
    TranslationPopup* popup = translationPopUp.get();
    if (!popup) return;
    if (status) {
        popup->Open();
        ShowBackButton(true);
    } else {
        // The qualified name calls UIPage's own Close directly, passing by any override in
        // TranslationPopup.
        popup->UIPage::Close();
    }
}

void UIController::AddDebugText(const std::string& text) {
    DebugOverlay::Show(text);
    if (OptionsUIPage* o = settingsPage.get()) o->RefreshDebugText();
}

void UIController::ApplyUiStrings() {
    engine::World* w = world();
    if (!w || !LoadedInterfaceTexts()) return;
    // The general fill goes first and the pages follow, so that lines chosen by state, such as
    // SupportPopup's opted-in or opted-out text, have the last word.
    FillUITexts(w->FindObjectsOfType<UIText>(true));
    for (auto& p : pages)
        if (p) p->ApplyTexts();
    if (dailyPopup) dailyPopup->ApplyTexts();
    if (ActivityLabel* label = activityLabel.get()) label->Refresh();
}

// ---- conversions and icons ------------------------------------------------------------------

float UIController::UIScale() const { return uiCanvas ? uiCanvas->scaleFactor() : 1.0f; }
float UIController::GetUIWidth() const { return uiCanvas ? uiCanvas->size().x : static_cast<float>(engine::Screen::width); }
float UIController::GetUIHeight() const { return uiCanvas ? uiCanvas->size().y : static_cast<float>(engine::Screen::height); }

engine::Vector2 UIController::WorldToUISpace(engine::Vector3 worldPos) const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    const engine::Vector3 s = cam->WorldToScreenPoint(worldPos);
    // Screen pixels divided by the canvas scale give interface units: x = 960 at a scale of 1.5
    // becomes 640. Without a canvas the scale is 1 and the two are the same.
    const float k = UIScale();
    return {s.x / k, s.y / k};
}

engine::Vector2 UIController::UIMousePosition() const {
    const engine::Vector2 m = engine::Input::mousePosition();
    const float k = UIScale();
    return {m.x / k, m.y / k};
}

std::vector<const engine::Graphic*> UIController::GetHoveredUIItems() const {
    std::vector<const engine::Graphic*> out;
    const engine::Vector2 m = engine::Input::mousePosition();
    const auto all = engine::EventSystem::Collect();
    // Walks the collected graphics from last to first, so the last collected heads the result. The
    // tests use the raw mouse position in screen pixels, not the units of UIMousePosition.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->catches && it->graphic->raycastTarget && (!it->clipped || it->clip.Contains(m)) && it->graphic->Hit(m))
            out.push_back(it->graphic);
    return out;
}

engine::Object* UIController::GetIcon(const std::string& templatePath) {
    // Destroyed icons go first, because the loop below uses each entry without a null test.
    std::erase_if(iconPool_, [](const engine::Ref<engine::Object>& o) { return !o; });
    for (auto& o : iconPool_)
        if (!o->activeSelf() && o->name.rfind(templatePath, 0) == 0) {
            o->SetActive(true);
            return o.get();
        }
    engine::Object* parent = worldUI ? worldUI.get() : gameObject();
    engine::Object* icon = world()->InstantiateTemplate(templatePath, parent);
    if (!icon) return nullptr;
    // The template's path becomes the name, and that is what the search above matches when the
    // icon is free again.
    icon->name = templatePath;
    iconPool_.emplace_back(icon);
    return icon;
}

void UIController::ReturnIcon(engine::Object* icon) {
    // Returning only switches the icon off; it stays in the pool for GetIcon to hand out again.
    // Nothing here resets it, so the next user sets its position and look, and the old one must
    // let go of the pointer.
    if (icon) icon->SetActive(false);
}

void UIController::FlyItemToBag(int itemNum, engine::Vector2 fromScreen) {
    engine::World* w = world();
    if (!w) return;
    if (!menuLocked) menuOpened = true;
    // Flies to the items button when it can be seen in an open menu, otherwise to the menu's tab.
    // With neither, no picture is made.
    engine::Button* target = menuOpened && itemsBtn && itemsBtn->gameObject()->activeInHierarchy() ? itemsBtn.get() : menuTab.get();
    if (!target) return;
    const auto r = engine::RectTransform::RectOf(*target->gameObject());
    const float k = UIScale();
    PilcoItem* item = PilcoItemData::Instance()->At(itemNum);
    const auto icon = item ? item->icon() : nullptr;
    engine::Object* o = w->CreateObject("FlyingItem", gameObject());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {150, 150};
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = icon ? "art/" + icon->resourcePath + ".svg" : "art/ui/item_neutral.svg";
    // The picture must not catch the pointer while it crosses the buttons.
    img->raycastTarget = false;
    auto* fly = o->AddComponent<FlyingItem>();
    fly->from = fromScreen;
    // The middle of the target, turned from interface units back into screen pixels to match
    // fromScreen: x = 100 and w = 50 at a scale of 2 give 250.
    fly->to = {(r.x + r.w / 2) * k, (r.y + r.h / 2) * k};
    fly->target = target->gameObject();
    rt->SetScreenPosition(fromScreen);
}
