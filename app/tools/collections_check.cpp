/*
 * Checks the diary and the fishing spots of a content directory against the activity table and
 * returns what it finds as lines of the form "file: message". The diary comes first: pages that
 * name no activity are looked up among the numbers GrantedByEvents gathers from the scene and
 * template JSON. The spots come second and lean on the item catalogue, because a fish's rarity
 * follows from its item's price. A finding does not end the run, and a diary that does not load
 * still lets the spots be checked.
 */
#include "app/tools/collections_check.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "collections/diary_types.h"
#include "collections/fishing_script.h"
#include "core/text_helpers.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/json_nesting.h"
#include "items/pilco_item_data.h"

namespace fs = std::filesystem;

namespace {

// Diary numbers that something other than an activity grants: the carrot farm's giant carrot,
// the thousandth golden hoe, and every scene event or camera trigger of the content.
std::set<int> GrantedByEvents(const fs::path& root) {
    // The same pair is written again at the end of the diary checks, where these two pages must
    // have a negative activity; change both places together.
    std::set<int> out = {51, 144};
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("method", "") == "SaveDiary" && j.contains("arg") && j["arg"].is_number_integer()) out.insert(j["arg"].get<int>());
            // The default of -1 does no harm, since the caller looks up page numbers from 0
            // upwards.
            if (j.value("type", "") == "CameraDiaryTrigger") out.insert(j.value("diaryToUnlock", -1));
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    for (const char* dir : {"scenes", "templates"}) {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(root / dir, ec)) {
            if (e.path().extension() != ".json") continue;
            auto text = engine::files::ReadFile(e.path());
            // walk calls itself once per level of the JSON, so text that fails the nesting test is
            // left out before it is parsed.
            if (!text || !engine::JsonNestingWithin(*text)) continue;
            try {
                walk(nlohmann::json::parse(*text));
            } catch (const std::exception&) {
                // The loading check reports a file that does not parse.
            }
        }
    }
    return out;
}

}  // namespace

CollectionsReport CheckCollections(const fs::path& root, const std::vector<GameManagerScheduleTypes::Activity>& acts) {
    CollectionsReport r;
    auto problem = [&](const std::string& file, const std::string& text) { r.problems.push_back(file + ": " + text); };
    const std::string diaryFile = DiaryTypes::DiaryList::ResourcePath;
    std::string error;
    auto diary = DiaryTypes::DiaryList::LoadFile((root / diaryFile).string(), &error);
    if (!diary) {
        problem(diaryFile, error);
    } else {
        r.diaryPages = diary->Count();
        // 145 pages are numbered 0 to 144. A shorter list is reported here once, and the pages it
        // does have are still checked below.
        if (diary->Count() < 145) problem(diaryFile, "has " + std::to_string(diary->Count()) + " pages; the game counts on 0 to 144");
        const auto events = GrantedByEvents(root);
        for (int n = 0; n < diary->Count(); ++n) {
            const auto& d = diary->list[static_cast<std::size_t>(n)];
            const std::string who = "page " + std::to_string(n) + " (" + d.name.EN + ")";
            if (d.name.EN.empty() || d.diaryDescription.EN.empty()) problem(diaryFile, who + " needs a title and a body");
            if (d.photoID.empty() || !engine::files::Exists(root / ("art/DiaryEntries/" + d.photoID + ".svg")))
                problem(diaryFile, who + ": its photo art/DiaryEntries/" + d.photoID + ".svg does not exist");
            // A negative number means that no activity earns the page, so it must be among the
            // granted numbers. The continue matters: further down the number is used as an index.
            if (d.activityNumber < 0) {
                if (!events.count(n)) problem(diaryFile, who + " has no activity and no scene event grants it");
                continue;
            }
            if (d.activityNumber >= static_cast<int>(acts.size())) {
                problem(diaryFile, who + ": activity " + std::to_string(d.activityNumber) + " is not in the table");
                continue;
            }
            const auto& a = acts[static_cast<std::size_t>(d.activityNumber)];
            if (!DiaryTypes::Diary::CanRunIn(a.timings, d._criteria))
                problem(diaryFile, who + ": activity " + std::to_string(d.activityNumber) + " (" + a.activityName +
                                       ") never runs in the part of the day the page asks for");
        }
        for (int n : {51, 144})
            if (diary->Contains(n) && diary->list[static_cast<std::size_t>(n)].activityNumber >= 0)
                problem(diaryFile, "page " + std::to_string(n) + " is granted by the game itself and must have activity -1");
    }

    auto items = PilcoItemData::LoadFile(root / PilcoItemData::ResourcePath, &error);
    // Prices, names and icons all come from the catalogue, so without it no spot is examined and
    // the spot and fish counts stay 0.
    if (!items) return r;
    for (const auto& file : FishingTypes::SpotFiles()) {
        auto text = engine::files::ReadFile(root / file);
        FishingTypes::FishingSpot spot;
        if (!text || !engine::FromJson(*text, spot, &error)) {
            problem(file, text ? error : "missing");
            continue;
        }
        ++r.spots;
        // Every hour any of the spot's fishing runs.
        std::set<int> hours;
        for (int n : spot.activities) {
            if (n < 0 || n >= static_cast<int>(acts.size())) {
                problem(file, "activity " + std::to_string(n) + " is not in the table");
                continue;
            }
            const auto& a = acts[static_cast<std::size_t>(n)];
            // An activity without timings adds all of 0 to 23. The set is a union over the spot's
            // activities, so a fish later needs to overlap only one of them.
            for (int h = 0; h < 24; ++h) {
                bool on = a.timings.empty();
                for (const auto& t : a.timings) on = on || t.Check(h);
                if (on) hours.insert(h);
            }
            const auto tmpl = engine::files::ReadFile(root / ("templates/PilcoActivities/" + a.activityName + ".json"));
            // This is a plain text search: the template must spell the entry with exactly one
            // space after the colon, and the path must be the same string as the one from
            // SpotFiles.
            if (!tmpl || tmpl->find("\"spotData\": \"" + file + "\"") == std::string::npos)
                problem(file, "activity " + std::to_string(n) + " (" + a.activityName + ") has no rod for this spot in its content");
            else if (tmpl->find("\"type\": \"FishingRod\"") == std::string::npos || tmpl->find("\"type\": \"FishFlair\"") == std::string::npos)
                problem(file, "activity " + std::to_string(n) + " (" + a.activityName + ") has no glow on its rod or no line in the water");
        }
        // Each hour needs a common fish that has no conditions. With hours 5 and 6 and one such
        // fish in season only at 5, common is true and then false, so the spot is reported once. A
        // spot with no hours keeps this true and is not reported here.
        bool commonAlways = true;
        for (int h : hours) {
            bool common = false;
            for (const auto& f : spot.fishes) {
                const PilcoItem* it = items->At(f.itemNum);
                if (it && FishingTypes::Fishes::RarityOfPrice(it->price) == FishingTypes::Rarity::Common && f.InSeason(h) && f.conditions.empty())
                    common = true;
            }
            commonAlways = commonAlways && common;
        }
        if (!commonAlways) problem(file, "at some hour of its fishing no common fish bites: a common draw would catch nothing");
        for (const auto& f : spot.fishes) {
            ++r.fish;
            const PilcoItem* it = items->At(f.itemNum);
            if (!it) {
                problem(file, "fish item " + std::to_string(f.itemNum) + " is not in the catalogue");
                continue;
            }
            const std::string who = "fish " + std::to_string(f.itemNum) + " (" + it->name.EN + ")";
            if (!engine::files::Exists(root / ("art/Items/" + DirediDarez::SlugKey(it->name.EN) + ".svg")))
                problem(file, who + " has no icon art/Items/" + DirediDarez::SlugKey(it->name.EN) + ".svg");
            // When no activity gave any hours this stays false, and a fish that is not rubbish is
            // reported. Rubbish leaves the loop before that, but only after its icon was checked.
            bool occurs = false;
            for (int h : hours) occurs = occurs || f.InSeason(h);
            if (FishingTypes::Fishes::RarityOfPrice(it->price) == FishingTypes::Rarity::Garbage) continue;  // rubbish has no hours
            if (!occurs) problem(file, who + " never bites: none of its hours falls while the spot's fishing runs");
        }
    }
    return r;
}
