// The time-lapse runs the real world scene on the virtual clock; these runs are what a person
// would check by eye: the whole blimp tour, nothing stalled, the same lines every time.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string Timelapse(const std::string& args, int* status) {
    auto r = runtest::PilcoLine("timelapse " + args);
    *status = r.status;
    return r.out;
}

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// The weeks around Christmas and New Year keep Pilco at home for their festivals; the Club Moon
// tour goes round in spring.
TEST(TimelapseTool, TwoWeeksOfSpringMakeTheWholeBlimpTourTheSameWayTwice) {
    const fs::path svg = fs::temp_directory_path() / ("pilco-timelapse-" + std::to_string(::getpid()) + ".svg");
    int status = -1;
    // Whether a fortnight holds the whole tour is up to the rolls; this seed's fortnight does.
    const std::string first = Timelapse("--from \"2027-03-05 07:00\" --days 14 --seed 9 --svg '" + svg.string() + "'", &status);
    ASSERT_EQ(status, 0) << first;
    EXPECT_TRUE(Has(first, "whole tours (home, Yukiyama, City, Forest, Hareshima, home): 1")) << first;
    EXPECT_TRUE(Has(first, "Main locations visited: 6 of 6"));
    EXPECT_TRUE(Has(first, "Check passes that found no eligible activity: 0"));
    EXPECT_TRUE(Has(first, "the blimp lands at MushroomVillage, home again"));
    EXPECT_TRUE(Has(first, "the stay at Hareshima is over: leave routine"));
    EXPECT_FALSE(Has(first, "Errors in the log"));

    int again = -1;
    EXPECT_EQ(Timelapse("--from \"2027-03-05 07:00\" --days 14 --seed 9", &again), first) << "a fixed seed repeats every line";

    const auto picture = engine::files::ReadFile(svg);
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(Has(*picture, "<svg"));
    EXPECT_TRUE(Has(*picture, ">Fri 5 Mar<"));
    EXPECT_TRUE(Has(*picture, ">Fri 19 Mar<")) << "one row per day, the last one too";
    EXPECT_TRUE(Has(*picture, ">Hareshima<"));
    fs::remove(svg);
}

// A count "N of M" on the line that starts with `label`; {-1, -1} when the line is not there.
std::pair<int, int> Tally(const std::string& out, const std::string& label) {
    const auto at = out.find(label);
    if (at == std::string::npos) return {-1, -1};
    int n = -1, of = -1;
    std::sscanf(out.c_str() + at + label.size(), " %d of %d", &n, &of);
    return {n, of};
}

// The calendar's busiest days, each around its festivals (those away from home too, where a
// festival journey takes Pilco): every festival on its day, a night's sleep every night, whatever
// the rolls.
TEST(TimelapseTool, FestivalDaysComeOnTheirDaysAndPilcoSleepsEveryNight) {
    struct Case {
        const char* from;
        int days;
        std::vector<const char*> festivals;
    };
    const Case cases[] = {
        {"2027-12-29 07:00", 5, {"SeeingTheOldYearOut", "RingingTheNewYearBell", "NewYearShrineVisit", "EatingNewYearMochi"}},
        {"2027-02-01 07:00", 10,
         {"BeanThrowingFestival", "BirthdayEveLanterns", "BirthdayBreakfastInBed", "BirthdayPartyInTheSquare",
          "SnowFestivalSculptures"}},
        {"2027-08-10 07:00", 16, {"FloatingObonLanterns", "SummerFireworksOverTheLake", "IslandSummerFestival"}},
        {"2027-10-28 07:00", 8, {"HalloweenCostumeParade", "TrickOrTreatingInTown", "CheeringTheCityMarathon"}},
    };
    int seed = 11;
    for (const auto& c : cases) {
        int status = -1;
        const std::string args = std::string("--from \"") + c.from + "\" --days " + std::to_string(c.days) + " --seed " +
                                 std::to_string(seed++) + " --stats";
        const std::string out = Timelapse(args, &status);
        ASSERT_EQ(status, 0) << args << "\n" << out;
        const auto [seen, festivals] = Tally(out, "Festivals seen on their days:");
        EXPECT_EQ(seen, festivals) << args << "\n" << out;
        EXPECT_GE(festivals, static_cast<int>(c.festivals.size())) << args;
        for (const char* f : c.festivals) {
            // The festival's own line of the figures: "  ok     94  BeanThrowingFestival ...".
            const auto name = out.find(std::string("  ") + f + " ");
            ASSERT_NE(name, std::string::npos) << f << " with " << args << "\n" << out;
            const auto line = out.rfind('\n', name) + 1;
            EXPECT_EQ(out.compare(line, 4, "  ok"), 0) << out.substr(line, out.find('\n', name) - line);
        }
        const auto [slept, nights] = Tally(out, "between 21:00 and 09:00):");
        EXPECT_GT(nights, 0) << args;
        EXPECT_EQ(slept, nights) << args << "\n" << out;
        EXPECT_FALSE(Has(out, "Errors in the log")) << args << "\n" << out;
    }
}

TEST(TimelapseTool, BadArgumentsAreExplained) {
    struct Case { const char* args; const char* message; };
    const Case cases[] = {
        {"--days 3", "--from is needed"},
        {"--from \"2026-13-40 07:00\" --days 3", "--from wants \"YYYY-MM-DD HH:MM\""},
        {"--from \"2026-12-21 07:00\" --days 0", "--days wants a whole number from 1 to 3660"},
        {"--from \"2026-12-21 07:00\" --days 2 --every 0", "--every wants minutes from 1 to 1440"},
        {"--from \"2026-12-21 07:00\" --days 2 --seed -4", "--seed wants a whole number"},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = Timelapse(c.args, &status);
        EXPECT_EQ(status, 2) << c.args;
        EXPECT_TRUE(Has(out, c.message)) << c.args << "\n" << out;
    }
}

}  // namespace
