/*
 * Reports on two things the game leaves in its data folder: the analytics events and the scheduled
 * desktop notifications. Both commands answer a help request first, then run Prepare, and read
 * nothing until the remaining arguments have been accepted. Prepare has to come before any file
 * path is asked for, since it settles which data folder is used. The word "deliver" turns the
 * notifications command from a listing into showing one stored notification.
 */
#include "app/tools/online_tools.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/tools/cli.h"
#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/platform/notifications.h"
#include "online/analytics_log.h"
#include "online/analytics_manager.h"
#include "online/privacy.h"

namespace {

constexpr const char* kAnalyticsUsage =
    "usage: pilco analytics [--data-dir DIR]\n"
    "       what the analytics file of the data folder holds: events by name, their times, the\n"
    "       file's size against its cap, and whether the privacy switches let anything be written\n";

// Storage as the game sets it up, quietly and read-only: the tools only look.
void Prepare(cli::Args& args) {
    // Stays empty without the option, which leaves the choice of folder to ConfigureStorage.
    std::optional<std::filesystem::path> dir;
    if (auto d = args.Take("--data-dir")) dir = *d;
    // Set before ConfigureStorage, so that setting up the storage already runs read-only.
    engine::files::SetReadOnly(true);
    engine::LogSink::Get().SetEcho(false);
    GameBoot::ConfigureStorage(dir, false);
    engine::Resources::SetRoot(GameBoot::ContentFolder());
}

// What is kept for each event name. The two times follow the order of the lines, not a comparison
// of dates, and are empty when a line carries no time.
struct Summary {
    int count = 0;
    std::string first, last;
};

}  // namespace

int RunAnalyticsTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "analytics");
    if (args.Help()) return cli::Usage("analytics", "", kAnalyticsUsage);
    Prepare(args);
    if (!args.Finish()) return cli::Usage("analytics", args.Error(), kAnalyticsUsage);

    const auto file = AnalyticsManager::EventsFile();
    // The reason is picked by the first test that holds, so a development environment hides an
    // opt-out, and an opt-out hides a minor.
    std::printf("analytics %s: %s\n", AnalyticsManager::IsEnabled() ? "allowed" : "not allowed",
                AnalyticsManager::DevelopmentEnvironment() ? "development environment"
                : CCPA::AdsOff()                           ? "the player opted out (adsoff)"
                : CCPA::isMinor()                          ? "the player is a minor"
                                                           : "an adult who has not opted out");
    std::map<std::string, Summary> events;
    int lines = 0, unreadable = 0;
    std::uintmax_t bytes = 0;
    // Made only to ask for the older file's path and the cap; no event is logged through it.
    AnalyticsLog probe(file);
    // The older file is read first, so that first and last run in order across both files.
    for (const auto& path : {probe.OlderFile(), file}) {
        std::ifstream in(path, std::ios::binary);
        // A file that is not there adds no bytes and no lines.
        if (!in) continue;
        bytes += engine::files::FileSize(path).value_or(0);
        std::string line;
        while (std::getline(in, line)) {
            ++lines;
            // Parsing without exceptions gives a discarded value for a broken line. That is not an
            // object, so a line cut off halfway is counted as unreadable and the reading goes on.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object()) {
                ++unreadable;
                continue;
            }
            std::string name;
            // The kind is part of the name, which keeps an event and a tutorial step of the same
            // name apart. If a line holds several kinds, the last one in this list wins.
            for (const char* kind : {"event", "customEvent", "tutorialStep", "userProperty"})
                if (j.contains(kind) && j[kind].is_string()) name = std::string(kind) + " " + j[kind].get<std::string>();
            if (name.empty()) {
                ++unreadable;
                continue;
            }
            const std::string time = j.value("time", "");
            Summary& s = events[name];
            // The count is tested before it goes up, so only the first line of a name sets first,
            // while last is overwritten each time. After a single line both are equal.
            if (s.count++ == 0) s.first = time;
            s.last = time;
        }
    }
    std::printf("file: %s (%ju bytes with its older file; cap %zu bytes a file)\n", file.string().c_str(), bytes,
                probe.cap());
    // Unreadable lines count too: a file with three broken lines gets an empty table and "3 lines,
    // 3 unreadable", not this message.
    if (lines == 0) {
        std::printf("no events recorded\n");
        return 0;
    }
    std::printf("%-40s %6s  %-19s  %-19s\n", "kind and name", "count", "first", "last");
    // The map is sorted by name, and names begin with their kind, so each kind is listed together.
    for (const auto& [name, s] : events)
        std::printf("%-40s %6d  %-19s  %-19s\n", name.c_str(), s.count, s.first.c_str(), s.last.c_str());
    std::printf("%d line%s", lines, lines == 1 ? "" : "s");
    if (unreadable) std::printf(", %d unreadable", unreadable);
    std::printf("\n");
    return 0;
}

namespace {
constexpr const char* kNotificationsUsage =
    "usage: pilco notifications [--data-dir DIR]\n"
    "       the local notifications the game has scheduled: identifier, when, title and text\n"
    "       pilco notifications deliver ID [--data-dir DIR]\n"
    "       shows notification ID as the game scheduled it (what a timer runs once the game\n"
    "       has closed); nothing when the game has shown or cancelled it meanwhile\n";

// A timer's job: the texts come from the data folder, never from the command line.
int Deliver(const std::string& idText) {
    int id = 0;
    try {
        std::size_t used = 0;
        // stoi stops at the first character that does not fit: "12x" gives 12 with 2 of 3
        // characters used. The length test turns that into the same usage answer as "abc" or a
        // number too large for an int.
        id = std::stoi(idText, &used);
        if (used != idText.size()) throw std::invalid_argument(idText);
    } catch (const std::exception&) {
        return cli::Usage("notifications", "deliver wants a notification identifier (a number)", kNotificationsUsage);
    }
    // The list is read afresh from the file, so a notification removed since the timer was set is
    // not found.
    for (const auto& n : engine::DesktopNotificationCenter::ReadFile(engine::DesktopNotificationCenter::File()))
        if (n.id == id) {
            engine::DesktopNotificationCenter::Deliver(n);
            return 0;
        }
    // Not an error: the game may have shown or cancelled it already, so the exit status stays 0.
    std::printf("notification %d is no longer scheduled\n", id);
    return 0;
}
}  // namespace

int RunNotificationsTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "notifications");
    if (args.Help()) return cli::Usage("notifications", "", kNotificationsUsage);
    Prepare(args);
    const std::string deliver = args.Positional().value_or("");
    // A second word is taken only after a first. "deliver" without an identifier passes on an
    // empty string, which Deliver answers with the usage text.
    const std::string id = deliver.empty() ? std::string() : args.Positional().value_or("");
    if (!args.Finish()) return cli::Usage("notifications", args.Error(), kNotificationsUsage);
    if (!deliver.empty()) {
        if (deliver != "deliver") return cli::Usage("notifications", "unknown word: " + deliver, kNotificationsUsage);
        return Deliver(id);
    }
    const auto file = engine::DesktopNotificationCenter::File();
    const auto pending = engine::DesktopNotificationCenter::ReadFile(file);
    std::printf("desktop notification service: %s\n",
                engine::DesktopNotificationCenter::ServiceAvailable() ? "answers" : "none (they go to the log)");
    if (pending.empty()) {
        // Names the file that was read, so a wrong data folder can be noticed.
        std::printf("nothing scheduled (%s)\n", file.string().c_str());
        return 0;
    }
    std::printf("%5s  %-19s  %s\n", "id", "when", "title: text");
    for (const auto& n : pending)
        std::printf("%5d  %-19s  %s: %s\n", n.id, n.at.ToString().c_str(), n.title.c_str(), n.body.c_str());
    return 0;
}
