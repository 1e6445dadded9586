/*
 * Plays the game without a screen over a span of virtual days and reports what a regular visitor
 * would have seen. The arguments become Options, and Timelapse::Run then sets up storage, clock
 * and random seeds, loads the world scene and wakes it once per visit. Facts come in two ways: the
 * game manager's signal feeds OnSwitch, and ScanLog reads the log and compares the saved location
 * after a visit. Both fill the same member lists, and Segments turns the bare start times into
 * spans for the summary and the picture. Summary and WriteSvg look activities up through the game
 * manager, so they have to run while the world still exists.
 */
#include "app/tools/timelapse_tool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/tools/cli.h"
#include "app/tools/timelapse_stats.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "scenes/scene_data.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: pilco timelapse --from \"YYYY-MM-DD HH:MM\" --days N [options]\n"
    "\n"
    "Runs the world headless on a virtual clock, as a player who opens the game every few\n"
    "minutes would see it: one line per activity switch, then a summary.\n"
    "\n"
    "options:\n"
    "  --every MINUTES   how often the player opens the game (default 30)\n"
    "  --seed S          make the run repeatable (the seed used is printed otherwise)\n"
    "  --data-dir DIR    play the game stored there (and keep it); default: a fresh game\n"
    "                    in a temporary folder that is removed afterwards\n"
    "  --svg FILE        also draw the days as a picture, one row per day\n"
    "  --stats           print the year's figures instead of every switch: the share of time\n"
    "                    per place, the festivals seen on their days (and why any was missed),\n"
    "                    the nights slept and their lengths, the activities never seen and why\n";

using Location = GameManagerTypes::Location;

// Puts "?" in place of a null name, because the result goes straight into printf as a %s argument.
const char* LocationName(Location l) {
    const char* name = GameManagerTypes::LocationName(l);
    return name ? name : "?";
}

// Has no default case, so a compiler that checks enum switches can point out a location without a
// colour. The grey at the end serves values outside the listed ones.
const char* LocationColour(Location l) {
    switch (l) {
        case Location::MushroomVillage: return "#8cc477";
        case Location::City: return "#9aa7c2";
        case Location::Yukiyama: return "#b9dff2";
        case Location::Blimp: return "#c3a2e0";
        case Location::Forest: return "#4f8f5a";
        case Location::Hareshima: return "#f2c06b";
    }
    return "#cccccc";
}

// Sets the order of both the summary table and the picture's legend. A location left out here
// would be missing from both.
constexpr Location kAllLocations[] = {Location::MushroomVillage, Location::City,   Location::Yukiyama,
                                      Location::Blimp,           Location::Forest, Location::Hareshima};

// RunTimelapseTool checks the ranges before a Timelapse gets these. An empty seed means one taken
// from the clock, an empty dataDir a temporary folder, and an empty svg no picture.
struct Options {
    engine::DateTime from;
    int days = 0;
    int every = 30;
    std::optional<std::uint32_t> seed;
    std::optional<fs::path> dataDir;
    std::optional<fs::path> svg;
    bool stats = false;
};

// Holds only the start of an activity; its end is not known until the next switch, so Segments
// works it out later.
struct Switch {
    engine::DateTime at;
    int activity = 0;
    Location main = Location::MushroomVillage;
};

struct Segment {
    engine::DateTime from, to;
    int activity;
    Location main;
};

// Makes text fit for XML in a single pass over the input, so an ampersand it adds is never escaped
// a second time. Other bytes, including those of UTF-8 letters, pass through unchanged.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Where a game that is thrown away at the end is played: a folder in memory when the system has
// one (a year's saves, renamed into place hundreds of times a day, take most of a run on a disk),
// unless TMPDIR says otherwise.
fs::path ThrowAwayFolder() {
    std::error_code ec;
    // An empty TMPDIR counts as unset. The memory folder must also be writable, not just present,
    // or the system's usual temporary folder is used.
    const char* tmp = std::getenv("TMPDIR");
    if ((!tmp || !*tmp) && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

class Timelapse {
public:
    explicit Timelapse(Options o) : options_(std::move(o)) {}

    int Run();

private:
    void Open(engine::World& world);
    void Frames(engine::World& world, int atLeast);
    // Stays silent with --stats, so callers need not check the mode before they report an event.
    void Note(const std::string& text) {
        if (!options_.stats) std::printf("%s  -- %s\n", clock_.Now().ToShortString().c_str(), text.c_str());
    }
    void OnSwitch(int activity);
    void ScanLog();
    void Summary(engine::DateTime end);
    bool WriteSvg(const fs::path& file, engine::DateTime end) const;
    std::vector<Segment> Segments(engine::DateTime end) const;

    Options options_;
    engine::VirtualClock clock_;
    // Borrowed from the loaded scene, not owned. It is null until Run has loaded the world, which
    // is why Frames tests it.
    GameManager* gm_ = nullptr;
    std::vector<Switch> switches_;
    // Fed from two sides, the main location of each started activity and the saved location at
    // each scan, so a place can count as visited with no hours to its name.
    std::set<Location> visited_;
    std::vector<engine::DateTime> emptyPasses_;
    std::vector<std::string> errors_;
    int flights_ = 0;
    int leaveRoutines_ = 0;
    int tours_ = 0;
    // The distinct places landed at since the blimp last left the village. Being a set, it counts
    // a second landing at the same place once.
    std::set<Location> tourStops_;
    bool onTour_ = false;
    // The saved location at the previous scan. ScanLog detects a journey by the difference, so it
    // must be set from the save before the first scan.
    Location lastLocation_ = Location::MushroomVillage;
    // Filled only with --stats; its presence also decides which parts Summary prints.
    std::optional<YearStats> stats_;
};

// Runs at least the given number of frames and goes on while a scene loads or a fade runs. The cap
// of 600 frames, 10 virtual seconds, keeps a load that never finishes from hanging the run.
void Timelapse::Frames(engine::World& world, int atLeast) {
    // A location scene builds over a few frames; the player sees the activity once it is there.
    for (int i = 0; i < 600 && (i < atLeast || (gm_ && (gm_->SceneLoadInProgress() || gm_->FadeInProgress()))); ++i) {
        // The clock moves by the same sixtieth of a second as the world's step, so time of day and
        // frame time stay together.
        clock_.Advance(1.0 / 60.0);
        world.Step(1.0f / 60.0f);
    }
}

// Called by the game manager's signal, and once directly by Run for a stored game. The number is
// an index into the activity table.
void Timelapse::OnSwitch(int activity) {
    const auto& table = gm_->activities;
    const auto& a = table[activity];
    const auto& s = *SaveManager::save;
    // A stay that has run out ends through a leave routine: its pre-leave activity starts now.
    if (s._location != Location::MushroomVillage && s._location != Location::Blimp && gm_->TravelOver()) {
        // The first matching routine wins. The test on the pointer does the work of a break, which
        // would leave only the inner loop.
        const GameManager::LeaveParameter::LeaveRoutine* routine = nullptr;
        for (const auto& lp : gm_->leaveParameters)
            for (const auto& r : lp.routines)
                if (!routine && lp.location == s._location && r.preLeaveActivity == activity) routine = &r;
        // Without a match the switch is an ordinary one that happens to fall after the stay ran
        // out, and it is not counted as a leave routine.
        if (routine) {
            ++leaveRoutines_;
            Note(std::string("the stay at ") + LocationName(s._location) + " is over: leave routine " +
                 std::to_string(routine->preLeaveActivity) + " then " + std::to_string(routine->leaveActivity));
        }
    }
    const auto now = clock_.Now();
    switches_.push_back({now, activity, a.mainLocation});
    visited_.insert(a.mainLocation);
    if (stats_) {
        stats_->OnSwitch(now, activity);
        return;
    }
    // A negative time means the activity has no planned length.
    char planned[32];
    if (a._activitiesTime < 0) std::snprintf(planned, sizeof planned, "until ended");
    else std::snprintf(planned, sizeof planned, "%d min", a._activitiesTime);
    std::printf("%s  %-15s %4d  %-36s %s\n", now.ToShortString().c_str(), LocationName(a.mainLocation), activity,
                a.activityName.c_str(), planned);
}

void Timelapse::ScanLog() {
    auto& sink = engine::LogSink::Get();
    for (const auto& line : sink.Lines()) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. It depends on the exact wording of the log message: if that changes, the
        // count of empty passes stays at zero.
        if (line.text.rfind("No activity to run at ", 0) == 0) {
            emptyPasses_.push_back(clock_.Now());
            Note(line.text);
        } else if (line.level == engine::LogLevel::Error) {
            // The time given is that of the scan, which comes right after the visit's frames.
            errors_.push_back(clock_.Now().ToShortString() + "  " + line.text);
            Note("error: " + line.text);
        }
    }
    // Without this the next scan would count the same lines again.
    sink.Clear();

    const auto& s = *SaveManager::save;
    if (s._location != lastLocation_) {
        if (s._location == Location::Blimp) {
            ++flights_;
            // Only a departure from the village opens a tour. Boarding anywhere else leaves the
            // stops collected so far in place.
            if (lastLocation_ == Location::MushroomVillage) {
                onTour_ = true;
                tourStops_.clear();
            }
            Note(std::string("boards the blimp at ") + LocationName(lastLocation_) + " for " +
                 LocationName(s.travelLocation));
        } else if (lastLocation_ == Location::Blimp) {
            // A negative travel time marks a landing with no limit on the stay, which is reported
            // as being home.
            if (s._travelTime < 0) Note(std::string("the blimp lands at ") + LocationName(s._location) + ", home again");
            else
                Note(std::string("the blimp lands at ") + LocationName(s._location) + ", a stay of " +
                     std::to_string(s._travelTime) + " hours");
            // Village, Yukiyama, City, Forest, Hareshima and village again collects four stops and
            // counts one tour over five flights. Leaving out Forest gives three stops and no tour.
            // The order of the stops does not matter.
            if (onTour_ && s._location != Location::MushroomVillage) tourStops_.insert(s._location);
            if (onTour_ && s._location == Location::MushroomVillage) {
                if (tourStops_.size() == 4) ++tours_;
                onTour_ = false;
            }
        } else if (s._location == Location::MushroomVillage) {
            Note(std::string("back home from ") + LocationName(lastLocation_));
            // Coming home without a blimp seen at the previous scan ends the tour uncounted.
            onTour_ = false;
        } else {
            Note(std::string("now at ") + LocationName(s._location));
        }
        lastLocation_ = s._location;
    }
    visited_.insert(s._location);
}

// Plays one visit: the world wakes, runs until it has settled, and is then examined. Run pauses it
// and moves the clock beforehand.
void Timelapse::Open(engine::World& world) {
    // Taken before the frames run, because OnSwitch adds to the list during them; a changed size
    // tells the statistics that this pass started an activity.
    const std::size_t before = switches_.size();
    world.SetPaused(false);
    Frames(world, 1);
    ScanLog();
    if (stats_) stats_->AfterPass(clock_.Now(), switches_.size() != before);
}

// Each span lasts until the next start, and the last one until the given end. Starts at 08:00,
// 08:00 and 09:30 with an end of 12:00 give two spans, 08:00 to 09:30 and 09:30 to 12:00, since
// the first start has no length. A switch on the final visit falls at or just past the end and is
// dropped too.
std::vector<Segment> Timelapse::Segments(engine::DateTime end) const {
    std::vector<Segment> out;
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        const auto to = i + 1 < switches_.size() ? switches_[i + 1].at : end;
        if (to > switches_[i].at) out.push_back({switches_[i].at, to, switches_[i].activity, switches_[i].main});
    }
    return out;
}

void Timelapse::Summary(engine::DateTime end) {
    const auto segments = Segments(end);
    double total = 0;
    std::map<Location, double> byLocation;
    std::map<int, double> byActivity;
    for (const auto& seg : segments) {
        const double h = (seg.to - seg.from).TotalHours();
        total += h;
        byLocation[seg.main] += h;
        byActivity[seg.activity] += h;
    }
    // Guards the divisions below when there are no spans; every share then prints as 0 %.
    if (total <= 0) total = 1;
    // The figures of --stats show the share per place themselves, and a year's table of every
    // activity would bury them.
    if (!stats_) {
        std::printf("\nTime per main location\n");
        for (Location l : kAllLocations)
            std::printf("  %-15s %7.1f h  %5.1f %%%s\n", LocationName(l), byLocation[l], 100 * byLocation[l] / total,
                        visited_.count(l) ? "" : "   (never visited)");
        std::vector<std::pair<int, double>> acts(byActivity.begin(), byActivity.end());
        // Longest first. The pairs come from a map in order of activity number, and the stable
        // sort keeps that order between equal times.
        std::stable_sort(acts.begin(), acts.end(), [](auto& a, auto& b) { return a.second > b.second; });
        std::printf("\nTime per activity (%zu different activities)\n", acts.size());
        for (const auto& [n, h] : acts)
            std::printf("  %4d  %-36s %6.1f h  %5.1f %%\n", n, gm_->activities[n].activityName.c_str(), h, 100 * h / total);
    }
    std::printf("\nActivity switches: %zu\n", switches_.size());
    std::printf("Blimp flights: %d, whole tours (home, Yukiyama, City, Forest, Hareshima, home): %d\n", flights_, tours_);
    std::printf("Stays ended by a leave routine: %d\n", leaveRoutines_);
    std::printf("Main locations visited: %zu of 6\n", visited_.size());
    std::printf("Check passes that found no eligible activity: %zu\n", emptyPasses_.size());
    for (const auto& t : emptyPasses_) std::printf("  %s\n", t.ToShortString().c_str());
    // The diary as it filled, day by day.
    if (SaveManager::save && SaveManager::save->diarySaves && !stats_) {
        // The first ten characters of the short date text serve as the key for a day, and the map
        // prints the days in the order of that text.
        std::map<std::string, int> perDay;
        for (const auto& d : *SaveManager::save->diarySaves) ++perDay[d.dateAchieved.ToShortString().substr(0, 10)];
        std::printf("Diary pages earned: %zu\n", SaveManager::save->diarySaves->size());
        for (const auto& [day, n] : perDay) std::printf("  %s  %d\n", day.c_str(), n);
    }
    if (!errors_.empty()) {
        std::printf("Errors in the log: %zu\n", errors_.size());
        for (const auto& e : errors_) std::printf("  %s\n", e.c_str());
    }
    if (stats_) stats_->Print(stdout);
}

// Draws one row per calendar day and 46 pixels per hour, with the hour lines starting at x = 120.
// Returns false, after a message on stderr, when the file cannot be written.
bool Timelapse::WriteSvg(const fs::path& file, engine::DateTime end) const {
    const int labelW = 120, hourW = 46, rowH = 34, top = 56;
    // A start after midnight touches one more calendar day: two days from 08:00 on the 1st end at
    // 08:00 on the 3rd, which needs three rows.
    const int days = options_.days + (options_.from.Hour() || options_.from.Minute() ? 1 : 0);
    const int width = labelW + 24 * hourW + 20;
    const int height = top + days * rowH + 70;
    const engine::DateTime firstDay = options_.from.Date();
    std::string svg;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" font-family=\"sans-serif\">\n"
                  "<rect width=\"100%%\" height=\"100%%\" fill=\"#fbf8f1\"/>\n"
                  "<text x=\"%d\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Pilco's days from %s",
                  width, height, labelW, options_.from.ToShortString().c_str());
    svg += buf;
    if (options_.seed) svg += " (seed " + std::to_string(*options_.seed) + ")";
    svg += "</text>\n";
    // Goes up to and including 24 so that the right edge gets a line as well; only even hours
    // below 24 get a label.
    for (int h = 0; h <= 24; ++h) {
        const int x = labelW + h * hourW;
        std::snprintf(buf, sizeof buf,
                      "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#d8d2c4\"/>\n", x, top - 6, x,
                      top + days * rowH);
        svg += buf;
        if (h < 24 && h % 2 == 0) {
            std::snprintf(buf, sizeof buf, "<text x=\"%d\" y=\"%d\" font-size=\"10\" fill=\"#6b6455\">%02d:00</text>\n",
                          x + 2, top - 10, h);
            svg += buf;
        }
    }
    static const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int d = 0; d < days; ++d) {
        const auto day = firstDay.AddDays(d);
        std::snprintf(buf, sizeof buf, "<text x=\"8\" y=\"%d\" font-size=\"12\">%s %d %s</text>\n",
                      top + d * rowH + rowH / 2 + 4, kWeekdays[day.DayOfWeek()], day.Day(), kMonths[day.Month() - 1]);
        svg += buf;
    }
    for (const auto& seg : Segments(end)) {
        // Split at midnight: each day is its own row.
        for (auto from = seg.from; from < seg.to;) {
            // A span from 22:00 to 07:00 becomes a bar at x = 120 + 22 * 46 = 1132, 92 wide, and
            // on the next row one at x = 120, 322 wide. The next midnight is always later than the
            // current start, so the loop moves forward each time.
            const auto dayStart = from.Date();
            const auto to = std::min(seg.to, dayStart.AddDays(1));
            // The half is added before the cast cuts off the fraction, so a day count that comes
            // out slightly below a whole number still lands on its own row.
            const int row = static_cast<int>((dayStart - firstDay).TotalDays() + 0.5);
            const double x0 = labelW + (from - dayStart).TotalHours() * hourW;
            const double w = (to - from).TotalHours() * hourW;
            const auto& a = gm_->activities[seg.activity];
            std::snprintf(buf, sizeof buf,
                          "<rect x=\"%.1f\" y=\"%d\" width=\"%.1f\" height=\"%d\" fill=\"%s\" stroke=\"#fbf8f1\" "
                          "stroke-width=\"0.6\"><title>%s  %s  %d %s</title></rect>\n",
                          x0, top + row * rowH + 2, w, rowH - 4, LocationColour(seg.main), from.ToShortString().c_str(),
                          LocationName(seg.main), seg.activity, Escape(a.displayName).c_str());
            svg += buf;
            // Labels only where they fit (about 5.5 pixels a letter at this size).
            const std::string label = a.displayName.empty() ? a.activityName : a.displayName;
            // An hour is 46 pixels wide and gives (46 - 4) / 5.5, so 7 letters. The lower bound of
            // 0 matters for bars under 4 pixels, because a negative number must not be cast to an
            // unsigned type.
            const std::size_t fits = static_cast<std::size_t>(std::max(0.0, (w - 4) / 5.5));
            if (fits >= 4) {
                // One place is kept for the ellipsis. The text is shortened before it is escaped,
                // so an entity is never cut in half.
                std::string shown = label.size() <= fits ? label : label.substr(0, fits - 1) + "\xE2\x80\xA6";
                std::snprintf(buf, sizeof buf,
                              "<text x=\"%.1f\" y=\"%d\" font-size=\"9.5\" fill=\"#2b2a26\">%s</text>\n", x0 + 2,
                              top + row * rowH + rowH / 2 + 3, Escape(shown).c_str());
                svg += buf;
            }
            from = to;
        }
    }
    int lx = labelW;
    const int ly = top + days * rowH + 30;
    for (Location l : kAllLocations) {
        std::snprintf(buf, sizeof buf,
                      "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"12\" fill=\"%s\"/>"
                      "<text x=\"%d\" y=\"%d\" font-size=\"12\">%s</text>\n",
                      lx, ly, LocationColour(l), lx + 22, ly + 11, LocationName(l));
        svg += buf;
        // Six entries of 170 pixels end at 1140, inside the picture's width of 1244.
        lx += 170;
    }
    svg += "</svg>\n";
    std::string error;
    if (!engine::files::WriteFileAtomic(file, svg, &error)) {
        std::fprintf(stderr, "pilco timelapse: cannot write %s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

// Returns the process exit code: 0 for a completed run, 1 when the set-up fails or the picture
// cannot be written.
int Timelapse::Run() {
    std::optional<fs::path> tempDir;
    fs::path dataDir;
    if (options_.dataDir) {
        dataDir = *options_.dataDir;
    } else {
        // mkdtemp writes the real name over the X characters, so it needs a string it can change,
        // and the pattern holds the folder's path afterwards.
        std::string pattern = (ThrowAwayFolder() / "pilco-timelapse-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "pilco timelapse: cannot make a temporary folder\n");
            return 1;
        }
        tempDir = dataDir = pattern;
        // A game that is thrown away at the end gains nothing from waiting for the disk on
        // each of its hundreds of saves; a game in --data-dir keeps every protection.
        engine::files::SetDurableWrites(false);
    }
    const std::uint32_t seed = options_.seed.value_or(engine::Random::ClockSeed());
    if (!options_.seed) std::printf("seed %u (pass --seed %u to see this run again)\n", seed, seed);

    // The log goes to the data folder's file; the terminal gets the time-lapse itself.
    engine::LogSink::Get().SetEcho(false);
    GameBoot::ConfigureStorage(dataDir, true);
    engine::Resources::SetRoot(GameBoot::ContentFolder());
    // The clock is set and put in charge before the world and the save are prepared, so code that
    // asks it for the time during set-up gets the start of the run.
    clock_.Set(options_.from);
    engine::ScopedClock scopedClock(clock_);
    // Both this generator and the shuffle helper need the seed; with one of them left out, the
    // same --seed could give different runs.
    engine::Random::Shared().InitState(seed);
    IEnumerableExtension::SetShuffleSeed(seed);
    GameBoot::PrepareWorld();
    SaveManager::Init();
    SceneData::Reset();
    // Drops what the set-up logged, so the first scan counts only messages from the loading of the
    // scene onwards.
    engine::LogSink::Get().Clear();

    int exitCode = 0;
    {
        // The real world scene, with the one switch it has for this: no fades, no camera work.
        nlohmann::json doc;
        try {
            // This is a copy in memory, so the switch set below does not reach the content file. A
            // missing list of objects or components throws and ends in the catch below.
            doc = *engine::Resources::LoadJson("scenes/Pilcorama.scene.json");
            for (auto& object : doc.at("objects"))
                if (object.value("name", "") == "GameManager")
                    for (auto& c : object.at("components"))
                        if (c.value("type", "") == "GameManager") c["timelapseMode"] = true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pilco timelapse: the world scene does not read: %s\n", e.what());
            return 1;
        }
        // Lives in this inner block so that it is gone before the preferences are saved and the
        // temporary folder is deleted.
        engine::World world;
        world.scenes().LoadSceneFromJson(doc, engine::LoadSceneMode::Single);
        gm_ = GameManager::instance;
        if (!gm_ || gm_->activities.empty() || !SaveManager::save) {
            std::fprintf(stderr, "pilco timelapse: the world scene has no game manager with an activity table\n");
            return 1;
        }
        Frames(world, 1);
        auto& s = *SaveManager::save;
        lastLocation_ = s._location;
        if (options_.stats) {
            std::string error;
            auto rules = LoadNightRules(GameBoot::ContentFolder(), &error);
            if (!rules) {
                std::fprintf(stderr, "pilco timelapse: %s %s\n", NightRules::File, error.c_str());
                return 1;
            }
            // Created before the signal is connected, so the statistics receive the very first
            // switch. The end is the same one the visits below run to.
            stats_.emplace(*gm_, std::move(*rules), options_.from, options_.from.AddDays(options_.days));
        }
        gm_->activitySwitched.Connect([this](int n) { OnSwitch(n); });
        if (!gm_->TutorialFinished()) {
            // The player of a time-lapse has been through the first day with Ruzi.
            s.tutorialProgress = 5;
            s.helpViewed = true;
            Note("a new game, with the tutorial counted as done");
            const int h = clock_.Now().Hour();
            // The hours 7 to 18 start with activity 1, the others with activity 0: at 18:59 it is
            // 1, at 19:00 it is 0.
            gm_->SetActivity(h < 7 || h > 18 ? 0 : 1, false, false);
            Frames(world, 1);
        } else {
            // A stored game is already in the middle of an activity. Without this call the record
            // would begin at the first switch, and the time before it would be lost.
            OnSwitch(s._currentActivity);
        }
        ScanLog();

        const engine::DateTime end = options_.from.AddDays(options_.days);
        // The first visit comes one interval after the start, and one that falls exactly on the
        // end still counts: one day at 30 minutes makes 48 visits.
        for (engine::DateTime next = options_.from.AddMinutes(options_.every); next <= end;
             next = next.AddMinutes(options_.every)) {
            world.SetPaused(true);
            // The jump happens while the world is paused, as if the game were closed. Setting an
            // absolute time also keeps the few frames of each visit from adding up; they take at
            // most 10 seconds and the interval is at least a minute, so the clock never goes back.
            clock_.Set(next);
            Open(world);
        }
        world.SetPaused(true);
        Summary(end);
        if (options_.svg && !WriteSvg(*options_.svg, end)) exitCode = 1;
    }
    engine::PlayerPrefs::Save();
    // Detaches the log from its file in the data folder before that folder may be removed.
    engine::LogSink::Get().SetFile({});
    IEnumerableExtension::SetShuffleSeed(std::nullopt);
    if (tempDir) {
        // This setting and the shuffle seed belong to the whole process, so they are put back for
        // whatever runs after this tool.
        engine::files::SetDurableWrites(true);
        std::error_code ec;
        // Passing an error code keeps a failed removal from throwing, so it does not change the
        // result of the run.
        fs::remove_all(*tempDir, ec);
    }
    return exitCode;
}

// Refuses empty text and trailing characters such as "12x". A number too large for long comes back
// from strtol as the largest long, which the range check then rejects, so the cast to int cannot
// lose anything.
std::optional<int> ParseInt(const std::string& text, int min, int max) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || v < min || v > max) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

// Fail does not leave the function, so the remaining options are still taken before Finish decides
// between the usage text and the run.
int RunTimelapseTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "timelapse");
    if (args.Help()) return cli::Usage("timelapse", "", kUsage);
    Options o;
    const auto from = args.Take("--from");
    const auto days = args.Take("--days");
    if (!from) args.Fail("--from is needed");
    else if (auto t = engine::DateTime::Parse(*from)) o.from = *t;
    else args.Fail("--from wants \"YYYY-MM-DD HH:MM\", got \"" + *from + "\"");
    if (!days) args.Fail("--days is needed");
    else if (auto n = ParseInt(*days, 1, 3660)) o.days = *n;
    else args.Fail("--days wants a whole number from 1 to 3660, got \"" + *days + "\"");
    if (auto every = args.Take("--every")) {
        if (auto n = ParseInt(*every, 1, 1440)) o.every = *n;
        else args.Fail("--every wants minutes from 1 to 1440, got \"" + *every + "\"");
    }
    if (auto seed = args.Take("--seed")) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(seed->c_str(), &end, 10);
        // The test for empty input comes first, which makes the call to front() valid. The minus
        // sign needs its own test because strtoull accepts one and wraps the value around, which
        // can land inside the allowed range.
        if (end == seed->c_str() || *end != '\0' || v > 0xFFFFFFFFull || seed->front() == '-')
            args.Fail("--seed wants a whole number from 0 to 4294967295, got \"" + *seed + "\"");
        else
            o.seed = static_cast<std::uint32_t>(v);
    }
    if (auto dir = args.Take("--data-dir")) o.dataDir = fs::path(*dir);
    if (auto svg = args.Take("--svg")) o.svg = fs::path(*svg);
    o.stats = args.Flag("--stats");
    if (!args.Finish()) return cli::Usage("timelapse", args.Error(), kUsage);
    return Timelapse(std::move(o)).Run();
}
