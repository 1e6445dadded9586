#pragma once
// How the world is lit as drawn, and the pictures of the seasons. The rules switch day and
// night at 07:00 and 19:00 and nothing here changes them: only the picture eases across each
// switch for a short while, and a place's winter look follows the calendar.
#include <vector>

#include "core/save_record.h"
#include "core/schedule_types.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/time/date_time.h"

struct Daylight {
    // The tint of everything drawn with the "night" material.
    engine::Color world = engine::Color::White();
    // How lit the lamps and windows are ("lamplight" material): 0 by day, 1 by night.
    float lamps = 0;
    // The warm sky of dawn and dusk ("twilight" material), strongest at the switch.
    float glow = 0;

    // Minutes on each side of 07:00 and 19:00 over which the picture eases.
    static constexpr float kEaseMinutes = 20;
    static constexpr engine::Color kNight{0.49f, 0.545f, 0.596f, 1.0f};
    static constexpr engine::Color kDusk{0.84f, 0.67f, 0.62f, 1.0f};
    static constexpr engine::Color kDawn{0.78f, 0.72f, 0.76f, 1.0f};

    // The light for the day part the rules decided, at this time of day. A day part that
    // has not been switched yet (the check pass comes once a minute) holds at its switch.
    static Daylight At(GameManagerTypes::Cycle cycle, engine::DateTime now);

    // Puts this light into the shared materials.
    void Apply() const;
};

// Shows one of two objects by the calendar: a place's snow in its winter, its green the rest
// of the year. The dates are the activity table's kind of range (day and month, the end day
// left out; a season across the year end is written as two ranges). The calendar is read as
// the object comes on and again whenever the day changes.
class SeasonSwitch : public engine::Component {
public:
    std::vector<GameManagerScheduleTypes::DateRange> dateRanges;
    engine::Ref<engine::Object> inSeason;
    engine::Ref<engine::Object> outOfSeason;

    static void Describe(engine::TypeBuilder<SeasonSwitch>& t);
    void OnEnable() override;
    void Update() override;

    bool InSeason(engine::DateTime now) const;

private:
    void Apply();
    std::int64_t day_ = -1;
};
