/*
 * Gives the store tests a sample record, a fixed game side and a fixture with its own folder,
 * clock and cloud. SetUp points process-wide state (data folder, preferences, current clock,
 * SaveManager) at members of the fixture, and a test then works through SaveManager and reads the
 * results back with the small helpers. Time moves when a test moves the virtual clock. TearDown
 * detaches the clock, cloud and subscribers before the fixture dies, because they refer to objects
 * it owns.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/save_record.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/platform/memory_cloud_store.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "ui/debug_overlay.h"

namespace savetest {

namespace fs = std::filesystem;
using Save = GameManagerTypes::Save;

// A finished-tutorial record with some of everything, dated at `now`.
inline Save LateGame(engine::DateTime now, int diaryEntries = 10) {
    Save s;
    s.tutorialProgress = 5;
    s.carrots = 12345;
    s._currentActivity = 12;
    s._NextActivity = 0;
    s._location = GameManagerTypes::Location::Yukiyama;
    s._CarrotStartTime = now.AddHours(-1);
    // Dates in the record have a float twin with the same moment; set both together, or the two
    // disagree.
    s.carrotStartOA = s._CarrotStartTime.ToOADateFloat();
    s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{{"Fishing Rod", 1}, {"Carrot Cake", 3}};
    s.gachaCollected = std::vector<int>{1, 4, 9};
    s.diarySaves.emplace();
    for (int i = 0; i < diaryEntries; ++i) {
        GameManagerTypes::DiarySave d;
        d.diaryNumber = i;
        // With the default ten entries the dates run from 30 to 21 days before `now`, oldest
        // first.
        d.dateAchieved = now.AddDays(-30 + i);
        d.dateAchievedOA = d.dateAchieved.ToOADateFloat();
        d.triggered = true;
        s.diarySaves->push_back(d);
    }
    GameManagerTypes::ShopSave shop;
    shop.shopName = "Dodu's Shop";
    shop.shopItems = {1, 5, 6};
    shop.itemBought = {false, true, false};
    shop.SetLastRolled(now);
    s.shopSaveStates = std::vector<GameManagerTypes::ShopSave>{shop};
    return s;
}

// The game's side of the store, as the game manager would give it.
struct TestSaveSource : SaveSource {
    // Reads whatever clock is current, so the answer follows the fixture's virtual clock once
    // SetUp has installed it.
    engine::DateTime Now() const override { return engine::Clock::Current().Now(); }
    std::vector<GameManagerTypes::CharactersTypes::CharacterSave> CharacterSaves() const override {
        GameManagerTypes::CharactersTypes::CharacterSave c;
        // The same single character whatever the record holds, so a test that finds Chi knows
        // where it came from.
        c.name = "Chi";
        c.friendshipLevel = 42;
        return {c};
    }
};

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Google Test puts a slash in the names of parameterised tests, which would read as a
        // folder separator in the path below.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test name together keep tests that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("pilco-save-" + std::to_string(::getpid()) + "-" + name);
        // Process ids come round again, so a folder left by an aborted run could otherwise feed
        // its files to this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::files::SetDataFolder(dir);
        engine::files::SetDurableWrites(false);
        engine::PlayerPrefs::Open(dir / "prefs.json");
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 9, 0, 0));
        engine::Clock::SetCurrent(&clock);

        // Has to come before the Connect calls, which it would undo. The handlers capture `this`,
        // so none may outlive its fixture.
        SaveManager::ResetSubscribers();
        // Plays the game's part by putting a record in place; 500 carrots and activity 37 mark it
        // as the new one.
        SaveManager::newGameNeeded.Connect([this] {
            ++newSaves;
            auto s = std::make_unique<Save>();
            s->carrots = 500;
            s->_currentActivity = 37;
            s->_NextActivity = 37;
            SaveManager::save = std::move(s);
        });
        SaveManager::saveRequested.Connect([this] { ++delaySaves; });
        SaveManager::notice.Connect([](const std::string& text) { DebugOverlay::Keep(text); });
        SaveManager::SetSource(&source);

        cloud = std::make_shared<engine::MemoryCloudStore>();
        cloud->initialised = true;
        SaveManager::SetCloudStore(cloud);
        SaveManager::ResetState();
        // Cleared last, so that Logged() answers for the test's own actions and not for the setup.
        DebugOverlay::Clear();
        engine::LogSink::Get().Clear();
    }

    void TearDown() override {
        SaveManager::ResetState();
        SaveManager::SetCloudStore(nullptr);
        SaveManager::ResetSubscribers();
        // The current clock is a member of this fixture, so it is withdrawn before the member is
        // destroyed.
        engine::Clock::SetCurrent(nullptr);
        engine::files::SetDurableWrites(true);
        // Flushed before the folder is removed, so that no pending write arrives after it is gone.
        engine::files::FlushWrites();
        fs::remove_all(dir);
    }

    engine::DateTime Now() const { return clock.Now(); }
    // Replaces the live record in memory without a save; pointers and references into the earlier
    // record dangle afterwards.
    void Install(Save s) { SaveManager::save = std::make_unique<Save>(std::move(s)); }
    std::string Prefs() const { return engine::PlayerPrefs::GetString("save"); }
    std::string Cloud() const { return cloud->GetString("carrot"); }
    bool Logged(std::string_view text) const { return engine::LogSink::Get().Contains(text); }

    // Names of the files in the data folder that start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix, const fs::path& in = {}) const {
        std::vector<std::string> names;
        std::error_code ec;
        // An empty `in` means the data folder. With the error code, a folder that cannot be opened
        // gives an empty list instead of an exception.
        for (const auto& e : fs::directory_iterator(in.empty() ? dir : in, ec)) {
            const auto n = e.path().filename().string();
            if (n.starts_with(prefix)) names.push_back(n);
        }
        // Directory iteration has no set order; sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    engine::VirtualClock clock;
    std::shared_ptr<engine::MemoryCloudStore> cloud;
    TestSaveSource source;
    int newSaves = 0;
    int delaySaves = 0;
};

}  // namespace savetest
