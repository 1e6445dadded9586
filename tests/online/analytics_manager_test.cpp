/*
 * Checks that analytics events reach a local file as one JSON object per line, and that nothing is
 * written when tracking is not allowed. Events go in through the game's analytics service or
 * straight to the manager, and the tests read them back from the file after a flush. The manager
 * and the environment belong to the whole process, so the fixture resets both around each test.
 * The other tests cover the once-only first-run report, the size cap of the log and the device
 * record that sets user properties.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "online/analytics_log.h"
#include "online/analytics_manager.h"
#include "online/first_run.h"
#include "tests/support/world_fixture.h"

namespace {

class AnalyticsManagerTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        AnalyticsManager::Instance().Restart();
    }
    void TearDown() override {
        AnalyticsManager::Instance().Restart();
        unsetenv("PILCO_DEVELOPMENT");
        GameWorldTest::TearDown();
    }
    // Flushing first matters, because events may not have reached the file yet. A missing file
    // gives an empty list, and a line that is not valid JSON throws, which fails the test.
    static std::vector<nlohmann::json> Lines() {
        AnalyticsManager::Instance().Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(AnalyticsManager::EventsFile());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    AnalyticsManager& manager = AnalyticsManager::Instance();
};

TEST_F(AnalyticsManagerTest, EventsAreLinesWithTheCommonParametersFirst) {
    Services().analytics().Send("GachaUnlocked", {{"toyID", "12"}, {"toyName", "Kokeshi"}, {"rarity", "2"}});
    // Sent straight through the manager, an event carries only the parameters it was given, so the
    // second line has one and none of the common three.
    manager.SendEvents("socialTrack", {{"toShare", "0"}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "GachaUnlocked");
    // The stored line keeps the order the parameters were given in.
    std::ifstream in(AnalyticsManager::EventsFile());
    std::string first;
    std::getline(in, first);
    // Plain nlohmann::json sorts its keys, so the order can only be checked by parsing the line
    // again as ordered_json.
    const auto ordered = nlohmann::ordered_json::parse(first)["parameters"];
    std::vector<std::string> keys;
    for (const auto& [k, v] : ordered.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"timeStamp", "levelNumber", "userID", "toyID", "toyName", "rarity"}));
    EXPECT_EQ(lines[0]["parameters"]["userID"], AnalyticsManager::UserID());
    EXPECT_EQ(lines[0]["parameters"]["toyName"], "Kokeshi");
    EXPECT_EQ(lines[1]["parameters"].size(), 1u);
    // The identifier is made once and kept.
    EXPECT_EQ(AnalyticsManager::UserID().size(), 32u);
    EXPECT_EQ(AnalyticsManager::UserID(), AnalyticsManager::UserID());
}

TEST_F(AnalyticsManagerTest, NothingIsWrittenWithoutTheRightToTrack) {
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const std::vector<Case> cases = {
        {"adsoff", [] { engine::PlayerPrefs::SetInt("adsoff", 1); }},
        {"a minor", [] { engine::PlayerPrefs::SetInt("PlayerAge", 15); }},
        {"development", [] { setenv("PILCO_DEVELOPMENT", "1", 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must stand on its own, so the previous case's reason and any file are cleared
        // before the next reason is set.
        engine::PlayerPrefs::DeleteAll();
        unsetenv("PILCO_DEVELOPMENT");
        std::filesystem::remove(AnalyticsManager::EventsFile());
        c.set();
        EXPECT_FALSE(AnalyticsManager::IsEnabled());
        Services().analytics().Send("levelNumber", {{"total", "3"}, {"totalCM", "1"}});
        Services().analytics().CustomEvent("AdWatched", {{"AdPlacement", "x"}});
        Services().analytics().TutorialStep(2);
        Services().analytics().AppStart();
        manager.SetUserProperty("userTimeZone", "01:00:00");
        FirstRun::Leaving();
        EXPECT_TRUE(Lines().empty());
    }
}

TEST_F(AnalyticsManagerTest, TheFirstRunReportGoesOnce) {
    FirstRun::Leaving();
    FirstRun::Leaving();
    int ftue = 0;
    // Lines that set a user property may have no event member, so value() supplies an empty
    // default for them.
    for (const auto& l : Lines()) ftue += l.value("event", "") == "FTUE";
    EXPECT_EQ(ftue, 1);
}

TEST_F(AnalyticsManagerTest, TheFileNeverPassesItsCap) {
    const auto file = engine::files::DataFolder() / "capped.jsonl";
    {
        AnalyticsLog log(file, 1000);
        // With a line break each line takes 41 bytes: 24 lines make 984 and a 25th would pass
        // 1000. A full older file should therefore hold more than 900.
        for (int i = 0; i < 500; ++i) log.Append(std::string(40, 'a' + i % 26));
        log.Append(std::string(2000, 'x'));  // longer than the cap: dropped
        log.Flush();
        EXPECT_LE(engine::files::FileSize(file).value_or(0), 1000u);
        EXPECT_LE(engine::files::FileSize(log.OlderFile()).value_or(0), 1000u);
        EXPECT_GT(engine::files::FileSize(log.OlderFile()).value_or(0), 900u);
        // The 500 lines come to some 20,000 bytes, while the two files hold 2000 at most, so early
        // lines are gone. They do not count as lost; only the overlong one does.
        EXPECT_EQ(log.lost(), 1u);
    }
}

TEST_F(AnalyticsManagerTest, TheDeviceRecordSetsChangedPropertiesOnly) {
    EXPECT_TRUE(manager.ApplyDeviceRecord(
        R"({"Firebase":{"segment":"whales","adsoff":"0"},"LevelPlay":{"Age":"30","Paying":"1","bonus":"2"}})"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserProperty_segment"), "whales");
    // A record never reaches the game's own preferences.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("adsoff"));
    // Age and Paying are left out of the rewarded video parameters, so only bonus remains of the
    // three LevelPlay members.
    EXPECT_EQ(manager.rewardedVideoParameters(), (std::map<std::string, std::string>{{"bonus", "2"}}));
    // The same values again: no property is set again; only excluded members: nothing changes.
    EXPECT_TRUE(manager.ApplyDeviceRecord(R"({"Firebase":{"segment":"whales"},"LevelPlay":{"Age":"31","Gender":"f",
        "Paying":"0","iap_total":"1","userCreationDate":"x"}})"));
    EXPECT_EQ(manager.rewardedVideoParameters(), (std::map<std::string, std::string>{{"bonus", "2"}}));
    int properties = 0;
    for (const auto& l : Lines()) properties += l.value("userProperty", "") == "segment";
    EXPECT_EQ(properties, 1);
    // In turn: empty text, an array at the top, a Firebase that is no object, a value that is a
    // number instead of a string, a missing closing brace, and null.
    for (const char* bad : {"", "[]", "{\"Firebase\":3}", "{\"Firebase\":{\"a\":1}}", "{\"Firebase\":{\"a\":\"b\"}",
                            "null"})
        EXPECT_FALSE(manager.ApplyDeviceRecord(bad)) << bad;
}

}  // namespace
