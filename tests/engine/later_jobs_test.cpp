// Notifications for after the game closes: systemd user timers named by the identifier,
// commands run without a shell, texts never on a command line.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/files.h"
#include "engine/platform/later_jobs.h"
#include "engine/platform/notifications.h"
#include "tests/support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Builds the commands without running them, so no service manager is needed. Each argument is its
// own string, which leaves nothing for a shell to split, and the notification is named by its
// number, 69, in the unit name and after deliver.
TEST(LaterJobs, TheTimerIsNamedByTheIdentifierAndRunsTheGameWithNoText) {
    const auto c = engine::LaterJobs::ScheduleCommand(69, std::chrono::seconds(7200), "/opt/pilco/bin/pilco", "/home/p/.local/share/pilco");
    const std::vector<std::string> want = {"systemd-run", "--user", "--quiet", "--collect", "--unit=pilco-notification-69",
                                           "--on-active=7200s", "--timer-property=AccuracySec=1s", "--",
                                           "/opt/pilco/bin/pilco", "notifications", "deliver", "69", "--data-dir",
                                           "/home/p/.local/share/pilco"};
    EXPECT_EQ(c, want);
    EXPECT_EQ(engine::LaterJobs::CancelCommand(777).back(), "pilco-notification-777.service");
    struct Case {
        const char* path;
        bool plain;
    };
    // PlainPath wants an absolute path of ordinary characters: letters, digits, dot, dash and plus
    // pass, while a space, dollar, percent sign, semicolon, quote, relative path or empty path is
    // refused.
    for (const Case k : {Case{"/home/p/.local/share/pilco", true}, Case{"/opt/Pilco-2.0+/bin/pilco", true},
                         Case{"/home/a b/pilco", false}, Case{"/tmp/$HOME", false}, Case{"/tmp/%h", false},
                         Case{"relative/pilco", false}, Case{"", false}, Case{"/tmp/x;rm", false}, Case{"/tmp/\"q\"", false}})
        EXPECT_EQ(engine::LaterJobs::PlainPath(k.path), k.plain) << k.path;
}

// Points the process-wide notification center and job runner at this test and puts the environment
// back afterwards. A test calls FakeServiceManager first if its commands should be recorded
// instead of reaching the real systemctl.
class LaterJobsTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        bin = engine::files::DataFolder() / "bin";
        fs::create_directories(bin);
        log = engine::files::DataFolder() / "commands.txt";
        // Copied into a string, because later setenv calls may invalidate what getenv returned. An
        // unset variable is kept as empty.
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        engine::NotificationCenter::SetCurrent(&center);
        engine::LaterJobs::ForgetServiceManager();
        engine::LaterJobs::Enable(true);
    }
    void TearDown() override {
        engine::LaterJobs::Flush();
        engine::LaterJobs::Enable(false);
        engine::LaterJobs::ForgetServiceManager();
        engine::NotificationCenter::SetCurrent(nullptr);
        setenv("PATH", path.c_str(), 1);
        if (runtime.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        GameWorldTest::TearDown();
    }
    // Stand-ins for the service manager's two commands: each writes its words, one a line.
    void FakeServiceManager() {
        for (const char* name : {"systemctl", "systemd-run"}) {
            std::ofstream f(bin / name);
            // Both scripts append to one file, so the log keeps the order of calls across the two
            // commands.
            f << "#!/bin/sh\necho \"" << name << " $*\" >> \"" << log.string() << "\"\n";
            f.close();
            fs::permissions(bin / name, fs::perms::owner_all);
        }
        setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
        setenv("XDG_RUNTIME_DIR", engine::files::DataFolder().c_str(), 1);
    }
    std::string Commands() {
        // Queued commands must have finished before the log is read, or the last ones would be
        // missing.
        engine::LaterJobs::Flush();
        std::ifstream f(log);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    engine::LocalNotification Note(int id, double hours) {
        engine::LocalNotification n;
        n.id = id;
        n.at = engine::Clock::Current().Now().AddHours(hours);
        // Shell and systemd special characters, so that text reaching a command line would show up
        // in the log.
        n.title = "$HOME; rm -rf ~";
        n.body = "%h `reboot`";
        return n;
    }
    engine::DesktopNotificationCenter center;
    fs::path bin, log;
    std::string path, runtime;
};

TEST_F(LaterJobsTest, SchedulingAgainReplacesTheTimerAndCancellingStopsIt) {
    if (!engine::LaterJobs::PlainPath(engine::files::DataFolder().string())) GTEST_SKIP() << "a data folder with odd characters";
    FakeServiceManager();
    center.Schedule(Note(69, 2));
    center.Schedule(Note(69, 8));
    center.Cancel(69);
    const std::string commands = Commands();
    EXPECT_EQ(commands.find("rm -rf"), std::string::npos) << "no text on a command line";
    EXPECT_EQ(commands.find("reboot"), std::string::npos);
    std::istringstream lines(commands);
    std::vector<std::string> got;
    // The delay and path are cut off; a stop line has no --on-active, so find gives npos and
    // substr keeps the whole line.
    for (std::string l; std::getline(lines, l);) got.push_back(l.substr(0, l.find(" --on-active")));
    const std::string stop = "systemctl --user stop pilco-notification-69.timer pilco-notification-69.service";
    const std::string run = "systemd-run --user --quiet --collect --unit=pilco-notification-69";
    // The manager is asked once, then each Schedule stops the old units and runs a new timer, and
    // Cancel just stops: 1 + 2 + 2 + 1 lines.
    EXPECT_EQ(got, (std::vector<std::string>{"systemctl --user show-environment", stop, run, stop, run, stop}));
    // Eight hours is 8 * 3600 = 28800 seconds, the delay of the second Schedule.
    EXPECT_NE(commands.find("--on-active=28800s"), std::string::npos) << commands;
    EXPECT_NE(commands.find("notifications deliver 69 --data-dir " + engine::files::DataFolder().string()), std::string::npos);
}

TEST_F(LaterJobsTest, WithoutAUserServiceManagerTheLogSaysWhatWouldHaveBeenScheduled) {
    unsetenv("XDG_RUNTIME_DIR");
    center.Schedule(Note(70, 6));
    EXPECT_TRUE(Logged("No user timers here; the notification for later would have been scheduled as: systemd-run"));
}

}  // namespace
