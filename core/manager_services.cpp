/*
 * Forwards schedule and sleep-roll calls to the running GameManager. The instance is read afresh
 * on every call and nothing is kept here, so these objects carry on working when the manager
 * changes.
 */
#include "core/manager_services.h"

#include "core/game_manager.h"
#include "persistence/save_manager.h"

void ManagerSchedule::SetActivity(int activityNum, bool refreshChars, bool fadeout) {
    if (GameManager* gm = GameManager::instance) gm->SetActivity(activityNum, refreshChars, fadeout);
}

engine::Object* ManagerSchedule::ActivityContent() {
    GameManager* gm = GameManager::instance;
    // The table is indexed only once the manager, the save and an entry for the current activity
    // are all known to exist. The pointer returned is borrowed from that entry.
    if (!gm || !SaveManager::save || !gm->activities.Contains(SaveManager::save->_currentActivity)) return nullptr;
    return gm->activities[SaveManager::save->_currentActivity]._activities.get();
}

GameManagerTypes::SubLocation ManagerSchedule::ActivityPlace() {
    GameManager* gm = GameManager::instance;
    if (!gm || !SaveManager::save || !gm->activities.Contains(SaveManager::save->_currentActivity))
        return GameManagerTypes::SubLocation::None;
    return gm->activities[SaveManager::save->_currentActivity].location;
}

bool ManagerSchedule::Timelapse() { return GameManager::instance && GameManager::instance->timelapseMode; }

void ManagerSleepRolls::Roll() {
    if (GameManager* gm = GameManager::instance) gm->StartRollSleepTimes();
}

void ManagerSleepRolls::RollThen(std::function<void()> onEnd) {
    // With no manager the callback still runs, so the caller's next step is not lost.
    if (GameManager* gm = GameManager::instance) gm->StartRollSleepTimes(std::move(onEnd));
    else if (onEnd) onEnd();
}
