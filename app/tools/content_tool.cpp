/*
 * Runs the content check: a Checker loads the world scene, fills its tables from it and passes
 * them through a series of rule checks that add lines to one shared list of problems and one of
 * warnings. The order in Run matters, because later steps read what earlier ones stored, such as
 * the reserved items, the activity and character tables and the flags found in the dialogues. A
 * broken rule is recorded and the run goes on, while an exception ends the series that depends on
 * the world scene. Problems make the result 1; warnings alone leave it at 0.
 */
#include "app/tools/collections_check.h"
#include "app/tools/content_tool.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tools/cli.h"
#include "app/tools/content_art_check.h"
#include "app/tools/content_dialogue_check.h"
#include "app/tools/content_load_check.h"
#include "app/tools/content_shop_check.h"
#include "app/tools/content_rhythm.h"
#include "app/tools/interface_check.h"
#include "app/tools/translation_check.h"
#include "app/tools/moving_check.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "core/text_helpers.h"
#include "engine/core/field_json.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/io/files.h"
#include "engine/io/json_nesting.h"
#include "engine/io/resources.h"
#include "app/tools/audio_check.h"
#include "app/tools/picture_check.h"
#include "app/tools/scene_check.h"
#include "items/item_checks.h"
#include "items/pilco_item_data.h"
#include "scenes/camera_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: pilco content check [--content DIR]\n"
    "\n"
    "Loads every table of the world scene and reports each broken rule the game relies on,\n"
    "with its file and entry. DIR defaults to the game's own content folder.\n";

using Types = GameManagerScheduleTypes;
using Activity = Types::Activity;
using Location = GameManagerTypes::Location;
using SubLocation = GameManagerTypes::SubLocation;
using Type = CustomDialogueCondition::ConditionType;

// Both the upper bound for sub-location numbers and the end of the loop that demands borders for
// each of them. If it is raised, MainOf needs the new numbers too, since it puts unknown ones in
// MushroomVillage.
constexpr int kSubLocations = 48;  // MushroomVillage_Home (1) to Hareshima_Surf (48)

// Callers take a null result to mean that the value is no main location, so a value read from the
// content must be tested before its name goes into a string.
const char* LocationName(Location l) { return GameManagerTypes::LocationName(l); }

// The places that CheckLeaveRoutines and CheckCoverage go through; a main location left out here
// would get neither its coverage check nor its demand for a leave routine.
constexpr Location kLocations[] = {Location::MushroomVillage, Location::City,   Location::Yukiyama,
                                   Location::Blimp,           Location::Forest, Location::Hareshima};

// The main location each sub-location belongs to, by the place it names.
Location MainOf(int sub) {
    // The numbers do not lie in one block per place: 28 is City again after the Yukiyama numbers,
    // and 31 is the Blimp between Forest numbers. What no line names, such as 26, 29 and 37 to 41,
    // falls through to MushroomVillage. So does a number out of range, which is why
    // CheckActivities tests the range first.
    if (sub >= 9 && sub <= 14) return Location::City;
    if ((sub >= 15 && sub <= 25) || sub == 27) return Location::Yukiyama;
    if (sub == 28) return Location::City;
    if (sub == 30 || (sub >= 32 && sub <= 36)) return Location::Forest;
    if (sub == 31) return Location::Blimp;
    if (sub >= 42 && sub <= 48) return Location::Hareshima;
    return Location::MushroomVillage;
}

// A flag that an activity sets on itself when it starts and that holds it back: its once-a-day
// memory, which lets it go again later. It does not make the activity unavailable in general.
bool OnlyItsOwnMemory(const Activity& a) {
    // Each flag needs a SaveSleep call with the same argument in the activity's own onStartEvent;
    // calls in onEndEvent do not count. With the flags a and b but a call for a alone, the answer
    // is false. An empty list gives true, as nothing holds the activity back.
    for (const auto& f : a.restrictedSleepTime) {
        bool own = false;
        for (const auto& c : a.onStartEvent.calls) own = own || (c.method == "SaveSleep" && c.arg == f);
        if (!own) return false;
    }
    return true;
}

// Item numbers whose meaning the game's rules fix, reserved list or not.
const std::set<int> kFixedItems = {32, 37, 71, 112, 158, 159, 178, 179, 180, 181, 182, 186, 237};

// One activity whose number and place other rules rely on. CheckFixedNumbers compares these rows
// with the loaded table.
struct FixedActivity {
    // The index in the activity table. Inserting or removing an entry before it in the content
    // moves another activity to this number.
    int number;
    const char* use;
    Location main;
    std::vector<int> subs;  // empty: any place of that main location
};

// A row with several sub-locations accepts any one of them: 36 may stand at 1 or 2. The use text
// goes straight into the messages, so it should read well after the activity's name.
const FixedActivity kFixedActivities[] = {
    {0, "home at night (home button)", Location::MushroomVillage, {1}},
    {1, "home by day (home button)", Location::MushroomVillage, {1}},
    {11, "the lake activity that becomes 30 on 5 February at 23:00", Location::MushroomVillage, {}},
    {21, "town by day (town button, tutorial step 3)", Location::MushroomVillage, {4}},
    {23, "town at night (town button)", Location::MushroomVillage, {4}},
    {30, "Pilco's birthday eve (5 February from 23:00)", Location::MushroomVillage, {}},
    {32, "the tutorial visit (tutorial step 2)", Location::MushroomVillage, {}},
    {36, "fertilising the carrots", Location::MushroomVillage, {1, 2}},
    {37, "the first activity of a new game", Location::MushroomVillage, {}},
    {97, "the train (train button)", Location::MushroomVillage, {5}},
    {100, "the cubicle hotel at night (hotel button)", Location::City, {10}},
    {101, "the cubicle hotel by day (hotel button)", Location::City, {10}},
    {106, "the grand hotel at night (hotel button)", Location::City, {12}},
    {108, "the grand hotel by day (hotel button)", Location::City, {12}},
    {123, "the city (city button)", Location::City, {9}},
    {131, "the mall (mall button)", Location::City, {11}},
    {172, "the sheriff's night at the gas station", Location::MushroomVillage, {37}},
    {187, "the slope run that becomes 192 with the snowboard", Location::Yukiyama, {18}},
    {192, "the snowboard run", Location::Yukiyama, {18}},
    {259, "the scooter run that becomes 260 with stolen gas", Location::MushroomVillage, {}},
    {260, "the joyride on stolen gas", Location::MushroomVillage, {}},
    {305, "the restart after a mini-game", Location::MushroomVillage, {1}},
};

// Holds the state of one run. The check methods report through the two lists instead of returning
// a result, which lets them go on after a fault and leaves the verdict to the end of Run. Nothing
// is cleared in between, so a second Run on the same object would add to the findings of the
// first.
class Checker {
public:
    explicit Checker(fs::path root) : root_(std::move(root)) {}

    int Run();

private:
    // Returns void, so a void check can report and leave in one statement by returning this call.
    void Problem(const std::string& file, const std::string& text) { problems_.push_back(file + ": " + text); }
    void Warning(const std::string& file, const std::string& text) { warnings_.push_back(file + ": " + text); }
    std::optional<nlohmann::json> Load(const std::string& rel);
    // The value of a field of the world scene: its included file, or the value written inline.
    std::optional<nlohmann::json> TableOf(const nlohmann::json& component, const char* field, std::string& file);
    template <class T>
    bool ReadList(const nlohmann::json& list, const std::string& file, const char* what, std::vector<T>& out,
                  const std::function<std::string(std::size_t, const nlohmann::json&)>& label);
    // Accepts any number, also one outside the table, so a message about a wrong reference can be
    // built without reading past the activities.
    std::string Name(int n) const {
        if (n < 0 || n >= static_cast<int>(acts_.size())) return "activity " + std::to_string(n);
        return "activity " + std::to_string(n) + " (" + acts_[n].activityName + ")";
    }
    // The guard to use before indexing the activities with a number taken from the content. It
    // accepts 0, which is a real activity, although a follow-up of 0 means none.
    bool InTable(int n) const { return n >= 0 && n < static_cast<int>(acts_.size()); }

    void CheckWorldScene(const nlohmann::json& scene);
    void CheckActivities();
    void CheckFixedNumbers();
    void CheckPlaces();
    void CheckLeaveRoutines();
    void CheckTravel();
    void CheckCharacters();
    void CheckEvents(const Activity& a, int n);
    void CheckConditions(const std::vector<CustomDialogueCondition>& list, const std::string& file,
                         const std::string& where);
    void CheckCoverage();
    void CheckLivingScenes();
    void CheckItems();
    void CheckArt();
    void CheckDialogue();
    void CheckRhythmRules();
    void CheckInterfaceElements();

    fs::path root_;
    std::vector<std::string> problems_, warnings_;
    int translatedVersions_ = 0, glossaries_ = 0;
    // A copy of the whole world scene. ReadList looks up event targets in it, and the interface
    // and audio checks receive it, so Run must set it before the tables are read.
    nlohmann::json worldScene_;
    // Where each table was read from, filled in by TableOf: the included file, or the world scene
    // for an inline table. Messages name these files, so they follow the content if a table is
    // moved.
    std::string actsFile_, leaveFile_, travelFile_, charsFile_, bordersFile_;
    std::vector<Activity> acts_;
    std::vector<Types::LeaveParameter> leave_;
    std::vector<Types::TravelParameters> travel_;
    std::vector<Types::Characters> chars_;
    std::vector<CameraManager::LocationBorders> borders_;
    // Filled by Run before any activity, leave routine or scene is checked. If it were still empty
    // then, required items outside the fixed set would be reported as unknown.
    std::set<int> reservedItems_;
    int sleepTimes_ = 0;
    int itemCount_ = 0;
    int drawnObjects_ = 0;
    // Kept beyond CheckDialogue because CheckRhythmRules needs the flags and started activities
    // found there, and the closing summary needs the counts.
    DialogueReport dialogue_;
    int scores_ = 0;
    int pictures_ = 0;
    int diaryPages_ = 0, fish_ = 0;
};

// Reports the reason itself before it returns nothing, so callers just skip their work and must
// not report the same file again.
std::optional<nlohmann::json> Checker::Load(const std::string& rel) {
    auto text = engine::files::ReadFile(root_ / rel);
    if (!text) {
        Problem(rel, "missing");
        return std::nullopt;
    }
    // The depth is measured on the text, before parsing, so a file past the limit never becomes a
    // tree that later code would have to walk.
    if (!engine::JsonNestingWithin(*text)) {
        Problem(rel, "nests deeper than " + std::to_string(engine::kMaxJsonNesting) + " levels");
        return std::nullopt;
    }
    try {
        // Building the value in place avoids doubt about the conversion: the json type converts
        // implicitly to and from many types, which can make a plain return into an optional
        // ambiguous.
        return std::optional<nlohmann::json>(std::in_place, nlohmann::json::parse(*text));
    } catch (const std::exception& e) {
        Problem(rel, std::string("is not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> Checker::TableOf(const nlohmann::json& component, const char* field, std::string& file) {
    auto it = component.find(field);
    if (it == component.end()) {
        Problem("scenes/Pilcorama.scene.json", std::string("the ") + component.value("type", "?") + " has no \"" + field + "\"");
        return std::nullopt;
    }
    // An include is an object with that one key and a string value, as in {"include":
    // "data/a.json"}. Anything else, even an include beside a second key, is taken as the table
    // itself.
    if (it->is_object() && it->size() == 1 && it->contains("include") && (*it)["include"].is_string()) {
        file = (*it)["include"].get<std::string>();
        try {
            // Called for the exception it throws on a path it refuses; the returned path is not
            // used, and Load reads the file under the checker's own root.
            engine::Resources::PathOf(file);
        } catch (const std::exception& e) {
            Problem("scenes/Pilcorama.scene.json", std::string(field) + " includes \"" + file + "\": " + e.what());
            return std::nullopt;
        }
        return Load(file);
    }
    file = "scenes/Pilcorama.scene.json";
    return std::optional<nlohmann::json>(std::in_place, *it);
}

// Reads a JSON list into typed entries and goes on after a bad one, so a single run reports the
// faults of them all. The result is false for something that is no list or for an entry that
// cannot be read. An event target that is not in the scene is reported but leaves the result true.
template <class T>
bool Checker::ReadList(const nlohmann::json& list, const std::string& file, const char* what, std::vector<T>& out,
                       const std::function<std::string(std::size_t, const nlohmann::json&)>& label) {
    if (!list.is_array()) {
        Problem(file, std::string("the ") + what + " must be a list");
        return false;
    }
    bool ok = true;
    out.clear();
    // The table gets its full size before reading, so entry i of the file stays element i even
    // when a read fails. Activity numbers are such indexes: dropping a bad entry would shift every
    // later activity and set off false reports about follow-ups and fixed numbers.
    out.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Event targets are checked against the world scene below, not resolved here.
        std::vector<engine::PendingRef> pending;
        engine::FieldReadContext ctx;
        ctx.pending = &pending;
        ctx.where = file;
        try {
            engine::ReadField(list[i], out[i], &ctx);
        } catch (const std::exception& e) {
            Problem(file, label(i, list[i]) + ": " + e.what());
            ok = false;
        }
        // The names that reading left unresolved must equal the name of a root object of the world
        // scene; children are not searched here.
        for (const auto& p : pending) {
            bool found = false;
            for (const auto& o : worldScene_.value("objects", nlohmann::json::array()))
                if (o.value("name", "") == p.path) found = true;
            if (!found) Problem(file, label(i, list[i]) + ": an event names \"" + p.path + "\", which is not in the world scene");
        }
    }
    return ok;
}

// Finds the two components that hold the tables and reads each table into its member. The pointers
// lead into the scene that was passed in, and if a type occurs twice among the root objects, the
// last one counts.
void Checker::CheckWorldScene(const nlohmann::json& scene) {
    const nlohmann::json* gm = nullptr;
    const nlohmann::json* cam = nullptr;
    if (!scene.contains("objects") || !scene["objects"].is_array()) return Problem("scenes/Pilcorama.scene.json", "has no objects");
    for (const auto& o : scene["objects"]) {
        if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) continue;
        for (const auto& c : o["components"]) {
            if (!c.is_object()) continue;
            if (c.value("type", "") == "GameManager") gm = &c;
            if (c.value("type", "") == "CameraManager") cam = &c;
        }
    }
    // Leaving here keeps the tables empty, but Run still calls the later checks. One missing
    // GameManager therefore brings more lines after it, such as each fixed activity reported as
    // missing.
    if (!gm) return Problem("scenes/Pilcorama.scene.json", "has no GameManager");
    if (!cam) return Problem("scenes/Pilcorama.scene.json", "has no CameraManager with the borders table");

    // The outer function takes the kind of entry and returns the one that ReadList calls with
    // index and value, giving for example "character 3 (Ann)". It tests each type before reading,
    // because it is called for entries that have just failed to load and must not throw itself.
    auto label = [](const char* kind) {
        return [kind](std::size_t i, const nlohmann::json& j) {
            std::string s = std::string(kind) + " " + std::to_string(i);
            if (j.is_object() && j.contains("activityName") && j["activityName"].is_string())
                s += " (" + j["activityName"].get<std::string>() + ")";
            else if (j.is_object() && j.contains("name") && j["name"].is_string())
                s += " (" + j["name"].get<std::string>() + ")";
            return s;
        };
    };
    if (auto j = TableOf(*gm, "activities", actsFile_)) {
        // The activities file wraps its list in an object, unlike the other tables, which are
        // plain lists.
        if (!j->is_object() || !j->contains("activities")) Problem(actsFile_, "must hold {\"activities\": [...]}");
        else ReadList((*j)["activities"], actsFile_, "activities", acts_, label("activity"));
    }
    if (auto j = TableOf(*gm, "leaveParameters", leaveFile_))
        ReadList(*j, leaveFile_, "leave parameters", leave_, label("leave parameter"));
    if (auto j = TableOf(*gm, "travelParameters", travelFile_))
        ReadList(*j, travelFile_, "travel parameters", travel_, label("travel parameter"));
    if (auto j = TableOf(*gm, "characters", charsFile_)) ReadList(*j, charsFile_, "characters", chars_, label("character"));
    if (auto j = TableOf(*cam, "borders", bordersFile_)) ReadList(*j, bordersFile_, "borders", borders_, label("borders entry"));
}

// Compares the calls of both events with the type registry, so a misspelt operation shows up here
// and not when the activity runs. Run must have registered the game types before.
void Checker::CheckEvents(const Activity& a, int n) {
    const auto& reg = engine::TypeRegistry::Get();
    for (const auto* ev : {&a.onStartEvent, &a.onEndEvent}) {
        const char* which = ev == &a.onStartEvent ? "onStartEvent" : "onEndEvent";
        for (const auto& call : ev->calls) {
            const std::string where = Name(n) + " " + which + " " + call.method;
            // A call without a type is meant for the GameManager.
            const engine::TypeInfo* type = call.type.empty() ? reg.Find("GameManager") : reg.Find(call.type);
            if (!type) {
                Problem(actsFile_, where + ": unknown component type \"" + call.type + "\"");
                continue;
            }
            const engine::MethodInfo* m = type->FindMethod(call.method);
            if (!m) {
                Problem(actsFile_, where + ": " + type->name + " has no operation \"" + call.method + "\"");
                continue;
            }
            // A null argument counts as no argument at all, so an operation that takes one value
            // cannot be given null on purpose.
            if (m->arity == 1 && call.arg.is_null()) Problem(actsFile_, where + ": needs an argument");
            if (m->arity == 0 && !call.arg.is_null()) Problem(actsFile_, where + ": takes no argument");
            // The integer test comes first because reading another kind of value as an int could
            // throw, which would end the whole series of checks.
            if (call.method == "SetLocation" && (!call.arg.is_number_integer() || !LocationName(static_cast<Location>(call.arg.get<int>()))))
                Problem(actsFile_, where + ": " + call.arg.dump() + " is not a main location");
            if (call.method == "AddItem" && call.arg.is_number_integer()) {
                const int item = call.arg.get<int>();
                if (!reservedItems_.count(item) && !kFixedItems.count(item))
                    Problem(actsFile_, where + ": item " + std::to_string(item) + " is neither reserved nor a fixed item");
            }
        }
    }
}

// Shared by activities and leave routines; the caller supplies the file and the start of the
// message. An unknown type ends the work on that condition, since its value has no meaning that
// could be tested.
void Checker::CheckConditions(const std::vector<CustomDialogueCondition>& list, const std::string& file,
                              const std::string& where) {
    for (const auto& c : list) {
        const int t = static_cast<int>(c.conditionType);
        if (!CustomDialogueCondition::KnownType(t)) {
            Problem(file, where + ": unknown condition type " + std::to_string(t));
            continue;
        }
        if (c.conditionType == Type::DAYOFWEEK && (c.value < 0 || c.value > 6) && !c.reverseCheck)
            Problem(file, where + ": DAYOFWEEK " + std::to_string(c.value) + " is no weekday (0 Sunday to 6 Saturday)");
        // RANDOM 101 is reported and RANDOM 100 is not; with reverseCheck set, neither is. The
        // weekday rule above makes the same exception.
        if (c.conditionType == Type::RANDOM && c.value > 100 && !c.reverseCheck)
            Problem(file, where + ": RANDOM " + std::to_string(c.value) + " can never hold (the draw is 0 to 100)");
        if (c.conditionType == Type::ITEMREQUIRED && !reservedItems_.count(c.value) && !kFixedItems.count(c.value))
            Problem(file, where + ": item " + std::to_string(c.value) + " is neither reserved nor a fixed item");
    }
}

// Works in two passes: first the rules for single entries, then the follow-up chains, which need
// the whole table. The friendship rule reads the characters, and the item rules read the reserved
// list, so both must be loaded by now.
void Checker::CheckActivities() {
    std::map<std::string, int> names;
    const int count = static_cast<int>(acts_.size());
    for (int n = 0; n < count; ++n) {
        const Activity& a = acts_[n];
        const std::string who = Name(n);
        if (a.activityName.empty()) {
            Problem(actsFile_, "activity " + std::to_string(n) + " has no name: the table has a gap there");
            // The other rules would just repeat that the entry is empty, so a gap gives one line.
            continue;
        }
        // The map keeps the first activity with a name, because emplace does not replace an entry.
        // If 4, 9 and 12 share one, both 9 and 12 are reported against 4.
        if (auto [it, fresh] = names.emplace(a.activityName, n); !fresh)
            Problem(actsFile_, who + ": the name is already used by activity " + std::to_string(it->second));
        if (a.activityName.find_first_of("/\\ .") != std::string::npos)
            Problem(actsFile_, who + ": the name is also its template path and must not hold '/', '\\', ' ' or '.'");
        if (a.displayName.empty()) Problem(actsFile_, who + ": no displayName");
        // Zero alone is refused. A negative duration is valid and means that time does not end the
        // activity, which CheckFixedNumbers even demands of activity 37.
        if (a._activitiesTime == 0) Problem(actsFile_, who + ": lasts 0 minutes, so every check pass would end it");
        if (a.location == SubLocation::None) Problem(actsFile_, who + ": its sub-location is None, so it can never run");
        const int sub = static_cast<int>(a.location);
        if (sub < 0 || sub > kSubLocations) {
            // The range is tested before MainOf, which has an answer for any number. Sub-location
            // 0 is None, already reported above, and skips both branches.
            Problem(actsFile_, who + ": sub-location " + std::to_string(sub) + " does not exist");
        } else if (sub > 0 && MainOf(sub) != a.mainLocation) {
            Problem(actsFile_, who + ": sub-location " + std::to_string(sub) + " lies in " + LocationName(MainOf(sub)) +
                                   ", not in its main location " +
                                   (LocationName(a.mainLocation) ? LocationName(a.mainLocation) : "?"));
        }
        if (!LocationName(a.mainLocation))
            Problem(actsFile_, who + ": main location " + std::to_string(static_cast<int>(a.mainLocation)) + " does not exist");
        // Zero or less means no follow-up, so activity 0 cannot be one.
        if (a.nextActivity > 0 && !InTable(a.nextActivity))
            Problem(actsFile_, who + ": follow-up " + std::to_string(a.nextActivity) + " is outside the table (" +
                                   std::to_string(count) + " activities)");
        if (a.carryOverTimeToNext && a.nextActivity <= 0)
            Problem(actsFile_, who + ": carries its time over to a follow-up it does not have");
        for (const auto& r : a.dates)
            if (auto fault = DateRangeFault(r); !fault.empty())
                Problem(actsFile_, who + ": the date range " + DateRangeText(r) + " " + fault);
        // A window needs its start below its end within 0 to 24. One written 22-2 fails because 22
        // is not below 2; split into 22-24 and 0-2, both parts pass.
        for (const auto& t : a.timings)
            if (!(t.StartHour == 0 && t.EndHour == 24) && !(0 <= t.StartHour && t.StartHour < t.EndHour && t.EndHour <= 24))
                Problem(actsFile_, who + ": the hour window " + std::to_string(t.StartHour) + "-" + std::to_string(t.EndHour) +
                                       " never matches; a window past midnight must be split in two");
        if (a.endIfOverTiming && a.timings.empty())
            Problem(actsFile_, who + ": ends outside its hour windows but has none");
        for (int item : a.requiredItems)
            if (!reservedItems_.count(item) && !kFixedItems.count(item))
                Problem(actsFile_, who + ": required item " + std::to_string(item) + " is neither reserved nor a fixed item");
        // The minimum is inclusive and the maximum is not: 10 and 10 leave no balance, while 10
        // and 11 leave exactly 10. A limit of 0 or less is no limit and is left out of the
        // comparison.
        if (a.requiredCarrots > 0 && a.maximumCarrots > 0 && a.requiredCarrots >= a.maximumCarrots)
            Problem(actsFile_, who + ": needs at least " + std::to_string(a.requiredCarrots) + " carrots and fewer than " +
                                   std::to_string(a.maximumCarrots) + ", which no balance can be");
        for (const auto& f : a._friendships) {
            bool known = false;
            for (const auto& c : chars_) known = known || c.name == f.name;
            if (!known)
                Problem(actsFile_, who + ": the friendship requirement names \"" + f.name +
                                       "\", who is not in the character table (names must match exactly)");
            if (f.friendship > 100) Problem(actsFile_, who + ": friendship " + std::to_string(f.friendship) + " is above the best-friend level 100");
        }
        CheckConditions(a.conditions, actsFile_, who);
        CheckEvents(a, n);
    }
    // A follow-up chain that comes back to itself would keep Pilco in it for ever.
    for (int n = 0; n < count; ++n) {
        // Follows the chain from every activity and reports when it is back at the start. For 5 ->
        // 8 -> 5 that gives one line from 5 and another from 8, as each of them is a start.
        std::vector<int> chain{n};
        for (int at = acts_[n].nextActivity; at > 0 && InTable(at); at = acts_[at].nextActivity) {
            if (at == n) {
                std::string path;
                for (int c : chain) path += std::to_string(c) + " -> ";
                Problem(actsFile_, Name(n) + ": its follow-ups loop back to it (" + path + std::to_string(n) + ")");
                break;
            }
            // Ends a walk that enters a loop without its own start. If 3 leads to 5, and 5 and 8
            // follow each other, the walk from 3 never meets 3 again and stops once the chain is
            // longer than the table. The loop itself is reported from 5 and 8.
            if (chain.size() > acts_.size()) break;
            chain.push_back(at);
        }
    }
}

void Checker::CheckFixedNumbers() {
    for (const auto& f : kFixedActivities) {
        if (!InTable(f.number)) {
            Problem(actsFile_, "fixed activity " + std::to_string(f.number) + " (" + f.use + ") is missing");
            continue;
        }
        const Activity& a = acts_[f.number];
        const std::string who = "fixed " + Name(f.number) + ", " + f.use;
        if (a.mainLocation != f.main)
            Problem(actsFile_, who + ": must be in " + LocationName(f.main));
        // The place is tested even when the main location is already wrong, so one activity can
        // give two lines.
        if (!f.subs.empty() && std::find(f.subs.begin(), f.subs.end(), static_cast<int>(a.location)) == f.subs.end())
            Problem(actsFile_, who + ": is at sub-location " + std::to_string(static_cast<int>(a.location)) + ", the wrong place");
    }
    if (InTable(37) && acts_[37]._activitiesTime >= 0)
        Problem(actsFile_, "fixed " + Name(37) + ": the first activity of a new game must never end by time (a negative duration)");
    if (InTable(30)) {
        // A sample moment for the birthday eve, half an hour into the hour the rule speaks of. No
        // dates or no windows count as no restriction; otherwise one matching range and one
        // matching window are enough.
        const auto eve = engine::DateTime::FromYMD(2028, 2, 5, 23, 30);
        const Activity& a = acts_[30];
        bool date = a.dates.empty();
        for (const auto& r : a.dates) date = date || r.Check(eve);
        bool hour = a.timings.empty();
        for (const auto& t : a.timings) hour = hour || t.Check(23);
        if (!date || !hour) Problem(actsFile_, "fixed " + Name(30) + ": must be possible on 5 February at 23:00");
    }
    if (InTable(36) && InTable(37) && acts_[36]._activitiesTime < 0)
        Problem(actsFile_, "fixed " + Name(36) + ": fertilising must end by time");
}

// Follows each borders entry to its scene file, then asks the other way round whether every
// sub-location has borders, and last whether the activities stand inside them. The map holds
// pointers into the borders table, which must not change meanwhile.
void Checker::CheckPlaces() {
    std::map<int, const CameraManager::LocationBorders*> bySub;
    for (std::size_t i = 0; i < borders_.size(); ++i) {
        const auto& b = borders_[i];
        const int sub = static_cast<int>(b.subLocation);
        const std::string who = "borders entry " + std::to_string(i) + " (" + b.sceneName + ")";
        if (sub <= 0 || sub > kSubLocations) {
            Problem(bordersFile_, who + ": sub-location " + std::to_string(sub) + " does not exist");
            continue;
        }
        // The first entry stays in the map, so activity positions are measured against it. The
        // duplicate still goes through the scene tests below.
        if (bySub.count(sub)) Problem(bordersFile_, who + ": sub-location " + std::to_string(sub) + " already has borders; only the first counts");
        else bySub[sub] = &b;
        if (b.minX >= b.maxX) Problem(bordersFile_, who + ": minX must be below maxX");
        if (b.sceneName.empty()) {
            Problem(bordersFile_, who + ": no scene name");
            continue;
        }
        const std::string sceneFile = "scenes/" + b.sceneName + ".scene.json";
        if (!engine::files::Exists(root_ / sceneFile)) {
            Problem(bordersFile_, who + ": its scene " + sceneFile + " does not exist");
            continue;
        }
        auto scene = Load(sceneFile);
        if (!scene) continue;
        bool hasData = false;
        for (const auto& o : scene->value("objects", nlohmann::json::array()))
            for (const auto& c : o.value("components", nlohmann::json::array()))
                // The deep forest's manager is its scene data.
                if (c.value("type", "") == "SceneData" || c.value("type", "") == "DeepForestManager") {
                    hasData = true;
                    // The component, the scene file's own name field and the borders entry must
                    // agree on one name. Renaming a scene therefore means changing all three and
                    // the file name.
                    if (c.value("sceneName", "") != b.sceneName)
                        Problem(sceneFile, "its SceneData calls the scene \"" + c.value("sceneName", "") + "\", not \"" + b.sceneName + "\"");
                }
        if (!hasData) Problem(sceneFile, "has no SceneData on a root object");
        if (scene->value("name", "") != b.sceneName) Problem(sceneFile, "is named \"" + scene->value("name", "") + "\"");
    }
    for (int sub = 1; sub <= kSubLocations; ++sub)
        if (!bySub.count(sub)) Problem(bordersFile_, "sub-location " + std::to_string(sub) + " has no borders");
    for (int n = 0; n < static_cast<int>(acts_.size()); ++n) {
        const auto& a = acts_[n];
        auto it = bySub.find(static_cast<int>(a.location));
        // A place without borders was reported above, and a number that is no place in
        // CheckActivities, so there is nothing to measure here.
        if (it == bySub.end()) continue;
        const float x = a.activityPosition.x;
        // The ends of the strip belong to it: from -5 to 5, an activity at 5 passes and one at 5.1
        // does not.
        if (x < it->second->minX || x > it->second->maxX)
            Problem(actsFile_, Name(n) + ": placed at x " + std::to_string(x) + ", outside its sub-location's strip " +
                                   std::to_string(it->second->minX) + " to " + std::to_string(it->second->maxX));
    }
}

// Checks each routine by itself, then looks at each main location as a whole. The second part
// joins all leave parameters of a place, so its routines may be spread over several entries.
void Checker::CheckLeaveRoutines() {
    for (std::size_t i = 0; i < leave_.size(); ++i) {
        const auto& lp = leave_[i];
        const char* where = LocationName(lp.location);
        if (!where) {
            Problem(leaveFile_, "leave parameter " + std::to_string(i) + ": location " + std::to_string(static_cast<int>(lp.location)) + " does not exist");
            continue;
        }
        for (std::size_t r = 0; r < lp.routines.size(); ++r) {
            const auto& routine = lp.routines[r];
            const std::string who = std::string("leave parameter ") + where + " routine " + std::to_string(r);
            CheckConditions(routine.viability, leaveFile_, who);
            for (int n : {routine.preLeaveActivity, routine.leaveActivity})
                if (!InTable(n)) Problem(leaveFile_, who + ": activity " + std::to_string(n) + " is outside the table");
            // The loop above has reported the bad numbers; this keeps them from being used as
            // indexes below.
            if (!InTable(routine.preLeaveActivity) || !InTable(routine.leaveActivity)) continue;
            if (acts_[routine.preLeaveActivity].mainLocation != lp.location)
                Problem(leaveFile_, who + ": the pre-leave " + Name(routine.preLeaveActivity) + " is not in " + where);
            // The leave activity, or one of its follow-ups, must move Pilco, or the next check
            // pass would run the leave routine again.
            bool moves = false;
            std::set<int> seen;
            // Walks from the leave activity through its follow-ups and looks at both events of
            // each. If 40 has no such call but its follow-up 41 sets the location when it ends,
            // the routine passes. The set of seen numbers stops a chain that loops. The method
            // name decides; its argument is not looked at.
            for (int at = routine.leaveActivity; at > 0 && InTable(at) && seen.insert(at).second; at = acts_[at].nextActivity)
                for (const auto* ev : {&acts_[at].onStartEvent, &acts_[at].onEndEvent})
                    for (const auto& c : ev->calls) moves = moves || c.method == "SetLocation" || c.method == "TravelOnBlimp";
            if (!moves)
                Problem(leaveFile_, who + ": the leave " + Name(routine.leaveActivity) +
                                        " and its follow-ups never set the location, so Pilco would never leave");
        }
    }
    for (Location l : kLocations) {
        // These two places may do without a leave routine; the others need at least one, and one
        // of theirs must be free of conditions.
        if (l == Location::MushroomVillage || l == Location::Blimp) continue;
        bool any = false, always = false;
        for (const auto& lp : leave_)
            if (lp.location == l)
                for (const auto& r : lp.routines) {
                    any = true;
                    // One routine without conditions is enough for the whole place, because it is
                    // viable on any day, whatever the others ask for.
                    always = always || r.viability.empty();
                }
        if (!any) Problem(leaveFile_, std::string(LocationName(l)) + " has no leave routine: a stay there would never end");
        else if (!always)
            Problem(leaveFile_, std::string(LocationName(l)) +
                                    " has no leave routine without conditions, so on some days no routine is viable "
                                    "(\"Leave parameters don't exist!\")");
    }
}

// Tests references alone. An entry with a wrong location still has its four activities checked,
// and 0 passes as the number of a real activity.
void Checker::CheckTravel() {
    for (std::size_t i = 0; i < travel_.size(); ++i) {
        const auto& t = travel_[i];
        const std::string who = "travel parameter " + std::to_string(i);
        if (!LocationName(t.travelLocation)) Problem(travelFile_, who + ": location does not exist");
        for (int n : {t.waitActivity, t.travelOutActivity, t.waitBackActivity, t.travelBackActivity})
            if (!InTable(n)) Problem(travelFile_, who + ": activity " + std::to_string(n) + " is outside the table");
    }
}

void Checker::CheckCharacters() {
    std::map<std::string, std::string> keys;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        const auto& c = chars_[i];
        const std::string who = "character " + std::to_string(i) + " (" + c.name + ")";
        if (c.name.empty()) Problem(charsFile_, "character " + std::to_string(i) + " has no name");
        // Names are compared by their lookup key, so two spellings that give the same key clash
        // even if they look different. The map goes on into the second list, which means a name
        // cannot be in both.
        const std::string key = DirediDarez::SlugKey(c.name);
        if (auto [it, fresh] = keys.emplace(key, c.name); !fresh)
            Problem(charsFile_, who + ": looks the same as \"" + it->second + "\" to the name lookup");
        if (c.friendShiplevel < 0 || c.friendShiplevel > 100)
            Problem(charsFile_, who + ": starting level " + std::to_string(c.friendShiplevel) + " is outside 0 to 100");
    }
    if (auto j = Load("data/nonfriendables.json")) {
        if (!j->is_array()) Problem("data/nonfriendables.json", "must be a list");
        else
            for (std::size_t i = 0; i < j->size(); ++i) {
                const std::string name = (*j)[i].value("name", "");
                if (name.empty()) Problem("data/nonfriendables.json", "entry " + std::to_string(i) + " has no name");
                else if (auto [it, fresh] = keys.emplace(DirediDarez::SlugKey(name), name); !fresh)
                    Problem("data/nonfriendables.json", "entry " + std::to_string(i) + " (" + name + "): the name is taken by \"" + it->second + "\"");
            }
    }
}

void Checker::CheckCoverage() {
    // Whatever happens to carrots, items, flags and friends, each main location must offer an
    // activity at every hour of every day of the year, or a stay there can stall.
    for (Location l : kLocations) {
        std::vector<const Activity*> always;
        // Leaves the activities that depend on nothing but date and hour. A condition, item, flag,
        // friendship or carrot limit could fail on some day, so an activity with one cannot be
        // counted on to fill an hour.
        for (const auto& a : acts_)
            if (a.mainLocation == l && a.location != SubLocation::None && !a.nonrollable && a.requiredItems.empty() &&
                a.conditions.empty() && OnlyItsOwnMemory(a) && a.sleepTimeRequired.empty() &&
                a._friendships.empty() && a.requiredCarrots <= 0 && a.maximumCarrots <= 0)
                always.push_back(&a);
        int gaps = 0;
        std::string first;
        // Goes through 2028 hour by hour. It is a leap year, so 29 February is covered as well:
        // 366 days of 24 hours make 8784 hours for each place.
        for (auto day = engine::DateTime::FromYMD(2028, 1, 1); day.Year() == 2028; day = day.AddDays(1))
            for (int h = 0; h < 24; ++h) {
                bool ok = false;
                const auto t = day.AddHours(h);
                for (const Activity* a : always) {
                    // An empty list of dates or windows means no limit. Both tests must hold for
                    // the same activity; one that fits the date and another that fits the hour do
                    // not fill the gap together.
                    bool date = a->dates.empty();
                    for (const auto& r : a->dates) date = date || r.Check(t);
                    if (!date) continue;
                    bool hour = a->timings.empty();
                    for (const auto& w : a->timings) hour = hour || w.Check(h);
                    if (hour) {
                        ok = true;
                        break;
                    }
                }
                // The counter rises for each uncovered hour, but the text is made for the first
                // alone. Three gaps give the first hour and "and 2 more hours".
                if (!ok && gaps++ == 0) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "%d/%d at %02d:00", t.Day(), t.Month(), h);
                    first = buf;
                }
            }
        if (gaps)
            Problem(actsFile_, std::string(LocationName(l)) + ": no activity that anyone can do is there on " + first +
                                   (gaps > 1 ? " (and " + std::to_string(gaps - 1) + " more hours of the year)" : ""));
    }
}

void Checker::CheckLivingScenes() {
    // Passes the same item rule that activities and conditions follow, reserved or fixed, as a
    // function, so the scene rules cannot drift away from it.
    const auto rules = CheckSceneRules(root_, static_cast<int>(acts_.size()),
                                       [this](int item) { return reservedItems_.count(item) || kFixedItems.count(item); });
    problems_.insert(problems_.end(), rules.problems.begin(), rules.problems.end());
    warnings_.insert(warnings_.end(), rules.warnings.begin(), rules.warnings.end());
    sleepTimes_ = rules.sleepTimes;
}

// What a player sees: every switched object drawn, every activity's own pose, props and friends.
void Checker::CheckArt() {
    ArtCheckInput in;
    for (const auto& a : acts_) {
        std::string scene;
        // Takes the first borders entry of the place, the one that counts in CheckPlaces too.
        // Without borders the scene name stays empty.
        for (const auto& b : borders_)
            if (b.subLocation == a.location && scene.empty()) scene = b.sceneName;
        in.activities.push_back({a.activityName, a.displayName, static_cast<int>(a.location), !a.dates.empty(), scene,
                                 a.activityPosition.x});
    }
    for (const auto& c : chars_) in.characters.push_back(c.name);
    if (auto j = Load("data/nonfriendables.json"); j && j->is_array())
        for (const auto& e : *j)
            if (e.is_object() && e.value("name", "") != "") in.characters.push_back(e.value("name", ""));
    // The leading colons choose the free function; without them the name would find this method.
    const auto art = ::CheckArt(root_, in);
    problems_.insert(problems_.end(), art.problems.begin(), art.problems.end());
    warnings_.insert(warnings_.end(), art.warnings.begin(), art.warnings.end());
    drawnObjects_ = art.switchedObjects;
}

// Every character's conversations, and every drawn character one a tap can talk to.
void Checker::CheckDialogue() {
    // The input holds pointers to the checker's tables and to the local catalogue, so these must
    // stay in place until CheckConversations has returned.
    DialogueCheckInput in;
    in.root = root_;
    in.activities = &acts_;
    in.characters = &chars_;
    in.charactersFile = charsFile_;
    if (auto j = Load("data/nonfriendables.json"); j && j->is_array())
        for (const auto& e : *j)
            if (e.is_object() && e.value("name", "") != "") in.nonfriendables.push_back(e.value("name", ""));
    std::string error;
    auto items = PilcoItemData::LoadFile(root_ / PilcoItemData::ResourcePath, &error);
    // Null when the catalogue cannot be loaded. The error text is not reported here, because
    // CheckItems has run before and already did so.
    in.items = items.get();
    dialogue_ = CheckConversations(in);
    problems_.insert(problems_.end(), dialogue_.problems.begin(), dialogue_.problems.end());
    warnings_.insert(warnings_.end(), dialogue_.warnings.begin(), dialogue_.warnings.end());
}

void Checker::CheckRhythmRules() {
    RhythmInput in;
    // These come from CheckDialogue. Called before it, this check would see no flags set or needed
    // by conversations and no activities started by them.
    in.conversationFlagsSet = dialogue_.flagsSet;
    in.conversationFlagsNeeded = dialogue_.flagsNeeded;
    in.startedByConversations = dialogue_.activitiesStarted;
    in.root = root_;
    in.activities = &acts_;
    in.activitiesFile = actsFile_;
    in.leave = &leave_;
    in.leaveFile = leaveFile_;
    const auto report = CheckRhythm(in);
    problems_.insert(problems_.end(), report.problems.begin(), report.problems.end());
    warnings_.insert(warnings_.end(), report.warnings.begin(), report.warnings.end());
}

void Checker::CheckInterfaceElements() {
    const auto report = CheckInterface(root_, worldScene_);
    problems_.insert(problems_.end(), report.problems.begin(), report.problems.end());
    // Content that moves is checked here too, although it gives a plain list of problems and no
    // report of its own.
    for (auto& p : CheckMovingContent(root_)) problems_.push_back(std::move(p));
}

// The item catalogue against the numbers and kinds the rules and the activity table expect.
void Checker::CheckItems() {
    std::string error;
    auto data = PilcoItemData::LoadFile(root_ / PilcoItemData::ResourcePath, &error);
    if (!data) return Problem(PilcoItemData::ResourcePath, error);
    for (const auto& line : ItemChecks::Run(*data, root_))
        Problem(PilcoItemData::ResourcePath, line.starts_with("items: ") ? line.substr(7) : line);
    itemCount_ = data->Count();
}

int Checker::Run() {
    // Must come before the first table is read, as TableOf resolves included paths through
    // Resources. The types registered next are what CheckEvents searches.
    engine::Resources::SetRoot(root_);
    RegisterGameTypes();
    auto scene = Load("scenes/Pilcorama.scene.json");
    if (auto items = Load("data/reserved_items.json")) {
        const auto list = items->value("reservedItems", nlohmann::json::array());
        std::set<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int n = list[i].value("number", -1);
            const std::string name = list[i].value("name", "");
            if (n < 0 || name.empty()) Problem("data/reserved_items.json", "entry " + std::to_string(i) + " needs a number and a name");
            // A set refuses a value it already holds, which is how a second use is noticed. Names
            // go in by their lookup key, so spellings with the same key count as one.
            if (!reservedItems_.insert(n).second)
                Problem("data/reserved_items.json", "entry " + std::to_string(i) + ": item " + std::to_string(n) + " is reserved twice");
            if (!names.insert(DirediDarez::SlugKey(name)).second)
                Problem("data/reserved_items.json", "entry " + std::to_string(i) + ": the name \"" + name + "\" is used twice");
        }
    }
    // The whole try block belongs to the if: without a world scene these checks are skipped and
    // the run goes on with the load check below.
    if (scene) try {
        // Comes before CheckWorldScene, because ReadList looks up event targets in this copy while
        // the tables are read.
        worldScene_ = *scene;
        CheckWorldScene(*scene);
        CheckCharacters();
        CheckActivities();
        CheckFixedNumbers();
        CheckPlaces();
        CheckLeaveRoutines();
        CheckTravel();
        CheckCoverage();
        CheckLivingScenes();
        CheckItems();
        CheckArt();
        CheckDialogue();
        CheckRhythmRules();
        CheckInterfaceElements();
        {
            ShopReport shops = CheckShopsAndToys(root_);
            problems_.insert(problems_.end(), shops.problems.begin(), shops.problems.end());
            warnings_.insert(warnings_.end(), shops.warnings.begin(), shops.warnings.end());
            auto collections = CheckCollections(root_, acts_);
            problems_.insert(problems_.end(), collections.problems.begin(), collections.problems.end());
            diaryPages_ = collections.diaryPages;
            fish_ = collections.fish;
        }
        std::vector<int> places;
        for (const auto& b : borders_) places.push_back(static_cast<int>(b.subLocation));
        AudioReport audio = CheckAudio(root_, worldScene_, places);
        problems_.insert(problems_.end(), audio.problems.begin(), audio.problems.end());
        warnings_.insert(warnings_.end(), audio.warnings.begin(), audio.warnings.end());
        scores_ = audio.scores;
        for (auto& p : CheckPictures(root_, &pictures_)) problems_.push_back(std::move(p));
        {
            auto translations = CheckTranslations(root_);
            problems_.insert(problems_.end(), translations.problems.begin(), translations.problems.end());
            warnings_.insert(warnings_.end(), translations.warnings.begin(), translations.warnings.end());
            translatedVersions_ = translations.versions;
            glossaries_ = translations.glossaries;
        }
    } catch (const std::exception& e) {
        // A shape no rule expected (a number where a list belongs...) is reported, not a crash.
        Problem("content", std::string("stopped early: ") + e.what());
    }
    // Stands outside the try block, so the content is loaded for real even when the scene is
    // missing or the rules stopped early.
    const auto loads = CheckContentLoads(root_);
    problems_.insert(problems_.end(), loads.problems.begin(), loads.problems.end());
    warnings_.insert(warnings_.end(), loads.warnings.begin(), loads.warnings.end());
    std::printf("content loaded: %d pictures drawn, %d fonts opened, %d templates built, %d animations, %d tables\n",
                loads.pictures, loads.fonts, loads.templates, loads.animations, loads.tables);
    // Warnings are printed whether or not the check passes, and before the problems, so the lines
    // that decide the result stand next to the verdict.
    for (const auto& w : warnings_) std::printf("warning: %s\n", w.c_str());
    for (const auto& p : problems_) std::printf("%s\n", p.c_str());
    // Problems alone decide the result; with ten warnings and no problem the check passes.
    if (!problems_.empty()) {
        std::printf("content check failed: %zu problem%s in %s\n", problems_.size(), problems_.size() == 1 ? "" : "s",
                    root_.string().c_str());
        return 1;
    }
    std::printf("content check passed: %zu activities, %zu leave parameters, %zu borders, %zu characters, %zu reserved items, "
                "%d sleep times, %d catalogue items, %d scores, %d switched objects drawn, %d pictures, %d conversations of %d "
                "dialogues, %d diary pages, %d fish, %d translated texts, %d glossaries\n",
                acts_.size(), leave_.size(), borders_.size(), chars_.size(), reservedItems_.size(), sleepTimes_,
                itemCount_, scores_, drawnObjects_, pictures_, dialogue_.conversations, dialogue_.dialogues, diaryPages_, fish_,
                translatedVersions_, glossaries_);
    return 0;
}

}  // namespace

int RunContentTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "content");
    if (args.Help()) return cli::Usage("content", "", kUsage);
    const auto dir = args.Take("--content");
    const auto verb = args.Positional();
    if (!verb) args.Fail("say what to do: check");
    else if (*verb != "check") args.Fail("unknown command '" + *verb + "'");
    // Control goes on after a call to Fail, so this test is what keeps a wrong command line from
    // starting a check.
    if (!args.Finish()) return cli::Usage("content", args.Error(), kUsage);
    // Comes before the check starts, so that log text does not mix with the report Run prints.
    engine::LogSink::Get().SetEcho(false);
    return Checker(dir ? fs::path(*dir) : GameBoot::ContentFolder()).Run();
}
