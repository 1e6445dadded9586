/*
 * Prints two read-only reports for the command line, one on the stored diary and one on the
 * fishing odds. The diary report lists the pages already earned, then searches the activity table
 * for at most five more that the schedule could bring. The fish report works out each kind's
 * chance by arithmetic instead of drawing at random, once without and once with the fishing luck.
 * Both take their time from --clock when it is given and from the engine's clock otherwise, and
 * both return 1 when something they need cannot be loaded.
 */
#include "app/tools/collections_tool.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/tools/cli.h"
#include "app/tools/inventory_tool.h"
#include "collections/diary_types.h"
#include "collections/fishing_script.h"
#include "core/game_manager.h"
#include "core/text_helpers.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "items/pilco_item_data.h"

namespace {

constexpr const char* kDiaryUsage =
    "usage: pilco diary [--data-dir DIR] [--clock \"YYYY-MM-DD HH:MM\"]\n"
    "       the diary pages earned, with their dates, and the next few the schedule could earn\n";
constexpr const char* kFishUsage =
    "usage: pilco fish [--clock \"YYYY-MM-DD HH:MM\"]\n"
    "       for every fishing spot, what can bite at that hour and each kind's chance of a catch,\n"
    "       with and without the fishing luck\n";

const char* CriteriaName(DiaryTypes::Diary::Criteria c) {
    switch (c) {
        case DiaryTypes::Diary::Criteria::Day: return "day";
        case DiaryTypes::Diary::Criteria::Night: return "night";
        case DiaryTypes::Diary::Criteria::Both: return "any time";
    }
    // Reached only by a value outside the three named ones; the switch has no default.
    return "?";
}

// What the diary needs of an activity: its name, hours and the items it asks for.
struct ActivityHours {
    std::string activityName;
    std::vector<CubicleSleepTimeTypes::Timing> timings;
    // Item numbers; the diary report treats a 0 here as asking for nothing.
    std::vector<int> requiredItems;
};

// A false return comes with a message in error, which the caller prints before giving up. Entries
// already added to out are not taken back.
bool ReadActivityHours(std::vector<ActivityHours>& out, std::string& error) {
    const auto text = engine::files::ReadFile(engine::Resources::PathOf("data/activities.json"));
    if (!text) {
        error = "cannot read data/activities.json";
        return false;
    }
    try {
        for (const auto& a : nlohmann::json::parse(*text).at("activities")) {
            ActivityHours h;
            h.activityName = a.value("activityName", "");
            for (const auto& t : a.value("timings", nlohmann::json::array()))
                h.timings.push_back({t.value("StartHour", 0), t.value("EndHour", 24)});
            for (const auto& i : a.value("requiredItems", nlohmann::json::array())) h.requiredItems.push_back(i.get<int>());
            out.push_back(std::move(h));
        }
    } catch (const std::exception& e) {
        error = std::string("data/activities.json: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace

int RunDiaryTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "diary");
    if (args.Help()) return cli::Usage("diary", "", kDiaryUsage);
    const std::optional<engine::DateTime> clock = cli::ClockValue(args, "--clock");
    Prepare(args);
    if (!args.Finish()) return cli::Usage("diary", args.Error(), kDiaryUsage);
    const engine::DateTime now = clock ? *clock : engine::Clock::Current().Now();
    std::string error;
    const auto catalogue = DiaryTypes::DiaryList::LoadResource(&error);
    if (!catalogue) {
        std::fprintf(stderr, "pilco diary: the diary catalogue does not read: %s\n", error.c_str());
        return 1;
    }
    std::string from;
    auto record = StoredRecord(from);
    if (!record) {
        std::printf("no stored game to read (a new game starts with an empty diary)\n");
        return 1;
    }
    // A record without diary saves counts as an empty diary. This is a copy, so filling in dates
    // below leaves the record as it was read. ShownEntries gets its address and hands back
    // pointers, so keep saves alive and unchanged for as long as shown is in use.
    auto saves = record->diarySaves.value_or(std::vector<DiaryTypes::DiarySave>{});
    // An entry whose date has zero ticks takes it from dateAchievedOA instead. This is done before
    // ShownEntries and the printing below use the dates.
    for (auto& s : saves)
        if (s.dateAchieved.Ticks() == 0) s.dateAchieved = engine::DateTime::FromOADate(s.dateAchievedOA);
    const auto shown = DiaryTypes::ShownEntries(*catalogue, &saves);
    const auto totals = DiaryTypes::CountTotals(*catalogue, shown);
    std::printf("diary of %s: %s pages, %s of the Divo Vuvu set\n", from.c_str(), totals.Main().c_str(),
                totals.ClubMoon().c_str());
    for (const auto* s : shown.entries) {
        // The index is not checked here: it relies on ShownEntries to leave out numbers the
        // catalogue does not have, which are only counted in outsideCatalogue.
        const auto& d = catalogue->list[static_cast<std::size_t>(s->diaryNumber)];
        std::printf("  %3d  %-10s %s%s%s\n", s->diaryNumber, DiaryTypes::DiaryDate(s->dateAchieved, DiaryTypes::Language::EN).c_str(),
                    d.name.EN.c_str(), d.clubMoon ? "  (Divo Vuvu)" : "", s->triggered ? "" : "  (not shown yet)");
    }
    if (shown.outsideCatalogue)
        std::printf("  %d stored entr%s with a number the catalogue does not have (kept, not listed)\n", shown.outsideCatalogue,
                    shown.outsideCatalogue == 1 ? "y" : "ies");
    if (shown.repeats) std::printf("  %d repeated entr%s (counted once)\n", shown.repeats, shown.repeats == 1 ? "y" : "ies");

    // What the schedule could bring next: pages not earned whose activity can run in their part of
    // the day with what Pilco owns, soonest part of the day first.
    std::vector<ActivityHours> table;
    if (!ReadActivityHours(table, error)) {
        std::fprintf(stderr, "pilco diary: the activity table does not read: %s\n", error.c_str());
        return 1;
    }
    // Stored slots carry names while activities ask for item numbers, so both sides are compared
    // as slugs of a name. The number is turned into the catalogue's English name further down.
    // Without a stored inventory the set stays empty, and an activity that asks for a real item is
    // passed over.
    std::set<std::string> owned;
    if (record->inventoryItems)
        for (const auto& slot : *record->inventoryItems) owned.insert(DirediDarez::SlugKey(slot.name));
    std::set<int> earned;
    for (const auto* s : shown.entries) earned.insert(s->diaryNumber);
    const bool dayNow = DiaryTypes::Diary::Fits(DiaryTypes::Diary::Criteria::Day, now.Hour());
    int listed = 0;
    std::printf("next pages the schedule could earn (%s, %s):\n", now.ToShortString().c_str(), dayNow ? "day" : "night");
    // The first pass takes pages that fit the present hour, the second those that do not, and both
    // share the limit of five. If three pages fit now, the first pass prints three and the second
    // at most two.
    for (int pass = 0; pass < 2 && listed < 5; ++pass) {
        for (int n = 0; n < catalogue->Count() && listed < 5; ++n) {
            const auto& d = catalogue->list[static_cast<std::size_t>(n)];
            // The activity number is an index into the table, so pages without an activity and
            // numbers past its end are dropped before it is used.
            if (earned.count(n) || d.activityNumber < 0 || d.activityNumber >= static_cast<int>(table.size())) continue;
            const bool fitsNow = d.Fits(now.Hour());
            if ((pass == 0) != fitsNow) continue;
            const auto& a = table[static_cast<std::size_t>(d.activityNumber)];
            if (!DiaryTypes::Diary::CanRunIn(a.timings, d._criteria)) continue;
            bool hasItems = true;
            for (int item : a.requiredItems) {
                const PilcoItem* it = PilcoItemData::Instance()->At(item);
                // A number that the catalogue does not know counts as an item Pilco lacks, so the
                // page is not offered.
                if (item != 0 && (!it || !owned.count(DirediDarez::SlugKey(it->name.EN)))) hasItems = false;
            }
            if (!hasItems) continue;
            std::printf("  %3d  %-28s %s, by %s\n", n, d.name.EN.c_str(), CriteriaName(d._criteria), a.activityName.c_str());
            ++listed;
        }
    }
    if (listed == 0) std::printf("  none: every page within reach is earned\n");
    return 0;
}

int RunFishTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "fish");
    if (args.Help()) return cli::Usage("fish", "", kFishUsage);
    const std::optional<engine::DateTime> clock = cli::ClockValue(args, "--clock");
    Prepare(args);
    if (!args.Finish()) return cli::Usage("fish", args.Error(), kFishUsage);
    const engine::DateTime now = clock ? *clock : engine::Clock::Current().Now();
    const int hour = now.Hour();
    using Rarity = FishingTypes::Rarity;
    int failed = 0;
    std::printf("what bites at %s\n", now.ToShortString().c_str());
    for (const auto& file : FishingTypes::SpotFiles()) {
        std::string error;
        auto spot = FishingTypes::FishingSpot::LoadResource(file, &error);
        if (!spot) {
            std::fprintf(stderr, "pilco fish: %s\n", error.c_str());
            ++failed;
            continue;
        }
        std::printf("\n%s (%s): a cast bites %d%% of the time; a common catch is rubbish %d%% of the time\n", spot->name.c_str(),
                    file.c_str(), spot->percentage, spot->garbagePercentage + 1);
        // The draw's own numbers: a rarity, then a kind of it in season (or a common catch when
        // none is), rubbish instead of a common fish now and then.
        for (bool luck : {false, true}) {
            // Runs parallel to the spot's fishes, index for index. The bite percentage printed
            // above is not multiplied in, so the figures describe a cast that has already bitten.
            std::vector<double> chance(spot->fishes.size(), 0.0);
            auto candidates = [&](Rarity r) {
                std::vector<std::size_t> out;
                for (std::size_t i = 0; i < spot->fishes.size(); ++i) {
                    const auto& f = spot->fishes[i];
                    if (f.GetRarity() != r || !f.InSeason(hour)) continue;
                    // Only the fishing luck conditions are weighed; other kinds are ignored here.
                    // With reverseCheck false the fish needs the luck: luck false equals false and
                    // rules it out. With reverseCheck true it bites only without the luck.
                    bool ok = true;
                    for (const auto& c : f.conditions)
                        if (c.conditionType == CustomDialogueCondition::ConditionType::FISHINGLUCK && (luck == c.reverseCheck)) ok = false;
                    if (ok) out.push_back(i);
                }
                return out;
            };
            // Rubbish is gathered without looking at the hour or at conditions, unlike the lists
            // made by candidates.
            std::vector<std::size_t> rubbish;
            for (std::size_t i = 0; i < spot->fishes.size(); ++i)
                if (spot->fishes[i].GetRarity() == Rarity::Garbage) rubbish.push_back(i);
            const auto common = candidates(Rarity::Common);
            // The share of draws that end as a common catch. If Rare had a chance of 0.1 and two
            // rare kinds were in season, each would get 0.05; with none in season the whole 0.1
            // would be added here. The common rarity's own chance follows after the loop.
            double toCommon = 0;
            for (Rarity r : {Rarity::Legendary, Rarity::Rare, Rarity::Uncommon}) {
                const auto c = candidates(r);
                const double p = FishingTypes::RarityChance(r, luck);
                if (c.empty()) toCommon += p;
                for (auto i : c) chance[i] += p / static_cast<double>(c.size());
            }
            toCommon += FishingTypes::RarityChance(Rarity::Common, luck);
            const double g = std::clamp((spot->garbagePercentage + 1) / 100.0, 0.0, 1.0);
            // Splits the common share into rubbish and fish. With toCommon 0.8, g 0.1, two kinds
            // of rubbish and four common fish, each rubbish gets 0.04 and each fish 0.18, which
            // adds up to 0.8 again. Without rubbish the common fish take both parts. The divisions
            // stand inside the loops, so an empty list never divides by zero.
            const auto& junk = rubbish.empty() ? common : rubbish;
            for (auto i : junk) chance[i] += toCommon * g / static_cast<double>(junk.size());
            for (auto i : common) chance[i] += toCommon * (1 - g) / static_cast<double>(common.size());
            std::printf("  %s\n", luck ? "with the fishing luck:" : "without the fishing luck:");
            for (std::size_t i = 0; i < spot->fishes.size(); ++i) {
                if (chance[i] <= 0) continue;
                const PilcoItem* item = PilcoItemData::Instance()->At(spot->fishes[i].itemNum);
                std::printf("    %-22s %-9s %7.3f%%\n", item ? item->name.EN.c_str() : "?", FishingTypes::RarityName(spot->fishes[i].GetRarity()),
                            chance[i] * 100);
            }
            if (common.empty()) std::printf("    (no common fish in season: a common draw catches nothing)\n");
        }
    }
    // A spot that fails to load does not stop the others from being printed; it only shows in the
    // exit code.
    return failed ? 1 : 0;
}
