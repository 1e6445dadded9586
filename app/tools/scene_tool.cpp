/*
 * Plays the game headless on a scratch copy of the player's data and prints what the roll decided
 * for each sleep time. RunSceneTool reads the arguments, sets up the ScratchGame and hands over to
 * Inspect, which starts the world scene, changes the save in memory where asked, steps frames
 * until WaitForPass sees a finished pass and lets Describe print the outcome. For a second roll,
 * two Snapshots are compared. The ScratchGame owns the virtual clock and the copied folder, so it
 * must outlive the World that runs on them.
 */
#include "app/tools/scene_tool.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <string>

#include "app/tools/cli.h"
#include "app/tools/scratch_copy.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"
#include "scenes/cubicle_sleep_scene.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/modifiers/cubicle_sleep_toggle.h"
#include "scenes/scene_data.h"
#include "scenes/wallpaper_sleep_time.h"

namespace {

constexpr const char* kUsage =
    "usage: pilco scene show [--clock \"YYYY-MM-DD HH:MM\"] [--data-dir DIR] [--activity N] [--finished] [--twice]\n"
    "\n"
    "  Starts the game headless on the player's data (nothing is written), waits for the first\n"
    "  roll pass and prints each loaded scene's sleep times: on, or off with the rule that\n"
    "  switched them off.\n"
    "  --activity N   look at activity N instead of the stored one (its place is loaded)\n"
    "  --finished     treat the tutorial as finished, as a returning player's game is\n"
    "  --twice        roll a second time and say whether anything changed\n";

// Small frames, so the one-second delayed save never comes due while we look.
constexpr float kFrame = 1.0f / 600.0f;
// At 1/600 of a second each, one wait covers about a second of game time at most.
constexpr int kMaxFrames = 600;

namespace fs = std::filesystem;

std::string Path(const engine::Object* o) { return o->path(); }

// Both maps use the same keys, scene name and object path joined by a colon, so an entry in one
// can be looked up in the other.
struct Snapshot {
    std::map<std::string, std::string> lines;  // object path -> what it shows
    std::map<std::string, std::string> shown;  // the same without the reasons: what the player sees
};

// Reads the outcome of the last roll and never rolls itself. The snapshot is filled either way;
// print only decides whether the lines also go to the output.
void Describe(engine::World& world, Snapshot& snap, bool print) {
    for (engine::Scene* scene : world.scenes().LoadedScenes()) {
        SceneData* data = SceneData::GetScene(*scene);
        std::string kind = "world scene";
        // A scene without SceneData keeps the label "world scene". Among location scenes, the one
        // that SceneData::currentScene points to is marked as current.
        if (data && data->IsSubscene()) kind = "subscene";
        else if (data) kind = data == SceneData::currentScene.get() ? "location scene, current" : "location scene";
        std::vector<CubicleSleepTime*> sleeps;
        for (engine::Object* root : scene->GetRootObjects())
            for (CubicleSleepTime* st : root->GetComponentsInChildren<CubicleSleepTime>(true)) sleeps.push_back(st);
        if (print) std::printf("scene %s (%s)\n", scene->name().c_str(), kind.c_str());
        int on = 0;
        for (CubicleSleepTime* st : sleeps) {
            const engine::Object* o = st->gameObject();
            std::string line;
            std::string shown = o->activeSelf() ? "on" : "off";
            // For a wallpaper the name applied is what matters, not whether its object is on, so a
            // change of wallpaper shows up as a change between two passes.
            if (auto* wall = dynamic_cast<WallpaperSleepTime*>(st)) {
                line = "wallpaper " + wall->applied + (st->lastRoll.rule.empty() ? "" : " (" + st->lastRoll.rule + ")");
                shown = wall->applied;
            } else if (auto* sub = dynamic_cast<CubicleSleepScene*>(st)) {
                // Its own object stays on whatever it decides: the decision is its subscene.
                const std::string what = "subscene " + sub->sceneName;
                // With no roll to go by, the line tells whether the subscene is in fact loaded.
                // Such entries do not add to the count of those on.
                if (!st->lastRoll.rolled) {
                    const bool loaded = sub->SceneLoaded();
                    line = std::string(loaded ? "on " : "off") + "  (not rolled; " + what + (loaded ? " loaded)" : " not loaded)");
                    shown = loaded ? "on" : "off";
                } else if (st->lastRoll.on) {
                    line = "on   " + what + " loaded";
                    shown = "on";
                    ++on;
                } else {
                    line = "off  " + st->lastRoll.rule + "  (" + what + " not loaded)";
                    shown = "off";
                }
            } else if (!st->lastRoll.rolled) {
                line = std::string(o->activeSelf() ? "on " : "off") + "  (not rolled)";
            } else if (o->activeSelf()) {
                line = "on ";
                ++on;
            } else {
                line = "off  " + st->lastRoll.rule;
            }
            // The pick is used only if it is a valid index and its object exists. The variant also
            // goes into shown, so going from one variant to another counts as a change although
            // the object is on both times.
            for (CubicleSleepToggle* t : o->GetComponents<CubicleSleepToggle>())
                if (t->picked >= 0 && t->picked < static_cast<int>(t->listOfSleeps.size()) && t->listOfSleeps[t->picked].sleepObj)
                {
                    line += "  variant " + t->listOfSleeps[t->picked].sleepObj->name;
                    shown += " " + t->listOfSleeps[t->picked].sleepObj->name;
                }
            snap.lines[scene->name() + ":" + Path(o)] = line;
            snap.shown[scene->name() + ":" + Path(o)] = shown;
            if (print) std::printf("  %-58s %s\n", Path(o).c_str(), line.c_str());
        }
        if (print && !sleeps.empty()) std::printf("  %d of %zu on\n", on, sleeps.size());
    }
}

// passes is a running total, not a number of further passes. A pass counts as finished only when
// no roll is under way and no scene is still loading. The test comes before the step, so nothing
// is stepped if the state is already reached.
bool WaitForPass(engine::World& world, GameManager& gm, int passes, engine::VirtualClock* clock) {
    for (int i = 0; i < kMaxFrames; ++i) {
        if (gm.rollPassesDone >= passes && !gm.rollingSleep && !gm.SceneLoadInProgress()) return true;
        // Moved before the step, so the world sees the new time in that frame. The pointer is null
        // when no --clock was given.
        if (clock) clock->Advance(kFrame);
        world.Step(kFrame);
    }
    return false;
}

// Declared ahead because RunSceneTool calls it before its definition.
int Inspect(ScratchGame& game, std::optional<int> activity, bool finished, bool twice);

}  // namespace

// Returns the usage result for bad arguments, 1 if the scratch copy cannot be made or an exception
// comes through, and otherwise the code from Inspect.
int RunSceneTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "scene");
    if (args.Help()) return cli::Usage("scene", "", kUsage);
    const auto command = args.Positional();
    std::optional<std::string> dataDir = args.Take("--data-dir");
    const std::optional<engine::DateTime> clockAt = cli::ClockValue(args, "--clock");
    std::optional<int> activity;
    if (auto a = args.Take("--activity")) {
        char* end = nullptr;
        const long n = std::strtol(a->c_str(), &end, 10);
        // "12x" fails because the parse stops at the x, and an empty text because it never starts.
        // The range is tested on the long, before the cast to int, so huge numbers are refused
        // too. Whether the table has the activity is tested in Inspect.
        if (end == a->c_str() || *end != '\0' || n < 0 || n > 100000) args.Fail("--activity wants an activity number, got \"" + *a + "\"");
        else activity = static_cast<int>(n);
    }
    const bool finished = args.Flag("--finished");
    const bool twice = args.Flag("--twice");
    if (!command || *command != "show") args.Fail(command ? "unknown command '" + *command + "'" : "what to do? (show)");
    // Comes before the ScratchGame, so a mistyped command copies nothing.
    if (!args.Finish()) return cli::Usage("scene", args.Error(), kUsage);

    ScratchGame game(dataDir, clockAt, "scene");
    // After a failed copy the ScratchGame has set up neither storage nor save store, so Inspect
    // must not be called.
    if (!game.error().empty()) {
        std::fprintf(stderr, "pilco scene: %s\n", game.error().c_str());
        return 1;
    }
    try {
        return Inspect(game, activity, finished, twice);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pilco scene: %s\n", e.what());
        // The current clock may be a member of game, so it is unset while game still exists.
        engine::Clock::SetCurrent(nullptr);
        return 1;
    }
}

namespace {

// Returns 0 after a full look, 1 if the world scene does not start or a pass does not finish, and
// 2 for an activity that is not in the table.
int Inspect(ScratchGame& game, std::optional<int> activity, bool finished, bool twice) {
    engine::VirtualClock* clock = game.clock();
    int code = 0;
    {
        // The inner block ends the world before the clock is unset at the bottom.
        engine::World world;
        if (!GameBoot::StartWorldScene(world) || !GameManager::instance || !SaveManager::save) {
            std::fprintf(stderr, "pilco scene: the world scene \"Pilcorama\" could not be started\n");
            code = 1;
        } else {
            GameManager& gm = *GameManager::instance;
            auto& s = *SaveManager::save;
            // Only ever raises the progress: 3 becomes 5, while 7 stays. Like the activity below,
            // it is set before the wait, so that the frames stepped there run with it.
            if (finished && s.tutorialProgress < 5) s.tutorialProgress = 5;
            if (activity) {
                if (!gm.activities.Contains(*activity)) {
                    std::fprintf(stderr, "pilco scene: there is no activity %d (the table has %d)\n", *activity, gm.activities.Length());
                    engine::Clock::SetCurrent(nullptr);
                    return 2;
                }
                s._currentActivity = *activity;
                s._activityStartTime = GameManager::CurrentTime();
                // Derived from the start time set just above, so the two forms of the moment
                // agree.
                s.activityStartOA = s._activityStartTime.ToOADateFloat();
                s._NextActivity = 0;
            }
            const bool done = WaitForPass(world, gm, 1, clock);
            // Read after the wait, so the heading names the activity the save holds once the
            // frames have run.
            const int n = s._currentActivity;
            std::string name = gm.activities.Contains(n) ? gm.activities[n].displayName : "?";
            std::printf("clock %s  activity %d (%s)  tutorial %s\n", GameManager::CurrentTime().ToShortString().c_str(), n,
                        name.c_str(), s.tutorialProgress >= 5 ? "finished" : "not finished: everything is off");
            // A pass that did not finish sets the exit code, but the state reached so far is still
            // printed.
            if (!done) {
                std::printf("the first roll pass did not finish within %d frames\n", kMaxFrames);
                code = 1;
            }
            Snapshot first;
            Describe(world, first, true);
            if (twice && done) {
                // Taken before the new roll starts. With 1 pass done the wait is for 2; waiting
                // for 1 again could be met by the old pass.
                const int before = gm.rollPassesDone;
                gm.StartRollSleepTimes();
                Snapshot second;
                if (!WaitForPass(world, gm, before + 1, clock)) {
                    std::printf("the second roll pass did not finish within %d frames\n", kMaxFrames);
                    code = 1;
                }
                Describe(world, second, false);
                int changed = 0;
                // Compares what the player sees, not the reasons: an object switched off by one
                // rule and then by another counts as the same. One that has no entry from the
                // first pass, as when its subscene was loaded only now, is printed as new.
                for (const auto& [key, shown] : second.shown) {
                    auto it = first.shown.find(key);
                    if (it != first.shown.end() && it->second == shown) continue;
                    // The count doubles as the test for the heading, which is printed once, before
                    // the first change.
                    if (changed++ == 0) std::printf("second pass: changed\n");
                    std::printf("  %-58s %s -> %s\n", key.c_str(), it == first.lines.end() ? "(new)" : first.lines[key].c_str(),
                                second.lines[key].c_str());
                }
                if (changed == 0) std::printf("second pass: same\n");
            }
            // ScratchGame turned the log's echo off, so logged errors are listed here at the end.
            // They leave the exit code as it is.
            int errors = 0;
            for (const auto& l : engine::LogSink::Get().Lines())
                if (l.level == engine::LogLevel::Error) {
                    if (errors++ == 0) std::printf("errors logged:\n");
                    std::printf("  %s\n", l.text.c_str());
                }
        }
    }
    engine::Clock::SetCurrent(nullptr);
    return code;
}

}  // namespace
