/*
 * Stamps sleep flags with the game clock when they are made, measures how long ago they were set,
 * and turns the hours of a time window into clock text.
 */
#include "scenes/sleep_save.h"

#include <cmath>

#include "persistence/save_source.h"

CubicleSleepTimeTypes::SleepSave::SleepSave(std::string _name) : name(std::move(_name)) {
    SetTimeDone(SaveClockNow());
}

int CubicleSleepTimeTypes::SleepSave::SleepDuration(engine::DateTime currentTime) const {
    // Flooring matters below zero: half a minute ahead gives -1, where a bare cast would give 0.
    return static_cast<int>(std::floor((currentTime - timeDone).TotalMinutes()));
}

bool CubicleSleepTimeTypes::Timing::Check() const { return Check(SaveClockNow().Hour()); }

std::string CubicleSleepTimeTypes::Timing::ConvertHour(int hour) {
    if (hour == 0 || hour == 24) return "12am";
    if (hour >= 1 && hour <= 11) return std::to_string(hour) + "am";
    if (hour == 12) return "12pm";
    if (hour >= 13 && hour <= 23) return std::to_string(hour - 12) + "pm";
    // Content never writes such an hour; show it plainly rather than invent a clock face.
    return std::to_string(hour);
}
