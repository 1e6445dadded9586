#pragma once
#include "engine/time/date_time.h"

namespace engine {

// The device's local date and time. Game rules read it only through the game's own accessor;
// tests, the time-lapse and --clock install a virtual clock instead.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;

    static Clock& Current();
    // nullptr puts the real clock back.
    static void SetCurrent(Clock* clock);
};

// A system clock set past the ends of a stored record's times reads as that end.
class RealClock : public Clock {
public:
    DateTime Now() const override;
};

class VirtualClock : public Clock {
public:
    explicit VirtualClock(DateTime start = DateTime::FromYMD(2026, 1, 1, 12)) : now_(DateTime::ClampToClock(start)) {}
    DateTime Now() const override { return now_; }
    // Both stop at the ends of what a stored record can hold.
    void Set(DateTime t) { now_ = DateTime::ClampToClock(t); }
    void Advance(double seconds) { now_ = DateTime::ClampToClock(now_.AddSeconds(seconds)); }

private:
    DateTime now_;
};

// Installs a clock for the life of a scope (tests, tools).
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) { Clock::SetCurrent(&clock); }
    ~ScopedClock() { Clock::SetCurrent(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace engine
