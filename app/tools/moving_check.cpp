/*
 * Gathers problems as "file: text" strings from config.json, then data/basement_keys.json, then
 * the reset scene, which is loaded into a temporary world. One set of taken words runs through the
 * first two parts, seeded with the codes the matcher owns, so a clash is reported against
 * whichever entry comes later. A file that is missing or does not parse gives one problem and the
 * next part still runs. An empty result means no problem was found.
 */
#include "app/tools/moving_check.h"

#include <set>

#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "localisation/interface_texts.h"
#include "online/online_settings.h"
#include "online/promo_codes.h"
#include "ui/date_format.h"
#include "ui/reset_save.h"

namespace fs = std::filesystem;

namespace {

// Only these two members of config.json are checked here; Fields pairs each with its JSON key.
struct Config {
    std::string claimHost;
    std::vector<OnlineSettings::Gift> giftCodes;
    template <class V> void Fields(V& v) {
        v("claimHost", claimHost);
        v("giftCodes", giftCodes);
    }
};

}  // namespace

std::vector<std::string> CheckMovingContent(const fs::path& root) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& file, const std::string& text) { problems.push_back(file + ": " + text); };
    const auto texts = InterfaceTexts::Load(InterfaceTexts::PathIn(root));
    // False for every id when the interface texts did not load, so each text named below is then
    // reported.
    auto knownText = [&](const std::string& id) { return texts && texts->Find(id); };

    // What the matcher answers itself comes before any gift or key: those would never be reached.
    std::set<std::string> taken;
    // Each code goes in twice, as written and as its slug, because gift codes are compared as
    // written and basement keys by slug.
    for (const auto& c : PromoCodes::OwnCodes()) {
        taken.insert(c);
        taken.insert(DirediDarez::SlugKey(c));
    }

    Config config;
    std::string error;
    auto text = engine::files::ReadFile(root / "config.json");
    if (!text || !engine::FromJson(*text, config, &error)) {
        problem("config.json", text ? error : "missing");
    } else {
        // An empty host is accepted; only one that is set has to pass CheckedHost.
        if (!config.claimHost.empty() && !OnlineSettings::CheckedHost(config.claimHost, &error))
            problem("config.json", "claimHost: " + error);
        for (std::size_t i = 0; i < config.giftCodes.size(); ++i) {
            const auto& g = config.giftCodes[i];
            // Gifts are numbered from 1 in the messages: index 0 is "gift 1". The insert below
            // both tests and claims the code, so of two equal codes the second is reported. An
            // empty code or one with a space is never claimed.
            const std::string who = "gift " + std::to_string(i + 1);
            if (g.code.empty() || g.code.find(' ') != std::string::npos)
                problem("config.json", who + " needs a code of one word");
            else if (!taken.insert(g.code).second)
                problem("config.json", who + ": \"" + g.code + "\" is already a command or another gift");
            if (g.carrots < 1 || g.carrots > 1'000'000) problem("config.json", who + ": carrots must be 1 to 1000000");
            if (!knownText(g.text)) problem("config.json", who + ": \"" + g.text + "\" is not an interface string");
        }
    }

    std::vector<std::string> keys;
    text = engine::files::ReadFile(root / "data" / "basement_keys.json");
    if (!text || !engine::FromJson(*text, keys, &error)) {
        problem("data/basement_keys.json", text ? error : "missing");
    } else {
        for (const auto& k : keys) {
            // Keys clash when their slugs are equal, even if they are spelt differently.
            const std::string slug = DirediDarez::SlugKey(k);
            if (slug.empty()) problem("data/basement_keys.json", "a key is empty");
            else if (!taken.insert(slug).second)
                problem("data/basement_keys.json", "\"" + k + "\" is already a command, a gift or an earlier key");
        }
    }

    const std::string reset = "scenes/ResetSave.scene.json";
    // Emptied first, so that the errors read after the load come from this scene and not from
    // earlier work.
    engine::LogSink::Get().Clear();
    engine::World world;
    engine::Scene* scene = world.scenes().LoadScene("ResetSave", engine::LoadSceneMode::Additive);
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.level == engine::LogLevel::Error) problem(reset, l.text);
    engine::LogSink::Get().Clear();
    ResetSave* screen = nullptr;
    if (scene)
        for (engine::Object* r : scene->GetRootObjects())
            if (!screen) screen = r->GetComponentInChildren<ResetSave>(true);
    // Everything after this reads the screen, so the check ends here without one.
    if (!screen) {
        problem(reset, "has no ResetSave");
        return problems;
    }
    if (screen->questions.empty()) problem(reset, "asks no question");
    bool erases = false;
    for (std::size_t i = 0; i < screen->questions.size(); ++i) {
        const auto& q = screen->questions[i];
        // Counted from 0, unlike the gifts, to match the index that RunQuestion takes.
        const std::string who = "question " + std::to_string(i);
        // Empty ids are passed over here; the next test demands the text and the yes, so only the
        // no may stay empty.
        for (const auto* id : {&q.introText, &q.yes, &q.no})
            if (!id->empty() && !knownText(*id)) problem(reset, who + ": \"" + *id + "\" is not an interface string");
        if (q.introText.empty() || q.yes.empty()) problem(reset, who + " needs a text and a yes");
        for (const auto* e : {&q.yesEvent, &q.noEvent})
            for (const auto& call : e->calls) {
                erases = erases || call.method == "WipeData";
                if (call.method != "RunQuestion") continue;
                // An argument that is not an integer becomes -1, which the range test below always
                // refuses.
                const int next = call.arg.is_number_integer() ? call.arg.get<int>() : -1;
                // Answers may only lead forward, so the questions cannot go round in a loop. With
                // three questions, question 1 may go to 2, while 1 and 3 are both reported.
                if (next <= static_cast<int>(i) || next >= static_cast<int>(screen->questions.size()))
                    problem(reset, who + ": an answer goes to question " + call.arg.dump() + ", not a later one");
            }
    }
    if (!erases) problem(reset, "no answer erases the game");
    if (screen->since && !screen->since->format.empty() && !knownText(screen->since->format))
        problem(reset, "the date's \"" + screen->since->format + "\" is not an interface string");
    return problems;
}
