/*
 * Decides whether an activity may be offered now, from the save, the game clock, the inventory and
 * the character table. CheckRequirement runs Activity::Check, whose seven tests stop at the first
 * failure, and then turns down activities marked nonrollable. An empty list or a carrot limit of
 * zero sets no restriction.
 */
#include <algorithm>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/error.h"
#include "persistence/save_manager.h"

using Types = GameManagerScheduleTypes;

// The start day counts, the end day does not, and the year is ignored: a range from 10 March to 5
// May takes in 10 March, all of April and 4 May, but not 5 May.
bool GameDateRange::Check(engine::DateTime d) const {
    int y = 0, m = 0, n = 0;
    d.YearMonthDay(y, m, n);
    if (from.month == to.month) return m == from.month && from.day <= n && n < to.day;
    if (from.month <= m && m <= to.month) {
        if (m == from.month) return n >= from.day;
        if (m == to.month) return n < to.day;
        return true;
    }
    return false;
}

bool Types::LeaveParameter::LeaveRoutine::Viable() const {
    // One condition that holds is enough here, unlike the conditions of an activity, which must
    // all hold.
    if (viability.empty()) return true;
    return std::any_of(viability.begin(), viability.end(), [](const CustomDialogueCondition& c) { return c.Check(); });
}

bool Types::Activity::Check() const {
    return CheckLocation() && CheckDates() && CheckCarrots() && CheckItems() && CheckFriendship() && CheckTiming() &&
           CheckSleep();
}

bool Types::Activity::CheckLocation() const {
    return SaveManager::save && mainLocation == SaveManager::save->_location && location != SubLocation::None;
}

bool Types::Activity::CheckDates() const {
    if (dates.empty()) return true;
    const auto now = GameManager::CurrentTime();
    return std::any_of(dates.begin(), dates.end(), [&](const DateRange& r) { return r.Check(now); });
}

bool Types::Activity::CheckCarrots() const {
    const int balance = SaveManager::save ? SaveManager::save->carrots : 0;
    // The lower limit is inclusive and the upper one exclusive: 10 required and a maximum of 50
    // let balances from 10 to 49 through.
    if (requiredCarrots > 0 && balance < requiredCarrots) return false;
    return maximumCarrots <= 0 || balance < maximumCarrots;
}

bool Types::Activity::CheckItems() const {
    for (const auto& c : conditions)
        if (!c.Check()) return false;
    if (requiredItems.empty()) return true;
    // Without an inventory nothing is owned.
    for (int item : requiredItems)
        if (!Services().inventory().Has(item)) return false;
    return true;
}

bool Types::Activity::CheckFriendship() const {
    GameManager* gm = GameManager::instance;
    if (!gm) return true;
    // Exact names, unlike GetCharacter: a requirement that names nobody in the table passes.
    for (const auto& req : _friendships)
        for (const auto& c : gm->characters)
            if (c.name == req.name && c.friendShiplevel < req.friendship) return false;
    return true;
}

bool Types::Activity::CheckTiming() const {
    if (timings.empty()) return true;
    const int hour = GameManager::CurrentTime().Hour();
    return std::any_of(timings.begin(), timings.end(), [&](const Timing& t) { return t.Check(hour); });
}

bool Types::Activity::CheckSleep() const {
    // A single existing restricted sleep save blocks the activity, while the required ones must
    // all exist.
    for (const auto& name : restrictedSleepTime)
        if (SaveManager::SaveSleepExists(name)) return false;
    for (const auto& name : sleepTimeRequired)
        if (!SaveManager::SaveSleepExists(name)) return false;
    return true;
}

// Activities that share a name all get the index of the first; without a game manager this throws,
// just as for an unknown name.
int Types::Activity::GetActivityNum() const {
    GameManager* gm = GameManager::instance;
    if (gm)
        for (int i = 0; i < gm->activities.Length(); ++i)
            if (gm->activities[i].activityName == activityName) return i;
    throw engine::Error("activity not in array");
}

bool GameManager::CheckRequirement(const Activity& activity) { return activity.Check() && !activity.nonrollable; }
