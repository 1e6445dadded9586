#pragma once

// The badges on the menu's buttons (new mail, a new diary entry, ...).
class NotificationBadges {
public:
    virtual ~NotificationBadges() = default;
    virtual void Refresh() = 0;
};
