// The pilco program: the game itself, and the command-line tools that share its code.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tools/cli.h"
#include "app/tools/content_tool.h"
#include "app/tools/gallery_tool.h"
#include "app/tools/inventory_tool.h"
#include "app/tools/save_tool.h"
#include "app/tools/scene_tool.h"
#include "app/tools/timelapse_tool.h"
#include "app/tools/strings_tool.h"
#include "core/game_run.h"

namespace {

constexpr const char* kUsage =
    "usage: pilco [options]                 start the game\n"
    "       pilco save show|check|backups|restore N [--data-dir DIR]\n"
    "       pilco scene show [--clock \"YYYY-MM-DD HH:MM\"] [--data-dir DIR] [--activity N] [--finished] [--twice]\n"
    "       pilco content check [--content DIR]     check every rule the game relies on\n"
    "       pilco timelapse --from \"YYYY-MM-DD HH:MM\" --days N [--every MIN] [--seed S]\n"
    "                       [--data-dir DIR] [--svg FILE]   watch Pilco's schedule run\n"
    "       pilco strings push|pull|compile [--family F] [--dir D] [--content C]\n"
    "       pilco strings custom --key KEY | --file sheet.csv [--font LANG] [--data-dir DIR]\n"
    "       pilco inventory show [--data-dir DIR]\n"
    "       pilco farm [--data-dir DIR] [--clock \"YYYY-MM-DD HH:MM\"]\n"
    "       pilco gallery --out DIR [--clock \"YYYY-MM-DD HH:MM\"] [--places RANGE] [--activities RANGE]\n"
    "                       a picture of every place by day and night and of every activity\n"
    "\n"
    "options:\n"
    "  --headless            run without a window, with a status line\n"
    "  --data-dir DIR        where saves and preferences live (default: $PILCO_DATA_DIR,\n"
    "                        $XDG_DATA_HOME/pilco or ~/.local/share/pilco)\n"
    "  --clock \"YYYY-MM-DD HH:MM\"  start a virtual clock there instead of the real one\n"
    "  --seconds N           run N seconds of game time as fast as possible, then quit\n"
    "                        the way a player leaving would (pause and save)\n"
    "  --screenshot FILE     draw the last frame into a PNG picture (450x800 when headless)\n"
    "  --help                this text\n";

int RunGameCommand(std::vector<std::string> argv) {
    cli::Args args(std::move(argv));
    GameRunOptions options;
    if (args.Flag("--help")) return cli::Usage("", "", kUsage);
    options.headless = args.Flag("--headless");
    if (auto dir = args.Take("--data-dir")) options.dataDir = *dir;
    if (auto clock = args.Take("--clock")) {
        options.clock = engine::DateTime::Parse(*clock);
        if (!options.clock) args.Fail("--clock wants \"YYYY-MM-DD HH:MM\", got \"" + *clock + "\"");
    }
    if (auto seconds = args.Take("--seconds")) {
        char* end = nullptr;
        const double n = std::strtod(seconds->c_str(), &end);
        if (end == seconds->c_str() || *end != '\0' || !(n > 0) || n > 1e7)
            args.Fail("--seconds wants a positive number of seconds, got \"" + *seconds + "\"");
        else
            options.seconds = n;
    }
    if (auto shot = args.Take("--screenshot")) {
        if (shot->empty()) args.Fail("--screenshot wants a file name");
        else options.screenshot = *shot;
    }
    if (!args.Finish()) return cli::Usage("", args.Error(), kUsage);
    return RunGame(options);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "save") return RunSaveTool({args.begin() + 1, args.end()});
    if (!args.empty() && args.front() == "content") return RunContentTool({args.begin() + 1, args.end()});
    if (!args.empty() && args.front() == "scene") return RunSceneTool({args.begin() + 1, args.end()});
    if (!args.empty() && args.front() == "timelapse") return RunTimelapseTool({args.begin() + 1, args.end()});
    if (!args.empty() && args.front() == "strings") return RunStringsTool({args.begin() + 1, args.end()});
    if (!args.empty() && args.front() == "inventory") return RunInventoryTool({args.begin() + 1, args.end()});
    if (!args.empty() && args.front() == "farm") return RunFarmTool({args.begin() + 1, args.end()});
    if (!args.empty() && args.front() == "gallery") return RunGalleryTool({args.begin() + 1, args.end()});
    return RunGameCommand(std::move(args));
}
