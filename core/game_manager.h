#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_services.h"
#include "core/save_record.h"
#include "core/schedule_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/time/date_time.h"
#include "items/pilco_item_data.h"
#include "persistence/save_source.h"

class Blackout;
class CameraManager;
class UIWorldItem;
class UseItem;
class CubicleSleepTime;
class SceneData;
class Dialogue;

// Drives the simulation: creates or loads the game, keeps the world clock's day part, runs
// the check pass, ticks the farm once a second and coalesces saves. The schedule is not
// re-evaluated every frame; only at start, on every return from the background and on request.
// It is also what the save store reads from the game: the clock and the characters.
class GameManager : public engine::Component, public GameManagerTypes, public GameManagerScheduleTypes,
                    public SaveSource {
public:
    using Location = GameManagerTypes::Location;
    using SubLocation = GameManagerTypes::SubLocation;

    static GameManager* instance;
    static bool noInteract;

    Cycle _cycle = Cycle::Day;
    int daysPlayed = 0;
    int sessionCounter = 0;
    float gameTime = 0;
    float frameTimer = 0;
    float delaySaveTimer = 0;
    bool gameInit = false;
    bool timelapseMode = false;
    std::shared_ptr<engine::Material> nightMat = engine::Material::Shared("night");
    std::shared_ptr<engine::Material> caveMat = engine::Material::Shared("cave");

    // Shown by a new game: the first character the player meets.
    engine::Ref<engine::Object> Ruzi;
    // The town guide's conversations of the first day (0 and 1 on arrival by day and by night,
    // 2 in the shop, 3 when the shop closes).
    engine::Ref<Dialogue> doduTutorialDialogue;

    static void Describe(engine::TypeBuilder<GameManager>& t);

    static engine::DateTime CurrentTime();
    engine::DateTime Now() const override { return CurrentTime(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void RunChecks();
    void CheckTime();
    void Day();
    void Night();
    void NewSave();
    void PostLoadProcesses();
    void AddSessionCount();
    void DelaySave();
    void SaveGame();
    void ReturnToGame();
    void LeaveGame();
    void NextHour();
    void ShowVideo();
    void ShowInter();
    void UpdateTime();
    void SetCaveDark();
    void SetCaveLight();
    void OpenURL(const std::string& _url);

    bool TutorialFinished() const;

    // ---- The screen: fade, camera, world taps and props (core/game_manager_props.cpp) --------

    engine::Ref<Blackout> blackout;
    int tapLayers = -1;
    engine::Ref<UIWorldItem> useItem;
    int itemactivitynum = 0;
    std::vector<engine::Ref<UIWorldItem>> worldItems;
    // The picture of a picked-up item flying off (content/templates/<path>.json).
    std::string spawnableItem;
    std::vector<engine::Ref<UseItem>> useItems;
    std::uint64_t useItemsSearched = 0;

    static void DescribeScreen(engine::TypeBuilder<GameManager>& t);
    void StartUseItem();
    void HideWorldItems();
    void ShowWorldItems();
    void CollectMail();
    void GetAllUseItems();
    // What a tap at a world point lands on, among the tappable layers.
    engine::Object* TapQuery(engine::Vector2 world) const;
    // The farm starts a new crop now (a letter's or the mail button's carrots).
    void RestartFarm();
    bool OwnsItemNamed(const std::string& name) const;
    void RemoveItemNamed(const std::string& name);
    bool FadeInProgress() const;
    void FadeToBlackThen(std::function<void()> then);
    void FadeIn();

    // ---- The schedule: activity table, scheduler, stays away, characters -------------------
    // (core/game_manager_schedule.cpp, core/activity.cpp, core/characters.cpp)

    ActivityList activities;
    std::vector<LeaveParameter> leaveParameters;
    std::vector<TravelParameters> travelParameters;
    std::vector<Characters> characters;
    int prevActivity = 0;
    std::shared_ptr<engine::AsyncOperation> loadingScene;
    engine::Ref<CameraManager> cameraManager;
    // Raised with the new activity number each time SetActivity switches (the time-lapse
    // listens; so will the analytics).
    engine::Signal<int> activitySwitched;

    static bool CheckRequirement(const Activity& activity);
    // Raises "activity not in array" when the record names no entry of the table.
    Activity& GetCurrentActivity();

    bool ActivityOver();
    void NewActivity();
    void RandomActivity();
    void CheckForPriorityActivity();
    void NextActivity(int nextActivity);
    void SetActivity(int activityNum, bool refreshChars, bool fadeout);
    // For scene events: the text as a number.
    void SetActivity(const std::string& activityNum);
    void RunActivity();
    engine::Routine LoadScene(std::string sceneName);
    void OnLoadedExtraScene(engine::Scene& scene, engine::LoadSceneMode mode);
    static bool IsSubscene(const engine::Scene& scene);
    static SceneData* GetSceneData(const engine::Scene& scene);
    void SetActivityActive();
    void SetAllActivitiesActive(bool active);
    int MinutesLeftInActivity(bool total);

    void SetTravelTime(int hours);
    bool TravelOver();
    int TravelTimeRemaining(bool checkHours);
    void TravelOnBlimp();
    // Raises "Leave parameters don't exist!" when no routine of the current location is viable.
    const LeaveParameter::LeaveRoutine& GetLeaveRoutine();
    void SetLocation(int mainLoc);
    void SkipActivity();
    std::vector<Activity*> GetRandomDFActivity();
    void EndDeepForest();

    void ToHome();
    void ToTown();
    void ToCity();
    void ToMall();
    void ToHotel();
    void ToTrain();

    // Story flags for the activities' own events (their items: AddItem, AddGachaTix below).
    void SaveSleep(const std::string& sleepName);
    void RemoveSleep(const std::string& sleepName);

    Characters* GetCharacter(std::string_view name);
    NonfriendableData* GetNonfriendableChar(std::string_view name);
    void TalkedWith();
    void LoadCharacters();
    void LoadCharToCache(bool savePopup);
    // Authoring: each best-friend conversation's line IDs, name + "_BFF_".
    void SetBFFIDs();
    // What the save store writes as charSave: one entry per character, in table order.
    std::vector<CharactersTypes::CharacterSave> CharacterSaves() const override;

    // A stored record that names an activity outside the table is brought back to one inside.
    void RepairStoredActivities();
    bool SceneLoadInProgress() const { return loadingScene && !loadingScene->isDone; }

    // ---- Sleep times: the roll pass and the wallpaper choice (core/game_manager_sleep.cpp) ----

    // The world scene's own sleep times, gathered at the first pass.
    std::vector<engine::Ref<CubicleSleepTime>> sleepTimes;
    bool rollingSleep = false;
    // A pass asked for while one runs waits for it; one waiting pass is enough, since it rolls
    // with the clock of when it runs: later requests join it and their actions run at its end.
    bool rollWaiting = false;
    std::vector<std::function<void()>> rollWaitingEnds;
    std::uint64_t sleepTimesVersion = 0;
    std::vector<const engine::Object*> sleepContentRoots;
    const engine::Object* sleepContentKnown = nullptr;  // last content found among them
    const engine::Object* contentSleepRoot = nullptr;
    std::uint64_t contentSleepVersion = 0;
    std::vector<engine::Ref<CubicleSleepTime>> contentSleepTimes;
    // The puff a taken prop leaves behind (an object template path); none configured, no puff.
    std::string dustTemplate;
    // Passes finished since start, for the scene inspector and the tests.
    int rollPassesDone = 0;

    engine::Routine RollSleepTimes(std::function<void()> onEnd);
    // Starts a pass on the manager; one asked for while another runs waits for it to end.
    void StartRollSleepTimes(std::function<void()> onEnd = {});
    void GetAllSleepTime();
    // The gathered lists stay while the hierarchy is as it was when they were gathered.
    void GatherSleepTimesIfChanged();
    const std::vector<engine::Ref<CubicleSleepTime>>& ContentSleepTimes(engine::Object* content);
    void SetWallpaper(const std::string& wallpaper);
    void RemoveWallpaper(bool rollSleep);
    static void DescribeSleep(engine::TypeBuilder<GameManager>& t);

private:
    // The sub-location scene the running activity needs, remembered so that a load that was
    // dropped because another one was under way is made good when that one finishes.
    std::string wantedScene;
    int sceneLoadedConnection = 0;
    int newGameConnection = 0;
    int saveRequestConnection = 0;
    bool QueuedLeaveOf(int activityNum) const;
    void StartSceneFor(const Activity& activity);

public:
    // ---- Items and carrots ----------------------------------------------------------------
    // Inventory wrappers: core/game_manager_items.cpp. Balance, pick-ups, harvest and the
    // daily prize: core/game_manager_carrots.cpp.

    // Items that can be opened, and what opening them does.
    std::vector<OpenItemLogic> openItemLogic;
    // The carrot pick-up template (content/templates/<path>.json).
    std::string _carrot = "Carrots/CarrotBurst";
    // Where the pick-ups pay when the interface has not said where its counter is.
    engine::Vector3 carrotCounterPosition{0.0f, 4.0f, 0.0f};
    // What both carrot displays of the interface show.
    int carrotsShown = 0;
    bool dailyPrizeShown = false;

    static void DescribeItemsAndCarrots(engine::TypeBuilder<GameManager>& t);

    const PilcoItem* GetItem(int num) const;
    void AddItem(int itemNum);
    // Scene controls: a new item that flies from where the player last touched to the bag, and
    // a page of the interface by name.
    void SpawnItem(int itemNum);
    void OpenPage(const std::string& pageName);
    void AddItemQuantity(int itemNum, int quantity);
    void AddItem20(int itemNum);
    void AddItem50(int itemNum);
    void AddItem100(int itemNum);
    void AddItemSingleInstance(int itemNum);
    void RemoveItem(int itemNum);
    void RemoveItemQuantity(int itemNum, int itemQuantity);
    void RemoveItem50(int itemNum);
    void RemoveItem100(int itemNum);
    void AddGachaTix(int tixCount);
    void GoldenHoeCount();
    // Items 158 and 159, which every player owns.
    void EnsureStartItems();

    void AddCarrots(int num);
    void UseCarrots(int num);
    void ShowCarrotBalance();
    void SpawnCarrots(int numSpawn, engine::Vector3 pos, bool noForce = false);
    void SpawnCarrotPrimitive(int numSpawn, engine::Vector3 pos, bool noForce, int rewardNum, float forceMultiplier);
    void SpawnRemoveCarrots(int numSpawn, engine::Vector3 dest);
    engine::Vector3 CarrotCounterPoint() const;
    void CollectCarrot();
    void FillFertiliser();
    void DailyPrize();
    void DailyPrizePopUp();
    // Hands out the prize of the current index (the daily indicator's Reward) at a world point.
    void ClaimDailyPrize(engine::Vector3 at);
    void ClaimDailyPrizeHere() { ClaimDailyPrize(carrotCounterPosition); }

    // Whether a daily prize is due now (the window test of DailyPrize, without its effects).
    static bool DailyPrizeDue(const Save& s, engine::DateTime now);
    // How many carrots the split of SpawnCarrots makes, as (count, worth) groups.
    static std::vector<std::pair<int, int>> CarrotSplit(int numSpawn);
};
