// `pilco inventory show` and `pilco farm` on a stored game, run as the player would run them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "../persistence/save_test_support.h"
#include "tests/support/run_program.h"

namespace {

// Runs the program against a save stored on disk by this process, then checks its output text and
// exit status. Nothing is shared in memory, so what a test sets up must reach the disk before Run.
class InventoryToolTest : public savetest::SaveStoreTest {
protected:
    // Points the program at this test's data folder and at the content in the source tree. The
    // exit status is optional; pass null when only the text matters.
    std::string Run(const std::string& args, int* status = nullptr) {
        auto r = runtest::PilcoLine(args + " --data-dir '" + dir.string() + "'",
                                    {std::string("PILCO_CONTENT_DIR=") + PILCO_SOURCE_CONTENT});
        if (status) *status = r.status;
        return r.out;
    }
    // Fills five slots with one case each: a current name, a gap, an old name, an unknown name and
    // a food. The planting time is stored twice, as an exact DateTime and as a float, so a test
    // can tell which one the program read.
    void Store(engine::DateTime planted) {
        auto s = savetest::LateGame(Now());
        s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{
            {"Ocean Hunter", 1}, {"", 0}, {"Sardine", 2}, {"Moon Rock", 3}, {"Carrot Cake", 4}};
        s._CarrotStartTime = planted;
        s.carrotStartOA = planted.ToOADateFloat();
        s.carrotFertilised = 3;
        s.fertiliser = 3;
        s._GameStartTime = engine::DateTime::FromYMD(2026, 12, 21, 23, 0);
        s.gameStartOA = s._GameStartTime.ToOADateFloat();
        Install(s);
        SaveManager::SaveGame(true);
        // Pending writes must be flushed before the program starts, since it can only see what is
        // in the files.
        engine::files::FlushWrites();
        engine::PlayerPrefs::Save();
    }
};

TEST_F(InventoryToolTest, ShowListsItemsAndFlagsUnknownNames) {
    Store(Now());
    int status = -1;
    const std::string out = Run("inventory show", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("5 slots, 12345 carrots"), std::string::npos) << out;
    EXPECT_NE(out.find("Ocean Hunter"), std::string::npos) << out;
    EXPECT_NE(out.find("(empty)"), std::string::npos) << out;
    EXPECT_NE(out.find("old name of \"Silver Sardine\""), std::string::npos) << out;
    // The run of spaces is part of the check: it pins the column where the quantity starts.
    EXPECT_NE(out.find("Moon Rock                             3  UNKNOWN"), std::string::npos) << out;
    EXPECT_NE(out.find("food"), std::string::npos) << out;
    // Only "Moon Rock" counts as unknown; the gap and the old name "Sardine" do not.
    EXPECT_NE(out.find("1 slot names no catalogue item"), std::string::npos) << out;
}

TEST_F(InventoryToolTest, FarmShowsStageCountdownAndNextHarvest) {
    const auto planted = engine::DateTime::FromYMD(2026, 12, 22, 9, 0);
    Store(planted);
    // Planted at 09:00, the crop is ready at 11:00. The countdown at 09:10 is expected to read 1h
    // 49m, one minute under the plain difference of 1h 50m, and at 11:00 it turns to "Ready!".
    struct { const char* clock; const char* lines[3]; } cases[] = {
        {"2026-12-22 09:10", {"stage:       sprouting (picture 0)", "countdown:   1h 49m", "next harvest: 2026-12-22 11:00, pays 110 carrots"}},
        {"2026-12-22 09:03", {"stage:       seedling (hidden)", "countdown:   1h 56m", "daily prize: ready to claim (day 1 of 7)"}},
        {"2026-12-22 11:00", {"countdown:   Ready!", "next harvest: now, pays 110 carrots", "fertiliser:  MAX charges"}},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = Run(std::string("farm --clock \"") + c.clock + "\"", &status);
        EXPECT_EQ(status, 0) << out;
        for (const char* line : c.lines) EXPECT_NE(out.find(line), std::string::npos) << c.clock << "\n" << out;
    }
    int status = -1;
    // A bad clock value and an unknown subcommand both end with status 2, and their messages
    // arrive in the same captured output.
    EXPECT_NE(Run("farm --clock tomorrow", &status).find("--clock wants"), std::string::npos);
    EXPECT_EQ(status, 2);
    EXPECT_NE(Run("inventory shuffle", &status).find("unknown command 'shuffle'"), std::string::npos);
    EXPECT_EQ(status, 2);
}

// The binary copy keeps the planting time to the tick; its 32-bit twin is five minutes coarse
// (09:02 reads back as 09:00), so the farm must be read from the exact one.
TEST_F(InventoryToolTest, FarmReadsTheExactPlantingTimeOfTheBinaryCopy) {
    Store(engine::DateTime::FromYMD(2026, 12, 22, 9, 2));
    // Confirms that the float really loses the two minutes, or the cases below would prove
    // nothing. Day numbers here lie between 32768 and 65536, where a float steps by 1/256 day, or
    // 5.625 minutes; 09:02 is 96.36 steps into the day and rounds to 96, which is 09:00.
    ASSERT_EQ(engine::DateTime::FromOADate(engine::DateTime::FromYMD(2026, 12, 22, 9, 2).ToOADateFloat()),
              engine::DateTime::FromYMD(2026, 12, 22, 9, 0));
    // Two hours from the exact time gives 11:02. Read from the float, harvest would be at 11:00
    // and the crop would already be ready at 11:01.
    struct { const char* clock; const char* line; } cases[] = {
        {"2026-12-22 09:30", "next harvest: 2026-12-22 11:02, pays 110 carrots"},
        {"2026-12-22 11:01", "countdown:   60s"},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = Run(std::string("farm --clock \"") + c.clock + "\"", &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("farm of the binary copy"), std::string::npos) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << c.clock << "\n" << out;
    }
}

}  // namespace
