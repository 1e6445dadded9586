/*
 * Checks how location scenes load, take in subscenes, change between day and night, and carry out
 * the travel, item and flag actions bound to them, and how a wallpaper is chosen. A test creates
 * the manager with Start(), loads scenes beside one another with Location(), and steps frames by
 * hand, since routines and unloading go on over several frames. The results are read from state
 * the scenes share: SceneData's current and loaded scenes, the save record, the inventory and the
 * log.
 */
#include <gtest/gtest.h>

#include "scene_rules_fixture.h"
#include "scenes/cubicle_sleep_scene.h"
#include "scenes/subscene_data.h"
#include "scenes/wallpaper_sleep_time.h"
#include "ui/ui_page.h"

namespace {

using scenetest::SceneRulesTest;

// Start() has to come before Location(), because the manager must already listen when a scene
// loads.
class SceneDataTest : public SceneRulesTest {
protected:
    GameManager& Start(const std::string& objects = "[]") {
        GameManager& gm = Create(objects);
        Frame();  // the manager's start step subscribes to scene loads
        return gm;
    }
    SceneData* Location(const char* name) {
        // Additive loading leaves the scenes already there in place, so a test can hold several
        // locations at once.
        world->scenes().LoadScene(name, engine::LoadSceneMode::Additive);
        return SceneData::GetScene(name);
    }
    // Runs a routine on the manager to its end.
    bool Run(engine::Routine r, int maxFrames = 30) {
        // Waits until the world has no routine left at all, so another one still running also
        // delays the end. It looks before each frame and once after the last, and gives false if
        // 30 frames were not enough.
        GameManager::instance->StartRoutine(std::move(r));
        for (int i = 0; i < maxFrames; ++i) {
            if (world->routineCount() == 0) return true;
            Frame();
        }
        return world->routineCount() == 0;
    }
    bool Loaded(const char* name) const {
        // A scene that is not known by that name gives null, which counts as not loaded.
        const engine::Scene* s = world->scenes().GetSceneByName(name);
        return s && s->isLoaded();
    }
};

TEST_F(SceneDataTest, LocationSceneGathersItsPartsAndBecomesCurrent) {
    Start();
    SceneData* meadow = Location("Meadow");
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(SceneData::currentScene.get(), meadow);
    EXPECT_EQ(meadow->sleepTimes.size(), 2u);
    EXPECT_EQ(meadow->lights.size(), 1u);
    EXPECT_EQ(meadow->gameObject()->name, "SceneData");
    EXPECT_TRUE(GameManager::instance->gameInit);

    // A second location becomes current; the first stays loaded and can be found again.
    SceneData* orchard = Location("Orchard");
    ASSERT_NE(orchard, nullptr);
    EXPECT_EQ(orchard->sceneName, "Orchard");
    EXPECT_EQ(SceneData::currentScene.get(), orchard);
    EXPECT_EQ(SceneData::GetScene("Meadow"), meadow);
    EXPECT_EQ(SceneData::loadedScenes.size(), 2u);
    // Going back to a loaded scene makes it current again without a second entry in the list.
    meadow->SetCurrentScene();
    EXPECT_EQ(SceneData::loadedScenes.size(), 2u);
    EXPECT_EQ(SceneData::GetScene("Nowhere"), nullptr);
}

TEST_F(SceneDataTest, DayAndNightLook) {
    Start();
    SceneData* meadow = Location("Meadow");
    struct Case { int hour; bool night; };
    // Each case is tried at half past the hour: 6:30 is night and 7:30 day, 18:30 is day and 19:30
    // night, so both changes are caught from either side.
    for (const auto& c : {Case{12, false}, Case{6, true}, Case{7, false}, Case{18, false}, Case{19, true}}) {
        At(2026, 6, 1, c.hour, 30);
        ASSERT_TRUE(Run(meadow->SetTime()));
        EXPECT_EQ(On("Clouds"), !c.night) << c.hour;
        EXPECT_EQ(On("Lantern"), c.night) << c.hour;
    }
    EXPECT_TRUE(Logged("Meadow loaded!"));
}

TEST_F(SceneDataTest, SceneSleepTimeLoadsAttachesRollsAndUnloadsItsSubscene) {
    Start();
    SceneData* meadow = Location("Meadow");
    // A flag with the subscene's name calls for it; SetTime() then loads the subscene, and unloads
    // it once the flag is removed.
    SaveManager::SaveSleep("Meadow_Picnic");
    // Cleared so that the messages checked below come from SetTime() and not from loading the
    // meadow.
    engine::LogSink::Get().Clear();
    ASSERT_TRUE(Run(meadow->SetTime()));
    EXPECT_TRUE(Logged("loadingMeadow_Picnic"));
    ASSERT_TRUE(Loaded("Meadow_Picnic"));
    ASSERT_EQ(meadow->subScenes.size(), 1u);
    EXPECT_TRUE(Logged("Adding subscene Meadow_Picnic to Meadow"));
    // The subscene was rolled after the location scene's own sleep times.
    EXPECT_TRUE(On("Basket"));
    // The picnic blanket lies on the meadow's bench.
    engine::Object* bench = world->scenes().GetSceneByName("Meadow")->FindPath("Bench");
    ASSERT_NE(bench->transform().Find("Blanket"), nullptr);
    // The scene sleep time's own object is never switched.
    EXPECT_TRUE(On("Meadow_Picnic"));

    // Rolled again while loaded: attached once, logged once.
    ASSERT_TRUE(Run(meadow->SetTime()));
    EXPECT_EQ(meadow->subScenes.size(), 1u);
    // The log is not cleared between the two rolls, so one message covers both.
    EXPECT_EQ(engine::LogSink::Get().Count("Adding subscene Meadow_Picnic to Meadow"), 1u);

    SaveManager::RemoveSleep("Meadow_Picnic");
    ASSERT_TRUE(Run(meadow->SetTime()));
    // The unloading may still be under way when the routine ends, so it gets three more frames.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(Loaded("Meadow_Picnic"));
    EXPECT_TRUE(meadow->subScenes.empty());
    // What the subscene lent to the meadow went with it.
    EXPECT_EQ(bench->transform().Find("Blanket"), nullptr);
}

TEST_F(SceneDataTest, SubsceneLoadAskedForTwiceRunsOnce) {
    Start();
    Location("Meadow");
    // The object in the meadow that loads the subscene has the same name as the subscene itself.
    auto* scene = world->scenes().GetSceneByName("Meadow")->FindPath("Meadow_Picnic")->GetComponent<CubicleSleepScene>();
    GameManager::instance->StartRoutine(scene->Active());
    GameManager::instance->StartRoutine(scene->Active());
    // Already true before any frame has run: a routine's first part runs as soon as it is started.
    // The second call can therefore see that a load is under way.
    EXPECT_TRUE(scene->loadingScene);
    for (int i = 0; i < 10; ++i) Frame();
    std::size_t picnics = 0;
    // Adds one for each loaded scene of that name, so a second copy would give 2.
    for (engine::Scene* s : world->scenes().LoadedScenes()) picnics += s->name() == "Meadow_Picnic";
    EXPECT_EQ(picnics, 1u);
    EXPECT_FALSE(scene->loadingScene);
    EXPECT_EQ(SceneData::currentScene->subScenes.size(), 1u);
}

TEST_F(SceneDataTest, AttachingOneSubsceneTwiceAddsItOnce) {
    Start();
    SceneData* meadow = Location("Meadow");
    world->scenes().LoadScene("Meadow_Picnic", engine::LoadSceneMode::Additive);
    // Looked up by the scene object, because the search by name does not find subscenes, as the
    // last check here shows.
    auto* picnic = dynamic_cast<SubsceneData*>(SceneData::GetScene(*world->scenes().GetSceneByName("Meadow_Picnic")));
    ASSERT_NE(picnic, nullptr);
    // Loading the subscene attaches it already, which the pages test below relies on. The two
    // calls here must therefore add neither an entry nor a message.
    meadow->AddSubscene(picnic);
    meadow->AddSubscene(picnic);
    EXPECT_EQ(meadow->subScenes.size(), 1u);
    EXPECT_EQ(engine::LogSink::Get().Count("Adding subscene Meadow_Picnic to Meadow"), 1u);
    // Subscenes are never location scenes of their own.
    EXPECT_EQ(SceneData::currentScene.get(), meadow);
    EXPECT_EQ(SceneData::GetScene("Meadow_Picnic"), nullptr);
}

TEST_F(SceneDataTest, PagesOfTheSceneAndItsSubscenes) {
    Start(R"([ { "name": "Menu", "active": false, "components": [ { "type": "UIPage", "fadeTime": 0 } ] } ])");
    SceneData* meadow = Location("Meadow");
    world->scenes().LoadScene("Meadow_Picnic", engine::LoadSceneMode::Additive);
    // Nothing is attached by hand here; if loading had not done it, at() would throw.
    SceneData* picnic = meadow->subScenes.at(0).get();
    // The page belongs to the subscene, while the questions are put to the meadow, which has to
    // look through its subscenes too.
    picnic->extraPages.emplace_back(Obj("Menu"));
    EXPECT_FALSE(meadow->PagesActive());
    // An object that is merely on is not an open page; an opened page is.
    Obj("Menu")->SetActive(true);
    EXPECT_FALSE(meadow->PagesActive());
    Obj("Menu")->GetComponent<UIPage>()->Open();
    EXPECT_TRUE(meadow->PagesActive());
    meadow->ClosePages(true);
    // Checked without stepping a frame: with a fade time of 0 the page's object has to be off at
    // once.
    EXPECT_FALSE(On("Menu"));
}

class SceneControlTest : public SceneDataTest {
protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        GameManager& gm = Start();
        // Makes room for activity numbers up to 239, since the tests switch to numbers such as 36
        // and 40.
        gm.activities.activities.resize(240);
        fakes.Use(fade);
        // Loaded last, when the manager, the activities and the fade are ready for it.
        meadow = Location("Meadow");
    }
    SceneData* meadow = nullptr;
    testsupport::FakeFade fade;  // never ends: the switch waits behind it
};

TEST_F(SceneControlTest, TravelByDayPart) {
    using Cycle = GameManager::Cycle;
    struct Case { Cycle cycle; int day, night, expected; };
    // At night a second number of -99 falls back to the day's 12, -98 gives 0, and 40 is taken as
    // it is. By day the night number is ignored. In the all-day cycle nothing changes and the
    // starting 7 stays.
    const Case cases[] = {{Cycle::Night, 12, -99, 12}, {Cycle::Night, 12, 40, 40}, {Cycle::Night, 12, -98, 0},
                          {Cycle::Day, 12, -99, 12},   {Cycle::Day, 12, 40, 12},    {Cycle::AllDay, 12, 40, 7}};
    for (const auto& c : cases) {
        // Set anew for each case, so that a result of 7 means no travel and not something left
        // from the case before.
        SaveManager::save->_currentActivity = 7;
        GameManager::instance->_cycle = c.cycle;
        meadow->Travel(c.day, c.night);
        EXPECT_EQ(SaveManager::save->_currentActivity, c.expected) << c.day << "/" << c.night;
    }
    // The event form carries both numbers in one text.
    GameManager::instance->_cycle = Cycle::Night;
    engine::TypeRegistry::Get().Invoke(*meadow, "Travel", nlohmann::json("12, 40"));
    EXPECT_EQ(SaveManager::save->_currentActivity, 40);
    // A text with one number is an error; the missing night number is not filled in.
    EXPECT_THROW(engine::TypeRegistry::Get().Invoke(*meadow, "Travel", nlohmann::json("12")), engine::Error);
}

TEST_F(SceneControlTest, ItemOperations) {
    inventory[9] = 120;
    meadow->RemoveItem50(9);
    EXPECT_EQ(inventory[9], 70);
    inventory[9] = 120;
    meadow->RemoveItem100(9);
    EXPECT_EQ(inventory[9], 70) << "the hundred button takes fifty";
    // From 70 the two calls go to 20 and then to 0: a count stops at zero when less than fifty is
    // left.
    meadow->RemoveItem100(9);
    meadow->RemoveItem100(9);
    EXPECT_EQ(inventory[9], 0);
    meadow->RemoveItem(9);
    EXPECT_EQ(inventory[9], 0);
    // The second call finds one already there and adds nothing, so the count stays at 1.
    meadow->AddItemSingleInstance(4);
    meadow->AddItemSingleInstance(4);
    EXPECT_EQ(inventory[4], 1);
    meadow->AddItem20(4);
    EXPECT_EQ(inventory[4], 21);
    // The count goes from 21 to 24, and taking 30 stops at 0. The two texts also show that a comma
    // or a space may separate the numbers.
    engine::TypeRegistry::Get().Invoke(*meadow, "AddItemQuantity", nlohmann::json("4,3"));
    engine::TypeRegistry::Get().Invoke(*meadow, "RemoveItemQuantity", nlohmann::json("4 30"));
    EXPECT_EQ(inventory[4], 0);
}

TEST_F(SceneControlTest, GoldenHoeCountRewardsTheThousandth) {
    // Two short of the thousand, so the first call has to pass without a reward and the second has
    // to give it.
    inventory[237] = 998;
    meadow->GoldenHoeCount();
    EXPECT_EQ(inventory[237], 999);
    EXPECT_EQ(inventory[186], 0);
    EXPECT_TRUE(diary.empty());
    meadow->GoldenHoeCount();
    EXPECT_EQ(inventory[237], 1000);
    EXPECT_EQ(inventory[186], 1);
    // The comparison with a whole list also shows that the diary entry was added just once.
    EXPECT_EQ(diary, std::vector<int>{144});
    EXPECT_EQ(diaryShown, 1);
    EXPECT_TRUE(Logged("Golden hoes: 1000"));
}

TEST_F(SceneControlTest, FlagsFertiliserAndSetActivity) {
    // Called by name with a JSON argument, the way Travel's event form is above, so the binding is
    // tested along with the method.
    engine::TypeRegistry::Get().Invoke(*meadow, "SaveSleep", nlohmann::json("OpenedTheShed"));
    EXPECT_TRUE(SaveManager::SaveSleepExists("OpenedTheShed"));
    meadow->RemoveSleep("OpenedTheShed");
    EXPECT_FALSE(SaveManager::SaveSleepExists("OpenedTheShed"));
    // Emptied first, so the 3 can only come from the refill.
    SaveManager::save->fertiliser = 0;
    meadow->FillFertiliser();
    EXPECT_EQ(SaveManager::save->fertiliser, 3);
    engine::TypeRegistry::Get().Invoke(*meadow, "SetActivity", nlohmann::json(36));
    EXPECT_EQ(SaveManager::save->_currentActivity, 36);
}

class WallpaperTest : public SceneRulesTest {};

TEST_F(WallpaperTest, FirstSetWallpaperWinsElseTheDefault) {
    GameManager& gm = Create(R"([ { "name": "Home", "components": [ { "type": "WallpaperSleepTime",
        "wallpapers": [ { "wallpaperName": "strawberrywallpaper" }, { "wallpaperName": "starrywallpaper" } ],
        "defaultWallpaper": { "wallpaperName": "mushroomwallpaper" } } ] } ])");
    auto* wall = Obj("Home")->GetComponent<WallpaperSleepTime>();
    // With no wallpaper flag set, the configured default goes up.
    ASSERT_TRUE(Pass());
    EXPECT_EQ(wall->applied, "mushroomwallpaper");

    SaveManager::SaveSleep("strawberrywallpaper");
    // Not one of the configured wallpapers, so changing or removing the wallpaper has to leave
    // this flag alone.
    SaveManager::SaveSleep("Acorn");
    gm.SetWallpaper("starrywallpaper");
    Frame();
    std::vector<std::string> flags;
    for (const auto& f : *SaveManager::save->savedSleep) flags.push_back(f.name);
    // The strawberry flag is gone, Acorn has stayed, and the new wallpaper comes after it.
    EXPECT_EQ(flags, (std::vector<std::string>{"Acorn", "starrywallpaper"}));
    EXPECT_EQ(wall->applied, "starrywallpaper");

    // With both set, the first one configured is the one put up.
    SaveManager::SaveSleep("strawberrywallpaper");
    // The saved flags now have starry before strawberry, so the winner follows the configured
    // order and not the order of saving.
    ASSERT_TRUE(Pass());
    EXPECT_EQ(wall->applied, "strawberrywallpaper");

    gm.RemoveWallpaper(true);
    // As after SetWallpaper(), a frame is stepped before looking at what is on the wall.
    Frame();
    EXPECT_EQ(wall->applied, "mushroomwallpaper");
    EXPECT_TRUE(SaveManager::SaveSleepExists("Acorn"));
}

}  // namespace
