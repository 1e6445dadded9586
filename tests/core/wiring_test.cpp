// The shipped world scene, brought up exactly as the game brings it up, with every service that
// has a provider in this build wired and every signal of the save store answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "tests/support/provider_scan.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(PILCO_SOURCE_CONTENT).parent_path();

std::set<std::string> InterfaceNames() {
    std::set<std::string> names;
    for (const auto& e : Services().Entries()) names.insert(e.interfaceName);
    return names;
}

// "service (Provider in folder/file)" for each provider whose service is still on its null object.
std::vector<std::string> UnwiredProviders(const fs::path& root) {
    // The null objects themselves are not providers.
    const auto found = testsupport::FindServiceProviders(root, InterfaceNames(), {"core/game_services.cpp"});
    std::vector<std::string> unwired;
    for (const auto& e : Services().Entries()) {
        auto it = found.find(e.interfaceName);
        if (it == found.end() || e.wired) continue;
        for (const auto& p : it->second) unwired.push_back(std::string(e.service) + " (" + p.className + " in " + p.file + ")");
    }
    return unwired;
}

class WiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pilco-wiring-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0));
        engine::Clock::SetCurrent(&clock);
        Services().Reset();
        SaveManager::ResetSubscribers();
        SaveManager::ResetState();
        // As RunGame: storage, content, the store, then the world scene through the boot.
        GameBoot::ConfigureStorage(dir, false);
        engine::Resources::SetRoot(GameBoot::ContentFolder());
        SaveManager::Init();
        world = std::make_unique<engine::World>();
        started = GameBoot::StartWorldScene(*world);
        world->Step(1.0f / 60);
    }
    void TearDown() override {
        world.reset();
        SaveManager::ResetState();
        SaveManager::SetCloudStore(nullptr);
        engine::Clock::SetCurrent(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
    engine::VirtualClock clock;
    std::unique_ptr<engine::World> world;
    bool started = false;
};

TEST_F(WiringTest, EveryProviderOfTheBuildIsWiredOnTheShippedWorld) {
    ASSERT_TRUE(started);
    ASSERT_NE(GameManager::instance, nullptr);
    ASSERT_NE(SaveManager::save, nullptr);
    const auto unwired = UnwiredProviders(kSourceRoot);
    EXPECT_TRUE(unwired.empty()) << "providers that boot leaves unwired: " << ::testing::PrintToString(unwired);
    // The scan must see the providers at all, or it proves nothing.
    const auto found = testsupport::FindServiceProviders(kSourceRoot, InterfaceNames(), {"core/game_services.cpp"});
    for (const char* known : {"InventoryService", "ScreenFade", "CameraService", "Strings", "SleepRolls", "Schedule"})
        EXPECT_TRUE(found.count(known)) << known;
    // Nothing the game has is reported missing.
    for (const auto& e : Services().Entries()) {
        if (!e.wired) continue;
        EXPECT_FALSE(engine::LogSink::Get().Contains(std::string("Service missing: ") + e.service)) << e.service;
    }
}

TEST_F(WiringTest, TheSaveStoresSignalsAndSourceAreAnswered) {
    ASSERT_TRUE(started);
    EXPECT_GT(SaveManager::newGameNeeded.size(), 0u);
    EXPECT_GT(SaveManager::saveRequested.size(), 0u);
    EXPECT_GT(SaveManager::notice.size(), 0u);
    EXPECT_EQ(SaveManager::Source(), GameManager::instance);
}

// A provider that exists but that nobody wired is named by the check.
TEST_F(WiringTest, AProviderLeftUnwiredIsNamed) {
    // The fixture's diary stands for a provider boot forgot: the game's own diary steps aside.
    Services().Provide(static_cast<Diary*>(nullptr));
    const auto unwired = UnwiredProviders(fs::path(PILCO_TEST_FIXTURES) / "services");
    EXPECT_EQ(unwired, std::vector<std::string>{"diary (DiaryBook in collections/diary_book.h)"});
}

}  // namespace

namespace {

// A service nothing provides does nothing, answers a neutral value, and says so once.
TEST(GameServicesTest, AMissingServiceDoesNothingAndSaysSoOnce) {
    Services().Reset();
    engine::LogSink::Get().Clear();
    GameServices& s = Services();
    s.diary().Record(51);
    s.diary().ShowNewest();
    EXPECT_FALSE(s.inventory().Has(1));
    EXPECT_EQ(s.inventory().Quantity(1), 0);
    int switched = 0;
    s.fade().FadeToBlackThen([&] { ++switched; });
    EXPECT_EQ(switched, 1) << "the switch behind a missing fade still happens";
    s.sleepRolls().RollThen([&] { ++switched; });
    EXPECT_EQ(switched, 2) << "a scene waiting for missing rolls still fades in";
    EXPECT_EQ(s.carrotCounter().Point({6, 4, 0}).x, 6);
    EXPECT_EQ(s.camera().SubLocation(), GameManagerTypes::SubLocation::None);
    EXPECT_FLOAT_EQ(s.device().BatteryLevel(), 1.0f);
    for (const char* service : {"diary", "inventory", "screen fade", "sleep-time rolls", "carrot counter", "camera"})
        EXPECT_EQ(engine::LogSink::Get().Count(std::string("Service missing: ") + service +
                                               " (nothing provides it; its calls do nothing)"),
                  1u)
            << service;
    WireGameServices();
    EXPECT_TRUE(Services().inventoryProvided());
}

}  // namespace
