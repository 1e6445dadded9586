#pragma once

// Local notifications: the farm's reminder and the ones already delivered.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void ScheduleFarmReminder() = 0;
    virtual void Cancel(int id) = 0;
    virtual void ClearDelivered() = 0;
};
