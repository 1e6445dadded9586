#pragma once

namespace engine {

// The device's time zone, as an offset from UTC. Rules that depend on where the player is
// (the privacy notice of the European band) read it here; the game's clock itself stays
// local time.
class TimeZone {
public:
    virtual ~TimeZone() = default;
    // Minutes east of UTC now: +330 for India, -210 for Newfoundland.
    virtual int UtcOffsetMinutes() = 0;

    // The time zone in use; SetCurrent(nullptr) goes back to the system's.
    static TimeZone& Current();
    static void SetCurrent(TimeZone* zone);
};

// The system's zone: $TZ, else /etc/localtime, as the C library reads them.
class SystemTimeZone final : public TimeZone {
public:
    int UtcOffsetMinutes() override;
};

// A zone fixed by hand (tests, tools).
class FixedTimeZone : public TimeZone {
public:
    explicit FixedTimeZone(int minutes = 0) : minutes(minutes) {}
    int UtcOffsetMinutes() override { return minutes; }
    int minutes;
};

}  // namespace engine
