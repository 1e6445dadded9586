// The pilco program: the game itself, and the command-line tools that share its code.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/tools/claim_service.h"
#include "app/tools/collections_tool.h"
#include "app/tools/cli.h"
#include "app/tools/code_tool.h"
#include "app/tools/content_tool.h"
#include "app/tools/gallery_tool.h"
#include "app/tools/inventory_tool.h"
#include "app/tools/online_tools.h"
#include "app/tools/save_tool.h"
#include "app/tools/scene_tool.h"
#include "app/tools/strings_tool.h"
#include "app/tools/shop_tool.h"
#include "app/tools/talk_tool.h"
#include "app/tools/timelapse_tool.h"
#include "core/game_boot.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

#ifndef PILCO_VERSION
// Used when the build does not define a version, so that --version still has something to print.
#define PILCO_VERSION "0"
#endif

namespace {

// Printed both for help and for a faulty command line. The commands are listed by hand, so a new
// entry in kTools needs its line here too.
constexpr const char* kUsage =
    "usage: pilco [options]                 start the game\n"
    "       pilco COMMAND [options]         a tool; 'pilco COMMAND --help' says more\n"
    "\n"
    "commands:\n"
    "  save show|check|backups|restore N    the stored game, its copies and daily backups\n"
    "  save export|import FILE              the whole game as one file, to move it\n"
    "  code CODE                            type a code into the stored game, as a player would\n"
    "  inventory show                       what Pilco owns\n"
    "  farm                                 the carrot farm's stage and next harvest\n"
    "  diary                                the diary pages earned and the next ones within reach\n"
    "  fish                                 what bites at every fishing spot now, with its chances\n"
    "  scene show                           which objects of the loaded scenes are on, and why\n"
    "  talk NAME                            what a character would say now, and why not the rest\n"
    "  timelapse --from WHEN --days N       watch Pilco's schedule run on a virtual clock\n"
    "  content check                        check every rule the game relies on\n"
    "  strings push|pull|compile|custom     translation tables and player translations\n"
    "  shop show [NAME]                     each shop's stalls, sold-out marks and next restock\n"
    "  toys                                 the capsule toys by place, collected ones ticked\n"
    "  gallery --out DIR                    a picture of every place by day and night and of\n"
    "                                       every activity, with a page to look through them\n"
    "  claim-service --rewards FILE         a local reward-claim service, for development\n"
    "  analytics                            the events the game's analytics recorded\n"
    "  notifications                        the local notifications scheduled now\n"
    "\n"
    "Without options the game opens its window and starts as a player's phone would: the\n"
    "splash (on a first run the questions it asks once: the privacy notice in the European\n"
    "time zones, the age), the loading screen, and for a new game the welcome and the\n"
    "opening story, then the world.\n"
    "\n"
    "options:\n"
    "  --skip-intro          straight to the world, past the splash, the loading screen and\n"
    "                        the opening story (for developers)\n"
    "  --headless            run without a window, with a status line (also when there is\n"
    "                        no display); with nobody to answer the first screens it starts\n"
    "                        in the world\n"
    "  --from-splash         headless too, start at the splash and take the whole road (for\n"
    "                        a --script that answers the first screens)\n"
    "  --data-dir DIR        where saves and preferences live (default: $PILCO_DATA_DIR,\n"
    "                        $XDG_DATA_HOME/pilco or ~/.local/share/pilco)\n"
    "  --clock \"YYYY-MM-DD HH:MM\"  start a virtual clock there instead of the real one\n"
    "  --seconds N           run N seconds of game time as fast as possible, then quit\n"
    "                        the way a player leaving would (pause and save); without\n"
    "                        --clock the game's clock starts at the real time and runs\n"
    "                        with the game, so N seconds move the date by N seconds\n"
    "  --screenshot FILE     draw the last frame into a PNG picture (450x800 when headless)\n"
    "  --script FILE         play taps, drags, waits and the back key from a file (see the\n"
    "                        README); headless it runs on the virtual clock as fast as it\n"
    "                        can and the game leaves when the script ends\n"
    "  --after-tutorial      a new game begins with the first day behind it, as a returning\n"
    "                        player's (without it a new game plays the tutorial first)\n"
    "  --verbose             every log line on stderr, not only warnings and errors\n"
    "                        (all of them are in <data>/pilco.log)\n"
    "  --version             the version and the content folder in use\n"
    "  -h, --help            this text\n"
    "\n"
    "The content is found in $PILCO_CONTENT_DIR, else beside the program (content/ or\n"
    "../share/pilco), else in the source tree it was built from.\n";

// Turns the options into a GameRunOptions and starts the game with it. A bad value is noted with
// Fail and reading goes on; Finish then decides whether the command line stands, before the
// content is looked at or the game starts.
int RunGameCommand(std::vector<std::string> argv) {
    cli::Args args(std::move(argv));
    GameRunOptions options;
    if (args.Help()) return cli::Usage("", "", kUsage);
    // Answered ahead of the content check, so the version and the folder in use can be printed
    // even when the content has a problem, which is when they help most.
    if (args.Flag("--version")) {
        if (!args.Finish()) return cli::Usage("", args.Error(), kUsage);
        std::printf("pilco %s\ncontent: %s\n", PILCO_VERSION, GameBoot::ContentFolder().string().c_str());
        return 0;
    }
    options.headless = args.Flag("--headless");
    options.skipIntro = args.Flag("--skip-intro");
    options.fromSplash = args.Flag("--from-splash");
    if (options.skipIntro && options.fromSplash) args.Fail("--skip-intro and --from-splash ask for opposite starts");
    if (auto dir = args.Take("--data-dir")) {
        if (dir->empty()) args.Fail("--data-dir wants a folder");
        else options.dataDir = *dir;
    }
    options.clock = cli::ClockValue(args, "--clock");
    // The end pointer catches text that is no number and text with something left over: "12x"
    // stops at the x and is refused, while "90" is read to its end and gives 90.
    if (auto seconds = args.Take("--seconds")) {
        char* end = nullptr;
        const double n = std::strtod(seconds->c_str(), &end);
        // Written as !(n > 0) rather than n <= 0 because strtod also accepts "nan", for which
        // every comparison is false. The upper bound turns away "inf" as well; 1e7 itself still
        // passes.
        if (end == seconds->c_str() || *end != '\0' || !(n > 0) || n > 1e7)
            args.Fail("--seconds wants a positive number of seconds, got \"" + *seconds + "\"");
        else
            options.seconds = n;
    }
    if (auto shot = args.Take("--screenshot")) {
        if (shot->empty()) args.Fail("--screenshot wants a file name");
        else options.screenshot = *shot;
    }
    if (auto script = args.Take("--script")) {
        if (script->empty()) args.Fail("--script wants a file name");
        else options.script = *script;
    }
    options.afterTutorial = args.Flag("--after-tutorial");
    if (!args.Finish()) return cli::Usage("", args.Error(), kUsage);
    // Checked last, so that a mistyped option is reported as such even when the content has a
    // problem too.
    if (auto problem = GameBoot::ContentProblem()) {
        std::fprintf(stderr, "pilco: %s\n", problem->c_str());
        return 1;
    }
    return RunGame(options);
}

using ToolFn = int (*)(const std::vector<std::string>&);

// The name is the exact command word that main compares with; run gets the rest of the command
// line and returns the exit code of the program.
struct Tool {
    const char* name;
    ToolFn run;
};

// The order does not matter, since main looks for an exact match. A tool that uses the data folder
// also needs its case in StorageOf, or RunTool starts it without checking that folder.
constexpr Tool kTools[] = {
    {"save", RunSaveTool},         {"content", RunContentTool}, {"scene", RunSceneTool},
    {"timelapse", RunTimelapseTool}, {"strings", RunStringsTool}, {"inventory", RunInventoryTool},
    {"farm", RunFarmTool},           {"gallery", RunGalleryTool}, {"talk", RunTalkTool},
    {"shop", RunShopTool},           {"toys", RunToysTool},
    {"code", RunCodeTool},           {"claim-service", RunClaimServiceTool}, {"diary", RunDiaryTool},
    {"fish", RunFishTool},
    {"analytics", RunAnalyticsTool}, {"notifications", RunNotificationsTool},
};

// What a tool does with the data folder: nothing, reads it, or writes into it.
enum class Storage { None, Read, Write };

// Works out from the command line alone what RunTool must check beforehand. It parses its own
// Args, so nothing is taken away from what the tool later receives. The two folder options are
// taken before the first positional word is read as the verb.
Storage StorageOf(const std::string& tool, const std::vector<std::string>& rest) {
    cli::Args args(rest);
    const bool dataDir = args.Take("--data-dir").has_value();
    const bool tablesDir = args.Take("--dir").has_value();
    const auto verb = args.Positional().value_or("");
    // A mistaken command word touches nothing; the tool itself says what is wrong.
    auto among = [&](std::initializer_list<const char*> verbs) {
        for (const char* v : verbs)
            if (verb == v) return true;
        return false;
    };
    // "save restore 2" gives Write and "save show" gives Read, while an unlisted verb such as
    // "save shw" gives None and leaves the complaint to the tool.
    if (tool == "save") return among({"restore", "stress", "import"}) ? Storage::Write : among({"show", "check", "backups", "export"}) ? Storage::Read : Storage::None;
    if (tool == "code") return Storage::Write;
    // Only a folder named on the command line is checked, and then for writing, because the run
    // leaves its results there.
    if (tool == "timelapse") return dataDir ? Storage::Write : Storage::None;  // else a folder of its own
    if (tool == "strings") {
        // Decided before --dir is looked at, so that option does not change the answer for this
        // verb.
        if (verb == "custom") return Storage::Write;
        // With --dir the tables are elsewhere and the data folder needs no check: "strings
        // compile" gives Write, but "strings compile --dir T" gives None.
        if (tablesDir || !among({"push", "pull", "compile"})) return Storage::None;
        return verb == "pull" ? Storage::Read : Storage::Write;  // the tables live in the data folder
    }
    if (tool == "inventory") return verb == "show" ? Storage::Read : Storage::None;
    if (tool == "scene") return verb == "show" ? Storage::Read : Storage::None;  // it looks at a copy
    if (tool == "farm" || tool == "diary") return Storage::Read;
    if (tool == "gallery") return Storage::None;  // it plays in a folder of its own
    if (tool == "analytics" || tool == "notifications") return Storage::Read;
    if (tool == "talk") return Storage::Read;  // it looks at a copy
    if (tool == "shop" || tool == "toys") return Storage::Read;  // a copy too
    return Storage::None;  // content
}

// Tools that need content or a data folder say so before they start, in one line each; the
// game itself checks its data folder as it opens (a window shows the warning instead).
int RunTool(const Tool& tool, const std::vector<std::string>& rest) {
    // The options are taken from a probe built for these checks; the tool is still handed the
    // whole of rest and parses it again for itself.
    cli::Args probe(rest);
    const bool help = probe.Help();
    const bool ownContent = probe.Take("--content").has_value();
    // Help has to work on a machine with neither content nor a usable data folder, so it goes past
    // both checks.
    if (!help) {
        // A tool given its own --content does not depend on the game's content folder, so a
        // problem there must not stop it.
        if (!ownContent) {
            if (auto problem = GameBoot::ContentProblem()) {
                std::fprintf(stderr, "pilco %s: %s\n", tool.name, problem->c_str());
                return 1;
            }
        }
        const Storage storage = StorageOf(tool.name, rest);
        if (storage != Storage::None) {
            const auto dir = probe.Take("--data-dir");
            // A missing or empty --data-dir falls back to the default folder. A relative one is
            // made absolute, so the check is given the full path.
            const std::filesystem::path folder =
                dir && !dir->empty() ? std::filesystem::absolute(*dir) : engine::files::DefaultDataFolder();
            // The second argument asks for a folder that can be written to, which is demanded only
            // of the commands that StorageOf marks Write. A reading command is not held to that.
            if (auto problem = GameBoot::DataFolderProblem(folder, storage == Storage::Write)) {
                std::fprintf(stderr, "pilco %s: %s\n", tool.name, problem->c_str());
                return 1;
            }
        }
    }
    return tool.run(rest);
}

}  // namespace

// Splits the command line between the tools and the game. The verbose flag is removed first,
// wherever it stands, so that neither the search for the command word nor the tools' own parsing
// meets it, and so that logging is already set when they run.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Every command takes --verbose; the rest of each command line is the command's own.
    if (std::erase(args, "--verbose") > 0) engine::LogSink::Get().SetVerbose(true);

    // The command word may come after options ("pilco --data-dir D save show").
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option's value must be jumped over, or it would be taken for the command. In
        // "--data-dir D save show" the option at 0 moves i to 1, the loop moves it to 2, and
        // "save" is found there.
        if (cli::IsOption(args[i])) {
            if (cli::TakesValue(args[i])) ++i;
            continue;
        }
        const std::string word = args[i];
        for (const Tool& tool : kTools) {
            if (word != tool.name) continue;
            // The word is cut out and both sides are joined in their old order, so "--data-dir D
            // save show" hands the tool "--data-dir D show". Options before the command thus reach
            // it like those after it.
            std::vector<std::string> rest(args.begin(), args.begin() + static_cast<long>(i));
            rest.insert(rest.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            return RunTool(tool, rest);
        }
        // The first word that is neither an option nor an option's value has to be a command;
        // later words are not searched, since they may be a tool's verbs or file names.
        return cli::Usage("", "unknown command '" + word + "'", kUsage);
    }
    // Reached only when no command word was found, which includes an empty command line: the game
    // then starts with its defaults.
    return RunGameCommand(std::move(args));
}
