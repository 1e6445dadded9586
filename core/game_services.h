#pragma once
#include <vector>

#include "ads/ads.h"
#include "collections/diary.h"
#include "core/device_status.h"
#include "core/schedule.h"
#include "core/sleep_rolls.h"
#include "core/tutorial.h"
#include "core/world_props_service.h"
#include "dialogue/conversations.h"
#include "items/inventory_service.h"
#include "localisation/strings_service.h"
#include "minigames/game_over_screen.h"
#include "online/analytics.h"
#include "online/local_notifications.h"
#include "online/sharing.h"
#include "online/store_review.h"
#include "scenes/camera_service.h"
#include "scenes/deep_forest.h"
#include "shops/item_popup.h"
#include "ui/audio.h"
#include "ui/carrot_counter.h"
#include "ui/indicators.h"
#include "ui/inventory_screens.h"
#include "ui/menu.h"
#include "ui/notification_badges.h"
#include "ui/pages.h"
#include "ui/popups.h"
#include "ui/screen_fade.h"

// Every service one folder offers the others: its interface, the accessor's name, and the name
// the log and the wiring check use.
#define PILCO_GAME_SERVICES(X)                                  \
    X(InventoryService, inventory, "inventory")                 \
    X(InventoryScreens, inventoryScreens, "inventory screens")  \
    X(ItemPopup, itemPopup, "item pop-up")                      \
    X(ScreenFade, fade, "screen fade")                          \
    X(CarrotCounter, carrotCounter, "carrot counter")           \
    X(Menu, menu, "menu")                                       \
    X(Pages, pages, "pages")                                    \
    X(Popups, popups, "popups")                                 \
    X(NotificationBadges, badges, "notification badges")        \
    X(Indicators, indicators, "indicators")                     \
    X(Audio, audio, "audio")                                    \
    X(CameraService, camera, "camera")                          \
    X(DeepForest, deepForest, "deep forest")                    \
    X(Strings, strings, "strings")                              \
    X(Diary, diary, "diary")                                    \
    X(Conversations, conversations, "conversations")            \
    X(Ads, ads, "ads")                                          \
    X(LocalNotifications, notifications, "local notifications") \
    X(Analytics, analytics, "analytics")                        \
    X(SleepRolls, sleepRolls, "sleep-time rolls")               \
    X(Schedule, schedule, "schedule")                           \
    X(Tutorial, tutorial, "tutorial")                           \
    X(DeviceStatus, device, "device status")                    \
    X(WorldProps, worldProps, "world props")                    \
    X(GameOverScreen, gameOver, "game-over screen")             \
    X(StoreReview, storeReview, "store review")                 \
    X(Sharing, sharing, "sharing")

// The one set of services the game's folders reach each other through. Each starts on a null
// object: a call to a service nothing provides does nothing (or answers a neutral value) and
// says once in the log which service is missing. Boot gives every provider in one place
// (WireGameServices); tests may put a fake in a slot and wire again when done.
class GameServices {
public:
    static GameServices& Get();

#define PILCO_SERVICE_SLOT(Interface, name, label) \
    Interface& name();                             \
    bool name##Provided() const;                   \
    void Provide(Interface* provider);
    PILCO_GAME_SERVICES(PILCO_SERVICE_SLOT)
#undef PILCO_SERVICE_SLOT

    struct Entry {
        const char* service;        // "inventory"
        const char* interfaceName;  // "InventoryService"
        bool wired = false;         // false: still on the null object
    };
    std::vector<Entry> Entries() const;

    // Every service back on its null object, and each may say once again that it is missing.
    void Reset();

    // For the null objects: logs once per service that nothing provides it.
    static void ReportMissing(const char* service);

private:
    GameServices() = default;
#define PILCO_SERVICE_MEMBER(Interface, name, label) Interface* name##_ = nullptr;
    PILCO_GAME_SERVICES(PILCO_SERVICE_MEMBER)
#undef PILCO_SERVICE_MEMBER
};

inline GameServices& Services() { return GameServices::Get(); }

// Gives every provider this build has to its service. The one place the game, the tools, the
// benchmarks and the tests wire the game, before the world scene is brought up
// (GameBoot::StartWorldScene). Calling it again puts back what a test replaced.
void WireGameServices();
