/*
 * Prints the stored inventory and the carrot farm without starting the game. Both commands parse
 * their arguments, call Prepare to set up storage in read-only mode, and get the record through
 * StoredRecord, which picks the same copy the game would load. Prepare has to come before
 * StoredRecord, because it decides which folder is read. The results go to standard output, and
 * the exit status is 1 when no record can be read.
 */
#include "app/tools/inventory_tool.h"

#include <cstdio>
#include <optional>

#include "app/tools/cli.h"
#include "core/text_helpers.h"
#include "core/carrot_farm.h"
#include "core/fertiliser_system.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"

// The record that the game would load, read without changing anything on disk.
std::optional<GameManagerTypes::Save> StoredRecord(std::string& from) {
    // The choice is made by SaveManager and not repeated here. The description goes to the caller
    // even when reading then fails, and a chosen copy that can't be read gives nullopt without
    // trying another.
    const auto choice = SaveManager::WhichCopyWouldLoad();
    from = choice.description;
    GameManagerTypes::Save record;
    switch (choice.source) {
        case SaveManager::LoadSource::Binary: {
            auto bytes = engine::files::ReadFile(SaveManager::BinaryPath());
            // The break leaves the switch with a filled record; missing or unreadable bytes fall
            // to the return below.
            if (bytes && engine::FromBinary(*bytes, record)) break;
            return std::nullopt;
        }
        case SaveManager::LoadSource::Preference: {
            auto raw = SaveManager::GetJSONRaw();
            if (!raw) return std::nullopt;
            record = std::move(*raw);
            break;
        }
        case SaveManager::LoadSource::Cloud: {
            auto* cloud = SaveManager::CloudStore();
            if (cloud && engine::FromJson(cloud->GetString("carrot"), record)) break;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
    // The JSON copies leave the date-times out, so the game rebuilds them from their 32-bit
    // twins (a few minutes coarse); the binary copy holds them to the tick, as the game reads it.
    if (choice.source != SaveManager::LoadSource::Binary) {
        // A 32-bit float near 45000 days can step only by 1/256 of a day, about 5.6 minutes, which
        // is why these times are coarse.
        record._CarrotStartTime = engine::DateTime::FromOADate(record.carrotStartOA);
        record._GameStartTime = engine::DateTime::FromOADate(record.gameStartOA);
    }
    return record;
}

// Storage and content as the game sets them up, quietly: tools print, they do not log. These
// tools only look, so nothing on disk changes (not even a damaged copy kept aside).
bool Prepare(cli::Args& args) {
    // Stays empty without --data-dir, which leaves the choice of folder to ConfigureStorage. The
    // option is taken from args here, so callers run this before Finish.
    std::optional<std::filesystem::path> dir;
    if (auto d = args.Take("--data-dir")) dir = *d;
    // Comes before ConfigureStorage, so that setting up the storage is already covered.
    engine::files::SetReadOnly(true);
    GameBoot::ConfigureStorage(dir, false);
    engine::LogSink::Get().SetEcho(false);
    engine::Resources::SetRoot(GameBoot::ContentFolder());
    return true;
}

namespace {

constexpr const char* kInventoryUsage =
    "usage: pilco inventory show [--data-dir DIR]   the stored inventory: slots, items, quantities, kinds\n";
constexpr const char* kFarmUsage =
    "usage: pilco farm [--data-dir DIR] [--clock \"YYYY-MM-DD HH:MM\"]\n"
    "       the carrot farm as the game would show it: stage, countdown, next harvest\n";

int Show() {
    std::string from;
    auto record = StoredRecord(from);
    if (!record) {
        std::printf("no stored game to read (a new game would start)\n");
        return 1;
    }
    PilcoItemData& data = *PilcoItemData::Instance();
    // A record without an inventory is shown as one with no slots. The conditional yields a
    // temporary vector, which the const reference keeps alive to the end of the function.
    const auto& slots = record->inventoryItems ? *record->inventoryItems : std::vector<GameManagerTypes::InventoryItem>{};
    std::printf("inventory of %s: %zu slots, %d carrots\n", from.c_str(), slots.size(), record->carrots);
    std::printf("%5s  %5s  %-32s %6s  %s\n", "slot", "item", "name", "qty", "kinds");
    int unknown = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        if (slot.name.empty()) {
            std::printf("%5zu  %5s  %-32s %6s\n", i, "", "(empty)", "");
            continue;
        }
        // A name is known when its slug is in the catalogue. Failing that, an alias may still lead
        // to an item, and only a name with neither is reported as unknown.
        const bool known = data.FirstWithSlug(DirediDarez::SlugKey(slot.name)) >= 0;
        const auto alias = PilcoItemData::AliasNumber(slot.name);
        if (!known && !alias) {
            ++unknown;
            std::printf("%5zu  %5s  %-32s %6d  UNKNOWN: no catalogue item has this name (counts as item 0)\n", i, "?",
                        slot.name.c_str(), slot.quantity);
            continue;
        }
        // Reached only with a name the catalogue or the alias list knows, so the number belongs to
        // a real match and is not the 0 that unknown names count as.
        const int num = data.GetItemNum(slot.name);
        const PilcoItem* item = data.At(num);
        std::string kinds = item ? ItemKindsText(*item) : "";
        // The comma is added only after existing kinds, so an item without any starts straight
        // with its old name.
        if (!known) kinds += std::string(kinds.empty() ? "" : ", ") + "old name of \"" + (item ? item->name.EN : "") + "\"";
        std::printf("%5zu  %5d  %-32s %6d  %s\n", i, num, slot.name.c_str(), slot.quantity, kinds.c_str());
    }
    // One slot gives "1 slot names no catalogue item; the game keeps it untouched", three give "3
    // slots name" and "them".
    if (unknown) std::printf("%d slot%s name%s no catalogue item; the game keeps %s untouched\n", unknown,
                             unknown == 1 ? "" : "s", unknown == 1 ? "s" : "", unknown == 1 ? "it" : "them");
    return 0;
}

}  // namespace

int RunInventoryTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "inventory");
    if (args.Help()) return cli::Usage("inventory", "", kInventoryUsage);
    auto command = args.Positional();
    Prepare(args);
    if (!args.Finish()) return cli::Usage("inventory", args.Error(), kInventoryUsage);
    // Checked after Finish, so a bad option is reported before a missing or unknown command.
    if (!command || *command != "show")
        return cli::Usage("inventory", command ? "unknown command '" + *command + "'" : "which command?", kInventoryUsage);
    return Show();
}

int RunFarmTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "farm");
    if (args.Help()) return cli::Usage("farm", "", kFarmUsage);
    const std::optional<engine::DateTime> clock = cli::ClockValue(args, "--clock");
    Prepare(args);
    if (!args.Finish()) return cli::Usage("farm", args.Error(), kFarmUsage);
    // A time given with --clock replaces the current one throughout, so the farm can be looked at
    // as of another moment.
    const engine::DateTime now = clock ? *clock : engine::Clock::Current().Now();

    std::string from;
    auto record = StoredRecord(from);
    if (!record) {
        std::printf("no stored game to read (a new game would start with a ripe carrot)\n");
        return 1;
    }
    const auto& s = *record;
    // Planting after "now" means the clock was set back. The harvest time is then counted afresh
    // from now and not from the stored planting time.
    const bool clockBack = now < s._CarrotStartTime;
    const engine::TimeSpan age = CarrotFarm::Age(s, now);
    const auto stage = CarrotFarm::StageFor(age, false, s.carrotFertilised);
    std::printf("farm of %s at %s\n", from.c_str(), now.ToShortString().c_str());
    // A negative sprite means the stage has no picture number to print.
    if (stage.sprite < 0) std::printf("stage:       %s\n", stage.name);
    else std::printf("stage:       %s (picture %d)\n", stage.name, stage.sprite);
    std::printf("countdown:   %s\n", stage.ripe ? "Ready!" : CarrotFarm::CountdownText(age).c_str());
    if (clockBack) std::printf("             (the clock is behind the planting time: growth restarts now)\n");
    // With the clock behind, at 10:00 the next harvest is given as 12:00, 120 minutes on.
    const engine::DateTime ripe = clockBack ? now.AddMinutes(120) : CarrotFarm::RipeAt(s);
    std::printf("next harvest: %s, pays %d carrots\n", stage.ripe ? "now" : ripe.ToShortString().c_str(),
                CarrotFarm::HarvestReward(s.carrotFertilised));
    std::printf("fertiliser:  %s charge%s, carrot level %d of 5\n", FertiliserSystem::ChargesText(s.fertiliser).c_str(),
                s.fertiliser == 1 ? "" : "s", s.carrotFertilised);
    std::printf("balance:     %d carrots\n", s.carrots);
    // The stored number counts from 0 and the printed day from 1: a stored 3 shows day 4. Values
    // outside 0 to 6 are shown as day 1.
    std::printf("daily prize: %s (day %d of 7)\n", GameManager::DailyPrizeDue(s, now) ? "ready to claim" : "not yet",
                (s._dailyPrizeNum > 6 || s._dailyPrizeNum < 0 ? 0 : s._dailyPrizeNum) + 1);
    return 0;
}
