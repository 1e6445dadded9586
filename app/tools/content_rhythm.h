#pragma once
// The rhythm of Pilco's year as the tools see it: which activities are his nights in bed, which
// ones may keep him up, which ones are the calendar's festivals, and the rules `pilco content
// check` holds the activity table and the scenes to so that the year stays believable (every
// festival on its days, a night's sleep every night, no activity that ends as it starts, every
// flag a rule needs set by something).
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/schedule_types.h"

struct NightRules {
    // The night runs from `fromHour` one evening to `toHour` the next morning; Pilco should
    // sleep at least `minimumHours` of it in one go.
    int fromHour = 21;
    int toHour = 9;
    double minimumHours = 6;
    // The activities during which Pilco is asleep, one or more for each place he stays at.
    std::vector<int> beds;
    // Activities that may keep him up: a night with one of them is not held to the rule.
    std::vector<int> nightEvents;

    static constexpr const char* File = "data/nights.json";

    bool IsBed(int activity) const;
    bool IsNightEvent(int activity) const;
};

// Reads data/nights.json under the content folder; nullopt with the reason when it does not read.
std::optional<NightRules> LoadNightRules(const std::filesystem::path& contentRoot, std::string* error);

// Empty when the range can match; the reason otherwise. Activities and sleep-time modifiers
// share it: the end day is excluded, so a range may end on day 32 of a month to take in its 31st.
std::string DateRangeFault(const GameManagerScheduleTypes::DateRange& r);
std::string DateRangeText(const GameManagerScheduleTypes::DateRange& r);

// Whether an activity's calendar and hours (not its place, items or flags) accept the instant.
bool CalendarOpen(const GameManagerScheduleTypes::Activity& a, engine::DateTime t);

// A festival is a priority activity whose days come once a year (fewer than half the year's
// days) and that keeps Pilco where he is; a priority activity with dates whose follow-ups take
// him away is the journey to a festival, and one open most of the year is a routine (bedtime).
bool IsFestival(const std::vector<GameManagerScheduleTypes::Activity>& table, int n);

// Flags that no content sets because a later system sets them, each with the system's name.
const std::map<std::string, std::string>& FlagsSetByLaterSystems();

struct RhythmReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// The content as the checker has read it.
struct RhythmInput {
    std::filesystem::path root;
    const std::vector<GameManagerScheduleTypes::Activity>* activities = nullptr;
    std::string activitiesFile;
    const std::vector<GameManagerScheduleTypes::LeaveParameter>* leave = nullptr;
    std::string leaveFile;
    // What the conversations do: flags they set (flag -> who), flags they need (flag, file,
    // rule), and activities a "yes" starts.
    std::map<std::string, std::string> conversationFlagsSet;
    std::vector<std::tuple<std::string, std::string, std::string>> conversationFlagsNeeded;
    std::vector<int> startedByConversations;
};

// Runs the rhythm rules over the table, the leave routines, the night rules and every scene.
RhythmReport CheckRhythm(const RhythmInput& in);
