#pragma once
#include <string>

#include "engine/time/date_time.h"

struct CubicleSleepTimeTypes {
    // An hour window: from StartHour (included) to EndHour (excluded). 0 to 24 is the whole day;
    // a window that would run past midnight never matches, so content splits such windows in two.
    struct Timing {
        int StartHour = 0;
        int EndHour = 24;

        // By the hour of the game clock.
        bool Check() const;
        bool Check(int hour) const {
            if (StartHour == 0 && EndHour == 24) return true;
            return StartHour <= hour && hour < EndHour;
        }

        template <class V>
        void Fields(V& v) {
            v("StartHour", StartHour);
            v("EndHour", EndHour);
        }
    };

    // A named flag with the time it was last set: a remembered roll, a story flag, the wallpaper.
    struct SleepSave {
        std::string name;
        // Left out of the JSON copies; the post-load steps rebuild it from timedoneOA.
        engine::DateTime timeDone;
        float timedoneOA = 0.0f;

        SleepSave() = default;
        // Set now, by the game clock.
        explicit SleepSave(std::string _name);

        void SetTimeDone(engine::DateTime _timeDone) {
            timeDone = _timeDone;
            timedoneOA = _timeDone.ToOADateFloat();
        }
        // Whole minutes, rounded down; negative when the flag lies ahead of currentTime.
        int SleepDuration(engine::DateTime currentTime) const;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("timeDone", timeDone);
            v("timedoneOA", timedoneOA);
        }
    };
};
