// Boot's one wiring of the game: every provider this build has, given to its service. A system
// that arrives later adds its provider here; the wiring test on the shipped world scene fails
// while a provider exists that is not given here.
#include "ads/ad_manager.h"
#include "collections/diary_service.h"
#include "core/device_status.h"
#include "core/game_services.h"
#include "core/manager_services.h"
#include "core/tutorial_sequence.h"
#include "dialogue/conversations_service.h"
#include "items/inventory.h"
#include "minigames/game_over_screen.h"
#include "online/analytics_manager.h"
#include "online/notification_manager.h"
#include "online/rate_popup.h"
#include "online/share_manager.h"
#include "persistence/save_manager.h"
#include "scenes/deep_forest_manager.h"
#include "shops/shop_popup.h"
#include "ui/audio_manager.h"
#include "ui/debug_overlay.h"
#include "ui/ui_services.h"

void WireGameServices() {
    static InventoryOperations inventory;
    static BlackoutFade fade;
    static DrawnCarrotCounter carrotCounter;
    static CameraManagerService camera;
    static InterfaceStrings strings;
    static ManagerSleepRolls sleepRolls;
    static ManagerSchedule schedule;
    static WorldPropsOperations worldProps;
    static EngineDeviceStatus device;
    static ControllerMenu menu;
    static ControllerPages pages;
    static ControllerPopups popups;
    static ControllerBadges badges;
    static ControllerIndicators indicators;
    static ControllerInventoryScreens inventoryScreens;
    static AudioManagerService audio;
    static AdManagerAds ads;
    static NotificationManagerService notifications;
    static PageDiary diary;
    static DeepForestExploration deepForest;
    static DialogueConversations conversations;
    static ShopItemPopup itemPopup;
    static TutorialSequence tutorial;
    static GameOverPageScreen gameOver;
    static RatePopupReview storeReview;

    GameServices& s = Services();
    s.Provide(&inventory);
    s.Provide(&fade);
    s.Provide(&carrotCounter);
    s.Provide(&camera);
    s.Provide(&strings);
    s.Provide(&sleepRolls);
    s.Provide(&schedule);
    s.Provide(&worldProps);
    s.Provide(&device);
    s.Provide(&menu);
    s.Provide(&pages);
    s.Provide(&popups);
    s.Provide(&badges);
    s.Provide(&indicators);
    s.Provide(&inventoryScreens);
    s.Provide(&audio);
    s.Provide(&ads);
    s.Provide(&AnalyticsManager::Instance());
    s.Provide(&notifications);
    s.Provide(&ShareManager::Instance());
    s.Provide(&diary);
    s.Provide(&deepForest);
    s.Provide(&conversations);
    s.Provide(&itemPopup);
    s.Provide(&tutorial);
    s.Provide(&gameOver);
    s.Provide(&storeReview);

    // The save store's notices go to the support lines the options page shows.
    static int noticeConnection = -1;
    if (noticeConnection >= 0) SaveManager::notice.Disconnect(noticeConnection);
    noticeConnection = SaveManager::notice.Connect([](const std::string& text) { DebugOverlay::Keep(text); });
}
