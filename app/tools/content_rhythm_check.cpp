/*
 * Reads the night rules, judges date ranges and festivals, and checks that the activity table, the
 * leave routines, the conversations and the scenes fit together over a day and a year.
 * RhythmChecker first gathers facts: FindReachable marks the activities something can start, and
 * ReadScenes collects the flags scenes set and need, the retry times of the world scene's
 * limited-time flags and the scenes' date ranges. The Check methods then compare these with the
 * table and add to one report, so the two gathering steps must run before them.
 */
#include <algorithm>
#include <cstdio>
#include <tuple>

#include <nlohmann/json.hpp>

#include "app/tools/content_rhythm.h"
#include "engine/io/files.h"
#include "engine/io/json_nesting.h"

namespace fs = std::filesystem;

using Types = GameManagerScheduleTypes;
using Activity = Types::Activity;

bool NightRules::IsBed(int activity) const { return std::find(beds.begin(), beds.end(), activity) != beds.end(); }

bool NightRules::IsNightEvent(int activity) const {
    return std::find(nightEvents.begin(), nightEvents.end(), activity) != nightEvents.end();
}

std::optional<NightRules> LoadNightRules(const fs::path& contentRoot, std::string* error) {
    // Callers may pass a null error; the reason is then dropped and only the nullopt tells of the
    // failure.
    const auto fail = [&](const std::string& why) -> std::optional<NightRules> {
        if (error) *error = why;
        return std::nullopt;
    };
    const auto text = engine::files::ReadFile(contentRoot / NightRules::File);
    if (!text) return fail("missing");
    NightRules rules;
    try {
        // at() and get() throw on a missing key or a wrong type, and the catch below turns that
        // into the reason. The defaults in NightRules therefore never stand in for a key the file
        // leaves out.
        const auto j = nlohmann::json::parse(*text);
        rules.fromHour = j.at("night").at("from").get<int>();
        rules.toHour = j.at("night").at("to").get<int>();
        rules.minimumHours = j.at("minimumSleepHours").get<double>();
        for (const auto& b : j.at("beds")) rules.beds.push_back(b.at("activity").get<int>());
        for (const auto& e : j.at("nightEvents")) rules.nightEvents.push_back(e.at("activity").get<int>());
    } catch (const std::exception& e) {
        return fail(std::string("does not read: ") + e.what());
    }
    // These bounds make the night cross midnight, which the hour loop in CheckNights counts on
    // when it wraps from 23 to 0.
    if (rules.fromHour < 12 || rules.fromHour > 23 || rules.toHour < 1 || rules.toHour > 12)
        return fail("the night must run from an evening hour (12 to 23) to a morning hour (1 to 12)");
    return rules;
}

std::string DateRangeText(const Types::DateRange& r) {
    return std::to_string(r.from.day) + "/" + std::to_string(r.from.month) + " to " + std::to_string(r.to.day) + "/" +
           std::to_string(r.to.month);
}

// The tests build on each other: the fields must be in range before the months are compared, and
// the days matter only within one month. So 20/12 to 5/1 wraps, 5/3 to 5/3 is empty, and 1/12 to
// 32/12 passes and takes in 31 December.
std::string DateRangeFault(const Types::DateRange& r) {
    if (r.from.month < 1 || r.from.month > 12 || r.to.month < 1 || r.to.month > 12 || r.from.day < 1 ||
        r.from.day > 31 || r.to.day < 1 || r.to.day > 32)
        return "has a day or month that does not exist";
    if (r.from.month > r.to.month) return "wraps the year end and never matches; split it in two";
    if (r.from.month == r.to.month && r.from.day >= r.to.day) return "is empty (the end day is not included)";
    return {};
}

// An empty list is no limit: no dates means every day, no timings every hour. Otherwise one
// matching range and one matching window are enough.
bool CalendarOpen(const Activity& a, engine::DateTime t) {
    bool date = a.dates.empty();
    for (const auto& r : a.dates) date = date || r.Check(t);
    if (!date) return false;
    if (a.timings.empty()) return true;
    return std::any_of(a.timings.begin(), a.timings.end(), [&](const auto& w) { return w.Check(t.Hour()); });
}

bool IsFestival(const std::vector<Activity>& table, int n) {
    if (n < 0 || n >= static_cast<int>(table.size())) return false;
    const Activity& a = table[static_cast<std::size_t>(n)];
    if (!a.priorityActivity || a.dates.empty()) return false;
    int days = 0;
    // 2028 is a leap year, so 29 February is counted too and the year has 366 days; fewer than 183
    // is less than half. Overlapping ranges count a day once, because each day is tested against
    // all of them together.
    for (auto d = engine::DateTime::FromYMD(2028, 1, 1); d.Year() == 2028; d = d.AddDays(1))
        days += std::any_of(a.dates.begin(), a.dates.end(), [&](const auto& r) { return r.Check(d); }) ? 1 : 0;
    if (days >= 183) return false;
    // Follows nextActivity from n and looks for travel in the start and end events on the way. The
    // walk stops at an index of 0 or below, at one past the table, or at one already seen, so
    // follow-ups that loop cannot hang it.
    std::set<int> seen;
    for (int at = n; at > 0 && at < static_cast<int>(table.size()) && seen.insert(at).second;
         at = table[static_cast<std::size_t>(at)].nextActivity)
        for (const auto* ev : {&table[static_cast<std::size_t>(at)].onStartEvent, &table[static_cast<std::size_t>(at)].onEndEvent})
            for (const auto& c : ev->calls)
                if (c.method == "SetLocation" || c.method == "TravelOnBlimp") return false;
    return true;
}

// The map lives as long as the program, so the reference stays good. CheckFlags neither reports a
// needed flag listed here nor warns about a restriction on it.
const std::map<std::string, std::string>& FlagsSetByLaterSystems() {
    static const std::map<std::string, std::string> kLater = {
        {"EdCaught", "the deep-forest exploration (a lollipop trail faints Pilco in front of Ed)"},
    };
    return kLater;
}

namespace {

using SubLocation = GameManagerTypes::SubLocation;
using Location = GameManagerTypes::Location;

// Who starts the fixed activities outside the random pick, and at which hours.
struct FixedStart {
    // Index into the activity table. An entry past the end of a shorter table is skipped by
    // InTable.
    int activity;
    const char* who;
    int fromHour, toHour;  // toHour may wrap past midnight
};
// The scene buttons act by day (07:00 to 18:59) or by night (19:00 to 06:59).
const FixedStart kFixedStarts[] = {
    {0, "the home button at night", 19, 7},    {1, "the home button by day", 7, 19},
    {21, "the town button by day", 7, 19},     {23, "the town button at night", 19, 7},
    {97, "the train button", 0, 24},           {100, "the hotel button at night", 19, 7},
    {101, "the hotel button by day", 7, 19},   {106, "the hotel button at night", 19, 7},
    {108, "the hotel button by day", 7, 19},   {123, "the city button", 0, 24},
    {131, "the mall button", 0, 24},           {36, "the fertiliser", 0, 24},
    {37, "a new game", 0, 24},                 {32, "the tutorial", 0, 24},
    {305, "a mini-game's end page", 0, 24},    {30, "the lake stargazing of 5 February at 23:00", 23, 24},
    {192, "the lunch-tray run with the snowboard", 0, 24}, {260, "the scooter run with stolen gas", 0, 24},
};

// The end hour is left out. From 19 to 7 accepts 19 to 23 and 0 to 6, 23 to 24 accepts only 23,
// and 0 to 24 accepts the whole day.
bool HourIn(int h, int from, int to) { return from < to ? (from <= h && h < to) : (h >= from || h < to); }

// Due times can run past midnight, so minutes are brought into one day first: 1470 shows as 00:30.
// The second modulo keeps a negative value in range, so -30 shows as 23:30.
std::string Clock(int minutes) {
    char buf[8];
    minutes = ((minutes % 1440) + 1440) % 1440;
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
    return buf;
}

std::string Windows(const Activity& a) {
    std::string out;
    for (const auto& t : a.timings)
        out += (out.empty() ? "" : ", ") + std::to_string(t.StartHour) + "-" + std::to_string(t.EndHour);
    return out.empty() ? "all day" : out;
}

// Looks at the hours alone, unlike CalendarOpen, which also wants the date to match.
bool OpenAt(const Activity& a, int hour) {
    if (a.timings.empty()) return true;
    return std::any_of(a.timings.begin(), a.timings.end(), [&](const auto& t) { return t.Check(hour); });
}

// The hours of the day an activity's windows cover, as one stretch around the clock: 24 less the
// longest run of closed hours.
int SpanHours(const Activity& a) {
    // Open at 20 to 23 and 0 to 5, the longest closed run is 6 to 19, 14 hours, so the span is 10.
    // Open only at 8 and at 20, the closed runs are 11 hours each and the span is 13, because the
    // gap between windows counts as part of the stretch. No windows give 24.
    bool open[24];
    for (int h = 0; h < 24; ++h) open[h] = OpenAt(a, h);
    int longestGap = 0;
    for (int start = 0; start < 24; ++start) {
        int gap = 0;
        while (gap < 24 && !open[(start + gap) % 24]) ++gap;
        // Trying every start hour and wrapping at 24 measures a closed run across midnight as one
        // piece.
        longestGap = std::max(longestGap, gap);
    }
    return 24 - longestGap;
}

// A flag that some content sets, and whether a player can make it happen in this build.
struct Setter {
    // Wording for the messages, such as an activity's name or a scene object's path; nothing is
    // looked up by it.
    std::string who;
    bool reachable = true;
    std::string laterSystem;  // set when only a later system reaches it
};

class RhythmChecker {
public:
    // Keeps references to the input and its table, so both must outlive the checker. The
    // activities and leave pointers are dereferenced without a test and must be set.
    explicit RhythmChecker(const RhythmInput& in) : in_(in), acts_(*in.activities) {}
    RhythmReport Run();

private:
    void Problem(const std::string& file, const std::string& text) { report_.problems.push_back(file + ": " + text); }
    void Warning(const std::string& file, const std::string& text) { report_.warnings.push_back(file + ": " + text); }
    // Takes any number, so a message can name an index outside the table.
    std::string Name(int n) const {
        if (n < 0 || n >= static_cast<int>(acts_.size())) return "activity " + std::to_string(n);
        return "activity " + std::to_string(n) + " (" + acts_[n].activityName + ")";
    }
    bool InTable(int n) const { return n >= 0 && n < static_cast<int>(acts_.size()); }

    void FindReachable();
    void ReadScenes();
    void ReadSceneObject(const std::string& file, const nlohmann::json& o, const std::string& path);
    void ReadCalls(const std::string& file, const nlohmann::json& j, const std::string& holder, const std::string& who,
                   bool reachable);
    void CheckFlags();
    void CheckStartsHold();
    void CheckOnceADay();
    void CheckNights();
    void CheckNewYearsEve();

    const RhythmInput& in_;
    const std::vector<Activity>& acts_;
    RhythmReport report_;
    // Both are indexed by activity number and sized by FindReachable; CheckFlags reads them to
    // decide whether an activity's flags can be set.
    std::vector<bool> reachable_;
    std::vector<bool> deepForest_;
    // Flag to everything that sets it. ReadScenes adds the scenes' setters and CheckFlags those of
    // activities and conversations, before the needs are compared.
    std::map<std::string, std::vector<Setter>> setters_;
    // flag -> who needs it (file, rule)
    std::vector<std::tuple<std::string, std::string, std::string>> required_;
    // Limited-time sleep times of the world scene: flag -> retry minutes.
    std::map<std::string, int> worldMemory_;
    // Runs in step with sceneRangeOwners_: entry i of one belongs to entry i of the other, so they
    // must be added to together.
    std::vector<Types::DateRange> sceneRanges_;
    std::vector<std::string> sceneRangeOwners_;
};

// Spreads from the starting points along nextActivity. The starting points are the random pick,
// SetActivity calls, the fixed starts, conversations and leave routines. An activity left unmarked
// is one that nothing known here can start.
void RhythmChecker::FindReachable() {
    const int count = static_cast<int>(acts_.size());
    reachable_.assign(count, false);
    deepForest_.assign(count, false);
    std::vector<int> todo;
    // Marks an activity before queuing it, so each is queued at most once and a ring of follow-ups
    // ends. Numbers outside the table are ignored, which lets callers pass a nextActivity
    // unchecked.
    const auto reach = [&](int n) {
        if (InTable(n) && !reachable_[n]) {
            reachable_[n] = true;
            todo.push_back(n);
        }
    };
    for (int n = 0; n < count; ++n) {
        const auto& a = acts_[n];
        // Only activities in the deep forest that the random pick cannot take are set apart here;
        // a rollable one there is a starting point like any other.
        if (a.location == SubLocation::Forest_Deep && a.nonrollable) deepForest_[n] = true;
        else if (!a.nonrollable && a.location != SubLocation::None) reach(n);
        for (const auto* ev : {&a.onStartEvent, &a.onEndEvent})
            for (const auto& c : ev->calls)
                if (c.method == "SetActivity" && c.arg.is_number_integer()) reach(c.arg.get<int>());
    }
    for (const auto& f : kFixedStarts) reach(f.activity);
    for (int n : in_.startedByConversations) reach(n);
    for (const auto& lp : *in_.leave)
        for (const auto& r : lp.routines) {
            reach(r.preLeaveActivity);
            reach(r.leaveActivity);
        }
    // The order in which the list is emptied does not change the result, since marks are only ever
    // added.
    while (!todo.empty()) {
        const int n = todo.back();
        todo.pop_back();
        reach(acts_[n].nextActivity);
    }
    // The deep forest's own follow-ups belong to it too.
    for (int n = 0; n < count; ++n)
        if (deepForest_[n] && InTable(acts_[n].nextActivity) && !reachable_[acts_[n].nextActivity])
            deepForest_[acts_[n].nextActivity] = true;
}

// Walks JSON of any shape, so a component's events are found under whatever key holds them. A call
// is recognised only as an array element with a string "method". The holder is the object's own
// name, which stands for the target when a call names none.
void RhythmChecker::ReadCalls(const std::string& file, const nlohmann::json& j, const std::string& holder,
                              const std::string& who, bool reachable) {
    if (j.is_array()) {
        for (const auto& e : j) {
            if (e.is_object() && e.contains("method") && e["method"].is_string()) {
                const std::string method = e["method"].get<std::string>();
                std::string target = holder;
                if (auto t = e.find("target"); t != e.end() && t->is_object() && t->contains("ref") && (*t)["ref"].is_string()) {
                    target = (*t)["ref"].get<std::string>();
                    // Flags are keyed by object name, not by path: a ref of "Kitchen/Shelf/Lamp"
                    // sets the flag "Lamp".
                    if (auto slash = target.rfind('/'); slash != std::string::npos) target = target.substr(slash + 1);
                }
                // SaveSleep carries the flag's name in its argument, while Poof and SaveActivity
                // set the flag named after the object they act on.
                if (method == "SaveSleep" && e.contains("arg") && e["arg"].is_string())
                    setters_[e["arg"].get<std::string>()].push_back({who, reachable, {}});
                else if (method == "Poof" || method == "SaveActivity")
                    setters_[target].push_back({who, reachable, {}});
                else if (method == "Distracted") {
                    // Sets these two flags whatever the target is.
                    setters_["SheriffInu"].push_back({who, reachable, {}});
                    setters_["SheriffInu_Patrolling"].push_back({who, reachable, {}});
                }
            } else {
                // Anything that is not a call may hold calls deeper down. A recognised call is not
                // searched further.
                ReadCalls(file, e, holder, who, reachable);
            }
        }
    } else if (j.is_object()) {
        for (const auto& [key, value] : j.items()) ReadCalls(file, value, holder, who, reachable);
    }
}

// Handles one object and then its children, passing down the path so that messages can say where
// an object sits. Flags use the bare name, so objects of one name in different places share a
// flag.
void RhythmChecker::ReadSceneObject(const std::string& file, const nlohmann::json& o, const std::string& path) {
    if (!o.is_object()) return;
    const std::string name = o.value("name", "");
    const std::string here = path.empty() ? name : path + "/" + name;
    const std::string tag = o.value("tag", "");
    const auto components = o.value("components", nlohmann::json::array());
    // Found in a pass of its own, because the collider or picture may come after the trigger in
    // the component list. A SpriteRenderer counts only when it names a sprite.
    bool tappable = false;
    for (const auto& c : components)
        if (c.is_object()) {
            const std::string type = c.value("type", "");
            tappable = tappable || type == "BoxCollider2D" || type == "CircleCollider2D" ||
                       (type == "SpriteRenderer" && !c.value("sprite", "").empty());
        }
    for (const auto& c : components) {
        if (!c.is_object()) continue;
        const std::string type = c.value("type", "");
        const std::string who = file + " " + here + " " + type;
        if (type == "CubicleSleepTime" || type == "CubicleSleepScene" || type == "WallpaperSleepTime") {
            if (c.value("limitedTime", false)) {
                // In the world scene a limited-time sleep time is a flag's memory, and
                // CheckOnceADay compares its retry time with an activity's hours; no retryMinutes
                // counts as 0. In other scenes and templates it is a prop, so something has to set
                // its flag.
                if (file == "scenes/Pilcorama.scene.json") worldMemory_[name] = c.value("retryMinutes", 0);
                else required_.emplace_back(name, file, "the limited-time prop " + here + " is taken by setting its flag");
            }
            if (c.value("reverseSleep", false))
                required_.emplace_back(name, file, "the sleep time " + here + " shows only while its flag is set");
        } else if (type == "SleepSaveModifier") {
            // Only the wording depends on this. Whether the object is shown or hidden by the flag,
            // it would never change if nothing set the flag, so the need is recorded either way.
            const bool exclude = c.value("checkType", 0) == 1;
            for (const auto& f : c.value("sleepSaves", nlohmann::json::array()))
                if (f.is_string())
                    required_.emplace_back(f.get<std::string>(), file,
                                           "the SleepSaveModifier on " + here + (exclude ? " hides" : " shows") +
                                               " its object once the flag is set");
        } else if (type == "DateRangeModifier") {
            for (const auto& r : c.value("dateRanges", nlohmann::json::array())) {
                Types::DateRange range;
                // A missing day or month is read as 1 rather than failing the file.
                range.from.day = r.value("from", nlohmann::json::object()).value("day", 1);
                range.from.month = r.value("from", nlohmann::json::object()).value("month", 1);
                range.to.day = r.value("to", nlohmann::json::object()).value("day", 1);
                range.to.month = r.value("to", nlohmann::json::object()).value("month", 1);
                sceneRanges_.push_back(range);
                sceneRangeOwners_.push_back(file + ": the DateRangeModifier on " + here);
            }
        } else if (type == "AddItemTrigger" || type == "InteractItem") {
            // A prop the player takes: it must answer a tap.
            if (tag != type || !tappable) {
                Problem(file, here + ": its " + type + " can never be tapped; the object needs the tag \"" + type +
                                  "\" and a collider or a picture");
                // Leaves out the pick-up and the calls of a prop that cannot be tapped. A flag
                // that only this prop would set then has no setter, and CheckFlags reports that as
                // well.
                continue;
            }
            if (type == "AddItemTrigger") {
                if (auto st = c.find("sleepTime"); st != c.end() && st->is_object() && st->contains("ref")) {
                    std::string target = (*st)["ref"].get<std::string>();
                    if (auto slash = target.rfind('/'); slash != std::string::npos) target = target.substr(slash + 1);
                    // Picking the item up sets the flag named after the sleep time it refers to,
                    // so the last part of the ref is the key here too.
                    setters_[target].push_back({who + " (picked up)", true, {}});
                }
            }
        }
        ReadCalls(file, c, name, who, true);
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) ReadSceneObject(file, child, here);
}

// Takes scenes from the top of their folder and templates from any depth. The files are gathered
// before they are read so that they can be sorted.
void RhythmChecker::ReadScenes() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(in_.root / "scenes", ec))
        if (e.path().string().ends_with(".scene.json")) files.push_back(e.path());
    for (const auto& e : fs::recursive_directory_iterator(in_.root / "templates", ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Besides a steady report, this fixes which setter comes first in setters_, and that is the
    // one CheckFlags names.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const auto text = engine::files::ReadFile(f);
        // A file nested past the readers' bound is reported by the load check; walking it here
        // would copy it level by level.
        if (!text || !engine::JsonNestingWithin(*text)) continue;
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(*text);
        } catch (const std::exception&) {
            continue;  // the scene rules report files that do not read
        }
        const std::string file = fs::relative(f, in_.root).generic_string();
        // A scene lists its objects under "objects"; a template is itself a single object.
        if (doc.contains("objects"))
            for (const auto& o : doc["objects"]) ReadSceneObject(file, o, "");
        else
            ReadSceneObject(file, doc, "");
    }
}

// Completes setters_ and required_ with what activities and conversations do, then looks up each
// needed flag. A flag with no setter is a problem, and so is one whose setters can never be
// started. One reachable setter is enough, and a setter that waits for a later system keeps the
// need from being reported.
void RhythmChecker::CheckFlags() {
    for (int n = 0; n < static_cast<int>(acts_.size()); ++n) {
        const auto& a = acts_[n];
        Setter s{Name(n), reachable_[n], deepForest_[n] ? "the deep-forest exploration" : ""};
        // Deep-forest activities count as not reachable even if FindReachable marked them. Their
        // laterSystem text is what keeps a flag they set from being reported as one that nothing
        // starts.
        if (deepForest_[n]) s.reachable = false;
        for (const auto* ev : {&a.onStartEvent, &a.onEndEvent})
            for (const auto& c : ev->calls)
                if (c.method == "SaveSleep" && c.arg.is_string()) setters_[c.arg.get<std::string>()].push_back(s);
        for (const auto& f : a.sleepTimeRequired) required_.emplace_back(f, in_.activitiesFile, Name(n) + " needs it");
    }
    // A conversation sets its flags when a player talks to the character and answers.
    for (const auto& [flag, who] : in_.conversationFlagsSet) setters_[flag].push_back({who, true, {}});
    for (const auto& need : in_.conversationFlagsNeeded) required_.push_back(need);
    const auto& later = FlagsSetByLaterSystems();
    // Keyed by flag and rule without the file, so the same need with the same wording in two files
    // is reported once, under the first.
    std::set<std::string> reported;
    for (const auto& [flag, file, rule] : required_) {
        if (later.count(flag)) continue;
        const auto it = setters_.find(flag);
        if (it == setters_.end()) {
            if (reported.insert(flag + "|" + rule).second)
                Problem(file, "the flag \"" + flag + "\" is needed (" + rule +
                                  ") but nothing sets it: no activity or scene event, no pick-up, and no later system "
                                  "in the checker's list");
            continue;
        }
        bool now = false, afterwards = false;
        std::string only;
        for (const auto& s : it->second) {
            now = now || s.reachable;
            afterwards = afterwards || !s.laterSystem.empty();
            // Keeps the first setter as the example for the message; there may be others.
            if (only.empty()) only = s.who;
        }
        if (!now && !afterwards && reported.insert(flag + "|" + rule).second)
            Problem(file, "the flag \"" + flag + "\" is needed (" + rule + ") but only " + only +
                              " sets it, and nothing starts that");
    }
    // A restriction on a flag nothing sets holds nothing back.
    for (int n = 0; n < static_cast<int>(acts_.size()); ++n)
        for (const auto& f : acts_[n].restrictedSleepTime)
            if (!setters_.count(f) && !later.count(f))
                Warning(in_.activitiesFile, Name(n) + ": restricted by the flag \"" + f + "\", which nothing sets");
}

// Works in two stages. It collects the hours each activity may start at and carries them along the
// follow-ups until nothing changes. Then it looks at each activity that ends outside its windows
// and reports a start that falls where it is closed.
void RhythmChecker::CheckStartsHold() {
    // Activities started outside the random pick, with the hours (minutes of the day) they may
    // start at: a follow-up when the activity before it is due, a button in its day part, a
    // leave routine at any hour. An activity that ends outside its hours would end at once.
    const int count = static_cast<int>(acts_.size());
    // Hours are only ever added and an activity has at most 24, so the propagation below must come
    // to an end.
    std::vector<std::set<int>> startHours(count);
    std::vector<bool> known(count, false);
    for (int n = 0; n < count; ++n) {
        const auto& a = acts_[n];
        // The random pick starts an activity only while it is open, so these hours cannot clash
        // with its windows.
        if (a.nonrollable) continue;
        for (int h = 0; h < 24; ++h)
            if (OpenAt(a, h)) startHours[n].insert(h);
        known[n] = true;
    }
    for (const auto& f : kFixedStarts)
        if (InTable(f.activity)) {
            for (int h = 0; h < 24; ++h)
                if (HourIn(h, f.fromHour, f.toHour)) startHours[f.activity].insert(h);
            known[f.activity] = true;
        }
    for (const auto& lp : *in_.leave)
        for (const auto& r : lp.routines)
            if (InTable(r.preLeaveActivity))
                for (int h = 0; h < 24; ++h) {
                    // A leave routine may start at any hour, so all 24 go in. No follow-up can
                    // then add a new hour here, and the span test at the end covers these
                    // activities instead.
                    startHours[r.preLeaveActivity].insert(h);
                    known[r.preLeaveActivity] = true;
                }
    // Follow-ups are due when the activity before them ends: propagate until nothing changes.
    struct Due {
        // The activity before, and the minute it ends, counted from midnight of the day it
        // started; the minute may exceed 1440.
        int from, minute;
    };
    std::vector<std::vector<Due>> dueAt(count);
    for (bool changed = true; changed;) {
        changed = false;
        for (int p = 0; p < count; ++p) {
            const auto& a = acts_[p];
            const int q = a.nextActivity;
            // A negative _activitiesTime gives no end to count from, and an activity that follows
            // itself brings no new start to check, so both are passed over.
            if (!InTable(q) || q == p || !known[p] || a._activitiesTime < 0) continue;
            for (int h : startHours[p])
                for (int m : {0, 59}) {
                    // The first and last minute of the hour stand for all starts within it. With
                    // 90 minutes from hour 22, the ends are 1410 and 1469, which are 23:30 and
                    // 00:29, so the follow-up can be due in hour 23 or hour 0.
                    int end = h * 60 + m + a._activitiesTime;
                    // Ending outside its own hours comes first when it ends so.
                    if (a.endIfOverTiming)
                        for (int t = h * 60 + m; t < end; t += 60 - (t % 60))
                            if (!OpenAt(a, (t / 60) % 24)) {
                                // t goes from the start to each whole hour, so the end is the
                                // first moment found closed. Started at 20:59 and closed from 22,
                                // it tests 1259, 1260 and 1320, and ends at 22:00 however long the
                                // activity would have lasted.
                                end = t;
                                break;
                            }
                    const int hour = (end / 60) % 24;
                    // A due time is kept only when its hour is new to q. Hours already there came
                    // from the random pick, which are open ones, from a fixed start or a leave
                    // routine, which have their own tests below, or from an earlier follow-up that
                    // has its entry already.
                    if (startHours[q].insert(hour).second) {
                        changed = true;
                        dueAt[q].push_back({p, end});
                    }
                    if (!known[q]) {
                        known[q] = true;
                        changed = true;
                    }
                }
        }
    }
    for (int q = 0; q < count; ++q) {
        const auto& a = acts_[q];
        // Without endIfOverTiming, or with no windows, a start at any hour holds, so there is
        // nothing to test.
        if (!a.endIfOverTiming || a.timings.empty()) continue;
        for (const auto& d : dueAt[q])
            if (!OpenAt(a, (d.minute / 60) % 24)) {
                Problem(in_.activitiesFile, Name(q) + ": as the follow-up of " + Name(d.from) + " it is due at " +
                                                Clock(d.minute) + ", outside its hours (" + Windows(a) +
                                                "), and would end the moment it starts");
                // One example per activity is enough; further due times would repeat the same
                // fault in the table.
                break;
            }
        for (const auto& f : kFixedStarts)
            if (f.activity == q)
                for (int h = 0; h < 24; ++h)
                    if (HourIn(h, f.fromHour, f.toHour) && !OpenAt(a, h)) {
                        Problem(in_.activitiesFile, Name(q) + ": " + f.who + " starts it at " + Clock(h * 60) +
                                                        ", outside its hours (" + Windows(a) +
                                                        "), and it would end the moment it starts");
                        // One report for each fixed start, at the first closed hour counted from
                        // midnight. A button that acts from 19 to 7 is therefore reported at 00:00
                        // if that hour is closed, even when 19:00 is closed too.
                        break;
                    }
        for (const auto& lp : *in_.leave)
            for (const auto& r : lp.routines)
                if (r.preLeaveActivity == q && SpanHours(a) < 24)
                    Problem(in_.leaveFile, Name(q) + ": a leave routine starts it at any hour, but it ends outside its hours (" +
                                               Windows(a) + ")");
    }
}

// A priority activity must remember that it has run. It does so with a flag it both sets at its
// start and is restricted by, and the world scene's limited-time sleep time of that name clears
// the flag again after retryMinutes.
void RhythmChecker::CheckOnceADay() {
    for (int n = 0; n < static_cast<int>(acts_.size()); ++n) {
        const auto& a = acts_[n];
        if (!a.priorityActivity) continue;
        const std::string who = Name(n);
        // The flag has to be in both lists: set but not restricting, it holds nothing back;
        // restricting but not set, it never marks the run.
        std::string memory;
        for (const auto& f : a.restrictedSleepTime)
            for (const auto& c : a.onStartEvent.calls)
                if (c.method == "SaveSleep" && c.arg == f) memory = f;
        if (memory.empty()) {
            Problem(in_.activitiesFile, who + ": a priority activity is taken before every random pick while it can run; "
                                               "keep it to once a day with a flag it sets in its onStartEvent and lists in "
                                               "its restrictedSleepTime");
            continue;
        }
        const int span = SpanHours(a) * 60;
        const auto it = worldMemory_.find(memory);
        if (it == worldMemory_.end()) {
            Problem(in_.activitiesFile, who + ": its once-a-day flag \"" + memory +
                                               "\" never goes away; the world scene needs a limited-time sleep time of that name");
            continue;
        }
        // Shorter than the span, the flag could clear while the same day's hours are still open,
        // and the activity would run twice. Longer than 1440 less the span, a run late in the
        // hours could still block the next day's opening. With a span of 10 hours the retry must
        // lie between 600 and 840 minutes; with a span above 12 hours no value fits.
        const int retry = it->second;
        if (retry < span || retry > 1440 - span)
            Problem("scenes/Pilcorama.scene.json",
                    "the once-a-day flag \"" + memory + "\" of " + who + " lets it go again after " + std::to_string(retry) +
                        " minutes; its hours (" + Windows(a) + ") need " + std::to_string(span) + " to " +
                        std::to_string(1440 - span) + " so that it runs once on each of its days");
    }
}

void RhythmChecker::CheckNights() {
    std::string error;
    const auto rules = LoadNightRules(in_.root, &error);
    // The remaining rules all need the night's hours and lists, so an unreadable file is the only
    // thing reported here.
    if (!rules) return Problem(NightRules::File, error);
    // NightRules keeps only the numbers, so the file is read again for the names beside them. The
    // names guard against a table that has been renumbered: a number that now belongs to another
    // activity no longer matches.
    auto names = [&](const char* list) {
        std::map<int, std::string> out;
        const auto text = engine::files::ReadFile(in_.root / NightRules::File);
        // Held here: a loop over a part of the parsed temporary would read it after it is gone.
        const auto doc = nlohmann::json::parse(*text);
        // A missing name becomes an empty one and is reported as a mismatch with the activity's
        // real name.
        for (const auto& e : doc.at(list)) out[e.at("activity").get<int>()] = e.value("name", "");
        return out;
    };
    for (const char* list : {"beds", "nightEvents"})
        for (const auto& [n, name] : names(list))
            if (!InTable(n)) Problem(NightRules::File, std::string(list) + ": activity " + std::to_string(n) + " is outside the table");
            else if (acts_[n].activityName != name)
                Problem(NightRules::File, std::string(list) + ": activity " + std::to_string(n) + " is " + acts_[n].activityName +
                                              ", not " + name);
    // Every place Pilco stays the night at sends him to bed: from an hour after the night begins
    // until three in the morning a priority activity there is a bed or queues one, and the bed
    // lasts the night's sleep. The blimp only carries him between places.
    const auto leadsToBed = [&](int n) {
        // Looks at n itself first and then along its follow-ups, returning the first bed or -1.
        // Remembering the indexes seen ends a ring of follow-ups that never reaches a bed.
        std::set<int> seen;
        for (int at = n; InTable(at) && seen.insert(at).second; at = acts_[at].nextActivity)
            if (rules->IsBed(at)) return at;
        return -1;
    };
    // This list is written by hand, so a new place to stay the night is checked only once it is
    // added here.
    for (Location l : {Location::MushroomVillage, Location::City, Location::Yukiyama, Location::Forest, Location::Hareshima}) {
        // With a night that begins at 21, the hours tried are 22, 23, 0, 1 and 2.
        for (int h = rules->fromHour + 1; h != 3; h = (h + 1) % 24) {
            bool sent = false;
            for (int n = 0; n < static_cast<int>(acts_.size()) && !sent; ++n) {
                // Only an activity that asks for no carrots, items, conditions, friendships or
                // flags counts, because one that does could fail to send Pilco to bed on some
                // nights.
                const auto& a = acts_[n];
                if (a.mainLocation != l || !a.priorityActivity || !OpenAt(a, h) || a.requiredCarrots > 0 ||
                    !a.requiredItems.empty() || !a.conditions.empty() || !a._friendships.empty() || !a.sleepTimeRequired.empty())
                    continue;
                const int bed = leadsToBed(n);
                if (bed < 0) continue;
                const auto& b = acts_[bed];
                // A negative time has no set end and passes. Otherwise the default of 6 hours asks
                // for at least 360 minutes.
                const bool long_ = b._activitiesTime < 0 || b._activitiesTime >= rules->minimumHours * 60;
                if (!long_)
                    Problem(in_.activitiesFile, Name(bed) + ": a bed of " + NightRules::File + " at " +
                                                    GameManagerTypes::LocationName(l) + " lasts " +
                                                    std::to_string(b._activitiesTime) + " minutes, less than a night's sleep");
                // Set even when the bed is too short, so that the place is not also reported as
                // having nothing that sends him to bed.
                sent = true;
            }
            if (!sent) {
                Problem(in_.activitiesFile, std::string(GameManagerTypes::LocationName(l)) + ": at " + Clock(h * 60) +
                                                " nothing sends Pilco to bed (a priority activity open then that is a bed of " +
                                                NightRules::File + " or queues one)");
                // The first bare hour speaks for the place; the other hours would give the same
                // message.
                break;
            }
        }
    }
}

void RhythmChecker::CheckNewYearsEve() {
    // The end day is left out, so a season written "to 31/12" leaves out New Year's Eve, which is
    // seldom what it meant. Festivals and bedtimes carve out single days on purpose.
    const auto check = [&](const Types::DateRange& r, const std::string& where) {
        // 1/12 to 31/12 gets the warning, as it covers only the 1st to the 30th. A range from
        // 31/12 to 31/12 does not: it is empty, which is a matter for DateRangeFault.
        if (r.to.month == 12 && r.to.day == 31 && !(r.from.month == 12 && r.from.day == 31))
            Warning(where, "the date range " + DateRangeText(r) + " leaves out 31 December; end it on 32/12 to take it in");
    };
    // Only the table's priority activities are exempt. The scenes' ranges below carry no such
    // mark, so all of them are checked.
    for (int n = 0; n < static_cast<int>(acts_.size()); ++n)
        if (!acts_[n].priorityActivity)
            for (const auto& r : acts_[n].dates) check(r, in_.activitiesFile + ": " + Name(n));
    for (std::size_t i = 0; i < sceneRanges_.size(); ++i) check(sceneRanges_[i], sceneRangeOwners_[i]);
}

// Meant to run once per checker, since the steps add to setters_, required_ and report_ without
// clearing them, and a second run would repeat the problems.
RhythmReport RhythmChecker::Run() {
    FindReachable();
    ReadScenes();
    CheckFlags();
    CheckStartsHold();
    CheckOnceADay();
    CheckNights();
    CheckNewYearsEve();
    return report_;
}

}  // namespace

RhythmReport CheckRhythm(const RhythmInput& in) { return RhythmChecker(in).Run(); }
