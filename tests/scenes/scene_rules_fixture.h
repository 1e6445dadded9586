#pragma once
// A headless world with the game manager and a finished-tutorial record, an inventory kept in a
// map, and helpers to build small scenes of sleep times and roll them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_run.h"
#include "core/manager_services.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/scene_data.h"
#include "tests/support/world_fixture.h"

namespace scenetest {

// The check pass of the first frame would roll on its own; tests roll when they mean to. A
// scene that loads still rolls before it fades in.
struct RollsWhenAsked : SleepRolls {
    ManagerSleepRolls real;
    void Roll() override {}
    void RollThen(std::function<void()> onEnd) override { real.RollThen(std::move(onEnd)); }
};

class SceneRulesTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        fakes.Use(rolls);
        fakes.Use(fakeInventory);
        fakes.Use(fakeDiary);
        engine::Resources::SetRoot(std::string(PILCO_TEST_FIXTURES) + "/scenes/content");
        engine::LogSink::Get().SetEcho(false);
    }
    void TearDown() override {
        GameWorldTest::TearDown();
        engine::LogSink::Get().SetEcho(true);
    }

    // The world scene: the manager and, beside it, the given objects (JSON array text).
    GameManager& Create(const std::string& objects = "[]") {
        auto doc = nlohmann::json::parse(R"({ "name": "Pilcorama", "objects": [
            { "name": "GameManager", "components": [ { "type": "GameManager" } ] } ] })");
        for (auto& o : nlohmann::json::parse(objects)) doc["objects"].push_back(o);
        GameWorldTest::LoadScene(doc);
        GameManager& gm = *GameManager::instance;
        SaveManager::save->tutorialProgress = 5;
        gm.gameInit = true;
        return gm;
    }
    // A location scene beside the world scene.
    engine::Scene* LoadScene(const std::string& json) { return Load(json); }
    engine::Object* Obj(const std::string& path) const { return world->scenes().GetSceneAt(0)->FindPath(path); }
    CubicleSleepTime* Sleep(const std::string& path) const {
        for (engine::Scene* s : world->scenes().LoadedScenes())
            if (engine::Object* o = s->FindPath(path)) return o->GetComponent<CubicleSleepTime>();
        return nullptr;
    }
    bool On(const std::string& path) const {
        for (engine::Scene* s : world->scenes().LoadedScenes())
            if (engine::Object* o = s->FindPath(path)) return o->activeSelf();
        ADD_FAILURE() << "no object " << path;
        return false;
    }
    // One roll, seeded as the pass would seed it at this list position.
    void RollOne(CubicleSleepTime& st, std::size_t index = 0) {
        engine::Random::Shared().InitState(static_cast<std::uint32_t>(st.Seed()) + static_cast<std::uint32_t>(index));
        GameManager::instance->StartRoutine(st.RollSleep());
    }
    // A whole pass; frames are stepped until it has ended.
    bool Pass(int maxFrames = 30) {
        GameManager& gm = *GameManager::instance;
        const int before = gm.rollPassesDone;
        gm.StartRollSleepTimes();
        for (int i = 0; i < maxFrames && gm.rollPassesDone == before; ++i) Frame();
        return gm.rollPassesDone > before;
    }
    void Frame() { Frames(1); }
    void At(int y, int mo, int d, int h, int mi) { clock.Set(engine::DateTime::FromYMD(y, mo, d, h, mi)); }

    RollsWhenAsked rolls;
    testsupport::FakeInventory fakeInventory;
    testsupport::FakeDiary fakeDiary;
    std::map<int, int>& inventory = fakeInventory.owned;
    std::vector<int>& diary = fakeDiary.recorded;
    int& diaryShown = fakeDiary.newestShown;
};

}  // namespace scenetest
