/*
 * Swaps the game's notification center for one in memory and checks what is pending in it, for
 * when, and with which texts. StartWorld boots the shipped world with the player's setting on or
 * off and empties the center; a test then schedules through the service or straight on the manager
 * and reads the result back by id. Times are compared with the save's own start times, so the
 * clock may be moved freely. The last test cuts texts directly and needs no world.
 */
#include <algorithm>

#include "core/game_manager.h"
#include "engine/platform/notifications.h"
#include "online/notification_manager.h"
#include "persistence/save_manager.h"
#include "tests/support/world_fixture.h"

namespace {

class NotificationManagerTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::NotificationCenter::SetCurrent(&center);
    }
    void TearDown() override {
        // The center is a member of this fixture, so the global pointer is dropped before the
        // fixture is destroyed.
        engine::NotificationCenter::SetCurrent(nullptr);
        GameWorldTest::TearDown();
    }
    void StartWorld(bool on) {
        auto s = VillageGame(0);
        s._notification = on;
        s._CarrotStartTime = Now();
        s.carrotStartOA = Now().ToOADateFloat();
        ASSERT_TRUE(StartShippedWorldOn(s));
        Frames(2);
        ASSERT_NE(NotificationManager::instance, nullptr);
        // Whatever the boot scheduled or cleared is forgotten, so the exact id lists and the
        // single clear expected later come from the test's own calls.
        center.pending.clear();
        center.cleared = 0;
    }
    // The result points into the pending list: use it before anything is scheduled or cleared
    // again. Null when the id is not pending.
    const engine::LocalNotification* Find(int id) const {
        for (const auto& n : center.pending)
            if (n.id == id) return &n;
        return nullptr;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& n : center.pending) ids.push_back(n.id);
        // Sorted so the order of scheduling does not matter; duplicates stay, so a reminder left
        // behind would show as 69, 69, 70 and so on.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    engine::MemoryNotificationCenter center;
};

TEST_F(NotificationManagerTest, TheFarmCountdownFollowsTheNewStartTime) {
    StartWorld(true);
    const auto start = SaveManager::save->_CarrotStartTime;
    Services().notifications().ScheduleFarmReminder();
    EXPECT_EQ(Ids(), (std::vector<int>{69, 70, 71}));
    EXPECT_EQ(Find(69)->at, start.AddHours(2));
    EXPECT_EQ(Find(70)->at, start.AddHours(8));
    EXPECT_EQ(Find(71)->at, start.AddHours(26));
    EXPECT_EQ(Find(69)->color, NotificationManager::instance->notifColor);
    EXPECT_FALSE(Find(69)->title.empty());
    // A collection an hour on starts the farm again: the earlier ones are gone.
    Run(1);
    clock.Advance(3600);
    GameManager::instance->RestartFarm();
    EXPECT_EQ(Ids(), (std::vector<int>{69, 70, 71}));
    EXPECT_EQ(Find(69)->at, SaveManager::save->_CarrotStartTime.AddHours(2));
}

TEST_F(NotificationManagerTest, AwayFromHomePilcoWritesMail) {
    StartWorld(true);
    SaveManager::save->_location = GameManagerTypes::Location::Yukiyama;
    auto& m = *NotificationManager::instance;
    m.FarmCountdown();
    m.ForgotCarrots();
    EXPECT_EQ(Find(70)->title, m.mailLate.title.Get());
    EXPECT_EQ(Find(666)->body, m.mailNotCollected.body.Get());
    EXPECT_EQ(Find(69)->color, (engine::Color{0, 0, 1, 1}));
    // Home again: the choice is made when scheduling.
    SaveManager::save->_location = GameManagerTypes::Location::MushroomVillage;
    m.FarmCountdown();
    EXPECT_EQ(Find(70)->title, m.carrotLate.title.Get());
}

TEST_F(NotificationManagerTest, WithTheSettingOffNothingIsScheduledAndSwitchingOffClearsAll) {
    StartWorld(false);
    auto& m = *NotificationManager::instance;
    m.FarmCountdown();
    m.ForgotCarrots();
    m.DailyNotif();
    Services().notifications().ScheduleFarmReminder();
    EXPECT_TRUE(center.pending.empty());

    SaveManager::save->_notification = true;
    m.FarmCountdown();
    m.ForgotCarrots();
    m.DailyNotif();
    EXPECT_EQ(Ids(), (std::vector<int>{69, 70, 71, 666, 777}));
    // The morning after the game began, whatever the hour: a start at 15:30 on the 3rd gives 08:00
    // on the 4th.
    EXPECT_EQ(Find(777)->at, SaveManager::save->_GameStartTime.AddDays(1).Date().AddHours(8));
    m.CancelAll();
    EXPECT_TRUE(center.pending.empty());
    EXPECT_EQ(center.cleared, 1);
}

TEST_F(NotificationManagerTest, DueNotificationsShowWhileTheGameRuns) {
    StartWorld(true);
    NotificationManager::instance->ForgotCarrots();
    Run(1);
    EXPECT_TRUE(center.shown.empty());
    // The reminder is not due after Run(1); with the clock 300 seconds further on, a single frame
    // is enough to show it.
    clock.Advance(5 * 60);
    Frames(1);
    ASSERT_EQ(center.shown.size(), 1u);
    EXPECT_EQ(center.shown[0].id, 666);
}

TEST(NotificationTexts, LongTextsAreCutAtAWholeCharacter) {
    const std::string title(70, 'a');
    // The limit counts bytes, and the ellipsis takes three of them: 61 + 3 = 64.
    EXPECT_EQ(engine::NotificationCenter::Cut(title, 64), std::string(61, 'a') + "\xE2\x80\xA6");
    // Two-byte characters: the cut never splits one.
    std::string accents;
    for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
    const auto cut = engine::NotificationCenter::Cut(accents, 64);
    EXPECT_LE(cut.size(), 64u);
    // Forty characters make 80 bytes. Of the 61 left beside the ellipsis only an even number may
    // be used, so at most 60, or thirty characters; an odd remainder would mean half a character.
    EXPECT_EQ((cut.size() - 3) % 2, 0u);
    EXPECT_EQ(engine::NotificationCenter::Cut("short", 64), "short");
}

}  // namespace
