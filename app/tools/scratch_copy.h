#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"

// The start-up counts a session and may write the record; the inspectors look at a copy of the
// player's folder so that looking never changes what they look at.
class ScratchCopy {
public:
    ScratchCopy(const std::filesystem::path& data, const std::filesystem::path& cloud, const std::string& tool) {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("pilco-" + tool + "-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_ / "data", ec);
        if (fs::is_directory(data)) fs::copy(data, dir_ / "data", fs::copy_options::recursive, ec);
        fs::remove_all(dir_ / "data" / "cloud", ec);
        if (fs::is_directory(cloud)) fs::copy(cloud, dir_ / "cloud", fs::copy_options::recursive, ec);
        fs::create_directories(dir_ / "cloud", ec);
    }
    ~ScratchCopy() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path cloud() const { return dir_ / "cloud"; }

private:
    std::filesystem::path dir_;
};

// What an inspector plays on: the copy of the player's folder (or of DIR), the content, the
// clock at the moment asked for (else the real one) and the save store started on the copy.
class ScratchGame {
public:
    ScratchGame(const std::optional<std::string>& dataDir, const std::optional<engine::DateTime>& clockAt,
                const std::string& tool) {
        engine::LogSink::Get().SetEcho(false);
        if (dataDir) engine::files::SetDataFolder(std::filesystem::absolute(*dataDir));
        scratch_.emplace(engine::files::DataFolder(), GameBoot::CloudFolder(), tool);
        ::setenv("PILCO_CLOUD_DIR", scratch_->cloud().c_str(), 1);
        GameBoot::ConfigureStorage(scratch_->data(), false);
        engine::Resources::SetRoot(GameBoot::ContentFolder());
        if (clockAt) {
            clock_.Set(*clockAt);
            engine::Clock::SetCurrent(&clock_);
            virtual_ = true;
        }
        SaveManager::Init();
    }
    ~ScratchGame() { engine::Clock::SetCurrent(nullptr); }
    ScratchGame(const ScratchGame&) = delete;
    ScratchGame& operator=(const ScratchGame&) = delete;
    // The virtual clock, when one was asked for.
    engine::VirtualClock* clock() { return virtual_ ? &clock_ : nullptr; }

private:
    std::optional<ScratchCopy> scratch_;
    engine::VirtualClock clock_;
    bool virtual_ = false;
};
