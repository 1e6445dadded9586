#pragma once
#include <functional>
#include <string>

#include "core/save_record.h"
#include "engine/core/math.h"

namespace engine {
class Object;
}

// The places where the game manager hands over to systems that live in other folders
// (screen fade, scheduler, farm, notifications, pages, tutorial, language). Each system
// installs its own entry when it is created; an empty entry means that system is not in this
// build or this scene, and the manager simply goes on without it.
struct GameSeams {
    // Screen fade (the one full-screen blackout).
    std::function<void()> blackoutSetBlack;
    std::function<bool()> fadeInProgress;
    // Advertisements.
    std::function<bool()> adShowing;

    // Scheduler: ActivityOver / NewActivity / RunActivity live with the activity table.
    std::function<bool()> activityOver;
    std::function<void()> newActivity;
    std::function<void()> runActivity;
    std::function<void()> subscribeSceneLoaded;
    // The sleep-time roll routine with no completion action.
    std::function<void()> rollSleepTimes;
    // Characters (friendship state) after a load.
    std::function<void()> loadCharacters;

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
    std::function<void()> updateCamera;
    std::function<void()> updateAudio;
    std::function<void()> advanceSimpleAnims;
    std::function<void()> routeWorldTaps;

    // Tutorial.
    std::function<void()> startTutorial;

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
