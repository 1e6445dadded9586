#pragma once
#include <functional>
#include <string>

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

    // Carrot farm and fertiliser.
    std::function<void()> updateFarm;           // also the one-second countdown tick
    std::function<void()> updateFertiliser;
    std::function<bool()> farmReady;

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
    std::function<void()> collectCarrot;
    std::function<void()> useFertiliser;
    // Carrots flying from a point into the counter.
    std::function<void(int, engine::Vector3)> spawnCarrots;
    // The first collider of the layer mask at a world point (the physics' point query).
    std::function<engine::Object*(engine::Vector2, int)> tapQuery;
    // Inventory items by name ("Mail"), the notification badges of the menu, the diary's newest
    // entry on the calendar, and whether the device is charging.
    std::function<bool(const std::string&)> ownsItemNamed;
    std::function<void(const std::string&)> removeItemNamed;
    std::function<void()> refreshBadges;
    std::function<void()> showNewestDiaryEntry;
    std::function<bool()> deviceCharging;
    // The item catalogue's icon of an item.
    std::function<std::string(int)> itemIcon;

    // Tutorial: the first routine of a new game, and the steps that activities start.
    std::function<void()> startTutorial;
    std::function<void(int)> startTutorialStep;

    // Inventory: gifts every player owns.
    std::function<void()> ensureStartItems;

};

template <class R, class... A, class... Args>
R CallSeam(const std::function<R(A...)>& seam, R fallback, Args&&... args) {
    return seam ? seam(std::forward<Args>(args)...) : fallback;
}
template <class... A, class... Args>
void CallSeam(const std::function<void(A...)>& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}
