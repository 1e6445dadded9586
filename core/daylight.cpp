/*
 * Works out the tint, lamp strength and twilight glow for a moment, and shows or hides seasonal
 * objects. Daylight::At picks the values from the day part and the clock without touching anything
 * shared; Apply then writes them to the shared materials. SeasonSwitch remembers the day it last
 * looked at and reads the calendar again when that day changes or the object is enabled.
 */
#include "core/daylight.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/core/object.h"

namespace {

using Cycle = GameManagerTypes::Cycle;

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 0 at the start of an ease, 1 at its end; a curve that starts and ends gently.
float Ease(float minutesIn) {
    const float t = std::clamp(minutesIn / Daylight::kEaseMinutes, 0.0f, 1.0f);
    // Smoothstep: 5 minutes into a 20-minute ease gives t = 0.25 and a result of about 0.16. The
    // slope is zero at both ends.
    return t * t * (3 - 2 * t);
}

constexpr float kDawnAt = 7 * 60, kDuskAt = 19 * 60;

}  // namespace

Daylight Daylight::At(Cycle cycle, engine::DateTime now) {
    const float m = static_cast<float>(now.Hour() * 60 + now.Minute()) + static_cast<float>(now.Second()) / 60.0f;
    const float e = kEaseMinutes;
    Daylight d;
    const engine::Color white = engine::Color::White();
    // Both day parts reach the same light at a switch, the dusk or dawn colour with glow 1 and
    // lamps 0.5, so the change of cycle causes no jump. At 19:10 by night t is 0.5: the tint is
    // halfway from kDusk to kNight, glow is 0.5 and lamps 0.75.
    if (cycle == Cycle::Night) {
        d.world = kNight;
        d.lamps = 1;
        if (m >= kDuskAt && m < kDuskAt + e) {
            const float t = Ease(m - kDuskAt);
            d.world = Mix(kDusk, kNight, t);
            d.glow = 1 - t;
            d.lamps = 0.5f + 0.5f * t;
        } else if (m >= kDawnAt - e && m < kDawnAt) {
            const float t = Ease(m - (kDawnAt - e));
            d.world = Mix(kNight, kDawn, t);
            d.glow = t;
            d.lamps = 1 - 0.5f * t;
        } else if (m >= kDawnAt && m < kDuskAt) {
            // Past the switch to day, the pass not run yet: hold the dawn (or dusk) light.
            d.world = m < 13 * 60 ? kDawn : kDusk;
            d.glow = 1;
            d.lamps = 0.5f;
        }
    } else {
        d.world = white;
        d.lamps = 0;
        if (m >= kDuskAt - e && m < kDuskAt) {
            const float t = Ease(m - (kDuskAt - e));
            d.world = Mix(white, kDusk, t);
            d.glow = t;
            d.lamps = 0.5f * t;
        } else if (m >= kDawnAt && m < kDawnAt + e) {
            const float t = Ease(m - kDawnAt);
            d.world = Mix(kDawn, white, t);
            d.glow = 1 - t;
            d.lamps = 0.5f * (1 - t);
        } else if (m >= kDuskAt || m < kDawnAt) {
            d.world = m >= kDuskAt ? kDusk : kDawn;
            d.glow = 1;
            d.lamps = 0.5f;
        }
    }
    return d;
}

void Daylight::Apply() const {
    static const auto night = engine::Material::Shared("night");
    static const auto lamplight = engine::Material::Shared("lamplight");
    static const auto twilight = engine::Material::Shared("twilight");
    night->color = world;
    lamplight->color = {1, 1, 1, lamps};
    twilight->color = {1, 1, 1, glow};
}

void SeasonSwitch::Describe(engine::TypeBuilder<SeasonSwitch>& t) {
    t.Field("dateRanges", &SeasonSwitch::dateRanges)
        .Field("inSeason", &SeasonSwitch::inSeason)
        .Field("outOfSeason", &SeasonSwitch::outOfSeason);
}

bool SeasonSwitch::InSeason(engine::DateTime now) const {
    return std::any_of(dateRanges.begin(), dateRanges.end(),
                       [&](const GameManagerScheduleTypes::DateRange& r) { return r.Check(now); });
}

void SeasonSwitch::Apply() {
    const auto now = GameManager::CurrentTime();
    // A whole day number; Update makes the same division to notice that midnight has passed.
    day_ = now.Ticks() / engine::TimeSpan::TicksPerDay;
    const bool on = InSeason(now);
    // SetActive is called only on a difference, and either object may be absent. With no ranges
    // the season is never on, so outOfSeason shows.
    if (inSeason && inSeason->activeSelf() != on) inSeason->SetActive(on);
    if (outOfSeason && outOfSeason->activeSelf() == on) outOfSeason->SetActive(!on);
}

void SeasonSwitch::OnEnable() { Apply(); }

void SeasonSwitch::Update() {
    if (GameManager::CurrentTime().Ticks() / engine::TimeSpan::TicksPerDay != day_) Apply();
}
