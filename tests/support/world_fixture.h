#pragma once
// The one fixture for tests that run a game world: a fresh data folder with preferences and a
// memory cloud store, a virtual clock (from the save store's fixture), the game's types and
// services as boot wires them, a 450x800 screen with the frame input, and helpers to load
// scenes, step frames on the clock, tap and drag. The game manager answers the save store itself.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_boot.h"
#include "core/tutorial_sequence.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "online/analytics_manager.h"
#include "persistence/save_manager.h"
#include "scenes/scene_data.h"
#include "tests/persistence/save_test_support.h"
#include "tests/support/fake_services.h"

namespace testsupport {

class GameWorldTest : public savetest::SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        SaveManager::ResetSubscribers();
        GameBoot::PrepareWorld();
        // A new game's first day waits unless a test plays it (TutorialSequence::held = false).
        TutorialSequence::held = true;
        SceneData::Reset();
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        engine::Screen::Set(450, 800);
        engine::Input::Reset();
        engine::LogSink::Get().Clear();
        NewWorld();
    }
    void TearDown() override {
        world.reset();
        TutorialSequence::held = false;
        SceneData::Reset();
        engine::Input::Reset();
        // The analytics writer works behind the frame: its lines reach the folder before it goes.
        AnalyticsManager::Instance().Flush();
        SaveStoreTest::TearDown();
    }

    // A fresh world (the previous one goes first) that reads the frame's input.
    engine::World& NewWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        engine::InstallFrameInput(*world);
        return *world;
    }
    // A scene from its JSON; Single starts a fresh world, Additive adds to the one there is.
    engine::Scene* LoadScene(const nlohmann::json& doc, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        if (mode == engine::LoadSceneMode::Single) NewWorld();
        return world->scenes().LoadSceneFromJson(doc, mode);
    }
    engine::Scene* LoadScene(const std::string& json, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        return LoadScene(nlohmann::json::parse(json), mode);
    }
    engine::Scene* LoadScene(const char* json, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        return LoadScene(nlohmann::json::parse(json), mode);
    }
    // A scene added to the world there is.
    engine::Scene* Load(const std::string& json) { return LoadScene(json, engine::LoadSceneMode::Additive); }
    // The shipped world scene, brought up as the game brings it up.
    bool StartShippedWorld(bool timelapse = false) { return GameBoot::StartWorldScene(NewWorld(), timelapse); }
    // The same on a stored game: the record written where the game finds it, then the world.
    bool StartShippedWorldOn(GameManagerTypes::Save record) {
        Install(std::move(record));
        SaveManager::SaveGame(true);
        engine::files::FlushWrites();
        engine::PlayerPrefs::Save();
        return StartShippedWorld();
    }
    // A returning player's game in the village, `activity` running since now.
    GameManagerTypes::Save VillageGame(int activity) const {
        auto s = savetest::LateGame(Now());
        s._location = GameManagerTypes::Location::MushroomVillage;
        s._currentActivity = activity;
        s._activityStartTime = Now();
        s.activityStartOA = Now().ToOADateFloat();
        return s;
    }

    // The same player back today, past the help page, with a session that starts now.
    GameManagerTypes::Save ReturningGame(int activity) const {
        auto s = VillageGame(activity);
        s.helpViewed = true;
        s._GameStartTime = Now();
        s.gameStartOA = Now().ToOADateFloat();
        return s;
    }

    // Frames of `dt` seconds; the clock moves with them.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(dt);
            world->Step(dt);
        }
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // A finger down at `p`, moved by `drag` across, lifted.
    void Tap(engine::Vector2 p, float drag = 0) {
        engine::Input::PointerDown(0, p);
        Frames(1);
        if (drag != 0) {
            engine::Input::PointerMove(0, {p.x + drag, p.y});
            Frames(1);
        }
        engine::Input::PointerUp(0, {p.x + drag, p.y});
        Frames(2);
    }
    // A finger that goes down, moves by `step` every frame for `frames` frames, and lifts.
    void Drag(engine::Vector2 from, engine::Vector2 step, int frames) {
        engine::Input::PointerDown(0, from);
        Frames(1);
        engine::Vector2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            engine::Input::PointerMove(0, p);
            Frames(1);
        }
        engine::Input::PointerUp(0, p);
        Frames(1);
    }
    // An object of any loaded scene by its path, active or not.
    engine::Object* Obj(const std::string& path) {
        engine::Object* o = nullptr;
        for (engine::Scene* s : world->scenes().LoadedScenes())
            if (!o) o = s->FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // The centre of an interface object, in screen pixels from the bottom-left.
    engine::Vector2 At(const std::string& path) {
        engine::Object* o = Obj(path);
        auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) return {};
        const auto r = rt->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void TapOn(const std::string& path, double settle = 0.6) {
        Tap(At(path));
        Run(settle);
    }
    static engine::Vector2 ScreenOf(engine::Vector3 w) { return engine::Camera::main()->WorldToScreenPoint(w).xy(); }
    static bool Logged(const std::string& prefix) { return engine::LogSink::Get().ContainsPrefix(prefix); }

    ServiceFakes fakes;
    std::unique_ptr<engine::World> world;
};

}  // namespace testsupport
