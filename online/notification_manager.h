#pragma once
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/platform/notifications.h"
#include "localisation/string_t.h"
#include "online/local_notifications.h"

// A notification's two texts.
struct NotificationData {
    StringT title, body;
    template <class V> void Fields(V& v) {
        v("title", title);
        v("body", body);
    }
};

// Calls the player back: the farm full (and still full 6 and 24 hours on), carrots left
// behind, the morning hello on request. Away from home Pilco writes mail instead. Nothing is
// scheduled unless the player switched notifications on; each call first cancels its own
// identifiers, so at most one of each is ever waiting.
class NotificationManager : public engine::Component {
public:
    static constexpr int kFarmFull = 69, kFarmLate = 70, kFarmVeryLate = 71, kForgotCarrots = 666, kMorning = 777;
    static NotificationManager* instance;

    std::vector<NotificationData> dailyNotif;
    std::vector<NotificationData> mailNotifications;
    NotificationData mailNotCollected, mailLate, mailVeryLate;
    std::vector<NotificationData> carrotNotifications;
    NotificationData carrotNotCollected, carrotLate, carrotVeryLate;
    engine::Color notifColor{0.98f, 0.6f, 0.2f, 1};

    static void Describe(engine::TypeBuilder<NotificationManager>& t);
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void FarmCountdown();
    void ForgotCarrots();
    void DailyNotif();
    void CancelAll();
    void EnableAll() { FarmCountdown(); }

private:
    void Schedule(int id, engine::TimeSpan delay, const NotificationData& text, engine::Color color);
    static bool On();
    static bool Away();
};

// The game's local-notification service: the scene's manager on the device's centre.
class NotificationManagerService final : public LocalNotifications {
public:
    // Collecting, restarting and leaving all call this: the farm's countdown, and the
    // left-behind call when the farm is full right now.
    void ScheduleFarmReminder() override;
    void Cancel(int id) override;
    void ClearDelivered() override;
};
