/*
 * Runs the game's main object: it brings in a save, steps the per-frame work and applies the rules
 * that depend on the clock. Awake connects to the save store and loads or creates the record,
 * Start runs the first checks and the current activity, and Update then drives timers, light,
 * camera, pages and sound. RunChecks gathers the time rules for Start, ReturnToGame and NextHour.
 * Most steps work on SaveManager::save, so Awake has to come first. Saves are written at once or
 * through the countdown that DelaySave starts.
 */
#include "core/game_manager.h"

#include <cmath>

#include "core/daylight.h"
#include "core/world_props.h"
#include "core/carrot_farm.h"
#include "core/fertiliser_system.h"
#include "dialogue/dialogue.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "localisation/localisation_helper.h"
#include "scenes/anim_helpers.h"
#include "ui/blackout.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/platform/url_opener.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"
#include "scenes/scene_data.h"
#include "ui/debug_overlay.h"

GameManager* GameManager::instance = nullptr;
bool GameManager::noInteract = false;

// Scene data refers to fields by these names; GameBoot::StartWorldScene writes timelapseMode, so
// the two must stay in step. The SetActivityText cast picks the form of SetActivity that takes
// text.
void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    using SetActivityText = void (GameManager::*)(const std::string&);
    t.Field("timelapseMode", &GameManager::timelapseMode)
        .Field("Ruzi", &GameManager::Ruzi)
        .Field("doduTutorialDialogue", &GameManager::doduTutorialDialogue)
        .Field("activities", &GameManager::activities)
        .Field("leaveParameters", &GameManager::leaveParameters)
        .Field("travelParameters", &GameManager::travelParameters)
        .Field("characters", &GameManager::characters)
        .Field("cameraManager", &GameManager::cameraManager)
        .Method("NewActivity", &GameManager::NewActivity)
        .Method("RandomActivity", &GameManager::RandomActivity)
        .Method("CheckForPriorityActivity", &GameManager::CheckForPriorityActivity)
        .Method("SetActivity", static_cast<SetActivityText>(&GameManager::SetActivity))
        .Method("RunActivity", &GameManager::RunActivity)
        .Method("SetAllActivitiesActive", &GameManager::SetAllActivitiesActive)
        .Method("SetTravelTime", &GameManager::SetTravelTime)
        .Method("TravelOnBlimp", &GameManager::TravelOnBlimp)
        .Method("SetLocation", &GameManager::SetLocation)
        .Method("SkipActivity", &GameManager::SkipActivity)
        .Method("EndDeepForest", &GameManager::EndDeepForest)
        .Method("ToHome", &GameManager::ToHome)
        .Method("ToTown", &GameManager::ToTown)
        .Method("ToCity", &GameManager::ToCity)
        .Method("ToMall", &GameManager::ToMall)
        .Method("ToHotel", &GameManager::ToHotel)
        .Method("ToTrain", &GameManager::ToTrain)
        .Method("SaveSleep", &GameManager::SaveSleep)
        .Method("RemoveSleep", &GameManager::RemoveSleep)
        .Method("AddItem", &GameManager::AddItem)
        .Method("AddGachaTix", &GameManager::AddGachaTix)
        .Method("TalkedWith", &GameManager::TalkedWith)
        .Method("RunChecks", &GameManager::RunChecks)
        .Method("DelaySave", &GameManager::DelaySave)
        .Method("SaveGame", &GameManager::SaveGame)
        .Method("LeaveGame", &GameManager::LeaveGame)
        .Method("NextHour", &GameManager::NextHour)
        .Method("ShowVideo", &GameManager::ShowVideo)
        .Method("ShowInter", &GameManager::ShowInter)
        .Method("SetCaveDark", &GameManager::SetCaveDark)
        .Method("SetCaveLight", &GameManager::SetCaveLight)
        .Method("OpenURL", &GameManager::OpenURL);
    DescribeScreen(t);
    DescribeSleep(t);
    DescribeItemsAndCarrots(t);
}

engine::DateTime GameManager::CurrentTime() { return engine::Clock::Current().Now(); }

// Progress 5 and up counts as finished; without a save the answer is false.
bool GameManager::TutorialFinished() const {
    return SaveManager::save && SaveManager::save->tutorialProgress > 4;
}

// The connections to the save store are made before the load, so a request raised during it
// already finds a listener.
void GameManager::Awake() {
    instance = this;
    gameTime = 0;
    // The save store asks; the manager answers.
    newGameConnection = SaveManager::newGameNeeded.Connect([this] { NewSave(); });
    saveRequestConnection = SaveManager::saveRequested.Connect([this] { DelaySave(); });
    SaveManager::SetSource(this);
    if (!cameraManager) cameraManager = engine::FindObjectOfType<CameraManager>(true);
    AddSessionCount();
    if (blackout) blackout->SetInstant(Blackout::FadeStatus::Black);
    if (SaveManager::SaveExists()) {
        SaveManager::LoadGame();
        // Every copy was unreadable: the store has kept them aside, and the player gets a
        // fresh game rather than nothing.
        if (!SaveManager::save) NewSave();
        // Runs a second time when NewSave has just run it above, so its steps have to bear
        // repeating; LoadCharacters, for one, clears the old lists it has converted.
        PostLoadProcesses();
    } else {
        NewSave();
    }
    LocalisationHelper::ApplyStartLanguage();
}

// RunChecks goes before RunActivity: it settles day or night and calls NewActivity when the stored
// one is over, and only then is the activity run.
void GameManager::Start() {
    sceneLoadedConnection = world()->scenes().sceneLoaded.Connect(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnLoadedExtraScene(scene, mode); });
    Services().notifications().ClearDelivered();
    // A rule that raises abandons only its own step; the start-up goes on.
    engine::Guarded([this] { RunChecks(); });
    engine::Guarded([this] { RunActivity(); });
    Services().menu().MarkCarrotCounterOpened();
    if (CarrotFarm::instance) CarrotFarm::instance->UpdateCarrot();
    engine::Time::Get().targetFrameRate = 60;
    Services().pages().ApplyUiStrings();
    EnsureStartItems();
}

// The handlers hold a pointer to this object, so they are disconnected before it goes. The
// instance and the save source are cleared only while they still name this manager, as another may
// have taken them.
void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (sceneLoadedConnection && world()) world()->scenes().sceneLoaded.Disconnect(sceneLoadedConnection);
    sceneLoadedConnection = 0;
    SaveManager::newGameNeeded.Disconnect(newGameConnection);
    SaveManager::saveRequested.Disconnect(saveRequestConnection);
    if (SaveManager::Source() == this) SaveManager::SetSource(nullptr);
}

void GameManager::Update() {
    const float dt = engine::Time::Get().deltaTime;
    if (frameTimer < 1) {
        frameTimer += dt;
    } else {
        // Subtracting 1 instead of setting 0 keeps the remainder: a timer at 1.3 goes on from 0.3.
        frameTimer -= 1;
        UpdateTime();
    }
    // Zero means that no save is waiting, so one request gives one write.
    if (delaySaveTimer > 0) {
        delaySaveTimer -= dt;
        if (delaySaveTimer <= 0) {
            delaySaveTimer = 0;
            SaveManager::SaveGame(false);
        }
    }
    gameTime += dt;
    // The rules switch the day part once a minute; the picture eases across the switch.
    Daylight::At(_cycle, CurrentTime()).Apply();
    if (engine::Input::touchCount() > 0 && !Services().pages().AnyPageActive()) engine::Guarded(RouteWorldTaps);
    if (cameraManager) engine::Guarded([this] { cameraManager->UpdateCam(); });
    Services().pages().Update();
    // The location scene's own interface and simple animations (the town's fountain) belong to
    // the interface's step of the frame.
    if (SceneData* scene = SceneData::currentScene.get()) engine::Guarded([scene] { scene->UpdateUI(); });
    Services().audio().Update();
    // The id comes from the save, so it is looked up in the table before it is used as an index.
    if (SaveManager::save && activities.Contains(SaveManager::save->_currentActivity))
        AdvanceSimpleAnims(activities[SaveManager::save->_currentActivity]._activities.get());
}

void GameManager::OnApplicationPause(bool paused) {
    // TutorialFinished is also the null check for the save used below. A pause during the tutorial
    // stores nothing here.
    if (!gameInit || !TutorialFinished()) return;
    if (paused) {
        if (CarrotFarm::instance && CarrotFarm::instance->Ready()) Services().notifications().ScheduleFarmReminder();
        const auto now = CurrentTime();
        SaveManager::save->_AwayTime = now;
        SaveManager::save->awayTimeOA = now.ToOADateFloat();
        // The save goes first, then the preferences, then the flush, so that the flush comes after
        // both. This write also covers a waiting DelaySave, hence the timer is cleared at the end.
        SaveManager::SaveGame(false);
        // The system may end a paused game without warning: let the disk have it now.
        engine::PlayerPrefs::Save();
        engine::files::FlushWrites();
        delaySaveTimer = 0;
    } else {
        ReturnToGame();
    }
}

// While an ad shows or a fade runs, the whole pass is skipped and not queued; the rules wait for
// the next call. The day part is set before NewActivity, so that a choice made there finds it up
// to date. Sleep is rolled only while the activity goes on.
void GameManager::RunChecks() {
    if (Services().ads().Showing() || FadeInProgress()) return;
    CheckTime();
    if (ActivityOver()) NewActivity();
    else Services().sleepRolls().Roll();
    if (FertiliserSystem::instance) FertiliserSystem::instance->UpdateFertiliser();
    if (CarrotFarm::instance) CarrotFarm::instance->UpdateCarrot();
}

void GameManager::CheckTime() {
    const auto now = CurrentTime();
    const int h = now.Hour();
    if (h < 7 || h > 18) Night();
    else Day();
    // Whole days since the front diary entry, cut down: 2.9 days count as 2. With no entries the
    // old value stays.
    auto& diary = SaveManager::save->diarySaves;
    if (diary && !diary->empty())
        daysPlayed = static_cast<int>(std::trunc((now - diary->front().dateAchieved).TotalDays()));
}

// The light is applied at once, here and in Day, so the materials match the new cycle without
// waiting for the next Update.
void GameManager::Night() {
    _cycle = Cycle::Night;
    Daylight::At(_cycle, CurrentTime()).Apply();
}

void GameManager::Day() {
    _cycle = Cycle::Day;
    Daylight::At(_cycle, CurrentTime()).Apply();
}

// Builds the record aside and moves it into SaveManager::save, replacing what was there. The shop,
// menu, tutorial and PostLoadProcesses steps come after that, because the record must be in place
// for them to work on.
void GameManager::NewSave() {
    engine::Log("NewSave");
    DebugOverlay::Show("Creating new save!");
    const auto now = CurrentTime();
    auto record = std::make_unique<Save>();
    auto& s = *record;
    s._CarrotStartTime = now.AddHours(-24);
    s.carrotStartOA = s._CarrotStartTime.ToOADateFloat();
    s._GameStartTime = now.AddHours(-48);
    s.gameStartOA = s._GameStartTime.ToOADateFloat();
    s._ShopStartTime = now;
    s._AwayTime = now;
    s.awayTimeOA = now.ToOADateFloat();
    s.carrots = 500;
    s._currentActivity = 37;
    s._NextActivity = 37;
    s._notification = true;
    s._volumn = 0.5f;
    s._sfx = 0.5f;
    s._happiness = 100;
    s._hunger = 100;
    s.inventoryItems = std::vector<InventoryItem>{};
    s.fishSave = std::vector<FishSave>{};
    s.carrotTime = 5;
    SaveManager::save = std::move(record);

    ShopSave dodu;
    dodu.shopName = "Dodu's Shop";
    dodu.shopItems = {1, 5, 6};
    dodu.itemBought = {false, false, false};
    dodu.SetLastRolled(now);
    SaveManager::save->shopSaveStates = std::vector<ShopSave>{dodu};

    Services().menu().LockMenuAndCounter();
    if (Ruzi) Ruzi->SetActive(true);
    Services().tutorial().Start();
    PostLoadProcesses();
    // The new record is not written here; Update does it about a second later.
    DelaySave();
}

// Runs for loaded and new records alike. Diary and sleep dates are rebuilt from their stored
// numbers, and daysPlayed is counted only after the diary dates are back.
void GameManager::PostLoadProcesses() {
    auto& s = *SaveManager::save;
    s._happiness = 100;
    if (s.diarySaves) {
        for (auto& entry : *s.diarySaves) entry.dateAchieved = engine::DateTime::FromOADate(entry.dateAchievedOA);
        if (!s.diarySaves->empty())
            daysPlayed = static_cast<int>(
                std::trunc((CurrentTime() - s.diarySaves->front().dateAchieved).TotalDays()));
    }
    // Shop states keep their last restock only as a day number, so there is nothing to restore.
    if (s.savedSleep)
        for (auto& flag : *s.savedSleep) flag.timeDone = engine::DateTime::FromOADate(flag.timedoneOA);
    if (!s.gachaCollected) s.gachaCollected = std::vector<int>{};
    RepairStoredActivities();
    LoadCharacters();
    ShowCarrotBalance();
}

// The first launch stores 0 and leaves sessionCounter alone; after that a stored 4 becomes 5.
// ReturnToGame calls this too, so coming back from a pause counts as a session.
void GameManager::AddSessionCount() {
    if (engine::PlayerPrefs::HasKey("sessionCount")) {
        sessionCounter = engine::PlayerPrefs::GetInt("sessionCount") + 1;
        engine::PlayerPrefs::SetInt("sessionCount", sessionCounter);
    } else {
        engine::PlayerPrefs::SetInt("sessionCount", 0);
    }
}

// Each call starts the second over, so a burst of changes ends in one write once it is quiet.
void GameManager::DelaySave() { delaySaveTimer = 1; }

void GameManager::SaveGame() { SaveManager::SaveGame(false); }

void GameManager::ReturnToGame() {
    Services().notifications().Cancel(666);
    Services().notifications().ClearDelivered();
    if (!Services().pages().TakeKeepPagesOpen()) Services().pages().CloseAll();
    AddSessionCount();
    RunChecks();
}

void GameManager::LeaveGame() {
    if (CarrotFarm::instance && CarrotFarm::instance->Ready()) Services().notifications().ScheduleFarmReminder();
    const auto now = CurrentTime();
    SaveManager::save->_AwayTime = now;
    SaveManager::save->awayTimeOA = now.ToOADateFloat();
    SaveManager::SaveGame(false);
}

// The save comes before the checks, so what they change is not in this write.
void GameManager::NextHour() {
    SaveManager::SaveGame(false);
    RunChecks();
}

void GameManager::ShowVideo() { NextHour(); }

void GameManager::ShowInter() {}

void GameManager::UpdateTime() {
    if (CarrotFarm::instance) CarrotFarm::instance->UpdateTime();
}

void GameManager::SetCaveDark() { caveMat->color = engine::Color::Black(); }

void GameManager::SetCaveLight() { caveMat->color = engine::Color::White(); }

// The mark is set before the link opens, since opening it can pause the game, and ReturnToGame
// then asks for the mark to decide whether the pages stay.
void GameManager::OpenURL(const std::string& _url) {
    Services().pages().SetKeepPagesOpen();
    engine::OpenUrl(_url);
}
