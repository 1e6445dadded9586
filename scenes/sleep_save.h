#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/date_time.h"

struct CubicleSleepTimeTypes {
    // The time bucket a roll is repeatable within.
    enum class RollInterval { DAY = 0, HOUR = 1, HALFHOUR = 2, QUARTERHOUR = 3, MINUTE = 4 };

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

        // "9am - 3pm", the way the shops and notice boards show opening hours.
        std::string Available() const { return TimeString(); }
        std::string ToString() const { return TimeString(); }
        std::string TimeString() const { return ConvertHour(StartHour) + " - " + ConvertHour(EndHour); }
        // 0 and 24 are midnight, "12am"; noon is "12pm".
        static std::string ConvertHour(int hour);

        template <class V>
        void Fields(V& v) {
            v("StartHour", StartHour);
            v("EndHour", EndHour);
        }
    };

    // What one asker last found for one name in the record's flag list, kept by the asker: the
    // roll passes ask for the same flag every minute, and hashing the name for every ask is most
    // of what an ask costs. Only the record's store reads and fills it.
    struct FlagLookup {
        const void* record = nullptr;
        const void* data = nullptr;
        std::size_t size = 0;
        std::uint64_t changes = ~std::uint64_t{0};
        std::size_t index = 0;
        bool found = false;
        std::string name;  // what was asked for, so a renamed asker is not told an old "none"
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
