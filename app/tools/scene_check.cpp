/*
 * Builds scenes one by one in throwaway worlds and gathers what breaks the rules as problems, and
 * what is merely odd as warnings, in one report. CheckSceneRules sets the resource root and runs a
 * SceneChecker, which takes the location scenes first, then the start scenes, and last compares
 * the subscenes asked for with those found. That comparison has to come last, because the scene
 * checks fill the sets it reads. The log sink is shared by all loads and is cleared before each
 * one, so the errors read afterwards belong to the scene just built.
 */
#include "app/tools/scene_check.h"

#include "app/tools/content_rhythm.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "scenes/cubicle_sleep_scene.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/modifiers/activity_sleep_modifier.h"
#include "scenes/modifiers/condition_modifier.h"
#include "scenes/modifiers/cubicle_sleep_group.h"
#include "scenes/modifiers/cubicle_sleep_toggle.h"
#include "scenes/modifiers/date_range_modifier.h"
#include "scenes/modifiers/day_of_the_week_modifier.h"
#include "scenes/modifiers/item_sleep_modifier.h"
#include "scenes/modifiers/modifier_logic_gate.h"
#include "scenes/modifiers/specific_day_modifier.h"
#include "scenes/scene_data.h"
#include "scenes/subscene_data.h"
#include "scenes/wallpaper_sleep_time.h"

namespace fs = std::filesystem;

namespace {

// LocationSceneNames drops this name, so neither kind of scene check builds it.
const char* kWorldScene = "Pilcorama";
// The screens before the world: no place of it, so no scene data and no sleep times.
const std::set<std::string> kStartScenes = {"Splash", "LoadingScene", "OpeningCinematic"};

// A window must lie within one day and start before it ends: 22 to 24 and 0 to 6 both pass, while
// 22 to 6 fails because 22 is not below 6. Equal hours such as 8 to 8 fail too.
bool TimingCanMatch(const CubicleSleepTime::Timing& t) {
    return (t.StartHour == 0 && t.EndHour == 24) || (0 <= t.StartHour && t.StartHour < t.EndHour && t.EndHour <= 24);
}

// Serves a single run: the report, the subscene sets and the flags build up over all scenes and
// are not emptied in between.
class SceneChecker {
public:
    SceneChecker(fs::path root, int activities, std::function<bool(int)> knownItem)
        : root_(std::move(root)), activities_(activities), knownItem_(std::move(knownItem)) {}

    SceneRuleReport Run();

private:
    void Problem(const std::string& file, const std::string& text) { report_.problems.push_back(file + ": " + text); }
    void Warning(const std::string& file, const std::string& text) { report_.warnings.push_back(file + ": " + text); }
    void CheckScene(const std::string& name);
    void CheckStartScene(const std::string& name);
    void CheckSleepTime(const std::string& file, CubicleSleepTime& st);
    void CheckModifier(const std::string& file, SleepTimeModifier& m, const std::set<const SleepTimeModifier*>& used);
    // Valid numbers run from 0 to activities_ - 1, so with a table of 10 the number 9 passes and
    // 10 is reported. An empty list passes.
    void Activities(const std::string& file, const std::string& who, const std::vector<int>& list) {
        for (int n : list)
            if (n < 0 || n >= activities_) Problem(file, who + ": activity " + std::to_string(n) + " is outside the table");
    }
    // The caller's predicate decides what counts as known; a bad number that stands in the list
    // twice is reported twice.
    void Items(const std::string& file, const std::string& who, const std::vector<int>& list) {
        for (int n : list)
            if (!knownItem_(n)) Problem(file, who + ": item " + std::to_string(n) + " is neither reserved nor a fixed item");
    }

    fs::path root_;
    int activities_;
    std::function<bool(int)> knownItem_;
    SceneRuleReport report_;
    // Names of the scenes whose SceneData calls itself a subscene, whether or not anything asks
    // for them.
    std::set<std::string> subscenesLoaded_;
    // Filled with emplace, so when several files ask for one scene, the first of them is the one
    // named in a problem.
    std::map<std::string, std::string> subscenesWanted_;  // scene name -> who asks for it
    // Spans all location scenes, since two sleep times in different scenes can clash over one
    // flag.
    std::map<std::string, std::string> flags_;            // remembered flag -> where it lives
};

SceneRuleReport SceneChecker::Run() {
    for (const auto& n : LocationSceneNames(root_)) CheckScene(n);
    for (const auto& n : kStartScenes) CheckStartScene(n);
    // The file test goes first, so a wanted scene gets one message: either it has no file, or it
    // has one but was not recorded as a subscene.
    for (const auto& [scene, who] : subscenesWanted_) {
        if (!fs::exists(root_ / "scenes" / (scene + ".scene.json")))
            Problem(who, "its scene sleep time loads \"" + scene + "\", which has no scene file");
        else if (!subscenesLoaded_.count(scene))
            Problem(who, "its scene sleep time loads \"" + scene + "\", whose scene data is not a SubsceneData");
    }
    // The same comparison the other way round. It yields only a warning, as no reference is
    // broken.
    for (const auto& s : subscenesLoaded_)
        if (!subscenesWanted_.count(s)) Warning("scenes/" + s + ".scene.json", "no scene sleep time ever loads this subscene");
    return report_;
}

// A start scene is only built: everything it names must be there.
void SceneChecker::CheckStartScene(const std::string& name) {
    const std::string file = "scenes/" + name + ".scene.json";
    // Both functions return void, so this reports and leaves in one statement.
    if (!fs::exists(root_ / file)) return Problem(file, "the start of the game needs this scene");
    engine::LogSink::Get().Clear();
    engine::World world;
    engine::Scene* scene = world.scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.level == engine::LogLevel::Error) Problem(file, l.text);
    if (scene) ++report_.scenes;
}

void SceneChecker::CheckScene(const std::string& name) {
    const std::string file = "scenes/" + name + ".scene.json";
    engine::LogSink::Get().Clear();
    engine::World world;
    engine::Scene* scene = world.scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.level == engine::LogLevel::Error) Problem(file, l.text);
    // Without a scene there is nothing to walk through; the errors logged by the load have already
    // been copied into the report.
    if (!scene) return;
    ++report_.scenes;
    SceneData* data = SceneData::GetScene(*scene);
    // Missing scene data does not end the check: the sleep times and modifiers below are still
    // looked at.
    if (!data) {
        Problem(file, "has no SceneData on a root object; the scene-loaded handler needs one");
    } else if (data->IsSubscene()) {
        subscenesLoaded_.insert(name);
    }

    std::vector<CubicleSleepTime*> sleeps;
    std::vector<SleepTimeModifier*> modifiers;
    for (engine::Object* root : scene->GetRootObjects()) {
        auto s = root->GetComponentsInChildren<CubicleSleepTime>(true);
        sleeps.insert(sleeps.end(), s.begin(), s.end());
        auto m = root->GetComponentsInChildren<SleepTimeModifier>(true);
        modifiers.insert(modifiers.end(), m.begin(), m.end());
    }
    // Holds addresses, so CheckModifier can tell whether this very modifier is ruled by something.
    // It must be complete before the first CheckModifier call.
    std::set<const SleepTimeModifier*> used;
    for (CubicleSleepTime* st : sleeps) {
        // Called before the modifier list is read, both here and later in CheckSleepTime.
        st->GatherOwnModifiers();
        for (auto& m : st->modifiers) used.insert(m.get());
    }
    // Members of a gate count as used even when the gate itself belongs to nothing; the warning
    // then falls on the gate alone.
    for (SleepTimeModifier* m : modifiers)
        if (auto* gate = dynamic_cast<ModifierLogicGate*>(m))
            for (auto& member : gate->modifiers) used.insert(member.get());
    for (CubicleSleepTime* st : sleeps) CheckSleepTime(file, *st);
    for (SleepTimeModifier* m : modifiers) CheckModifier(file, *m, used);
    report_.sleepTimes += static_cast<int>(sleeps.size());
    SceneData::Reset();
}

// The rules are tested independently of each other, so one sleep time can add several messages.
void SceneChecker::CheckSleepTime(const std::string& file, CubicleSleepTime& st) {
    const std::string who = "sleep time " + st.gameObject()->path();
    // Gives the index along with the field, so the empty slot can be found in a long list.
    auto gaps = [&](const std::vector<engine::Ref<engine::Object>>& list, const char* field) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) Problem(file, who + " points at a missing object in " + field + "[" + std::to_string(i) + "]");
    };
    gaps(st.additionalActiveObjects, "additionalActiveObjects");
    gaps(st.additionalInactiveObjects, "additionalInactiveObjects");
    for (std::size_t i = 0; i < st.modifiers.size(); ++i) {
        if (!st.modifiers[i]) {
            Problem(file, who + ": its modifier list has a gap at modifiers[" + std::to_string(i) + "]");
            // A gap is null, so the call below must not be reached for it.
            continue;
        }
        const std::string inner = st.modifiers[i]->MissingReference();
        if (!inner.empty()) Problem(file, who + ": a modifier has a missing reference: " + inner);
    }
    for (const auto& t : st.timings)
        if (!TimingCanMatch(t))
            Problem(file, who + ": the hour window " + std::to_string(t.StartHour) + " to " + std::to_string(t.EndHour) +
                              " never matches; split windows that run past midnight in two");
    // Below 0 or above 100 is a problem, exactly 0 is allowed but warned about, and 1 to 100
    // passes silently.
    if (st.percentage < 0 || st.percentage > 100)
        Problem(file, who + ": percentage " + std::to_string(st.percentage) + " is not a chance from 0 to 100");
    else if (st.percentage == 0)
        Warning(file, who + ": percentage 0 keeps it away all but never");
    Activities(file, who, st.activity);
    Items(file, who, st.item);
    // Only these two kinds are entered under a flag. emplace leaves an existing entry alone, so if
    // scenes A and B share a flag, A, which is checked first, stays recorded and the problem is
    // reported for B with A named in it.
    if (st.limitedTime || st.reverseSleep) {
        auto [it, fresh] = flags_.emplace(st.FlagName(), file);
        if (!fresh)
            Problem(file, who + ": its flag \"" + st.FlagName() + "\" is also the flag of a sleep time in " + it->second +
                              "; taking one would hide both");
    }
    // The name is only noted here. Whether it leads to a subscene is settled in Run, because the
    // scene asked for may not have been built yet.
    if (auto* scene = dynamic_cast<CubicleSleepScene*>(&st)) {
        if (scene->sceneName.empty()) Problem(file, who + ": a scene sleep time needs a sceneName");
        else subscenesWanted_.emplace(scene->sceneName, file);
    }
    if (auto* wall = dynamic_cast<WallpaperSleepTime*>(&st)) {
        std::set<std::string> names;
        // The tests form a chain, so each setting gets at most one message, and only a name that
        // passed the first two enters the set of names seen.
        auto check = [&](const WallpaperSleepTime::WallpaperSetting& w, const std::string& what) {
            if (w.wallpaperName.empty()) Problem(file, who + ": " + what + " has no wallpaperName");
            else if (!w.wallpaperName.ends_with("wallpaper"))
                Problem(file, who + ": " + what + " \"" + w.wallpaperName +
                                  "\" must end in \"wallpaper\", or choosing another one would never take it down");
            else if (!names.insert(w.wallpaperName).second)
                Problem(file, who + ": the wallpaper \"" + w.wallpaperName + "\" is listed twice");
        };
        for (std::size_t i = 0; i < wall->wallpapers.size(); ++i) check(wall->wallpapers[i], "wallpapers[" + std::to_string(i) + "]");
        // Goes through the same set after the list, so a default that is also one of the listed
        // wallpapers is reported as listed twice.
        check(wall->defaultWallpaper, "the default wallpaper");
        // One wall out of the three is enough.
        if (!wall->level1Wall && !wall->level2Wall && !wall->level3Wall)
            Problem(file, who + ": names none of the walls it papers");
    }
}

// The casts are tried in order and the first that fits picks the rules. A kind with no branch here
// is still counted and tested for belonging to something.
void SceneChecker::CheckModifier(const std::string& file, SleepTimeModifier& m, const std::set<const SleepTimeModifier*>& used) {
    const std::string kind = m.KindName();
    ++report_.modifierKinds[kind];
    const std::string who = kind + " on " + m.gameObject()->path();
    if (!used.count(&m)) Warning(file, who + " belongs to no sleep time and no gate, so it rules nothing");
    if (auto* d = dynamic_cast<DateRangeModifier*>(&m)) {
        if (d->dateRanges.empty()) Problem(file, who + ": no date ranges, so it never passes");
        // DateRangeFault gives an empty text for a sound range, otherwise the words that end the
        // message.
        for (const auto& r : d->dateRanges)
            if (auto fault = DateRangeFault(r); !fault.empty())
                Problem(file, who + ": the date range " + DateRangeText(r) + " " + fault);
    } else if (auto* w = dynamic_cast<DayOfTheWeekModifier*>(&m)) {
        const int day = static_cast<int>(w->DayOfTheWeek);
        if (day < 0 || day > 6) Problem(file, who + ": day " + std::to_string(day) + " is no weekday (0 Sunday to 6 Saturday)");
    } else if (auto* s = dynamic_cast<SpecificDayModifier*>(&m)) {
        // 2024 is a leap year, so 29 February passes and 30 February does not. The month is tested
        // first, so DaysInMonth is asked only about months 1 to 12.
        if (s->month < 1 || s->month > 12 || s->day < 1 || s->day > engine::DateTime::DaysInMonth(2024, s->month))
            Problem(file, who + ": " + std::to_string(s->day) + "/" + std::to_string(s->month) + " is no day of the year");
    } else if (auto* a = dynamic_cast<ActivitySleepModifier*>(&m)) {
        Activities(file, who, a->activityNums);
    } else if (auto* i = dynamic_cast<ItemSleepModifier*>(&m)) {
        Items(file, who, i->itemsRequired);
    } else if (auto* c = dynamic_cast<ConditionModifier*>(&m)) {
        for (const auto& cond : c->conditions)
            if (!CustomDialogueCondition::KnownType(static_cast<int>(cond.conditionType)))
                Problem(file, who + ": unknown condition type " + std::to_string(static_cast<int>(cond.conditionType)));
    } else if (auto* g = dynamic_cast<CubicleSleepGroup*>(&m)) {
        if (g->numToActive < 1) Problem(file, who + ": numToActive " + std::to_string(g->numToActive) + " lets nothing on");
    } else if (auto* t = dynamic_cast<CubicleSleepToggle*>(&m)) {
        int total = 0;
        // Negative chances count as 0: -5, 0 and 3 add up to 3, while -5 and 0 add up to 0 and
        // bring the warning below.
        for (const auto& e : t->listOfSleeps) total += std::max(e.chance, 0);
        // An empty list also adds up to 0, so it is tested first and gets the problem instead of
        // the warning.
        if (t->listOfSleeps.empty()) Problem(file, who + ": has nothing to choose from");
        else if (total == 0) Warning(file, who + ": every chance is 0, so the first object always wins");
        const std::string inner = t->MissingReference();
        if (!inner.empty()) Problem(file, who + ": a missing object in " + inner);
    } else if (auto* gate = dynamic_cast<ModifierLogicGate*>(&m)) {
        if (gate->modifiers.empty()) Problem(file, who + ": a gate over nothing never passes");
        const std::string inner = gate->MissingReference();
        if (!inner.empty()) Problem(file, who + ": a missing member: " + inner);
    }
}

}  // namespace

std::vector<std::string> LocationSceneNames(const fs::path& contentRoot) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& e : fs::directory_iterator(contentRoot / "scenes", ec)) {
        const std::string f = e.path().filename().string();
        const std::string suffix = ".scene.json";
        // The name must be longer than the suffix, so a file called just ".scene.json" is skipped.
        // "Office.scene.json" has 17 characters, less 11 for the suffix, which leaves "Office".
        if (f.size() > suffix.size() && f.ends_with(suffix)) names.push_back(f.substr(0, f.size() - suffix.size()));
    }
    // Directory order is unspecified. Sorting keeps the order of messages steady, and with it
    // which of two clashing files is named as the first.
    std::sort(names.begin(), names.end());
    std::erase(names, kWorldScene);
    std::erase_if(names, [](const std::string& n) { return kStartScenes.count(n) > 0; });
    // The reset scene is a screen of its own, not a place (the content check looks at it apart).
    std::erase(names, "ResetSave");
    return names;
}

SceneRuleReport CheckSceneRules(const fs::path& contentRoot, int activityCount, const std::function<bool(int)>& knownItem) {
    // Has to come before the run, as the scenes are loaded by bare name. The root stays set after
    // the call returns.
    engine::Resources::SetRoot(contentRoot);
    return SceneChecker(contentRoot, activityCount, knownItem).Run();
}
