/*
 * Explains what a character would say if tapped now, by putting the game's own line selection
 * rules to each conversation without saying any. It starts the world scene on a scratch copy,
 * steps it until the first activity roll is done, and finds the character by comparing the given
 * name with the dialogue templates. The chosen template is then instantiated and made the
 * manager's current dialogue, and WhyNot sorts its conversations into offered ones and ruled out
 * ones. Friendship levels 0 and 99 end the report early, since a single fixed conversation applies
 * there. Exit code 1 means the game did not start, and 2 that the request did not fit the
 * character.
 */
#include "app/tools/talk_tool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/tools/cli.h"
#include "app/tools/scratch_copy.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "core/text_helpers.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"

namespace {

namespace fs = std::filesystem;
using Conversation = DialogueTypes::Conversation;
using Band = Conversation::FriendshipRequirement;

constexpr const char* kUsage =
    "usage: pilco talk NAME [--clock \"YYYY-MM-DD HH:MM\"] [--data-dir DIR] [--friendship N]\n"
    "\n"
    "  What NAME would say if tapped now: the conversations line selection could offer, and for\n"
    "  each one it would not, the first rule that rules it out (band, talked with, condition,\n"
    "  window, nonrollable). Runs the game's start-up headless on a copy of the player's data;\n"
    "  nothing is saved. NAME is a character's name or the name of its dialogue (\"Zeppo\",\n"
    "  \"CaptainZeppo\", \"RuzisHouse\").\n"
    "  --friendship N   look as if the friendship level were N\n";

constexpr float kFrame = 1.0f / 600.0f;

// The dialogue templates of the content: the object name, with the display name read from it.
std::vector<std::string> DialogueObjects() {
    std::vector<std::string> out;
    // With an error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(GameBoot::ContentFolder() / "templates" / "Characters", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory order is not specified. Sorting keeps the list of known names stable, and also the
    // choice of character when several match, because the first match wins.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Short(const std::string& text) {
    if (text.size() <= 64) return text;
    // Leaves room for the three dots within 64 bytes. The loop then steps back over UTF-8
    // continuation bytes so that no character is split: if a three-byte character fills bytes 60
    // to 62, the cut moves from 61 to 60 and the whole character is dropped.
    std::size_t cut = 61;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::string Describe(const Conversation& c) {
    std::string out = DialogueTypes::BandName(c.friendshipRequirement);
    // The type is named only when it says something; None and Casual are the ordinary cases and
    // are left out.
    if (c.convoType != Conversation::ConvoType::None && c.convoType != Conversation::ConvoType::Casual)
        out += std::string(", ") + DialogueTypes::ConvoTypeName(c.convoType);
    if (c.busy) out += ", busy";
    if (c.priorityConvo) out += ", priority";
    return out;
}

// The number printed is the conversation's index in the dialogue's list. The second line appears
// only when there is a reason, so callers pass an empty one for conversations that can be said.
void Line(int i, const Conversation& c, const std::string& why) {
    const std::string first = c.introText.empty() ? std::string() : c.introText.front().text.EN;
    std::printf("  %3d  %-34s \"%s\"\n", i, Describe(c).c_str(), Short(first).c_str());
    if (!why.empty()) std::printf("       %s\n", why.c_str());
}

}  // namespace

int RunTalkTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "talk");
    if (args.Help()) return cli::Usage("talk", "", kUsage);
    std::optional<std::string> dataDir = args.Take("--data-dir");
    const std::optional<engine::DateTime> clockAt = cli::ClockValue(args, "--clock");
    std::optional<int> friendship;
    if (auto f = args.Take("--friendship")) {
        char* end = nullptr;
        const long n = std::strtol(f->c_str(), &end, 10);
        // The first test catches text with no digits, the second catches trailing characters as in
        // "50x", and the last two keep the level within 0 to 100. A number too large for long is
        // clamped by strtol to the largest value, and so fails the range test as well.
        if (end == f->c_str() || *end != '\0' || n < 0 || n > 100) args.Fail("--friendship wants a level from 0 to 100, got \"" + *f + "\"");
        else friendship = static_cast<int>(n);
    }
    const auto name = args.Positional();
    if (!name) args.Fail("say who: pilco talk NAME");
    if (!args.Finish()) return cli::Usage("talk", args.Error(), kUsage);

    ScratchGame game(dataDir, clockAt, "talk");
    if (!game.error().empty()) {
        std::fprintf(stderr, "pilco talk: %s\n", game.error().c_str());
        return 1;
    }
    engine::VirtualClock* clock = game.clock();
    int code = 0;
    {
        engine::World world;
        if (!GameBoot::StartWorldScene(world) || !GameManager::instance || !SaveManager::save || !DialogueManager::instance) {
            std::fprintf(stderr, "pilco talk: the world scene \"Pilcorama\" could not be started\n");
            return 1;
        }
        GameManager& gm = *GameManager::instance;
        // Waits for the scene load, a running sleep roll and the first roll pass, because the
        // answer depends on the current activity. The limit of 600 frames is one second of game
        // time; after that the report goes on with the state reached.
        for (int i = 0; i < 600 && (gm.SceneLoadInProgress() || gm.rollingSleep || gm.rollPassesDone < 1); ++i) {
            // When there is a virtual clock it moves by the same amount as the world, so that game
            // time and frames stay in step.
            if (clock) clock->Advance(kFrame);
            world.Step(kFrame);
        }
        // Whom NAME means: a dialogue's object, its display name, or the last word of it.
        const std::string wanted = DirediDarez::SlugKey(*name);
        std::string object;
        std::vector<std::string> known;
        for (const auto& o : DialogueObjects()) {
            // The display name is only known from a live Dialogue, so each template is
            // instantiated briefly and destroyed again. The loop goes on after a match, but only
            // the first one is kept in object.
            engine::Object* probe = world.InstantiateTemplate("Characters/" + o);
            Dialogue* d = probe ? probe->GetComponent<Dialogue>() : nullptr;
            const std::string display = d ? d->charName.EN : o;
            // Takes the word after the last space, or the whole name when there is none: "Captain
            // Zeppo" gives "Zeppo". This lets a character be asked for without the title.
            const std::string last = display.substr(display.rfind(' ') == std::string::npos ? 0 : display.rfind(' ') + 1);
            known.push_back(display == o ? o : display + " (" + o + ")");
            if (object.empty() && (DirediDarez::SlugKey(o) == wanted || DirediDarez::SlugKey(display) == wanted ||
                                   DirediDarez::SlugKey(last) == wanted))
                object = o;
            if (probe) world.Destroy(probe);
        }
        world.Step(kFrame);
        if (object.empty()) {
            std::string list;
            for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
            std::fprintf(stderr, "pilco talk: nobody called \"%s\" has anything to say (known: %s)\n", name->c_str(), list.c_str());
            return 2;
        }
        engine::Object* who = world.InstantiateTemplate("Characters/" + object);
        Dialogue& d = *who->GetComponent<Dialogue>();
        DialogueManager& m = *DialogueManager::instance;
        // The manager is pointed at this dialogue before it is asked for the stranger line or for
        // reasons.
        m.currentDialogue = &d;
        GameManager::Characters* c = d.GetCharacter();
        if (friendship) {
            if (!c) {
                std::fprintf(stderr, "pilco talk: %s has no friendship level to set\n", d.charName.EN.c_str());
                    return 2;
            }
            // Written into the character's own record before any level is tested, so that the
            // early exits below and WhyNot see the level asked for.
            c->friendShiplevel = *friendship;
        }
        const int activity = SaveManager::save->_currentActivity;
        std::printf("%s (%s) at %s, during activity %d (%s)\n", d.charName.EN.c_str(), object.c_str(),
                    GameManager::CurrentTime().ToShortString().c_str(), activity,
                    gm.activities.Contains(activity) ? gm.activities[activity].displayName.c_str() : "?");
        const auto& all = d.conversations;
        if (c) {
            // A true _lastTalk means that nothing has been said yet during this activity, which is
            // the opposite of what the name suggests.
            std::printf("friendship %d; %s\n", c->friendShiplevel,
                        c->_lastTalk ? "not talked with yet during this activity: the fresh conversations"
                                     : "already talked with during this activity: the busy lines");
            if (c->friendShiplevel <= 0) {
                const Conversation* s = m.GetStrangerLine(d);
                std::printf("at level 0 only the stranger conversation is said:\n");
                // The index comes from pointer arithmetic, which is valid only because the
                // returned conversation lies inside d.conversations.
                if (s) Line(static_cast<int>(s - all.data()), *s, "");
                else std::printf("  none: %s has nothing to say\n", d.charName.EN.c_str());
                    return 0;
            }
            if (c->friendShiplevel == 99) {
                std::printf("at level 99 the next tap brings the best-friend conversation, and level 100:\n");
                std::printf("       \"%s\"\n", c->bffLine.introText.empty() ? "" : Short(c->bffLine.introText.front().text.EN).c_str());
                    return 0;
            }
        } else {
            const bool met = gm.GetNonfriendableChar(who->name) != nullptr;
            std::printf("no friendship level; %s\n", met ? "met before" : "never met: the first tap brings the stranger conversation");
        }

        std::vector<int> offered, priority;
        std::vector<std::pair<int, std::string>> not_;
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            // An empty reason means that the conversation passes every rule. Priority
            // conversations are kept apart because one that passes is said without a draw.
            const std::string why = m.WhyNot(all[i], c);
            if (!why.empty()) not_.emplace_back(i, why);
            else if (all[i].priorityConvo) priority.push_back(i);
            else offered.push_back(i);
        }
        if (!priority.empty()) {
            std::printf("first, the priority conversation that passes wins over any draw:\n");
            // Only the first one is shown, which is the passing priority conversation with the
            // lowest index.
            Line(priority.front(), all[static_cast<std::size_t>(priority.front())], "");
        }
        std::printf("could be offered (one drawn at random among %zu):\n", offered.size());
        for (int i : offered) Line(i, all[static_cast<std::size_t>(i)], "");
        // The second pool is mentioned only for characters with a friendship record, since
        // _lastTalk decides which pool that is.
        if (offered.empty() && c)
            std::printf("  none in this pool: selection turns to the %s\n", c->_lastTalk ? "busy lines" : "fresh conversations");
        std::printf("not offered:\n");
        for (const auto& [i, why] : not_) Line(i, all[static_cast<std::size_t>(i)], why);
        world.Destroy(who);
    }
    return code;
}
