#pragma once
#include <functional>
#include <string>

#include "core/save_record.h"
#include "engine/core/math.h"

namespace engine {
class Object;
}

// The places where the game manager hands over to systems that live in other folders
// (screen fade, sleep times, camera, farm, inventory, diary, notifications, pages, tutorial,
// language, deep forest). Each system
// installs its own entry when it is created; an empty entry means that system is not in this
// build or this scene, and the manager simply goes on without it.
struct GameSeams {
    // Stands in for the blackout's fade to black (tests hold the switch half-way with it).
    std::function<void(std::function<void()>)> fadeToBlackThen;
    // Advertisements.
    std::function<bool()> adShowing;

    // The sleep-time roll routine with no completion action, and the one after a location
    // scene has loaded, which calls back when every roll is done.
    std::function<void()> rollSleepTimes;
    std::function<void(std::function<void()>)> rollSleepTimesThen;


    // Inventory and item catalogue.
    std::function<bool(int)> hasInventoryItem;
    std::function<void(int)> useItemIfUsable;      // one of it, when the catalogue calls it usable
    std::function<void(int)> addItem;
    std::function<void(int)> removeItemEntirely;
    std::function<int()> foodLeft;
    std::function<int(int)> itemQuantity;          // how many of an item are owned
    std::function<void(int)> removeItem;           // one of it, when one is owned

    // World props: the main scene's use-item spots and the world-anchored items.
    std::function<void()> updateBaseSceneUi;

    // Diary: entries earned by running an activity.
    std::function<void(int)> diaryCheckActivity;
    // Diary: record an entry (scene events), show the newest one.
    std::function<void(int)> saveDiary;
    std::function<void()> displayDiary;
    // Daily prize (after the tutorial, each time an activity runs).
    std::function<void()> dailyPrize;

    // Deep forest exploration.
    std::function<int()> deepForestExploration;
    std::function<std::string()> deepForestPath;
    std::function<void()> resetDeepForestExploration;

    // The device's battery, 0 to 1.
    std::function<float()> batteryLevel;

    // Local notifications.
    std::function<void()> scheduleFarmReminder;
    std::function<void(int)> cancelNotification;
    std::function<void()> clearDeliveredNotifications;

    // Pages and interface.
    std::function<bool()> anyPageActive;
    std::function<bool()> takeKeepPagesOpen;   // returns the flag and clears it
    std::function<void()> setKeepPagesOpen;
    std::function<void()> closeAllPages;
    std::function<void()> lockMenuAndCounter;
    std::function<void()> markCarrotCounterOpened;
    std::function<void(int)> showCarrotBalance;
    std::function<void()> applyUiStrings;
    std::function<void()> updateUi;
    std::function<void()> updateAudio;
    // The UI menu: opened and closed by world taps, locked by animations that block taps.
    std::function<void()> toggleMenu;
    std::function<void(bool)> setMenuInteractable;
    // Conversations and advertisement characters started by tapping them.
    std::function<bool(engine::Object&)> startConversation;
    std::function<bool(engine::Object&)> startAdCharacter;
    // The carrot farm's harvest and the fertiliser, by a tap on them.
    // Carrots flying from a point into the counter.
    // The first collider of the layer mask at a world point (the physics' point query).
    // Inventory items by name ("Mail"), the notification badges of the menu, the diary's newest
    // entry on the calendar, and whether the device is charging.
    std::function<void()> refreshBadges;
    std::function<void()> showNewestDiaryEntry;
    std::function<bool()> deviceCharging;
    // The item catalogue's icon of an item.
    std::function<std::string(int)> itemIcon;

    // Tutorial: the first routine of a new game, and the steps that activities start.
    std::function<void()> startTutorial;
    std::function<void(int)> startTutorialStep;

    // ---- Items and carrots: what the inventory, the farm and the pick-ups hand over ----
    // The two inventory grids re-check their slots and pages.
    std::function<void()> refreshInventoryGrids;
    // Where the carrot counter button is, in world units; pick-ups fly there and pay.
    std::function<engine::Vector3()> carrotCounterPoint;
    std::function<void()> bounceCarrotCounter;
    // Unlocks and opens the carrot counter (a harvest shows it for the first time).
    std::function<void()> unlockCarrotCounter;
    // Records a diary entry and shows it (the diary).
    std::function<void(int)> recordDiary;
    // Shows the newest diary entry, when there is one.
    std::function<void()> showNewestDiary;
    std::function<void()> openHelpPage;
    // Shows the daily-prize pop-up preset with the prize index.
    std::function<void(int)> showDailyPrizePopUp;
    // The scheduler's SetActivity(num, fade, save).
    std::function<void(int, bool, bool)> setActivity;
    // The tutorial's harvest: step 7 to analytics, the "TUTORIAL_7" warning, the conversation.
    std::function<void()> tutorialHarvest;
    // The place the camera shows; the farm counts down only while it shows home.
    std::function<GameManagerTypes::SubLocation()> cameraSubLocation;
    // An interface string of the string table by position, in the display language.
    std::function<std::string(int)> uiString;
    // Follow an object with the camera; null releases it.
    std::function<void(engine::Object*)> cameraFollow;
};

template <class R, class... A, class... Args>
R CallSeam(const std::function<R(A...)>& seam, R fallback, Args&&... args) {
    return seam ? seam(std::forward<Args>(args)...) : fallback;
}
template <class... A, class... Args>
void CallSeam(const std::function<void(A...)>& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}
