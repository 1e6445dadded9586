// The platform's local defaults: permissions granted, the local profile's sign-in, the time
// zone from the system, the memory from /proc/meminfo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/device.h"
#include "engine/platform/game_services.h"
#include "engine/platform/permissions.h"
#include "engine/platform/time_zone.h"

namespace {

namespace fs = std::filesystem;

// A fresh profile is available but signed out, with an empty name. Authenticate calls back before
// it returns, which is why the flags can be read right after it.
TEST(Platform, TheDesktopGrantsPermissionsAndSignsInToItsLocalProfile) {
    auto& permissions = engine::Permissions::Current();
    EXPECT_EQ(permissions.Check("android.permission.WRITE_EXTERNAL_STORAGE"), engine::PermissionState::Granted);
    EXPECT_EQ(permissions.Request("android.permission.WRITE_EXTERNAL_STORAGE"), engine::PermissionState::Granted);
    EXPECT_STREQ(engine::PermissionStateName(engine::PermissionState::ShouldAsk), "ShouldAsk");

    engine::LocalProfile profile;
    EXPECT_TRUE(profile.IsAvailable());
    EXPECT_FALSE(profile.IsAuthenticated());
    EXPECT_EQ(profile.PlayerName(), "");
    bool done = false, ok = false;
    profile.Authenticate([&](bool success, const std::string& error) {
        done = true;
        ok = success && error.empty();
    });
    EXPECT_TRUE(done);  // at once: a local profile has nothing to wait for
    EXPECT_TRUE(ok);
    EXPECT_TRUE(profile.IsAuthenticated());
    EXPECT_FALSE(profile.PlayerName().empty());
    profile.SignOut();
    EXPECT_FALSE(profile.IsAuthenticated());
}

TEST(Platform, TheTimeZoneIsTheSystemsOffsetFromUtc) {
    // Later setenv calls may invalidate the pointer, so the text is copied; before is then used
    // just to tell unset from empty.
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    struct Case {
        const char* tz;
        int minutes;
    };
    // POSIX zone strings name the offset west of UTC, so they need no time-zone database.
    const Case cases[] = {{"UTC0", 0}, {"IST-5:30", 330}, {"NST3:30", -210}, {"CET-1", 60}, {"XYZ-3:30", 210}};
    // One object serves all the cases, so the offset has to follow TZ at each call. The result
    // counts minutes east, the opposite sign to the string: IST-5:30 gives 5 * 60 + 30 = 330 and
    // NST3:30 gives -210.
    engine::SystemTimeZone zone;
    for (const auto& c : cases) {
        ::setenv("TZ", c.tz, 1);
        EXPECT_EQ(zone.UtcOffsetMinutes(), c.minutes) << c.tz;
    }
    if (before) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
}

TEST(Platform, MemoryIsReadFromTheSystemsReport) {
    // The process id keeps parallel runs from sharing the file.
    const fs::path file = fs::temp_directory_path() / ("pilco-meminfo-" + std::to_string(::getpid()));
    struct Case {
        const char* text;
        bool known;
        int total, available;
    };
    // The report counts kB and the result MB: 4096000 / 1024 = 4000. Without MemAvailable there is
    // no answer at all, not a half-filled one.
    const Case cases[] = {
        {"MemTotal:        4096000 kB\nMemFree:          100000 kB\nMemAvailable:    2048000 kB\n", true, 4000, 2000},
        {"MemTotal:        4096000 kB\nMemFree:          100000 kB\n", false, 0, 0},  // an old kernel
        {"nonsense\n", false, 0, 0},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before it is read.
        std::ofstream(file) << c.text;
        const auto m = engine::Device::ReadMemory(file);
        EXPECT_EQ(m.has_value(), c.known) << c.text;
        if (m) {
            EXPECT_EQ(m->totalMB, c.total);
            EXPECT_EQ(m->availableMB, c.available);
        }
    }
    fs::remove(file);
    // A file that does not exist gives an empty result, not an error.
    EXPECT_FALSE(engine::Device::ReadMemory("/nonexistent/meminfo"));
    EXPECT_TRUE(engine::Device::MemoryState());  // this machine says
}

}  // namespace
