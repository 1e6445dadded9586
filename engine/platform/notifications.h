#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/time/date_time.h"

namespace engine {

// A local notification: what to show and when, by the game's clock.
struct LocalNotification {
    int id = 0;
    DateTime at;
    std::string title, body;
    Color color = Color::White();
    std::string smallIcon = "farm_notif";
    bool sound = true, vibration = true, lights = true;
    std::string bigIcon, soundName, channel = "default";
};

// Where local notifications are scheduled. One notification per identifier: scheduling an
// identifier again replaces the earlier one.
class NotificationCenter {
public:
    // What the desktop's notification service takes, in bytes; longer texts are cut at a whole
    // character with an ellipsis.
    static constexpr std::size_t kMostTitleBytes = 64;
    static constexpr std::size_t kMostBodyBytes = 240;
    static std::string Cut(std::string_view text, std::size_t most);

    virtual ~NotificationCenter() = default;
    virtual void Schedule(const LocalNotification& n) = 0;
    virtual void Cancel(int id) = 0;
    // Takes the game's shown notifications off the screen.
    virtual void ClearDelivered() = 0;
    virtual std::vector<LocalNotification> Pending() const = 0;
    // Shows what is due by `now` (the game calls it every frame while it runs).
    virtual void Poll(DateTime now) {}

    // The one in use: the desktop's, unless a test put another in its place.
    static NotificationCenter& Current();
    static void SetCurrent(NotificationCenter* center);
};

// Kept in memory; what is due moves to `shown`.
class MemoryNotificationCenter : public NotificationCenter {
public:
    std::vector<LocalNotification> pending, shown;
    int cleared = 0;
    void Schedule(const LocalNotification& n) override;
    void Cancel(int id) override;
    void ClearDelivered() override {
        shown.clear();
        ++cleared;
    }
    std::vector<LocalNotification> Pending() const override { return pending; }
    void Poll(DateTime now) override;
};

// The desktop: due notifications go to the freedesktop notification service (libnotify) while
// the game runs, or to the log where there is none; what is pending is kept in a file of the
// data folder (notifications.json), which `pilco notifications` reads. Nothing is shown once
// the game has closed: the file says what would have been.
class DesktopNotificationCenter : public MemoryNotificationCenter {
public:
    void Schedule(const LocalNotification& n) override;
    void Cancel(int id) override;
    void ClearDelivered() override;
    void Poll(DateTime now) override;
    static std::filesystem::path File();
    static std::vector<LocalNotification> ReadFile(const std::filesystem::path& file);
    // Whether a notification service answers on this session.
    static bool ServiceAvailable();
    // Shows one at once (a timer's job after the game has closed); false when it went to the log.
    static bool Deliver(const LocalNotification& n);

private:
    void Store() const;
    void Show(const LocalNotification& n);
    std::vector<void*> onScreen_;
    bool replacing_ = false;
};

}  // namespace engine
