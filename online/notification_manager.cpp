/*
 * Turns the farm's and the game's saved start times into device notifications. The scene's manager
 * registers itself as instance, and the service reaches the scheduling methods through it. Those
 * methods cancel their old notifications, stop when On is false, and otherwise hand delay, text
 * and colour to Schedule. Cancelling and clearing through the service go straight to the
 * notification centre, so they need no manager. Update polls that centre with the same game clock
 * the delays are measured on.
 */
#include "online/notification_manager.h"

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "persistence/save_manager.h"

NotificationManager* NotificationManager::instance = nullptr;

void NotificationManager::Describe(engine::TypeBuilder<NotificationManager>& t) {
    t.Field("dailyNotif", &NotificationManager::dailyNotif)
        .Field("mailNotifications", &NotificationManager::mailNotifications)
        .Field("mailNotCollected", &NotificationManager::mailNotCollected)
        .Field("mailLate", &NotificationManager::mailLate)
        .Field("mailVeryLate", &NotificationManager::mailVeryLate)
        .Field("carrotNotifications", &NotificationManager::carrotNotifications)
        .Field("carrotNotCollected", &NotificationManager::carrotNotCollected)
        .Field("carrotLate", &NotificationManager::carrotLate)
        .Field("carrotVeryLate", &NotificationManager::carrotVeryLate)
        .Field("notifColor", &NotificationManager::notifColor)
        .Method("FarmCountdown", &NotificationManager::FarmCountdown)
        .Method("DailyNotif", &NotificationManager::DailyNotif)
        .Method("CancelAll", &NotificationManager::CancelAll)
        .Method("EnableAll", &NotificationManager::EnableAll);
}

void NotificationManager::Awake() { instance = this; }

void NotificationManager::OnDestroy() {
    // Another manager may have taken the slot since, so only the current holder empties it.
    if (instance == this) instance = nullptr;
}

void NotificationManager::Update() { engine::NotificationCenter::Current().Poll(GameManager::CurrentTime()); }

// Doubles as the null check: the scheduling methods read SaveManager::save only after this
// returned true.
bool NotificationManager::On() { return SaveManager::save && SaveManager::save->_notification; }

bool NotificationManager::Away() {
    return SaveManager::save && SaveManager::save->_location != GameManagerTypes::Location::MushroomVillage;
}

namespace {
// Returns a reference to a list entry or to the fallback, so both must outlive its use.
const NotificationData& Pick(const std::vector<NotificationData>& list, const NotificationData& fallback) {
    if (list.empty()) return fallback;
    return list[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void NotificationManager::Schedule(int id, engine::TimeSpan delay, const NotificationData& text, engine::Color color) {
    engine::LocalNotification n;
    n.id = id;
    n.at = GameManager::CurrentTime() + delay;
    n.title = text.title.Get();
    n.body = text.body.Get();
    n.color = color;
    engine::NotificationCenter::Current().Schedule(n);
}

void NotificationManager::FarmCountdown() {
    auto& center = engine::NotificationCenter::Current();
    for (int id : {kFarmFull, kFarmLate, kFarmVeryLate}) center.Cancel(id);
    if (!On()) return;
    // Time left until two hours after the carrots started. Started at 10:00 and now 10:30, d is 1
    // h 30, so the three fall at 12:00, 18:00 and 12:00 the next day. Once those two hours have
    // passed, d is negative.
    const engine::TimeSpan d = SaveManager::save->_CarrotStartTime.AddHours(2) - GameManager::CurrentTime();
    const bool away = Away();
    const engine::Color color = away ? engine::Color{0, 0, 1, 1} : notifColor;
    // Only this first text is drawn at random; with an empty list it falls back to the late text.
    Schedule(kFarmFull, d, Pick(away ? mailNotifications : carrotNotifications, away ? mailLate : carrotLate), color);
    Schedule(kFarmLate, engine::TimeSpan{d.ticks + engine::TimeSpan::FromHours(6).ticks}, away ? mailLate : carrotLate, color);
    Schedule(kFarmVeryLate, engine::TimeSpan{d.ticks + engine::TimeSpan::FromHours(24).ticks}, away ? mailVeryLate : carrotVeryLate, color);
}

void NotificationManager::ForgotCarrots() {
    engine::NotificationCenter::Current().Cancel(kForgotCarrots);
    if (!On()) return;
    const bool away = Away();
    Schedule(kForgotCarrots, engine::TimeSpan::FromMinutes(5), away ? mailNotCollected : carrotNotCollected,
             away ? engine::Color{0, 0, 1, 1} : notifColor);
}

void NotificationManager::DailyNotif() {
    engine::NotificationCenter::Current().Cancel(kMorning);
    if (!On()) return;
    // Counted from the game's start, not from now: a start on the 3rd at 21:30 gives the 4th at
    // 08:00.
    const engine::DateTime morning = SaveManager::save->_GameStartTime.AddDays(1).Date().AddHours(8);
    // Must come before Pick, whose fallback argument calls front(), which is undefined on an empty
    // list.
    if (dailyNotif.empty()) return;
    Schedule(kMorning, morning - GameManager::CurrentTime(), Pick(dailyNotif, dailyNotif.front()), notifColor);
}

void NotificationManager::CancelAll() {
    auto& center = engine::NotificationCenter::Current();
    center.ClearDelivered();
    for (int id : {kMorning, kFarmFull, kFarmLate, kFarmVeryLate, kForgotCarrots}) center.Cancel(id);
}

void NotificationManagerService::ScheduleFarmReminder() {
    auto* m = NotificationManager::instance;
    if (!m) {
        // Static, so the message is logged once per process however often this is called.
        static bool said = false;
        if (!said) engine::Log("No notification manager in the scene: no notifications");
        said = true;
        return;
    }
    m->FarmCountdown();
    // ForgotCarrots does not look at the farm itself, so the check that it is full belongs here.
    if (CarrotFarm::instance && CarrotFarm::instance->Ready()) m->ForgotCarrots();
}

void NotificationManagerService::Cancel(int id) { engine::NotificationCenter::Current().Cancel(id); }

void NotificationManagerService::ClearDelivered() { engine::NotificationCenter::Current().ClearDelivered(); }
