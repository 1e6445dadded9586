#pragma once
// Storage for a benchmark that runs the real game: a data folder of its own, removed at exit,
// the shipped content, and a quiet log.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <memory>

#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "persistence/save_manager.h"

namespace pilco_bench {

inline void UseTemporaryGameFolder(const std::string& name) {
    engine::LogSink::Get().SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    static std::filesystem::path folder;
    folder = dir;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    GameBoot::ConfigureStorage(dir, false);
    engine::Resources::SetRoot(GameBoot::ContentFolder());
}

// The shipped world brought up on a virtual clock with an offscreen surface of its own (450x800,
// the software renderer), in a data folder of its own that goes with it, and run two seconds
// so the home is loaded and faded in.
struct ShippedWorld {
    engine::VirtualClock clock;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Display> display;
    std::filesystem::path dir;

    ShippedWorld(const std::string& name, engine::DateTime start) {
        dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::LogSink::Get().SetEcho(false);
        engine::files::SetDataFolder(dir);
        engine::PlayerPrefs::Open(dir / "prefs.json");
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        clock.Set(start);
        engine::Clock::SetCurrent(&clock);
        SaveManager::Init();
        engine::DisplayOptions o;
        o.window = false;
        std::string error;
        display = engine::Display::Open(o, &error);
        world = std::make_unique<engine::World>();
        engine::InstallFrameInput(*world);
        GameBoot::StartWorldScene(*world);
        for (int i = 0; i < 120; ++i) Step();
    }
    ~ShippedWorld() {
        world.reset();
        display.reset();
        engine::Clock::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Step() {
        clock.Advance(1.0f / 60);
        world->Step(1.0f / 60);
    }
    void Draw() {
        Step();
        if (display) display->Draw(*world);
    }
};

}  // namespace pilco_bench
