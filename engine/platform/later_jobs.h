#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Notifications for after the game has closed, as jobs of the user's own service manager: one
// systemd user timer per notification identifier ("pilco-notification-<id>"), so scheduling an
// identifier again replaces its timer. The timer runs this program's own
// `notifications deliver <id> --data-dir <folder>`, which reads the texts from the data folder's
// notifications.json: no text ever goes into a command line, and commands are run without a
// shell. Where there is no user service manager, or the program's path or data folder holds
// anything but plain path characters, the log says what would have been scheduled.
class LaterJobs {
public:
    static std::string UnitName(int id);
    // Letters, digits and / . _ - + only: nothing the service manager would read as a
    // specifier or a variable.
    static bool PlainPath(std::string_view path);
    static std::vector<std::string> ScheduleCommand(int id, std::chrono::seconds fromNow, const std::string& program,
                                                    const std::string& dataFolder);
    static std::vector<std::string> CancelCommand(int id);

    // Switched on by a game that runs in real time (a window); off, nothing is scheduled.
    static void Enable(bool on);
    static bool Enabled();
    // The commands are run one after another behind the frame.
    static void Schedule(int id, std::chrono::seconds fromNow);
    static void Cancel(int id);
    // Waits until every command asked for has run (tests, quitting).
    static void Flush();
    // What was run or would have been, newest last (the tool and tests read it).
    static std::vector<std::vector<std::string>> History();

    // Whether `systemctl --user` answers on this session (asked once; tests forget the answer).
    static bool ServiceManagerAvailable();
    static void ForgetServiceManager();
};

}  // namespace engine
