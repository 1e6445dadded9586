#pragma once
#include "ui/indicators.h"
#include "ui/inventory_screens.h"
#include "ui/menu.h"
#include "ui/notification_badges.h"
#include "ui/pages.h"
#include "ui/popups.h"

// The interface's services, answered by the world scene's UI controller (UIController::instance).
// With no controller on screen (a tool, a bare test scene) they do nothing and answer "closed".
class ControllerMenu final : public Menu {
public:
    void Toggle() override;
    void SetInteractable(bool interactable) override;
    void HoldForConversation(bool held) override;
    void LockMenuAndCounter() override;
    void UnlockCarrotCounter() override;
    void MarkCarrotCounterOpened() override;
    void BounceCarrotCounter() override;
    void ShowCarrotBalance(int carrots) override;
};

class ControllerPages final : public Pages {
public:
    bool AnyPageActive() override;
    bool UIActive() override;
    bool TakeKeepPagesOpen() override;
    void SetKeepPagesOpen() override;
    void CloseAll() override;
    void OpenHelpPage() override;
    void OpenPage(const std::string& name) override;
    void ApplyUiStrings() override;
    void Update() override;
    bool PageVisible(engine::Object& page) override;
    void ClosePage(engine::Object& page, bool onFocus) override;
    void UpdatePage(engine::Object& page) override;
    void PrepareCanvas(engine::Object& canvas) override;
    void SetLanguageDropDown(int language) override;
};

class ControllerPopups final : public Popups {
public:
    void ShowDailyPrize(int prizeIndex) override;
    void OpenTranslationPopup() override;
    void CloseTranslationPopup() override;
    void ShowLoadingText(const std::string& text) override;
    void EndLoading() override;
};

class ControllerBadges final : public NotificationBadges {
public:
    void Refresh() override;
};

// A location scene's indicators are world objects that hold an icon of the pool while they are
// on screen.
class ControllerIndicators final : public Indicators {
public:
    void Load(engine::Object& indicator) override;
    void Unload(engine::Object& indicator) override;
    void Refresh(engine::Object& indicator) override;
};

class ControllerInventoryScreens final : public InventoryScreens {
public:
    void RefreshGrids() override;
    void FlyToBag(int itemNum, float screenX, float screenY) override;
};
