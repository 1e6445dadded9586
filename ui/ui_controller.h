#pragma once
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "ui/ui_page.h"

class InfoPopup;
class ExitPopup;
class LoadingPopup;
class OptionsUIPage;
class TranslationPopup;
class HelpPage;
class ItemsMenu;
class DailyPrizePage;
class ActivityLabel;

// The one owner of the world scene's interface: the pages, the side menu and the carrot counter
// with their bounces, the back key, the shared popups, the icons over world positions and the
// conversions between world, screen and interface. The game manager drives it once a frame
// (through the pages service); the pages' late step runs after every component's update.
class UIController : public engine::Component {
public:
    static UIController* instance;

    std::vector<engine::Ref<UIPage>> pages;

    // The menu
    engine::Ref<engine::VerticalLayoutGroup> menuGroup;
    engine::Ref<engine::Image> menuBacking;
    engine::Ref<engine::Button> menuTab, coinsBtn, optionsBtn, diaryBtn, itemsBtn, gachaBtn, mailBtn;
    engine::Ref<engine::Image> menuNotification;
    bool menuOpened = false;
    bool menuLocked = false;
    float menuProgress = 0;
    float itemsBounce = 1;
    float gachaBounce = 1;

    // The carrot counter
    engine::Ref<engine::RectTransform> coinsTransform;
    engine::Ref<engine::RectTransform> coinsIcon;
    engine::Ref<engine::RectTransform> carrotsDisplay;
    bool coinsOpened = false;
    bool coinsLocked = false;
    float coinsProgress = 0;
    float coinsBounce = 1;
    float coinsShowSeconds = 4;  // the counter hides this long after it was last shown
    engine::Vector2 coinsHidden{-8, 142};
    engine::Vector2 coinsShown{-8, -15};

    engine::AnimationCurve bounceCurve, xBounceCurve, yBounceCurve;
    float UIOffsetY = 0;

    engine::Ref<InfoPopup> info;
    engine::Ref<ExitPopup> exitPopup;
    engine::Ref<LoadingPopup> loadingPopup;
    engine::Ref<OptionsUIPage> settingsPage;
    engine::Ref<TranslationPopup> translationPopUp;
    engine::Ref<HelpPage> helpPage;
    engine::Ref<ItemsMenu> itemsMenu;
    engine::Ref<DailyPrizePage> dailyPopup;
    engine::Ref<ActivityLabel> activityLabel;
    engine::Ref<engine::Object> backButton;
    engine::Ref<engine::Object> NewFishCaught;
    // The badge of a catch's rarity, and its pictures: common, uncommon, rare, legendary.
    engine::Ref<engine::Image> rarityIcon;
    std::vector<engine::Sprite> raritySprites;
    engine::Ref<engine::Canvas> uiCanvas;
    engine::Ref<engine::Object> worldUI;
    std::string genericIcon = "UI/WorldIcon";

    bool keepPagesOpen = false;
    // A video of the carrot page's ad button is playing: the pages stay as they are.
    bool dontClosePopups = false;

    UIController();
    static void Describe(engine::TypeBuilder<UIController>& t);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Queries
    bool PagesActive() const;
    bool UIActive() const;

    // Operations
    void TurnOffPages(bool instant, bool onFocus);
    void Back();
    void CloseAll();
    void LoadScene(const std::string& name);
    void ToggleMenu(bool close);
    void ToggleMenuTab() { ToggleMenu(false); }
    void OpenMenu();
    void Display();
    void CoinBounce() { coinsBounce = 0; }
    void BounceGacha() { gachaBounce = 0; }
    void BounceItems() { itemsBounce = 0; }
    void DisableMenuButtons();
    void EnableMenuButtons();
    void SetMenuButtons(bool interactable);
    void NotifsActive();
    void StartLoad();
    void EditLoadText(const std::string& text);
    void EndLoad();
    void ControlPopUp(bool status);
    void AddDebugText(const std::string& text);
    void ToggleItems();
    void OpenOptions();
    void OpenHelp();
    // A page of the list by its object's name; logged when there is none.
    void OpenPage(const std::string& name);
    void ShowBackButton(bool on);
    // Every text of the interface in the display language (after a change of language).
    void ApplyUiStrings();

    // Once a frame, from the game manager.
    void UIUpdate();

    // Conversions
    float UIScale() const;
    float GetUIWidth() const;
    float GetUIHeight() const;
    engine::Vector2 WorldToUISpace(engine::Vector3 worldPos) const;
    engine::Vector2 UIMousePosition() const;
    std::vector<const engine::Graphic*> GetHoveredUIItems() const;

    // A free icon of the world-anchored pool, made from its template under `worldUI` when all
    // are in use. Return it with ReturnIcon.
    engine::Object* GetIcon(const std::string& templatePath);
    void ReturnIcon(engine::Object* icon);

    // An item's picture flies from a screen point to the bag button (the menu's tab while the
    // menu is shut) and bounces it.
    void FlyItemToBag(int itemNum, engine::Vector2 fromScreen);

    // The scale of a bouncing element at time t of its bounce.
    engine::Vector3 BounceScale(bool bounceTime, float t) const;
    // The menu's height for n entries when open.
    static float MenuTargetHeight(int entries) { return entries * 176.0f + 180.0f; }
    // The canvas matches width below this aspect (width ÷ height), height from it.
    static float MatchFor(float width, float height) { return height > 0 && width / height < 0.55f ? 0.0f : 1.0f; }

    float Curve(float t) const;

private:
    void AnimateMenu(float dt);
    void AnimateCounter(float dt);
    void BackKey();
    float coinsTimer_ = 0;
    std::vector<engine::Ref<engine::Object>> iconPool_;
};
