/*
 * Prints two headless reports on a scratch copy of the player's data: what the shops hold and
 * which capsule toys are collected. Both commands parse their arguments first, then build a
 * ScratchGame and stop if it carries an error. The shop report also needs a running world scene,
 * because its stalls are read from live ShopUIPage objects after they have been initialised, while
 * the toy report reads the gacha table and the save directly. Exit code 1 means the game could not
 * be prepared, and 2 that the named shop was not found.
 */
#include "app/tools/shop_tool.h"

#include <cstdio>
#include <map>
#include <string>

#include "app/tools/cli.h"
#include "app/tools/scratch_copy.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"
#include "shops/gacha.h"
#include "shops/shop_ui_page.h"

namespace {

constexpr const char* kShopUsage =
    "usage: pilco shop show [NAME] [--clock \"YYYY-MM-DD HH:MM\"] [--data-dir DIR]\n"
    "\n"
    "  Each shop's stalls as the game would show them when opened now (the kept roll, or a new\n"
    "  one when it has run out), the sold-out marks and the time of the next restock. Runs the\n"
    "  game's start-up headless on a copy of the player's data; nothing is saved.\n";

constexpr const char* kToysUsage =
    "usage: pilco toys [--data-dir DIR]\n"
    "\n"
    "  The capsule toys by place, rare ones marked, with the player's collected ones ticked.\n";

// Length of one simulated frame in seconds; the 60 steps in RunShopTool add up to a tenth of a
// second.
constexpr float kFrame = 1.0f / 600.0f;

}  // namespace

int RunShopTool(const std::vector<std::string>& argv) {
    cli::Args args(argv);
    if (args.Help()) return cli::Usage("shop", "", kShopUsage);
    const auto dataDir = args.Take("--data-dir");
    const auto clockAt = cli::ClockValue(args, "--clock");
    const auto command = args.Positional();
    const auto name = args.Positional();
    if (!command || *command != "show") args.Fail(command ? "unknown command '" + *command + "'" : "what to do? (show)");
    if (!args.Finish()) return cli::Usage("shop", args.Error(), kShopUsage);

    ScratchGame game(dataDir, clockAt, "shop");
    if (!game.error().empty()) {
        std::fprintf(stderr, "pilco shop: %s\n", game.error().c_str());
        return 1;
    }
    engine::World world;
    if (!GameBoot::StartWorldScene(world) || !SaveManager::save) {
        std::fprintf(stderr, "pilco shop: the world scene \"Pilcorama\" could not be started\n");
        return 1;
    }
    // Lets the scene run for 60 frames before its shop pages are searched for and read.
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    int shown = 0;
    for (ShopUIPage* shop : world.FindObjectsOfType<ShopUIPage>(true)) {
        // The name must match exactly, including case. A shop that is passed over is not counted
        // in shown, which is how an unknown name is noticed after the loop.
        if (name && shop->Name() != *name) continue;
        ++shown;
        // InitShop has to come before the restock time and the stalls are read, so that the report
        // is about the shop as opened now.
        shop->InitShop();
        const auto next = shop->NextRestock();
        std::printf("%s  (next restock %s)\n", shop->Name().c_str(), next.ToString().c_str());
        for (std::size_t i = 0; i < shop->stallItems.size(); ++i) {
            const auto& stall = shop->stallItems[i];
            // An item number of zero or below marks an empty stall, and the check keeps such a
            // number away from the item lookup below.
            if (stall.itemNumber <= 0) {
                std::printf("  stall %zu: empty\n", i + 1);
                continue;
            }
            const PilcoItem* item = PilcoItemData::Instance()->At(stall.itemNumber);
            // The bundle text is a temporary string that lives until the printf call ends, so its
            // c_str() stays valid for the call.
            std::printf("  stall %zu: %-24s %5d carrots%s%s\n", i + 1, item ? item->name.EN.c_str() : "?", stall.Price(),
                        stall.bundleQuantity > 1 ? (" (bundle of " + std::to_string(stall.bundleQuantity) + ")").c_str() : "",
                        stall.SoldOut() ? "  SOLD OUT" : "");
        }
    }
    if (name && shown == 0) {
        std::fprintf(stderr, "pilco shop: there is no shop \"%s\"\n", name->c_str());
        return 2;
    }
    return 0;
}

int RunToysTool(const std::vector<std::string>& argv) {
    cli::Args args(argv);
    if (args.Help()) return cli::Usage("toys", "", kToysUsage);
    const auto dataDir = args.Take("--data-dir");
    if (!args.Finish()) return cli::Usage("toys", args.Error(), kToysUsage);
    ScratchGame game(dataDir, std::nullopt, "toys");
    if (!game.error().empty()) {
        std::fprintf(stderr, "pilco toys: %s\n", game.error().c_str());
        return 1;
    }
    const auto& toys = PilcoGachaItemData::Instance();
    std::map<int, std::vector<int>> byPlace;
    // Stores indices instead of toys, because the index is also the number HasGacha takes and the
    // number printed. The map sorts places by enum value, and each list stays in table order.
    for (int i = 0; i < toys.Count(); ++i) byPlace[static_cast<int>(toys.gachaItems[static_cast<std::size_t>(i)].location)].push_back(i);
    int collected = 0;
    for (const auto& [place, list] : byPlace) {
        std::printf("%s\n", GameManagerTypes::LocationName(static_cast<GameManagerTypes::Location>(place)));
        for (int n : list) {
            const GachaItem& t = toys.gachaItems[static_cast<std::size_t>(n)];
            // Without a loaded save the report still prints, with each toy shown as not collected.
            const bool has = SaveManager::save && SaveManager::HasGacha(n);
            collected += has ? 1 : 0;
            std::printf("  [%c] %2d %-22s%s\n", has ? 'x' : ' ', n, t.name.EN.c_str(), t.rarity == GachaItem::GachaRarity::RARE ? "  rare" : "");
        }
    }
    std::printf("%d of %d collected\n", collected, toys.Count());
    return 0;
}
