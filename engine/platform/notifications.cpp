/*
 * Keeps one pending notification per identifier and moves it to the shown list once a poll finds
 * its time has come. The memory class does the bookkeeping; the desktop class builds on it,
 * writing the pending list to a file after changes, booking a timer through LaterJobs, and showing
 * due entries through libnotify or the log. Scheduling cancels first, through a virtual call, so
 * the desktop's own Cancel runs in the middle of it. With files::ReadOnly() the file is left as it
 * was.
 */
#include "engine/platform/notifications.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/platform/later_jobs.h"
#include "engine/time/clock.h"

#ifdef PILCO_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace engine {

std::string NotificationCenter::Cut(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    // Leaves room for the three bytes of the ellipsis: with a limit of 64 the text ends at byte 61
    // or a little before, so the result stays within 64.
    std::size_t end = most - kEllipsis.size();
    // Back to the start of a character, never inside one.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + std::string(kEllipsis);
}

namespace {
// Not owned: whoever sets a center keeps it alive until another, or null for the desktop's, takes
// its place.
NotificationCenter* current = nullptr;
}

NotificationCenter& NotificationCenter::Current() {
    static DesktopNotificationCenter desktop;
    return current ? *current : desktop;
}

void NotificationCenter::SetCurrent(NotificationCenter* center) { current = center; }

void MemoryNotificationCenter::Schedule(const LocalNotification& n) {
    // Virtual: on a desktop center this runs DesktopNotificationCenter::Cancel, which is why
    // replacing_ exists.
    Cancel(n.id);
    LocalNotification cut = n;
    cut.title = Cut(n.title, kMostTitleBytes);
    cut.body = Cut(n.body, kMostBodyBytes);
    pending.push_back(std::move(cut));
}

void MemoryNotificationCenter::Cancel(int id) {
    std::erase_if(pending, [id](const LocalNotification& n) { return n.id == id; });
}

void MemoryNotificationCenter::Poll(DateTime now) {
    for (auto it = pending.begin(); it != pending.end();) {
        // An entry due exactly now counts as due.
        if (it->at <= now) {
            shown.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
}

std::filesystem::path DesktopNotificationCenter::File() { return files::DataFolder() / "notifications.json"; }

void DesktopNotificationCenter::Store() const {
    nlohmann::json list = nlohmann::json::array();
    // Only these four fields are kept, so colour, icons, sounds and channel come back from
    // ReadFile as defaults.
    for (const auto& n : pending)
        list.push_back({{"id", n.id}, {"at", n.at.ToString()}, {"title", n.title}, {"body", n.body}});
    std::string error;
    // Behind the frame: pausing schedules a handful at once.
    if (!files::WriteFileBehind(File(), list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
        LogWarning("The scheduled notifications could not be kept: " + error);
}

std::vector<LocalNotification> DesktopNotificationCenter::ReadFile(const std::filesystem::path& file) {
    std::vector<LocalNotification> out;
    auto bytes = files::ReadFile(file);
    if (!bytes) return out;
    // Parsing without exceptions gives a discarded value for broken text, which is not an array,
    // so a damaged file reads as an empty list.
    const auto list = nlohmann::json::parse(*bytes, nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& e : list) {
        // A missing id falls back to null, which is no integer, so that entry is skipped and the
        // rest still load.
        if (!e.is_object() || !e.value("id", nlohmann::json()).is_number_integer()) continue;
        LocalNotification n;
        n.id = e["id"].get<int>();
        // A time that does not parse leaves the default DateTime; the entry is kept.
        if (auto at = DateTime::Parse(e.value("at", ""))) n.at = *at;
        n.title = e.value("title", "");
        n.body = e.value("body", "");
        out.push_back(std::move(n));
    }
    return out;
}

void DesktopNotificationCenter::Schedule(const LocalNotification& n) {
    // The earlier one of the identifier goes with it; its timer is replaced below.
    replacing_ = true;
    MemoryNotificationCenter::Schedule(n);
    replacing_ = false;
    Log("Notification " + std::to_string(n.id) + " scheduled for " + n.at.ToString());
    if (!files::ReadOnly()) Store();
    // For the time after the game has closed (a game that runs on the real clock only).
    const double seconds = (n.at - Clock::Current().Now()).TotalSeconds();
    // Whole seconds, rounded down, and never negative: 90.7 becomes 90, and a time already past
    // becomes 0.
    LaterJobs::Schedule(n.id, std::chrono::seconds(static_cast<long long>(seconds > 0 ? seconds : 0)));
}

void DesktopNotificationCenter::Cancel(int id) {
    const auto before = pending.size();
    MemoryNotificationCenter::Cancel(id);
    // The size tells whether anything was removed; an unknown identifier touches neither the file
    // nor the timer.
    if (pending.size() != before && !files::ReadOnly()) Store();
    if (pending.size() != before && !replacing_) LaterJobs::Cancel(id);
}

bool DesktopNotificationCenter::Deliver(const LocalNotification& n) {
#ifdef PILCO_HAVE_LIBNOTIFY
    if (ServiceAvailable()) {
        NotifyNotification* note = notify_notification_new(n.title.c_str(), n.body.c_str(), nullptr);
        GError* error = nullptr;
        const bool shown = notify_notification_show(note, &error);
        if (error) g_error_free(error);
        // Drops only this program's handle and does not close the notification, which stays on the
        // desktop.
        g_object_unref(note);
        if (shown) return true;
    }
#endif
    Log("Notification " + std::to_string(n.id) + ": " + n.title + " - " + n.body);
    return false;
}

bool DesktopNotificationCenter::ServiceAvailable() {
#ifdef PILCO_HAVE_LIBNOTIFY
    // Only a session bus that is already there: never start one for a notification.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return false;
    // Initialised once, at the first call that finds a bus; the answer, failure included, holds
    // for the rest of the process.
    static const bool ready = notify_init("Pilco");
    return ready;
#else
    return false;
#endif
}

void DesktopNotificationCenter::Show(const LocalNotification& n) {
#ifdef PILCO_HAVE_LIBNOTIFY
    if (ServiceAvailable()) {
        NotifyNotification* note = notify_notification_new(n.title.c_str(), n.body.c_str(), nullptr);
        notify_notification_set_category(note, n.channel.c_str());
        GError* error = nullptr;
        if (notify_notification_show(note, &error)) {
            // The reference is kept, not released, so ClearDelivered can close the notification
            // later.
            onScreen_.push_back(note);
            return;
        }
        LogWarning(std::string("The desktop did not take the notification: ") + (error ? error->message : "no reason"));
        if (error) g_error_free(error);
        g_object_unref(note);
    }
#endif
    Log("Notification " + std::to_string(n.id) + ": " + n.title + " - " + n.body);
}

void DesktopNotificationCenter::ClearDelivered() {
#ifdef PILCO_HAVE_LIBNOTIFY
    for (void* p : onScreen_) {
        auto* note = static_cast<NotifyNotification*>(p);
        notify_notification_close(note, nullptr);
        g_object_unref(note);
    }
#endif
    // Every handle was released above, so the list must be emptied before another clear could
    // reach them.
    onScreen_.clear();
    MemoryNotificationCenter::ClearDelivered();
}

void DesktopNotificationCenter::Poll(DateTime now) {
    bool any = false;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->at > now) {
            ++it;
            continue;
        }
        Show(*it);
        shown.push_back(*it);
        it = pending.erase(it);
        any = true;
    }
    // Written once after the loop, however many entries came due together.
    if (any && !files::ReadOnly()) Store();
}

}  // namespace engine
