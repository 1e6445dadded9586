// Every modifier kind's rule. Each is small; together they read as the rule book of the scenes.
#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/prefs.h"
#include "persistence/save_manager.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/modifiers/activity_sleep_modifier.h"
#include "scenes/modifiers/condition_modifier.h"
#include "scenes/modifiers/cubicle_sleep_group.h"
#include "scenes/modifiers/cubicle_sleep_toggle.h"
#include "scenes/modifiers/date_range_modifier.h"
#include "scenes/modifiers/day_of_the_week_modifier.h"
#include "scenes/modifiers/days_played_modifier.h"
#include "scenes/modifiers/friendship_condition_modifier.h"
#include "scenes/modifiers/item_sleep_modifier.h"
#include "scenes/modifiers/modifier_logic_gate.h"
#include "scenes/modifiers/session_count_modifier.h"
#include "scenes/modifiers/sleep_save_modifier.h"
#include "scenes/modifiers/specific_day_modifier.h"
#include "scenes/sleep_time_modifier.h"

namespace {

// Without an inventory nothing is owned: a rule that needs an item keeps its object away.
bool Owns(int itemNum) { return Services().inventory().Has(itemNum); }

// With no save this reads as activity 0, so a list holding 0 matches then too.
int RunningActivity() { return SaveManager::save ? SaveManager::save->_currentActivity : 0; }

// An empty list holds nothing, so in ActivitySleepModifier it makes INCLUDE fail at all times and
// EXCLUDE pass.
bool Contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

}  // namespace

// ---- The base --------------------------------------------------------------------------------

void SleepTimeModifier::Describe(engine::TypeBuilder<SleepTimeModifier>& t) {
    t.Field("sleepTime", &SleepTimeModifier::sleepTime);
}

// Asks the object's own type information first, then the registry, and falls back to the base
// name. The fallback is static because the result is returned by reference and must outlive the
// call.
const std::string& SleepTimeModifier::KindName() const {
    static const std::string base = "SleepTimeModifier";
    if (const engine::TypeInfo* info = typeInfo()) return info->name;
    if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Of(*this)) return info->name;
    return base;
}

// Attaches the modifier to the CubicleSleepTime on its own object. With none there, sleepTime
// stays empty and a later call can try again; once it is set, further calls do nothing.
void SleepTimeModifier::Register() {
    if (sleepTime || !gameObject()) return;
    CubicleSleepTime* s = gameObject()->GetComponent<CubicleSleepTime>();
    if (!s) return;
    sleepTime = s;
    // The list may already name this modifier, and a second entry would have it checked twice.
    for (const auto& m : s->modifiers)
        if (m.get() == this) return;
    s->modifiers.emplace_back(this);
}

void SleepTimeModifier::Unregister() {
    CubicleSleepTime* s = sleepTime.get();
    if (!s || s->modifiers.empty()) return;
    // Removes every entry that points here, so a duplicate does not stay behind.
    std::erase_if(s->modifiers, [this](const engine::Ref<SleepTimeModifier>& m) { return m.get() == this; });
}

// ---- Activities, conditions, calendar ----------------------------------------------------------

void ActivitySleepModifier::Describe(engine::TypeBuilder<ActivitySleepModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("checkType", &ActivitySleepModifier::checkType)
        .Field("activityNums", &ActivitySleepModifier::activityNums);
}

bool ActivitySleepModifier::Check(CubicleSleepTime&) {
    switch (checkType) {
        case CheckType::INCLUDE: return Contains(activityNums, RunningActivity());
        case CheckType::EXCLUDE: return !Contains(activityNums, RunningActivity());
    }
    // Reached only by a value outside the enum; such a setting lets the object through. The other
    // switches in these rules end the same way.
    return true;
}

void ConditionModifier::Describe(engine::TypeBuilder<ConditionModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("conditions", &ConditionModifier::conditions);
}

// The first failing condition settles it, and an empty list passes.
bool ConditionModifier::Check(CubicleSleepTime&) {
    for (const auto& c : conditions)
        if (!c.Check(nullptr)) return false;
    return true;
}

void DateRangeModifier::Describe(engine::TypeBuilder<DateRangeModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("dateRanges", &DateRangeModifier::dateRanges);
}

bool DateRangeModifier::Check(CubicleSleepTime&) {
    // Read once, so that all ranges are judged against the same moment.
    const auto now = GameManager::CurrentTime();
    for (const auto& r : dateRanges)
        if (r.Check(now)) return true;
    return false;
}

void DayOfTheWeekModifier::Describe(engine::TypeBuilder<DayOfTheWeekModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("DayOfTheWeek", &DayOfTheWeekModifier::DayOfTheWeek)
        .Field("ReverseCheck", &DayOfTheWeekModifier::ReverseCheck);
}

// Day counts from Sunday as 0, and today's number is compared with it directly. The inequality
// flips the result when ReverseCheck is set: with Monday (1) set and today 3, the match is false,
// and reversed it passes.
bool DayOfTheWeekModifier::Check(CubicleSleepTime&) {
    const int today = GameManager::CurrentTime().DayOfWeek();
    const int set = static_cast<int>(DayOfTheWeek);
    // The line is written every check; it is put together again only when one of its days moves.
    if (today != loggedToday_ || set != loggedSet_ || logLine_.empty()) {
        logLine_ = "SetDay = " + std::to_string(set) + ", Actual day = " + std::to_string(today);
        loggedToday_ = today;
        loggedSet_ = set;
    }
    engine::Log(logLine_);
    return (today == set) != ReverseCheck;
}

void DaysPlayedModifier::Describe(engine::TypeBuilder<DaysPlayedModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("daysPlayed", &DaysPlayedModifier::daysPlayed)
        .Field("checkParams", &DaysPlayedModifier::checkParams);
}

// MORETHAN includes the number itself. With daysPlayed at 7, MORETHAN passes from 7 on and
// LESSTHAN up to 6, so the two never overlap or leave a gap. Without a GameManager the count is 0.
bool DaysPlayedModifier::Check(CubicleSleepTime&) {
    const int played = GameManager::instance ? GameManager::instance->daysPlayed : 0;
    switch (checkParams) {
        case DaysCheckParam::MORETHAN: return played >= daysPlayed;
        case DaysCheckParam::LESSTHAN: return played < daysPlayed;
    }
    return true;
}

void FriendshipConditionModifier::Describe(engine::TypeBuilder<FriendshipConditionModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("characterName", &FriendshipConditionModifier::characterName)
        .Field("conditions", &FriendshipConditionModifier::conditions);
}

// Each condition is asked about the same characterName; an empty list passes.
bool FriendshipConditionModifier::Check(CubicleSleepTime&) {
    for (const auto& c : conditions)
        if (!c.CheckCondition(characterName)) return false;
    return true;
}

void ItemSleepModifier::Describe(engine::TypeBuilder<ItemSleepModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("reverseMod", &ItemSleepModifier::reverseMod)
        .Field("itemsRequired", &ItemSleepModifier::itemsRequired);
}

// The reversed rule is not the plain opposite of the normal one. With two items listed and one
// owned, both fail: normal wants both, reversed wants neither. An empty list passes either way.
bool ItemSleepModifier::Check(CubicleSleepTime&) {
    for (int item : itemsRequired) {
        const bool owned = Owns(item);
        if (reverseMod ? owned : !owned) return false;
    }
    return true;
}

void SessionCountModifier::Describe(engine::TypeBuilder<SessionCountModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("sessionCount", &SessionCountModifier::sessionCount)
        .Field("check", &SessionCountModifier::check);
}

// A missing preference counts as 0 sessions. As with days played, MORETHAN includes the number
// itself.
bool SessionCountModifier::Check(CubicleSleepTime&) {
    const int sessions = engine::PlayerPrefs::HasKey("sessionCount") ? engine::PlayerPrefs::GetInt("sessionCount") : 0;
    switch (check) {
        case SessionCountCheck::MORETHAN: return sessions >= sessionCount;
        case SessionCountCheck::LESSTHAN: return sessions < sessionCount;
    }
    return true;
}

void SleepSaveModifier::Describe(engine::TypeBuilder<SleepSaveModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("checkType", &SleepSaveModifier::checkType)
        .Field("sleepSaves", &SleepSaveModifier::sleepSaves);
}

bool SleepSaveModifier::Check(CubicleSleepTime&) {
    // Without a save nothing has been recorded, so only the rule that wants the entries absent can
    // pass.
    if (!SaveManager::save) return checkType == CheckType::EXCLUDE;
    switch (checkType) {
        // The second argument differs between the two modes, so EXCLUDE is not simply INCLUDE
        // turned round. Keep that difference if the branches are ever merged.
        case CheckType::INCLUDE: return SaveManager::SaveSleepExists(sleepSaves, false);
        case CheckType::EXCLUDE: return !SaveManager::SaveSleepExists(sleepSaves, true);
    }
    return true;
}

void SpecificDayModifier::Describe(engine::TypeBuilder<SpecificDayModifier>& t) {
    t.Inherit<SleepTimeModifier>().Field("day", &SpecificDayModifier::day).Field("month", &SpecificDayModifier::month)
        .Field("ReverseCheck", &SpecificDayModifier::ReverseCheck);
}

// The year is not compared, so the day comes round every year. ReverseCheck turns it into every
// day but that one.
bool SpecificDayModifier::Check(CubicleSleepTime&) {
    const auto now = GameManager::CurrentTime();
    return (now.Day() == day && now.Month() == month) != ReverseCheck;
}

// ---- Gates -------------------------------------------------------------------------------------

void ModifierLogicGate::Describe(engine::TypeBuilder<ModifierLogicGate>& t) {
    t.Inherit<SleepTimeModifier>().Field("gateType", &ModifierLogicGate::gateType)
        .Field("modifiers", &ModifierLogicGate::modifiers);
}

// Returns the first problem found, in list order and down through nested gates; an empty string
// means none. If gate A holds B and B holds A, the second visit to A finds depth_ raised and
// reports the loop instead of recursing for ever.
std::string ModifierLogicGate::MissingReference() const {
    if (depth_ > 0) return "a gate that contains itself";
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        if (!modifiers[i]) return "modifiers[" + std::to_string(i) + "] of " + gameObject()->name;
        const_cast<ModifierLogicGate*>(this)->depth_++;
        std::string inner = modifiers[i]->MissingReference();
        // Lowered before the early return below; a depth left raised would make this gate look
        // like a loop from then on.
        const_cast<ModifierLogicGate*>(this)->depth_--;
        if (!inner.empty()) return inner;
    }
    return {};
}

bool ModifierLogicGate::MemberCheck(SleepTimeModifier* m, CubicleSleepTime& s) {
    // A gap or a loop fails its member; the roll has already reported it and switched off.
    if (!m || depth_ > 0) return false;
    // Raised only while a member runs. It is back at 0 between siblings, so listing the same
    // modifier twice is no loop, while a call that comes back to this gate from inside a member
    // is.
    ++depth_;
    const bool v = m->Check(s);
    --depth_;
    return v;
}

bool ModifierLogicGate::Check(CubicleSleepTime& s) {
    switch (gateType) {
        case GateType::OR:
            // Stops at the first pass, so a group or toggle later in the list does not act. An
            // empty list fails.
            for (auto& m : modifiers)
                if (MemberCheck(m.get(), s)) return true;
            return false;
        // Passes when exactly one member does. The second pass ends the walk: true, false, true
        // fails at the third, and members after it are not checked.
        case GateType::XOR: {
            bool one = false;
            for (auto& m : modifiers) {
                if (!MemberCheck(m.get(), s)) continue;
                if (one) return false;
                one = true;
            }
            return one;
        }
        // Passes when at least one member fails. Any pass after a failure ends the walk with true;
        // otherwise the last result decides, as it is true only when no member failed. False,
        // false, true stops at the third; true, false ends with last false and passes; true, true
        // fails.
        case GateType::NAND: {
            // Without members `last` would stay false and the gate would pass, so the empty case
            // is settled here.
            if (modifiers.empty()) return false;
            bool sawFalse = false;
            bool last = false;
            for (auto& m : modifiers) {
                last = MemberCheck(m.get(), s);
                if (last && sawFalse) return true;
                if (!last) sawFalse = true;
            }
            return !last;
        }
    }
    return true;
}

// ---- The counting group ------------------------------------------------------------------------

void CubicleSleepGroup::Describe(engine::TypeBuilder<CubicleSleepGroup>& t) {
    t.Inherit<SleepTimeModifier>().Field("numToActive", &CubicleSleepGroup::numToActive)
        .Field("cachedSleepTime", &CubicleSleepGroup::cachedSleepTime);
}

// A pass also takes a place in the group, so this check changes state and the order in which sleep
// times ask decides who gets in.
bool CubicleSleepGroup::Check(CubicleSleepTime& s) {
    // Frees the places of members that are gone or whose own object is off. It walks backwards
    // because an erase shifts only the entries already visited.
    for (std::size_t i = cachedSleepTime.size(); i-- > 0;) {
        CubicleSleepTime* member = cachedSleepTime[i].get();
        if (!member || !member->gameObject()->activeSelf())
            cachedSleepTime.erase(cachedSleepTime.begin() + static_cast<long>(i));
    }
    const std::string& name = s.gameObject()->name;
    engine::Log("Checking: ", name);
    // A member rolled again in the same pass is already counted; it must not count twice.
    for (auto& member : cachedSleepTime)
        if (member.get() == &s) {
            engine::Log("Adding: ", name);
            return true;
        }
    // With numToActive at 2 and two members held, a third is refused; at 0 no new one gets in.
    if (NumActive() >= numToActive) {
        engine::Log("Over limit: ", name);
        return false;
    }
    engine::Log("Adding: ", name);
    cachedSleepTime.emplace_back(&s);
    return true;
}

// ---- The weighted toggle -----------------------------------------------------------------------

void CubicleSleepToggle::Describe(engine::TypeBuilder<CubicleSleepToggle>& t) {
    t.Inherit<SleepTimeModifier>().Field("listOfSleeps", &CubicleSleepToggle::listOfSleeps)
        .Method("RunChecks", &CubicleSleepToggle::RunChecks)
        .Method("CheckForChance", &CubicleSleepToggle::CheckForChance);
}

// Names the first entry without an object, by its index; an empty string means all are filled.
std::string CubicleSleepToggle::MissingReference() const {
    for (std::size_t i = 0; i < listOfSleeps.size(); ++i)
        if (!listOfSleeps[i].sleepObj) return "listOfSleeps[" + std::to_string(i) + "] of " + gameObject()->name;
    return {};
}

bool CubicleSleepToggle::Check(CubicleSleepTime&) {
    RunChecks();
    return true;
}

void CubicleSleepToggle::RunChecks() {
    if (listOfSleeps.empty()) return;
    // The variant on since the last pick stays on through the draw: picked again, as it mostly is
    // within its bucket, it is left alone instead of being switched off and on every minute.
    engine::Object* kept = nullptr;
    // The index is checked again because the list may have changed since the pick. An object
    // switched off elsewhere in the meantime is not kept.
    if (picked >= 0 && static_cast<std::size_t>(picked) < listOfSleeps.size())
        if (engine::Object* o = listOfSleeps[static_cast<std::size_t>(picked)].sleepObj.get(); o && o->activeSelf())
            kept = o;
    // Compared by object, not by index, so a kept object listed in two entries is not switched off
    // through the other one.
    for (auto& e : listOfSleeps)
        if (e.sleepObj && e.sleepObj.get() != kept) e.sleepObj->SetActive(false);
    Pick(kept);
}

// With nothing passed as kept, Pick only switches on. An object from an earlier draw stays on
// beside the new one until RunChecks clears it.
void CubicleSleepToggle::CheckForChance() {
    if (listOfSleeps.empty()) return;
    Pick(nullptr);
}

// Turns the chances into running totals, draws a number and takes the first entry whose total
// reaches it. Chances 2 and 3 give totals 2 and 5: a draw of 3 passes over the first, as 2 is less
// than 3, and stops at the second.
void CubicleSleepToggle::Pick(engine::Object* keptOn) {
    int total = 0;
    for (auto& e : listOfSleeps) {
        // A negative weight would make the running total go backwards and skip entries.
        total += std::max(e.chance, 0);
        e.weight = total;
    }
    // The draw can equal the total. When all chances are 0 it is 0, and the first entry is chosen.
    const int r = engine::Random::Shared().Range(0, total + 1);
    for (std::size_t i = 0; i < listOfSleeps.size(); ++i) {
        if (listOfSleeps[i].weight < r) continue;
        // Remembered even if the entry has no object, so RunChecks can look for it next time.
        picked = static_cast<int>(i);
        engine::Object* chosen = listOfSleeps[i].sleepObj.get();
        // The old variant goes off before the new one comes on, so the two are not on together. If
        // the same object is drawn again it is not switched off at all.
        if (keptOn && keptOn != chosen) keptOn->SetActive(false);
        if (chosen) chosen->SetActive(true);
        return;
    }
    if (keptOn) keptOn->SetActive(false);
}
