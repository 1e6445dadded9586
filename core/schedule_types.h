#pragma once
#include <string>
#include <vector>

#include "core/date_range.h"
#include "core/save_record.h"
#include "dialogue/custom_dialogue_condition.h"
#include "dialogue/dialogue_types.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/time/date_time.h"
#include "scenes/sleep_save.h"

namespace engine {
class Object;
}

// The records of Pilco's schedule: the activity table and its rules, the leave routines that end
// a stay away, the travel routes and the character table. GameManager derives from this, so
// GameManager::Activity, GameManager::DateRange and the rest name these.
struct GameManagerScheduleTypes {
    using Location = GameManagerTypes::Location;
    using SubLocation = GameManagerTypes::SubLocation;
    using Timing = CubicleSleepTimeTypes::Timing;

    using Date = GameDate;
    using DateRange = GameDateRange;

    struct Activity {
        struct Friendships {
            std::string name;
            int friendship = 0;

            template <class V>
            void Fields(V& v) {
                v("name", name);
                v("friendship", friendship);
            }
        };

        std::string activityName;
        // What the time-lapse, the checker and the diary call it in English.
        std::string displayName;
        engine::Ref<engine::Object> _activities;
        // The template path once it has been looked up; empty with templateMissing when the
        // content has none yet.
        std::string activityPrefab;
        bool templateMissing = false;
        engine::Vector3 activityPosition;
        int _activitiesTime = 0;
        std::vector<DateRange> dates;
        bool nonrollable = false;
        bool priorityActivity = false;
        std::vector<Timing> timings;
        bool endIfOverTiming = false;
        SubLocation location = SubLocation::None;
        Location mainLocation = Location::MushroomVillage;
        std::vector<int> requiredItems;
        int requiredCarrots = 0;
        int maximumCarrots = 0;
        int nextActivity = 0;
        bool carryOverTimeToNext = false;
        std::vector<CustomDialogueCondition> conditions;
        std::vector<std::string> restrictedSleepTime;
        std::vector<std::string> sleepTimeRequired;
        std::vector<Friendships> _friendships;
        bool nonSpawnable = false;
        engine::Event onStartEvent;
        engine::Event onEndEvent;

        bool Check() const;
        bool CheckLocation() const;
        bool CheckDates() const;
        bool CheckCarrots() const;
        bool CheckItems() const;
        bool CheckFriendship() const;
        bool CheckTiming() const;
        bool CheckSleep() const;
        // Raises "activity not in array" when no entry of the table has this name.
        int GetActivityNum() const;

        template <class V>
        void Fields(V& v) {
            v("activityName", activityName);
            v("displayName", displayName);
            v("activityPosition", activityPosition);
            v("_activitiesTime", _activitiesTime);
            v("dates", dates);
            v("nonrollable", nonrollable);
            v("priorityActivity", priorityActivity);
            v("timings", timings);
            v("endIfOverTiming", endIfOverTiming);
            v("location", location);
            v("mainLocation", mainLocation);
            v("requiredItems", requiredItems);
            v("requiredCarrots", requiredCarrots);
            v("maximumCarrots", maximumCarrots);
            v("nextActivity", nextActivity);
            v("carryOverTimeToNext", carryOverTimeToNext);
            v("conditions", conditions);
            v("restrictedSleepTime", restrictedSleepTime);
            v("sleepTimeRequired", sleepTimeRequired);
            v("_friendships", _friendships);
            v("nonSpawnable", nonSpawnable);
            v("onStartEvent", onStartEvent);
            v("onEndEvent", onEndEvent);
        }
    };

    // The activity table: an activity's index is its activity number.
    struct ActivityList {
        std::vector<Activity> activities;

        int Length() const { return static_cast<int>(activities.size()); }
        bool empty() const { return activities.empty(); }
        bool Contains(int n) const { return n >= 0 && n < Length(); }
        Activity& operator[](int n) { return activities[static_cast<std::size_t>(n)]; }
        const Activity& operator[](int n) const { return activities[static_cast<std::size_t>(n)]; }
        std::vector<Activity> ToArray() const { return activities; }

        template <class V>
        void Fields(V& v) {
            v("activities", activities);
        }
    };

    struct LeaveParameter {
        struct LeaveRoutine {
            std::vector<CustomDialogueCondition> viability;
            int preLeaveActivity = 0;
            int leaveActivity = 0;

            // Any one condition is enough; no conditions at all means always.
            bool Viable() const;

            template <class V>
            void Fields(V& v) {
                v("viability", viability);
                v("preLeaveActivity", preLeaveActivity);
                v("leaveActivity", leaveActivity);
            }
        };

        Location location = Location::MushroomVillage;
        std::vector<LeaveRoutine> routines;  // in order of preference

        template <class V>
        void Fields(V& v) {
            v("location", location);
            v("routines", routines);
        }
    };

    // The train, bus, ferry and hike routes to and from each destination. The scheduler does
    // not read them; the content checker keeps their numbers honest.
    struct TravelParameters {
        Location travelLocation = Location::MushroomVillage;
        int waitActivity = 0;
        int travelOutActivity = 0;
        int waitBackActivity = 0;
        int travelBackActivity = 0;

        template <class V>
        void Fields(V& v) {
            v("travelLocation", travelLocation);
            v("waitActivity", waitActivity);
            v("travelOutActivity", travelOutActivity);
            v("waitBackActivity", waitBackActivity);
            v("travelBackActivity", travelBackActivity);
        }
    };

    // One befriendable character, with the conversation that makes it a friend for ever.
    struct Characters : GameManagerTypes::CharactersTypes {
        std::string name;
        bool _lastTalk = true;
        int friendShiplevel = 0;
        bool virginBroke = false;
        std::vector<std::string> conditionsFulfilled;
        std::vector<Condition> conditions;
        DialogueTypes::Conversation bffLine;
        engine::DateTime lastTalkDate;
        std::string description;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("_lastTalk", _lastTalk);
            v("friendShiplevel", friendShiplevel);
            v("virginBroke", virginBroke);
            v("conditionsFulfilled", conditionsFulfilled);
            v("conditions", conditions);
            v("bffLine", bffLine);
            v("description", description);
        }
    };
};
