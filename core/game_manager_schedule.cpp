// The scheduler: when the running activity ends, which one follows, bringing it on screen with
// its location scene, and the stays away from home (the blimp tour and the leave routines).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "core/world_props.h"
#include "core/text_helpers.h"
#include "engine/core/error.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"
#include "scenes/scene_data.h"

namespace {

// Minutes with their fraction, the way the log has always shown them.
std::string Minutes(double m) {
    // As printf's "%.10g" writes it; the check pass logs this every minute, nearly always a whole
    // number, which "%.10g" writes as the integer it is.
    char buf[48];
    std::to_chars_result r;
    if (m == std::trunc(m) && std::fabs(m) < 1e10 && !(m == 0 && std::signbit(m)))
        r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(m));
    else
        r = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::general, 10);
    return std::string(buf, r.ptr);
}

void SetActivityStart(GameManagerTypes::Save& s, engine::DateTime t) {
    s._activityStartTime = t;
    s.activityStartOA = t.ToOADateFloat();
}

const char* PlaceName(GameManagerTypes::Location l) {
    const char* name = GameManagerTypes::LocationName(l);
    return name ? name : "Unknown";
}

// Whether `step` started an activity: every switch stamps a new start on the record.
template <class Step>
bool Switches(const GameManagerTypes::Save& s, Step&& step) {
    const int activity = s._currentActivity;
    const engine::DateTime start = s._activityStartTime;
    step();
    return s._currentActivity != activity || s._activityStartTime != start;
}

}  // namespace

GameManager::Activity& GameManager::GetCurrentActivity() {
    const int n = SaveManager::save->_currentActivity;
    if (!activities.Contains(n)) throw engine::Error("activity not in array");
    return activities[n];
}

bool GameManager::ActivityOver() {
    // A world without a table (a test scene, a broken content build) has nothing to end.
    if (activities.empty()) return false;
    auto& s = *SaveManager::save;
    const Activity& a = GetCurrentActivity();
    if (a._activitiesTime < 0) return false;
    const auto now = CurrentTime();
    const double e = (now - s._activityStartTime).TotalMinutes();
    engine::Log("Minutes in activity: " + Minutes(e));
    if (e >= a._activitiesTime) return true;
    if (a.endIfOverTiming) return !a.CheckTiming();
    if (e < 0) {
        SetActivityStart(s, now);
        return false;
    }
    return false;
}

void GameManager::NewActivity() {
    auto& s = *SaveManager::save;
    // An end event may start the next activity itself (boarding the blimp does): that switch is
    // the pick, and a second one over it would run another start event and diary check.
    if (Switches(s, [this] { GetCurrentActivity().onEndEvent.Invoke(); })) {
        TalkedWith();
        return;
    }
    prevActivity = s._currentActivity;
    TalkedWith();
    if (s._NextActivity <= 0) {
        if (s._location != Location::MushroomVillage && TravelOver()) {
            if (s._location != Location::Blimp) {
                const LeaveParameter::LeaveRoutine& routine = GetLeaveRoutine();
                const int leave = routine.leaveActivity;
                SetActivity(routine.preLeaveActivity, true, true);
                s._NextActivity = leave;
                DelaySave();
                return;
            }
            s._location = s.travelLocation;
            SetTravelTime(s._location != Location::MushroomVillage ? engine::Random::Shared().Range(48, 54) : -1);
        }
        // Priority activities are taken before the random pick: a festival on its day, bedtime.
        // Each one keeps itself to once a day with a flag it sets and that expires, so this
        // takes it when its time comes rather than over and over.
        if (!Switches(s, [this] { CheckForPriorityActivity(); })) RandomActivity();
        return;
    }
    int n = s._NextActivity;
    engine::Log("Running queued activity: " + std::to_string(n));
    if (n == 187 && Services().inventory().Has(71)) n = 192;
    else if (n == 259 && SaveManager::SaveSleepExists("StolenGas2")) n = 260;
    NextActivity(n);
}

void GameManager::NextActivity(int nextActivity) {
    auto& s = *SaveManager::save;
    const Activity& a = GetCurrentActivity();
    if (!activities.Contains(s._NextActivity)) throw engine::Error("activity not in array");
    Activity& q = activities[s._NextActivity];
    // The queue is emptied before the switch, not after it: when the switch runs the activity
    // at once (no fade, time-lapse), that run queues the new activity's own follow-up, which
    // clearing afterwards would throw away.
    if (a.carryOverTimeToNext) {
        const int m = static_cast<int>(std::trunc((CurrentTime() - s._activityStartTime).TotalMinutes()));
        if (m - a._activitiesTime < q._activitiesTime) {
            const engine::DateTime start = s._activityStartTime;
            s._NextActivity = 0;
            SetActivity(nextActivity, true, true);
            SetActivityStart(s, start);
        } else {
            q.onStartEvent.Invoke();
            q.onEndEvent.Invoke();
            s._NextActivity = 0;
            RandomActivity();
        }
    } else {
        s._NextActivity = 0;
        SetActivity(nextActivity, true, true);
    }
    DelaySave();
}

void GameManager::RandomActivity() {
    // Shuffling the numbers picks exactly as shuffling a copy of the table would. The list is
    // kept between calls: nothing below reads it again once an activity is set.
    static thread_local std::vector<int> order;
    order.resize(activities.activities.size());
    std::iota(order.begin(), order.end(), 0);
    IEnumerableExtension::Shuffle(order);
    for (int n : order) {
        if (CheckRequirement(activities[n])) {
            SetActivity(n, true, true);
            return;
        }
    }
    const auto now = CurrentTime();
    engine::LogError("No activity to run at " + std::to_string(now.Hour()) + ":" + std::to_string(now.Minute()) +
                     " at " + PlaceName(SaveManager::save->_location));
}

void GameManager::CheckForPriorityActivity() {
    for (int n = 0; n < activities.Length(); ++n) {
        if (activities[n].priorityActivity && CheckRequirement(activities[n])) {
            SetActivity(n, true, true);
            return;
        }
    }
}

void GameManager::SetActivity(int activityNum, bool refreshChars, bool fadeout) {
    (void)refreshChars;
    auto& s = *SaveManager::save;
    if (activityNum == 11) {
        // Pilco's birthday eve: the device clock, not the game's, as it always was.
        const auto device = engine::Clock::Current().Now();
        if (DateRange{Date(5, 2), Date(6, 2)}.Check(device) && device.Hour() == 23) activityNum = 30;
    }
    const int stored = activityNum < 0 ? 0 : activityNum;
    // A number outside the table would leave the record naming nothing; refuse before changing
    // anything, so the running activity simply goes on.
    if (!activities.Contains(stored)) throw engine::Error("activity not in array");
    prevActivity = s._currentActivity;
    if (cameraManager) cameraManager->FreeCam();
    s._currentActivity = stored;
    SetActivityStart(s, CurrentTime());
    Activity& a = activities[stored];
    for (int item : a.requiredItems) Services().inventory().UseIfUsable(item);
    if (stored == 36 && a._activities) a._activities->SetActive(false);
    DelaySave();
    activitySwitched.Emit(stored);
    if (timelapseMode || !fadeout) {
        RunActivity();
        return;
    }
    engine::Ref<GameManager> self(this);
    FadeToBlackThen([self] {
        if (self) self->RunActivity();
    });
}

void GameManager::SetActivity(const std::string& activityNum) {
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(activityNum, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != activityNum.size()) throw engine::Error("Not an activity number: \"" + activityNum + "\"");
    SetActivity(n, true, true);
}

bool GameManager::QueuedLeaveOf(int activityNum) const {
    const auto& s = *SaveManager::save;
    if (s._NextActivity <= 0) return false;
    for (const auto& lp : leaveParameters) {
        if (lp.location != s._location) continue;
        for (const auto& r : lp.routines)
            if (r.preLeaveActivity == activityNum && r.leaveActivity == s._NextActivity) return true;
    }
    return false;
}

void GameManager::RunActivity() {
    if (activities.empty()) return;
    auto& s = *SaveManager::save;
    const int num = s._currentActivity;
    Activity& a = GetCurrentActivity();
    if (!a._activities && !a.templateMissing) {
        const std::string path = "PilcoActivities/" + a.activityName;
        if (engine::Resources::TemplateExists(path)) {
            a.activityPrefab = path;
            if (engine::Object* o = world()->InstantiateTemplate(path)) {
                o->transform().SetPosition(a.activityPosition);
                o->transform().SetRotation(0);
                a._activities = o;
            }
        } else {
            // Scene content comes with the scene issues; until then the activity runs without it.
            a.templateMissing = true;
            engine::LogWarning("No scene content for activity " + std::to_string(num) + " (" + path + ")");
        }
    }
    // The leave routine queued its leave activity behind this pre-leave activity; the
    // pre-leave's own follow-up must not take its place, or Pilco would never get home.
    if (!QueuedLeaveOf(num)) s._NextActivity = a.nextActivity;
    CheckAllUseItems();
    Services().diary().CheckActivity(num);
    StartSceneFor(a);
    if (cameraManager) cameraManager->cameraLocation = a.location;
    if (num == 32) Services().tutorial().StartStep(2);
    else if (num == 21 && s.tutorialProgress == 0) Services().tutorial().StartStep(3);
    if (FertiliserSystem::instance) FertiliserSystem::instance->UpdateFertiliser();
    if (TutorialFinished()) DailyPrize();
    a.onStartEvent.Invoke();
}

void GameManager::StartSceneFor(const Activity& a) {
    if (!cameraManager) throw engine::Error("no borders defined or activity location doesnt exist");
    const CameraManager::LocationBorders& borders = cameraManager->GetBorders(a.location);
    if (!borders.extraScene) return;
    wantedScene = borders.sceneName;
    engine::Scene* loaded = world()->scenes().GetSceneByName(borders.sceneName);
    if (loaded && loaded->isLoaded()) OnLoadedExtraScene(*loaded, engine::LoadSceneMode::Additive);
    else if (!loaded) StartRoutine(LoadScene(borders.sceneName));
}

engine::Routine GameManager::LoadScene(std::string sceneName) {
    if (SceneLoadInProgress()) co_return;
    for (;;) {
        loadingScene = world()->scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
        while (!loadingScene->isDone) co_await engine::NextFrame();
        if (!loadingScene->error.empty()) {
            engine::LogError("Location scene " + sceneName + " did not load: " + loadingScene->error);
            co_return;
        }
        // A request dropped while this load was under way is the one the running activity
        // needs now: load it too rather than leave Pilco in the wrong place.
        if (wantedScene.empty() || wantedScene == sceneName) co_return;
        if (world()->scenes().GetSceneByName(wantedScene)) co_return;
        sceneName = wantedScene;
    }
}

bool GameManager::IsSubscene(const engine::Scene& scene) {
    const SceneData* s = SceneData::GetScene(scene);
    return s && s->IsSubscene();
}

SceneData* GameManager::GetSceneData(const engine::Scene& scene) { return SceneData::GetScene(scene); }

void GameManager::OnLoadedExtraScene(engine::Scene& scene, engine::LoadSceneMode mode) {
    if (SaveManager::save && SaveManager::save->tutorialProgress == 1) HideWorldItems();
    if (mode != engine::LoadSceneMode::Additive) return;
    SceneData* data = GetSceneData(scene);
    if (!data) {
        engine::LogError("Scene " + scene.name() + " has no SceneData on a root object");
        return;
    }
    data->SetCurrentScene();
    if (data->IsSubscene()) return;
    gameInit = true;
    CheckAllUseItems();
    SetActivityActive();
    engine::Ref<GameManager> self(this);
    auto fadeIn = [self] {
        if (self) self->FadeIn();
    };
    Services().sleepRolls().RollThen(fadeIn);
    if (cameraManager) engine::Guarded([this] { cameraManager->FindPilco(); });
}

void GameManager::SetActivityActive() {
    const int current = SaveManager::save->_currentActivity;
    for (int n = 0; n < activities.Length(); ++n) {
        Activity& a = activities[n];
        if (n == current) continue;
        if (a._activities) a._activities->SetActive(false);
    }
    if (!activities.Contains(current)) return;
    Activity& a = activities[current];
    if (!a._activities) engine::Log("NULL ACTIVITY: " + std::to_string(current));
    else if (!a._activities->activeSelf()) a._activities->SetActive(true);
}

void GameManager::SetAllActivitiesActive(bool active) {
    for (auto& a : activities.activities)
        if (a._activities) a._activities->SetActive(active);
}

int GameManager::MinutesLeftInActivity(bool total) {
    const auto& s = *SaveManager::save;
    const int elapsed = static_cast<int>(std::trunc((CurrentTime() - s._activityStartTime).TotalMinutes()));
    const int r = GetCurrentActivity()._activitiesTime - elapsed;
    return total ? r : r % 60;
}

void GameManager::SetTravelTime(int hours) {
    auto& s = *SaveManager::save;
    const auto now = CurrentTime();
    s._travelStartTime = now;
    s.travelTimeOA = now.ToOADateFloat();
    s._travelTime = hours;
}

bool GameManager::TravelOver() {
    const auto& s = *SaveManager::save;
    if (s._travelTime < 0) return false;
    return (CurrentTime() - s._travelStartTime).TotalHours() >= s._travelTime;
}

int GameManager::TravelTimeRemaining(bool checkHours) {
    const auto& s = *SaveManager::save;
    const int elapsed = static_cast<int>(std::trunc((CurrentTime() - s._travelStartTime).TotalMinutes()));
    const int r = s._travelTime * 60 - elapsed;
    return checkHours ? r : r % 60;
}

void GameManager::TravelOnBlimp() {
    auto& s = *SaveManager::save;
    switch (s._location) {
        case Location::MushroomVillage: s.travelLocation = Location::Yukiyama; break;
        case Location::Yukiyama: s.travelLocation = Location::City; break;
        case Location::City: s.travelLocation = Location::Forest; break;
        case Location::Forest: s.travelLocation = Location::Hareshima; break;
        case Location::Hareshima: s.travelLocation = Location::MushroomVillage; break;
        case Location::Blimp: break;
    }
    s._location = Location::Blimp;
    SetTravelTime(2);
    engine::Log("Travelling on blimp!");
    RandomActivity();
}

const GameManager::LeaveParameter::LeaveRoutine& GameManager::GetLeaveRoutine() {
    const Location here = SaveManager::save->_location;
    for (const auto& lp : leaveParameters) {
        if (lp.location != here) continue;
        for (const auto& r : lp.routines)
            if (r.Viable()) return r;
    }
    engine::LogError("Leave parameters don't exist!");
    throw engine::Error("Leave parameters don't exist!");
}

void GameManager::SetLocation(int mainLoc) { SaveManager::save->_location = static_cast<Location>(mainLoc); }

void GameManager::SkipActivity() {
    auto& s = *SaveManager::save;
    SetActivityStart(s, s._activityStartTime.AddMinutes(-GetCurrentActivity()._activitiesTime));
    const auto restock = CurrentTime().AddHours(-2);
    if (s.shopSaveStates)
        for (auto& shop : *s.shopSaveStates) shop.SetLastRolled(restock);
    RunChecks();
}

std::vector<GameManager::Activity*> GameManager::GetRandomDFActivity() {
    std::vector<Activity*> out;
    for (auto& a : activities.activities)
        if (a.location == SubLocation::Forest_Deep) out.push_back(&a);
    IEnumerableExtension::Shuffle(out);
    return out;
}

void GameManager::EndDeepForest() {
    Services().deepForest().Reset();
    SaveManager::save->currExploration = 0;
    for (int item = 178; item <= 182; ++item) Services().inventory().RemoveAll(item);
}

void GameManager::ToHome() {
    if (_cycle == Cycle::Day) SetActivity(1, false, true);
    else if (_cycle == Cycle::Night) SetActivity(-1, false, true);
}

void GameManager::ToTown() {
    if (_cycle == Cycle::Day) SetActivity(21, false, true);
    else if (_cycle == Cycle::Night) SetActivity(23, false, true);
}

void GameManager::ToCity() {
    if (_cycle == Cycle::Day || _cycle == Cycle::Night) SetActivity(123, false, true);
}

void GameManager::ToMall() {
    if (_cycle == Cycle::Day || _cycle == Cycle::Night) SetActivity(131, false, true);
}

void GameManager::ToHotel() {
    const bool rich = SaveManager::save->carrots >= 1000;
    if (_cycle == Cycle::Day) SetActivity(rich ? 108 : 101, false, true);
    else if (_cycle == Cycle::Night) SetActivity(rich ? 106 : 100, false, true);
}

void GameManager::ToTrain() { SetActivity(97, false, true); }

void GameManager::SaveSleep(const std::string& sleepName) {
    SaveManager::SaveSleep(sleepName);
    DelaySave();
}

void GameManager::RemoveSleep(const std::string& sleepName) {
    SaveManager::RemoveSleep(sleepName);
    DelaySave();
}

void GameManager::RepairStoredActivities() {
    auto& s = *SaveManager::save;
    if (activities.empty()) {
        engine::LogWarning("The activity table is empty: the schedule stands still");
        return;
    }
    if (!activities.Contains(s._currentActivity)) {
        const int h = CurrentTime().Hour();
        const int home = (h < 7 || h > 18) ? 0 : 1;
        engine::LogWarning("Stored activity " + std::to_string(s._currentActivity) + " is not in the table (" +
                           std::to_string(activities.Length()) + " activities); Pilco starts again at home with activity " +
                           std::to_string(home));
        s._currentActivity = home;
        SetActivityStart(s, CurrentTime());
        s._location = Location::MushroomVillage;
        s._travelTime = -1;
    }
    if (s._NextActivity >= activities.Length()) {
        engine::LogWarning("Queued activity " + std::to_string(s._NextActivity) +
                           " is not in the table; the queue is cleared");
        s._NextActivity = 0;
    }
}
