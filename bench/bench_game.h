#pragma once
// Storage for a benchmark that runs the real game: a data folder of its own, removed at exit,
// the shipped content, and a quiet log.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"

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

}  // namespace pilco_bench
