#pragma once
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"

// The start-up counts a session and may write the record; the inspectors look at a copy of the
// player's folder so that looking never changes what they look at. The copy is the player's own
// data: it goes into a folder only the player can open, under a name nobody can guess, and is
// removed however the inspector ends, a Ctrl-C or a kill included.
class ScratchCopy {
public:
    ScratchCopy(const std::filesystem::path& data, const std::filesystem::path& cloud, const std::string& tool) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("pilco-" + tool + "-XXXXXX")).string();
        // Signals wait for the one thread that clears up; every thread started later inherits that.
        sigset_t set;
        sigemptyset(&set);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        if (!::mkdtemp(pattern.data())) {
            error_ = std::string("cannot make a private temporary folder: ") + std::strerror(errno);
            return;
        }
        {
            std::lock_guard lock(Mutex());
            dir_ = pattern;
            Current() = this;
        }
        std::thread([set] {
            int sig = 0;
            if (sigwait(&set, &sig) != 0) return;
            // The game goes on running meanwhile: from here it may write nothing, and what it is
            // writing is let finish first, so nothing makes the folder again once it is gone.
            engine::files::SetReadOnly(true);
            engine::files::FlushWrites();
            // The lock is held until the signal ends the process.
            std::lock_guard lock(Mutex());
            if (Current()) Current()->RemoveLocked();
            std::signal(sig, SIG_DFL);
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, sig);
            pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
            ::raise(sig);
        }).detach();
        // The copy is made under the lock, so a signal that comes meanwhile waits for it and
        // then removes all of it, instead of racing it.
        std::lock_guard lock(Mutex());
        std::error_code ec;
        std::filesystem::create_directories(dir_ / "data", ec);
        if (std::filesystem::is_directory(data)) std::filesystem::copy(data, dir_ / "data", std::filesystem::copy_options::recursive, ec);
        std::filesystem::remove_all(dir_ / "data" / "cloud", ec);
        if (std::filesystem::is_directory(cloud)) std::filesystem::copy(cloud, dir_ / "cloud", std::filesystem::copy_options::recursive, ec);
        std::filesystem::create_directories(dir_ / "cloud", ec);
    }
    ~ScratchCopy() {
        std::lock_guard lock(Mutex());
        RemoveLocked();
        if (Current() == this) Current() = nullptr;
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    const std::string& error() const { return error_; }
    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path cloud() const { return dir_ / "cloud"; }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static ScratchCopy*& Current() {
        static ScratchCopy* current = nullptr;
        return current;
    }
    void RemoveLocked() {
        if (dir_.empty()) return;
        // A signal may come while the copy is still being made: what appears meanwhile goes too.
        std::error_code ec;
        for (int attempt = 0; attempt < 5 && std::filesystem::exists(dir_, ec); ++attempt) std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }

    std::filesystem::path dir_;
    std::string error_;
};

// What an inspector plays on: the copy of the player's folder (or of DIR), the content, the
// clock at the moment asked for (else the real one) and the save store started on the copy.
class ScratchGame {
public:
    ScratchGame(const std::optional<std::string>& dataDir, const std::optional<engine::DateTime>& clockAt,
                const std::string& tool) {
        engine::LogSink::Get().SetEcho(false);
        if (dataDir) engine::files::SetDataFolder(std::filesystem::absolute(*dataDir));
        // Finding the player's folders must not create them.
        engine::files::SetReadOnly(true);
        const std::filesystem::path playerData = engine::files::DataFolder(), playerCloud = GameBoot::CloudFolder();
        engine::files::SetReadOnly(false);
        scratch_.emplace(playerData, playerCloud, tool);
        if (!scratch_->error().empty()) return;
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
    // Why there is nothing to play on (no private folder could be made); empty when all is well.
    const std::string& error() const { return scratch_->error(); }
    // The virtual clock, when one was asked for.
    engine::VirtualClock* clock() { return virtual_ ? &clock_ : nullptr; }

private:
    std::optional<ScratchCopy> scratch_;
    engine::VirtualClock clock_;
    bool virtual_ = false;
};
