#pragma once
#include <functional>
#include <string>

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
    std::function<void()> updateCamera;
    std::function<void()> updateAudio;
    std::function<void()> advanceSimpleAnims;
    std::function<void()> routeWorldTaps;

    // Tutorial.
    std::function<void()> startTutorial;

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
