// The time-lapse runs the real world scene on the virtual clock; these runs are what a person
// would check by eye: the whole blimp tour, nothing stalled, the same lines every time.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/files.h"

namespace {

namespace fs = std::filesystem;

std::string Timelapse(const std::string& args, int* status) {
    const std::string cmd = std::string(PILCO_BINARY) + " timelapse " + args + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int st = ::pclose(p);
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

TEST(TimelapseTool, TwoWeeksOfWinterMakeTheWholeBlimpTourTheSameWayTwice) {
    const fs::path svg = fs::temp_directory_path() / ("pilco-timelapse-" + std::to_string(::getpid()) + ".svg");
    int status = -1;
    // Whether a fortnight holds the whole tour is up to the rolls; this seed's fortnight does.
    const std::string first = Timelapse("--from \"2026-12-21 07:00\" --days 14 --seed 4 --svg '" + svg.string() + "'", &status);
    ASSERT_EQ(status, 0) << first;
    EXPECT_TRUE(Has(first, "whole tours (home, Yukiyama, City, Forest, Hareshima, home): 1")) << first;
    EXPECT_TRUE(Has(first, "Main locations visited: 6 of 6"));
    EXPECT_TRUE(Has(first, "Check passes that found no eligible activity: 0"));
    EXPECT_TRUE(Has(first, "the blimp lands at MushroomVillage, home again"));
    EXPECT_TRUE(Has(first, "the stay at Hareshima is over: leave routine"));
    EXPECT_FALSE(Has(first, "Errors in the log"));

    int again = -1;
    EXPECT_EQ(Timelapse("--from \"2026-12-21 07:00\" --days 14 --seed 4", &again), first) << "a fixed seed repeats every line";

    const auto picture = engine::files::ReadFile(svg);
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(Has(*picture, "<svg"));
    EXPECT_TRUE(Has(*picture, ">Mon 21 Dec<"));
    EXPECT_TRUE(Has(*picture, ">Mon 4 Jan<")) << "one row per day, the last one too";
    EXPECT_TRUE(Has(*picture, ">Hareshima<"));
    fs::remove(svg);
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
