/*
 * Builds a fresh world for each test and plays touches into it one frame at a time. SetUp
 * registers the types, roots resources in the source content and clears the shared input and log
 * before the world exists. A test then loads a scene from JSON text, steps it with Frames or Drag,
 * and reads the results from the world or the log.
 */
#pragma once
// A headless world with the screen's frame input, a phone-shaped screen and scripted touches.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"

namespace screentest {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        engine::Screen::Set(450, 800);
        engine::Input::Reset();
        engine::LogSink::Get().Clear();
        world = std::make_unique<engine::World>();
        engine::InstallFrameInput(*world);
    }
    void TearDown() override {
        // The world goes before the input reset, so its objects are destroyed while the input
        // state is still as the test left it.
        world.reset();
        engine::Input::Reset();
    }
    engine::Scene* Load(const std::string& json) {
        return world->scenes().LoadSceneFromJson(nlohmann::json::parse(json), engine::LoadSceneMode::Additive);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    // A finger that goes down, moves in steps of `step` per frame, and lifts.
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
    bool Logged(const std::string& prefix) const { return engine::LogSink::Get().ContainsPrefix(prefix); }

    std::unique_ptr<engine::World> world;
};

}  // namespace screentest
