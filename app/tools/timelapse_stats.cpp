/*
 * Collects figures while a simulated span of game time runs and prints them as a report at the
 * end. The running simulation reports each activity start through OnSwitch and each check pass
 * through AfterPass, which notes why festivals and other unseen activities did not run. Print
 * turns the recorded starts into time spans and derives the share of time per place, the festivals
 * seen or missed and the nights slept from them; the list of activities never seen comes from the
 * collected reasons. Starts must arrive in time order, because each span ends where the next one
 * begins. Gathering reasons leaves the shared random generator as it was, so the figures do not
 * alter the run.
 */
#include "app/tools/timelapse_stats.h"

#include <algorithm>
#include <cmath>

#include "core/game_services.h"
#include "engine/core/random.h"
#include "persistence/save_manager.h"

namespace {

using Location = GameManagerTypes::Location;

const char* Place(Location l) {
    const char* name = GameManagerTypes::LocationName(l);
    return name ? name : "?";
}

// Numbers whole calendar days, so that neighbouring dates differ by exactly one. The festival
// windows and the nights both rely on this.
long DayNumber(engine::DateTime t) { return static_cast<long>(t.Date().Ticks() / engine::TimeSpan::TicksPerDay); }

// Gives midnight at the start of the day, the reverse of DayNumber.
engine::DateTime FromDayNumber(long day) { return engine::DateTime(day * engine::TimeSpan::TicksPerDay); }

std::string DayText(long day) {
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto d = FromDayNumber(day);
    return std::to_string(d.Day()) + " " + kMonths[d.Month() - 1];
}

std::string Clock(engine::DateTime t) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.Hour(), t.Minute());
    return buf;
}

std::string Hours(double h) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f h", h);
    return buf;
}

std::string ItemName(int item) {
    // Falls back to the item number when the table is missing or has no name for the item, so a
    // reason never ends up blank.
    if (const auto* data = PilcoItemData::Instance())
        if (auto name = data->GetItemName(item); name && !name->empty()) return *name;
    return "item " + std::to_string(item);
}

// The most frequent reasons of a tally, most frequent first.
std::string TopReasons(const std::map<std::string, int>& tally, std::size_t most = 2) {
    std::vector<std::pair<std::string, int>> v(tally.begin(), tally.end());
    // The map delivers reasons in alphabetical order and the stable sort keeps that order among
    // equal counts, so the same run prints the same text. With counts a 3, b 5 and c 3 and a limit
    // of 2, the result is "b; a".
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::string out;
    for (std::size_t i = 0; i < v.size() && i < most; ++i) out += (i ? "; " : "") + v[i].first;
    return out;
}

}  // namespace

YearStats::YearStats(GameManager& gm, NightRules rules, engine::DateTime from, engine::DateTime end)
    : gm_(gm), rules_(std::move(rules)), from_(from), end_(end) {
    // The set of festivals is fixed here, once, from the activity table; later passes only look
    // numbers up in it.
    for (int n = 0; n < gm_.activities.Length(); ++n)
        if (IsFestival(gm_.activities.activities, n)) festivals_.insert(n);
}

void YearStats::OnSwitch(engine::DateTime at, int activity) {
    const auto& a = gm_.activities[activity];
    // Keeps the main location along with the number, so that the time per place can be summed
    // later without going back to the table.
    starts_.push_back({at, activity, a.mainLocation});
    seen_.insert(activity);
    // Reasons for not being seen are of no use once the activity has run. AfterPass skips
    // everything in seen_, so they are not gathered again.
    pickBlockers_.erase(activity);
}

YearStats::Blocked YearStats::Blocker(const GameManager::Activity& a) const {
    // The stages follow the eligibility rules in order; the later the stage that stops an
    // activity, the closer it came.
    const auto& s = *SaveManager::save;
    // Being in the wrong place is stage 0, the farthest from running. PrintNeverSeen relies on
    // this number to tell that Pilco was never in the right place at a pick.
    if (a.mainLocation != s._location) return {0, std::string("Pilco was at ") + Place(s._location)};
    if (!a.CheckDates()) return {1, "its dates had not come"};
    if (!a.CheckTiming()) return {2, "its hours had not come"};
    if (!a.CheckCarrots()) {
        // CheckCarrots does not say which limit failed. Being short of a positive minimum is
        // tested first: with 1000 required and 400 owned the reason is "needs 1000 carrots".
        // Otherwise the maximum must have been the cause.
        if (a.requiredCarrots > 0 && s.carrots < a.requiredCarrots)
            return {3, "needs " + std::to_string(a.requiredCarrots) + " carrots"};
        return {3, "needs fewer than " + std::to_string(a.maximumCarrots) + " carrots"};
    }
    // A RANDOM condition draws from the shared generator; the figures must not change the run.
    auto& rng = engine::Random::Shared();
    // Every path from here to set_state must stay free of returns. That is why a failed condition
    // stores its text and breaks out of the loop instead of returning at once.
    const auto state = rng.state();
    std::string why;
    for (const auto& c : a.conditions)
        if (!c.Check()) {
            why = std::string("its condition ") + std::string(CustomDialogueCondition::TypeName(c.conditionType)) +
                  (c.reverseCheck ? " (reversed) " : " ") + std::to_string(c.value) + " did not hold";
            break;
        }
    rng.set_state(state);
    if (!why.empty()) return {4, why};
    for (int item : a.requiredItems)
        if (!Services().inventory().Has(item))
            return {5, "needs item " + std::to_string(item) + " (" + ItemName(item) + "), not owned"};
    // Only a character found by name with too low a level blocks the activity; a name that matches
    // no character is passed over.
    for (const auto& f : a._friendships)
        for (const auto& c : gm_.characters)
            if (c.name == f.name && c.friendShiplevel < f.friendship)
                return {6, "needs " + f.name + "'s friendship " + std::to_string(f.friendship) + " (was " +
                               std::to_string(c.friendShiplevel) + ")"};
    for (const auto& f : a.restrictedSleepTime)
        if (SaveManager::SaveSleepExists(f)) return {7, "the flag " + f + " held it back"};
    for (const auto& f : a.sleepTimeRequired)
        if (!SaveManager::SaveSleepExists(f)) return {8, "needs the flag " + f + ", never set"};
    // An empty reason means that nothing stands in the way. Stage 9 ranks above all real blockers,
    // so an activity that was eligible even once is remembered as such.
    return {9, {}};
}

// Does two jobs. Festivals are examined on each pass, because they must be seen on particular
// days; the other activities are examined only when a new one was picked, since only then could
// they have been chosen.
void YearStats::AfterPass(engine::DateTime now, bool switched) {
    const auto& table = gm_.activities;
    const int running = SaveManager::save->_currentActivity;
    for (int n : festivals_) {
        const auto& a = table[n];
        // A festival that is running, or whose calendar is closed now, needs no explanation for
        // this pass.
        if (n == running || !CalendarOpen(a, now)) continue;
        std::string why = Blocker(a).why;
        if (why.empty()) why = "it could have run, but " + table[running].activityName + " was running";
        // Counts passes per festival, day and reason, so that PrintFestivals can later add up just
        // the days of one window.
        ++festivalBlockers_[n][DayNumber(now)][why];
    }
    if (!switched) return;
    ++picks_;
    for (int n = 0; n < table.Length(); ++n) {
        const auto& a = table[n];
        // Nonrollable activities are never candidates in a pick; PrintNeverSeen explains them
        // through WhoStarts instead.
        if (seen_.count(n) || a.nonrollable) continue;
        Blocked b = Blocker(a);
        if (b.why.empty()) b.why = "eligible, never drawn";
        auto& best = pickBlockers_[n];
        // Keeps only the reasons from the closest the activity ever came to running. If picks stop
        // it at stages 0, 2, 2 and 1, the two stage 2 reasons remain: the first of them clears
        // what stage 0 left, and the later stage 1 is ignored.
        if (b.stage > best.stage) best = {b.stage, {}};
        if (b.stage == best.stage) ++best.reasons[b.why];
    }
}

std::vector<YearStats::Span> YearStats::Spans() const {
    std::vector<Span> out;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        // Each start lasts until the next one, and the last lasts until the end of the run.
        const auto to = i + 1 < starts_.size() ? starts_[i + 1].at : end_;
        // Drops spans without length, as when two switches happen at the same moment. The sleeps
        // in PrintNights are then joined across the gap, because their times still touch.
        if (to > starts_[i].at) out.push_back({starts_[i].at, to, starts_[i].activity, starts_[i].main});
    }
    return out;
}

void YearStats::Print(std::FILE* out) const {
    const auto spans = Spans();
    std::fprintf(out, "\nThe year's figures, %s to %s\n", from_.ToShortString().c_str(), end_.ToShortString().c_str());
    PrintPlaces(out, spans);
    PrintFestivals(out, spans);
    PrintNights(out, spans);
    PrintNeverSeen(out);
}

void YearStats::PrintPlaces(std::FILE* out, const std::vector<Span>& spans) const {
    std::map<Location, double> hours;
    double total = 0;
    for (const auto& s : spans) {
        const double h = (s.to - s.from).TotalHours();
        hours[s.main] += h;
        // Adds up the time at every place, including any that is not in the printed list, so the
        // shares shown are of the whole run.
        total += h;
    }
    std::fprintf(out, "\nShare of the time per main location\n");
    for (Location l : {Location::MushroomVillage, Location::City, Location::Yukiyama, Location::Blimp, Location::Forest,
                       Location::Hareshima})
        std::fprintf(out, "  %-15s %5.1f %%  %8.1f h\n", Place(l), total > 0 ? 100 * hours[l] / total : 0.0, hours[l]);
}

void YearStats::PrintFestivals(std::FILE* out, const std::vector<Span>& spans) const {
    const auto& table = gm_.activities;
    // The days each festival ran on.
    std::map<int, std::set<long>> ranOn;
    // A run is credited to the day on which it started.
    for (const auto& s : spans)
        if (festivals_.count(s.activity)) ranOn[s.activity].insert(DayNumber(s.from));
    struct Miss {
        int n;
        std::string when, why;
    };
    std::vector<Miss> misses;
    std::vector<std::string> lines;
    int festivals = 0, seenAll = 0;
    // The end of the span is exclusive. Stepping back one tick keeps a run that ends at midnight
    // from counting the day that begins there.
    const long first = DayNumber(from_), last = DayNumber(end_.AddTicks(-1));
    for (int n = 0; n < table.Length(); ++n) {
        const auto& a = table[n];
        if (!festivals_.count(n)) continue;
        // Its days within the span, grouped into the windows of the calendar (one a year).
        std::vector<std::vector<long>> windows;
        for (long d = first; d <= last; ++d) {
            bool open = false;
            // A day belongs to the festival if the calendar is open at one of its full hours
            // inside the span. The search stops at the first such hour.
            for (int h = 0; h < 24 && !open; ++h) {
                const auto t = FromDayNumber(d).AddHours(h);
                open = t >= from_ && t < end_ && CalendarOpen(a, t);
            }
            if (!open) continue;
            // A gap in the day numbers starts a new window: open days 10, 11, 12 and 20 give one
            // window of three days and one of a single day.
            if (windows.empty() || windows.back().back() != d - 1) windows.emplace_back();
            windows.back().push_back(d);
        }
        // A festival with no open day in the span is neither seen nor missed, and stays out of
        // both totals.
        if (windows.empty()) continue;
        ++festivals;
        int days = 0, daysSeen = 0;
        bool all = true;
        // The conditional yields a temporary set, and binding it to a const reference keeps it
        // alive for the rest of the loop body.
        const auto& ran = ranOn.count(n) ? ranOn.at(n) : std::set<long>{};
        for (const auto& w : windows) {
            bool seen = false;
            std::map<std::string, int> why;
            for (long d : w) {
                ++days;
                if (ran.count(d)) {
                    ++daysSeen;
                    seen = true;
                }
                // Looks up with find because this method is const and must not create entries. The
                // counts of all days in the window are added together before the top reasons are
                // chosen.
                if (auto it = festivalBlockers_.find(n); it != festivalBlockers_.end())
                    if (auto day = it->second.find(d); day != it->second.end())
                        for (const auto& [reason, count] : day->second) why[reason] += count;
            }
            // One run on any day of a window is enough for that window. The festival counts as
            // seen only if none of its windows was missed.
            if (!seen) {
                all = false;
                const std::string when = w.size() == 1 ? DayText(w.front()) : DayText(w.front()) + " to " + DayText(w.back());
                misses.push_back({n, when, why.empty() ? "no check pass fell in its hours" : TopReasons(why)});
            }
        }
        if (all) ++seenAll;
        char buf[256];
        // A longer line is cut off at the size of the buffer instead of overflowing it.
        std::snprintf(buf, sizeof buf, "  %s %4d  %-34s %-13s seen on %d of its %d day%s", all ? "ok  " : "MISS", n,
                      a.activityName.c_str(), Place(a.mainLocation), daysSeen, days, days == 1 ? "" : "s");
        lines.push_back(buf);
    }
    std::fprintf(out, "\nFestivals seen on their days: %d of %d\n", seenAll, festivals);
    for (const auto& l : lines) std::fprintf(out, "%s\n", l.c_str());
    if (misses.empty()) return;
    std::fprintf(out, "Festivals missed: %zu\n", misses.size());
    for (const auto& m : misses)
        std::fprintf(out, "  %4d  %-34s %s: %s\n", m.n, table[m.n].activityName.c_str(), m.when.c_str(), m.why.c_str());
}

void YearStats::PrintNights(std::FILE* out, const std::vector<Span>& spans) const {
    const auto& table = gm_.activities;
    // Pilco's sleeps: back-to-back bed activities are one sleep.
    struct Sleep {
        engine::DateTime from, to;
    };
    std::vector<Sleep> sleeps;
    for (const auto& s : spans) {
        if (!rules_.IsBed(s.activity)) continue;
        // Two bed activities that touch become one sleep: 22:00 to 02:00 followed by 02:00 to
        // 07:00 counts as nine hours.
        if (!sleeps.empty() && sleeps.back().to == s.from) sleeps.back().to = s.to;
        else sleeps.push_back({s.from, s.to});
    }
    struct Night {
        long day = 0;
        double longest = 0;
        engine::DateTime bed, up;
        std::string event, awake;
    };
    std::vector<Night> nights;
    for (long d = DayNumber(from_);; ++d) {
        const auto dusk = FromDayNumber(d).AddHours(rules_.fromHour);
        const auto dawn = FromDayNumber(d + 1).AddHours(rules_.toHour);
        // Only nights that lie wholly within the span are judged. The loop has no other end
        // condition, so this is also where it stops; a first night that began before the span is
        // skipped by the next line.
        if (dawn > end_) break;
        if (dusk < from_) continue;
        Night night;
        night.day = d;
        for (const auto& sl : sleeps) {
            // Only the part of a sleep between dusk and dawn counts towards its length, but the
            // bed and rising times are kept as they were. With a window from 20:00 to 10:00, a
            // sleep from 19:30 to 07:00 counts 11 hours and shows 19:30 as bedtime.
            const auto a = std::max(sl.from, dusk), b = std::min(sl.to, dawn);
            if (b <= a) continue;
            const double h = (b - a).TotalHours();
            if (h > night.longest) {
                night.longest = h;
                night.bed = sl.from;
                night.up = sl.to;
            }
        }
        for (const auto& s : spans) {
            if (s.to <= dusk || s.from >= dawn) continue;
            // The first named night event that overlaps the night is kept; a later one does not
            // replace it.
            if (rules_.IsNightEvent(s.activity) && night.event.empty()) night.event = table[s.activity].activityName;
            // What kept him up: the activity running at midnight when he was not in bed.
            const auto midnight = FromDayNumber(d + 1);
            // Includes the start and excludes the end, so when a switch falls exactly at midnight
            // only the activity that begins then is named.
            if (s.from <= midnight && s.to > midnight && !rules_.IsBed(s.activity))
                night.awake = table[s.activity].activityName + " at " + Place(s.main);
        }
        nights.push_back(night);
    }
    std::vector<double> lengths;
    std::vector<int> bedMinutes, upMinutes;
    // Points into nights, which must therefore not grow or be reordered from here on.
    std::vector<const Night*> short_;
    int exempt = 0;
    for (const auto& n : nights) {
        if (n.longest > 0) {
            lengths.push_back(n.longest);
            // Bedtimes after midnight count on from 24:00 so that the evening sorts before them.
            int bed = n.bed.Hour() * 60 + n.bed.Minute();
            // A bedtime of 00:30 becomes 1470 minutes and so sorts after 23:00, which is 1380.
            // Without this the median and the latest bedtime would come out wrong.
            if (bed < 12 * 60) bed += 24 * 60;
            bedMinutes.push_back(bed);
            upMinutes.push_back(n.up.Hour() * 60 + n.up.Minute());
        }
        // The small margin keeps a sleep of exactly the minimum length from failing through
        // floating-point rounding. A night that falls short is excused if a named night event took
        // place in it.
        if (n.longest + 1e-9 >= rules_.minimumHours) continue;
        if (!n.event.empty()) ++exempt;
        else short_.push_back(&n);
    }
    // Takes its list by value, so sorting does not disturb the caller's data. For an even count it
    // returns the upper of the two middle values: 6, 7, 8 and 9 give 8. The list must not be
    // empty.
    const auto median = [](auto v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // Brings minutes counted past 24:00 back onto the clock, so 1470 prints as 00:30.
    const auto clockOf = [](int minutes) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
        return std::string(buf);
    };
    const int slept = static_cast<int>(nights.size()) - static_cast<int>(short_.size()) - exempt;
    std::fprintf(out, "\nNights slept (one sleep of %.0f h or more between %02d:00 and %02d:00): %d of %zu\n",
                 rules_.minimumHours, rules_.fromHour, rules_.toHour, slept, nights.size());
    if (exempt) std::fprintf(out, "  nights kept up by a named night event: %d\n", exempt);
    // This one check covers the bed and rising times too, because all three lists are filled
    // together.
    if (!lengths.empty()) {
        std::fprintf(out, "  longest sleep of the night: shortest %s, median %s, longest %s\n",
                     Hours(*std::min_element(lengths.begin(), lengths.end())).c_str(), Hours(median(lengths)).c_str(),
                     Hours(*std::max_element(lengths.begin(), lengths.end())).c_str());
        std::fprintf(out, "  in bed: median %s, latest %s; up: median %s, latest %s\n", clockOf(median(bedMinutes)).c_str(),
                     clockOf(*std::max_element(bedMinutes.begin(), bedMinutes.end())).c_str(),
                     clockOf(median(upMinutes)).c_str(), clockOf(*std::max_element(upMinutes.begin(), upMinutes.end())).c_str());
    }
    std::size_t shown = 0;
    for (const Night* n : short_) {
        // Prints at most 20 short nights. With 23 of them, the 21st turn prints "... and 3 more"
        // and ends the list.
        if (++shown > 20) {
            std::fprintf(out, "  ... and %zu more\n", short_.size() - 20);
            break;
        }
        const std::string what = n->longest > 0 ? Hours(n->longest) + " from " + Clock(n->bed) : std::string("no sleep");
        std::fprintf(out, "  short: night of %s: %s%s\n", DayText(n->day).c_str(), what.c_str(),
                     n->awake.empty() ? "" : (", awake at midnight: " + n->awake).c_str());
    }
}

std::string YearStats::WhoStarts(int n) const {
    const auto& table = gm_.activities;
    const auto& a = table[n];
    // Ways of starting an activity that cannot be read from the activity table, keyed by activity
    // number. A change to the numbering of activities has to be carried over here by hand.
    static const std::map<int, const char*> kButtons = {
        {0, "the home button at night"},   {1, "the home button by day"},   {21, "the town button by day"},
        {23, "the town button at night"},  {97, "the train button"},        {100, "the hotel button at night"},
        {101, "the hotel button by day"},  {106, "the hotel button at night, with 1000 carrots"},
        {108, "the hotel button by day, with 1000 carrots"}, {123, "the city button"}, {131, "the mall button"},
        {30, "a lake stargazing asked for on 5 February at 23:00"}, {32, "the tutorial"}, {37, "a new game"},
        {36, "the fertiliser"},           {305, "a mini-game's end page"},  {192, "the lunch-tray run with the snowboard"},
        {260, "the scooter run with stolen gas"}, {233, "the deep-forest exploration, when Pilco faints"}};
    std::vector<std::string> ways;
    if (auto it = kButtons.find(n); it != kButtons.end()) ways.push_back(it->second);
    if (a.location == GameManagerTypes::SubLocation::Forest_Deep) ways.push_back("the deep-forest exploration");
    // Searches the whole table for activities that lead on to this one, and marks those that were
    // never seen themselves, since a follow-up cannot come from them.
    for (int m = 0; m < table.Length(); ++m)
        if (table[m].nextActivity == n)
            ways.push_back("the follow-up of " + std::to_string(m) + " " + table[m].activityName +
                           (seen_.count(m) ? "" : " (never seen)"));
    for (const auto& lp : gm_.leaveParameters)
        for (const auto& r : lp.routines)
            if (r.preLeaveActivity == n || r.leaveActivity == n) {
                ways.push_back(std::string("a leave routine of ") + Place(lp.location));
                // Leaves only the inner loop, so a place is named once however many of its
                // routines lead here, while other places are still searched.
                break;
            }
    if (ways.empty()) return "nothing starts it";
    std::string out = "only " + ways.front();
    // Names at most three ways; from the fourth on the text ends in an ellipsis.
    for (std::size_t i = 1; i < ways.size() && i < 3; ++i) out += ", or " + ways[i];
    if (ways.size() > 3) out += ", ...";
    return out;
}

void YearStats::PrintNeverSeen(std::FILE* out) const {
    const auto& table = gm_.activities;
    std::vector<std::string> lines;
    std::map<std::string, int> groups;
    for (int n = 0; n < table.Length(); ++n) {
        if (seen_.count(n)) continue;
        const auto& a = table[n];
        std::string why;
        if (a.nonrollable) {
            why = WhoStarts(n);
        } else if (auto it = pickBlockers_.find(n); it != pickBlockers_.end()) {
            // The stored stage is the highest ever reached, so 0 means that the place was wrong at
            // every pick. The places Pilco was at instead would say less than the place he never
            // reached.
            if (it->second.stage == 0)
                why = std::string("Pilco was never at ") + Place(a.mainLocation) + " when an activity was picked";
            else
                why = TopReasons(it->second.reasons, 1);
        } else {
            // The first pass with a switch gives every unseen rollable activity an entry, so
            // having none means that no such pass took place.
            why = "no activity was picked in the span";
        }
        char buf[320];
        std::snprintf(buf, sizeof buf, "  %4d  %-34s %s", n, a.activityName.c_str(), why.c_str());
        lines.push_back(buf);
    }
    std::fprintf(out, "\nActivities never seen: %zu of %d (over %d picks)\n", lines.size(), table.Length(), picks_);
    for (const auto& l : lines) std::fprintf(out, "%s\n", l.c_str());
}
