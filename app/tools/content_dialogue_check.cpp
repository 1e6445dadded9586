/*
 * Checks the game's conversations, and everything a conversation depends on, without running the
 * game, and gathers what it finds as problems and warnings in one report. A single checker object
 * reads the character templates, loads the conversation files, then tests each conversation, the
 * cast, the figures drawn in scenes and activities, the first day and the dialogue window. The
 * early passes fill tables of display names, completed conditions and drawn characters that the
 * later ones look up, so their order matters. Flags and started activities are only collected in
 * the report, not judged here.
 */
#include "app/tools/content_dialogue_check.h"

#include "app/tools/content_rhythm.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "core/text_helpers.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_files.h"
#include "engine/core/type_registry.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/json_nesting.h"
#include "engine/render/sprite.h"
#include "items/pilco_item_data.h"
#include "localisation/string_t.h"

namespace fs = std::filesystem;
using Conversation = DialogueTypes::Conversation;
using Type = Conversation::ConvoType;
using Band = Conversation::FriendshipRequirement;

// Only spaces are dropped; case and punctuation stay. "Captain Zeppo" becomes "CaptainZeppo", the
// name expected of his template and his conversation file.
std::string DialogueObjectName(const std::string& character) {
    std::string out;
    for (char c : character)
        if (c != ' ') out.push_back(c);
    return out;
}

namespace {

// A file's document, or null when it does not read. A file nested past the readers' bound is
// the load check's to report; walking it here would go down it level by level.
nlohmann::json ReadDoc(const fs::path& path) {
    // Two failures come back in different forms: an unreadable or too deeply nested file gives
    // null, while malformed text gives the parser's discarded value, because exceptions are
    // switched off. Neither is an object, so callers test is_object() rather than is_null().
    const auto text = engine::files::ReadFile(path);
    if (!text || !engine::JsonNestingWithin(*text)) return nlohmann::json();
    return nlohmann::json::parse(*text, nullptr, false);
}

// The keys under which a conversation holds lists of calls. Both CollectCompletions and
// CheckEvents go by this list, so calls under a key that is not here are neither checked nor
// counted as completing a condition.
const char* kEvents[] = {"dialogueEvent", "endDialogueEvent", "endDialogueYesEvent", "endDialogueNoEvent",
                         "endDialogueYesButNoEvent"};
// A call to one of these with a text argument counts as completing the condition of that name.
// CheckNamedCondition relies on it to tell whether a condition can ever hold.
const char* kCompletes[] = {"CompleteCondition", "CompleteDailyCondition", "CompleteMonthlyCondition",
                            "CompleteYearlyCondition"};

// None and Casual are the two types that ask nothing; every other value, including one added
// later, is held to the rules for requests.
bool IsRequest(Type t) { return t != Type::None && t != Type::Casual; }

// The bands meet without gaps: level 24 is Acquaintance, 25 and 49 are Friend, 50 and 74 are
// GoodFriend, 75 and up is BestFriend. Stranger and BestFriendForever fall to the default and
// accept nothing here, because CheckBands treats levels 0 and 99 apart from the rest.
bool Accepts(Band b, int level) {
    switch (b) {
        case Band::All: return true;
        case Band::Acquaintance: return level < 25;
        case Band::Friend: return level >= 25 && level <= 49;
        case Band::GoodFriend: return level >= 50 && level <= 74;
        case Band::BestFriend: return level >= 75;
        default: return false;
    }
}

// Offered whatever the day, the hour, the flags and the story: what keeps a character talking.
bool Unconditional(const Conversation& c) {
    // The friendship band and the busy mark are not looked at here; callers add those tests as
    // they need them.
    return !c.nonrollable && !c.priorityConvo && c.conditionsRequired.empty() && c.customConditions.empty() &&
           c.dateRanges.empty() && c.timeRanges.empty() && c.convoType != Type::ActivityRequest;
}

// Folds runs of neighbouring levels into ranges, so the list must be in ascending order. For 1, 2,
// 3, 7 the inner loop stops at 3 and writes "1 to 3", then 7 stands alone, giving "1 to 3, 7". An
// empty list gives an empty text.
std::string Levels(const std::vector<int>& levels) {
    std::string out;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(levels[i]) + (j > i ? " to " + std::to_string(levels[j]) : "");
        i = j + 1;
    }
    return out;
}

// What the later passes need to know of one character template, kept under its object name in
// templates_. The name is the one shown to the player, which may differ from the object name.
struct TemplateInfo {
    std::string file;
    nlohmann::json doc;
    StringT name;
    std::string sprite;
    std::string include;
    std::string tag;
};

// Made for a single run: the report and the lookup tables start empty and only grow, so a second
// Run on the same object would repeat its findings. It keeps a reference to the input, which must
// outlive it.
class DialogueChecker {
public:
    explicit DialogueChecker(const DialogueCheckInput& in) : in_(in) {}

    // Templates come first because NameOf needs them, and completions are gathered from all files
    // before any file is checked, since one file may complete a condition another one waits for.
    // If the conversation files do not load, the run ends early, and the report holds that error
    // and whatever the templates gave.
    DialogueReport Run() {
        ReadTemplates();
        std::string error;
        auto files = DialogueFiles::LoadAll(in_.root, &error);
        if (!files) {
            Problem("data", error);
            return report_;
        }
        files_ = std::move(*files);
        CollectCompletions();
        for (auto& f : files_) CheckFile(f);
        CheckBestFriends();
        CheckCast();
        CheckFigures();
        // Has to follow CheckFigures, which fills drawn_. A character that no scene or activity
        // draws is not required to have something to say at every level.
        for (auto& f : files_)
            if (drawn_.count(f.object)) CheckBands(f);
        CheckFirstDay();
        CheckWindow();
        return report_;
    }

private:
    void Problem(const std::string& file, const std::string& text) { report_.problems.push_back(file + ": " + text); }
    void Warning(const std::string& file, const std::string& text) { report_.warnings.push_back(file + ": " + text); }

    // Compares display names exactly, case and spaces included. A template whose display name
    // differs from the table by one letter is therefore treated as a character without friendship.
    bool Friendable(const std::string& name) const {
        return std::any_of(in_.characters->begin(), in_.characters->end(), [&](const auto& c) { return c.name == name; });
    }
    // Null means the object has no template, or has one that ReadTemplates turned away because it
    // did not read or had no Dialogue. The pointer leads into templates_, which does not change
    // after ReadTemplates.
    const TemplateInfo* TemplateOf(const std::string& object) const {
        auto it = templates_.find(object);
        return it == templates_.end() ? nullptr : &it->second;
    }
    // Turns an object name into the name friendship and completed conditions are kept under.
    // DoduTutorial should give "Dodu", so both objects share one set of completions. Without a
    // template the object name itself is used.
    std::string NameOf(const std::string& object) const {
        const TemplateInfo* t = TemplateOf(object);
        return t ? t->name.EN : object;
    }
    // Item numbers start at 1, and an entry without an English name counts as absent. With no
    // catalogue in the input, no number is known.
    bool ItemKnown(int n) const {
        const PilcoItem* item = in_.items ? in_.items->At(n) : nullptr;
        return n > 0 && item && !item->name.EN.empty();
    }
    // Activity numbers are positions in the table and start at 0: with 40 activities, 0 to 39 are
    // known and 40 is not.
    bool ActivityKnown(int n) const { return n >= 0 && n < static_cast<int>(in_.activities->size()); }

    void ReadTemplates() {
        std::error_code ec;
        std::vector<fs::path> paths;
        // The error code keeps a missing directory from throwing; the range is then empty, and
        // CheckCast reports the characters as having no template.
        for (const auto& e : fs::directory_iterator(in_.root / "templates" / "Characters", ec))
            if (e.path().extension() == ".json") paths.push_back(e.path());
        // A directory is listed in no fixed order, so sorting keeps the findings in the same order
        // from one machine to the next.
        std::sort(paths.begin(), paths.end());
        for (const auto& p : paths) {
            const std::string file = "templates/Characters/" + p.filename().string();
            TemplateInfo t;
            t.file = file;
            t.doc = ReadDoc(p);
            // Such a template gets no entry in templates_, so later passes also treat its
            // character as having none.
            if (!t.doc.is_object()) {
                Problem(file, "does not read");
                continue;
            }
            const std::string object = t.doc.value("name", "");
            // A wrong name is reported but still used: the entry is stored under the object name
            // from the document, not under the file's name.
            if (object != p.stem().string()) Problem(file, "its object is named \"" + object + "\", not after its file");
            t.tag = t.doc.value("tag", "");
            if (t.tag != "interactableObject") Problem(file, "is not tagged \"interactableObject\", so a tap never reaches it");
            // Points into t.doc, so t may be moved into the table only once everything has been
            // read through d. If a template has several Dialogue components, the last one is
            // taken.
            const nlohmann::json* d = nullptr;
            if (t.doc.contains("components") && t.doc["components"].is_array())
                for (const auto& c : t.doc["components"])
                    if (c.is_object() && c.value("type", "") == "Dialogue") d = &c;
            if (!d) {
                Problem(file, "has no Dialogue");
                continue;
            }
            std::string why;
            if (!engine::FromJsonValue(d->value("charName", nlohmann::json::object()), t.name, &why) || t.name.EN.empty())
                Problem(file, "the Dialogue has no display name" + (why.empty() ? std::string() : ": " + why));
            t.sprite = d->value("overrideSprite", "");
            // Having no portrait is allowed and gives only a warning; naming one that cannot be
            // loaded is a problem.
            if (t.sprite.empty()) Warning(file, "no portrait: the window shows the name alone");
            else if (!engine::GetSpriteInfo(t.sprite).ok) Problem(file, "the portrait " + t.sprite + " is missing or unreadable");
            const auto conv = d->value("conversations", nlohmann::json::object());
            // Conversations written straight into the template as a list have no include, so they
            // end up as an empty path and fail the test below.
            t.include = conv.is_object() ? conv.value("include", "") : "";
            if (t.include != "data/dialogue_" + object + ".json")
                Problem(file, "its conversations must be included from data/dialogue_" + object + ".json");
            // Stored even when problems were found above, so that one fault in a template does not
            // make every later lookup report it as missing as well.
            templates_[object] = std::move(t);
        }
    }

    // The named conditions each character's conversations complete, wherever they are.
    void CollectCompletions() {
        // Goes through the whole document, not just the top of each conversation, because answers
        // may carry events of their own. The lambda calls itself by reference, which is why it is
        // a named std::function.
        std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j, const std::string& who) {
            if (j.is_object()) {
                for (const char* key : kEvents)
                    if (auto it = j.find(key); it != j.end() && it->is_array())
                        for (const auto& call : *it)
                            for (const char* m : kCompletes)
                                if (call.value("method", "") == m && call.contains("arg") && call["arg"].is_string())
                                    completed_[who].insert(call["arg"].get<std::string>());
                for (const auto& [k, v] : j.items()) walk(v, who);
            } else if (j.is_array()) {
                for (const auto& v : j) walk(v, who);
            }
        };
        // The set is filed under the display name, not the file, so a condition completed by
        // DoduTutorial also counts for Dodu's own conversations.
        for (const auto& f : files_) walk(nlohmann::json(f.doc), NameOf(f.object));
    }

    // Works on the raw JSON, since the events are looked up by key. Besides reporting bad calls it
    // adds to the report the flags that conversations set and the activities they start.
    void CheckEvents(const nlohmann::json& convo, const std::string& file, const std::string& who) {
        // The methods come from the engine's type registry, so the check follows what Dialogue has
        // registered. If the type is not registered at all, every call without a target is
        // reported.
        const engine::TypeInfo* dialogue = engine::TypeRegistry::Get().Find("Dialogue");
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object()) {
                for (const char* key : kEvents) {
                    auto it = j.find(key);
                    if (it == j.end() || !it->is_array()) continue;
                    for (const auto& call : *it) {
                        const std::string method = call.value("method", "");
                        if (call.contains("target")) continue;  // another object's operation: its scene says
                        const engine::MethodInfo* m = dialogue ? dialogue->FindMethod(method) : nullptr;
                        if (!m) {
                            Problem(file, who + ": an event calls \"" + method + "\", which a Dialogue does not have");
                            continue;
                        }
                        // Only a missing argument is tested, and only for methods that take
                        // exactly one; an argument given to a method that takes none passes.
                        if (m->arity == 1 && !call.contains("arg"))
                            Problem(file, who + ": the event \"" + method + "\" needs an argument");
                        // The flag is noted with the speaker that sets it. CheckNamedCondition
                        // notes the flags that conversations wait for, so whoever reads the report
                        // can match the two.
                        if (method == "SaveChar" && call.contains("arg") && call["arg"].is_string())
                            report_.flagsSet.emplace(call["arg"].get<std::string>(), "a conversation of " + who);
                        if (method == "SetActivity" && call.contains("arg") && call["arg"].is_number_integer()) {
                            const int n = call["arg"].get<int>();
                            if (!ActivityKnown(n)) Problem(file, who + ": an event starts activity " + std::to_string(n) + ", which is not in the table");
                            else report_.activitiesStarted.push_back(n);
                        }
                    }
                }
                for (const auto& [k, v] : j.items()) walk(v);
            } else if (j.is_array()) {
                for (const auto& v : j) walk(v);
            }
        };
        walk(convo);
    }

    void CheckLineTokens(const DialogueTypes::DialogueLine& line, const std::string& file, const std::string& who) {
        // Matches a number in braces with anything after it up to the closing brace, so "{0}" and
        // "{1:00}" both count, with 0 and 1 as the captured positions. Static, so the pattern is
        // built once and not for every line.
        static const std::regex token(R"(\{(\d+)[^}]*\})");
        const std::size_t values = line.values ? line.values->size() : 0;
        // Each language is checked, as a translation may name a position the English text does
        // not. With two values {0} and {1} are fine and {2} is reported. The first bad one ends
        // the check of the line, so a mistake copied into all languages is told once.
        for (int l = 0; l < StringT::BuiltInLanguageCount; ++l) {
            const std::string& text = line.text.Text(static_cast<StringT::Language>(l));
            for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
                const std::size_t k = std::stoul((*it)[1].str());
                if (k >= values) {
                    Problem(file, who + ": the line " + line.text.ID + " shows " + (*it)[0].str() + " but has " +
                                      std::to_string(values) + " value" + (values == 1 ? "" : "s"));
                    return;
                }
            }
        }
        // The types run from 0 to 9. They are compared as integers because the number read from a
        // file may be none of the named ones.
        if (line.values)
            for (const auto& v : *line.values)
                if (static_cast<int>(v.valueType) < 0 || static_cast<int>(v.valueType) > 9)
                    Problem(file, who + ": the line " + line.text.ID + " shows a value of unknown type " +
                                      std::to_string(static_cast<int>(v.valueType)));
    }

    // Takes the same conversation twice: decoded in c for its fields, and as JSON in raw for its
    // events. `who` is only the label used in messages, while `character` is the display name that
    // completed conditions are looked up under.
    void CheckConversation(const Conversation& c, const nlohmann::json& raw, const std::string& file,
                           const std::string& who, const std::string& character, bool friendable) {
        ++report_.conversations;
        if (c.introText.empty()) Problem(file, who + " says nothing: it has no intro lines");
        for (const auto& l : c.introText)
            if (l.text.EN.empty()) Problem(file, who + ": an intro line has no English text");
        // An answer counts as offered only if its English text exists and does not begin with a
        // space, so a lone space in the file means no button.
        const bool yes = !c.yes.text.EN.empty() && c.yes.text.EN[0] != ' ';
        const bool no = !c.no.text.EN.empty() && c.no.text.EN[0] != ' ';
        // Requests and their answers.
        if (IsRequest(c.convoType) && !yes)
            Problem(file, who + " is a " + DialogueTypes::ConvoTypeName(c.convoType) + " with no \"yes\" to accept it");
        // Casual is let through with a "yes", so a chat may have a reply button without being a
        // request. None may not.
        if (c.convoType == Type::None && yes)
            Problem(file, who + " has a \"yes\" without a request: say Casual when nothing is asked, or name the request");
        // A response list that is present but empty is accepted; only actual lines that could
        // never be reached are reported.
        if (!yes && ((c.yesResponse && !c.yesResponse->empty()) || (c.yesButNoResponse && !c.yesButNoResponse->empty())))
            Problem(file, who + " has answers to a \"yes\" it never offers");
        if (!no && c.noResponse && !c.noResponse->empty()) Problem(file, who + " has answers to a \"no\" it never offers");
        // For these two the item is the point of the request, so 0 is an error. In other types 0
        // means that no item is shown, and only a nonzero number has to exist.
        if (c.convoType == Type::TradeRequest || c.convoType == Type::ItemRequest) {
            if (!ItemKnown(c.itemNumber))
                Problem(file, who + " asks about item " + std::to_string(c.itemNumber) + ", which is not in the catalogue");
        } else if (c.itemNumber != 0 && !ItemKnown(c.itemNumber)) {
            Problem(file, who + " shows item " + std::to_string(c.itemNumber) + ", which is not in the catalogue");
        }
        if (c.convoType == Type::TradeRequest && !ItemKnown(c.itemNumberReward))
            Problem(file, who + " trades for item " + std::to_string(c.itemNumberReward) + ", which is not in the catalogue");
        // A valid proposal goes into the same list as activities started by events, so the report
        // covers both ways a conversation can begin one. The list may hold an activity more than
        // once.
        if (c.convoType == Type::ActivityRequest) {
            if (!ActivityKnown(c.nextActivityNum))
                Problem(file, who + " proposes activity " + std::to_string(c.nextActivityNum) + ", which is not in the table");
            else
                report_.activitiesStarted.push_back(c.nextActivityNum);
        }
        if (c.convoType == Type::MoneyRequest && c.carrotAmount <= 0)
            Problem(file, who + " asks for " + std::to_string(c.carrotAmount) + " carrots");
        if (c._invert && c.convoType != Type::ItemRequest && c.convoType != Type::MoneyRequest)
            Warning(file, who + " is inverted, which only item and carrot requests use");
        // What decides when it is said.
        for (const auto& cc : c.customConditions)
            if (!CustomDialogueCondition::KnownType(static_cast<int>(cc.conditionType)))
                Problem(file, who + ": condition type " + std::to_string(static_cast<int>(cc.conditionType)) + " does not exist");
        for (const auto& cond : c.conditionsRequired) CheckNamedCondition(cond, file, who, character, friendable);
        for (const auto& r : c.dateRanges)
            if (auto fault = DateRangeFault(r); !fault.empty()) Problem(file, who + ": the date range " + fault);
        // The end may be 24, the start must lie before it. 22 to 24 is accepted, but 22 to 2 is
        // reported, so hours that cross midnight have to be written as two ranges.
        for (const auto& t : c.timeRanges)
            if (t.StartHour < 0 || t.EndHour > 24 || t.StartHour >= t.EndHour)
                Problem(file, who + ": the hours " + std::to_string(t.StartHour) + " to " + std::to_string(t.EndHour) + " never match");
        // A friendship band does not count as holding it back: a priority conversation limited
        // only to Friend is still reported.
        if (c.priorityConvo && c.conditionsRequired.empty() && c.customConditions.empty() && c.dateRanges.empty() &&
            c.timeRanges.empty())
            Problem(file, who + " is a priority conversation with nothing to hold it back: it would be all the character ever says");
        // The lines themselves.
        for (const auto* list : {&c.yesResponse, &c.yesButNoResponse, &c.noResponse})
            if (*list)
                for (const auto& l : **list) CheckLineTokens(l, file, who);
        for (const auto& l : c.introText) CheckLineTokens(l, file, who);
        CheckEvents(raw, file, who);
    }

    // The word before the first colon picks the kind of condition; anything that is not one of the
    // three known words is a condition of the character's own. The form of friendship and item
    // conditions is checked even when they are marked unfulfilled, while flags and own conditions
    // are only traced when they have to hold.
    void CheckNamedCondition(const ConvoCondition& cond, const std::string& file, const std::string& who,
                             const std::string& character, bool friendable) {
        const std::string& n = cond.conditionName;
        std::vector<std::string> parts;
        std::size_t start = 0;
        // "friendship:Ruzi:25" gives three parts and a name without a colon gives one. Even an
        // empty name yields one empty part, so parts[0] can be read below without a test.
        for (;;) {
            const std::size_t colon = n.find(':', start);
            parts.push_back(n.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        // Digits only and at least one of them, so a sign, a decimal point or an empty part is
        // refused.
        const auto number = [](const std::string& s) {
            return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        };
        if (parts[0] == "friendship") {
            bool known = parts.size() == 3 && number(parts[2]);
            if (known) {
                // Both names go through SlugKey, so the condition may use any spelling that yields
                // the same key as the table's name.
                const std::string key = DirediDarez::SlugKey(parts[1]);
                known = std::any_of(in_.characters->begin(), in_.characters->end(),
                                    [&](const auto& c) { return DirediDarez::SlugKey(c.name) == key; });
            }
            if (!known) Problem(file, who + ": \"" + n + "\" must be friendship:<character>:<level> of a character with a friendship level");
        } else if (parts[0] == "item") {
            // The order of the tests matters: the size is settled before parts[1] and parts[2] are
            // read, and the catalogue is known to be there before it is searched.
            if (parts.size() != 3 || !number(parts[2]) || !in_.items || !in_.items->FindItem(parts[1]))
                Problem(file, who + ": \"" + n + "\" must be item:<item name>:<quantity> of an item in the catalogue");
        } else if (parts[0] == "savedSleep") {
            // An unfulfilled condition holds while the flag is not set, so it does not depend on
            // anything ever setting it and is left out of flagsNeeded.
            if (parts.size() != 2 || parts[1].empty()) Problem(file, who + ": \"" + n + "\" must be savedSleep:<flag>");
            else if (!cond.unfulfilled)
                report_.flagsNeeded.emplace_back(parts[1], file, who + " is said only once the flag is set");
        } else if (!cond.unfulfilled) {
            // A condition of the character's own: something must complete it, or it never holds.
            if (!friendable)
                Problem(file, who + ": " + character + " has no friendship record to keep \"" + n +
                                  "\" on, so it never holds; a savedSleep flag remembers instead");
            else if (!completed_[character].count(n))
                Problem(file, who + ": the condition \"" + n + "\" is never completed by a conversation of " + character);
        }
    }

    // The decoded conversations and the entries of the document run side by side: conversation i
    // is read from f.doc[i], and that number is also used in the messages.
    void CheckFile(DialogueFiles::ConversationFile& f) {
        const std::string file = "data/dialogue_" + f.object + ".json";
        ++report_.dialogues;
        const TemplateInfo* t = TemplateOf(f.object);
        if (!t) Problem(file, "no template templates/Characters/" + f.object + ".json carries these conversations");
        const std::string character = NameOf(f.object);
        const bool friendable = Friendable(character);
        // The IDs stored are the ones translations are tied to.
        std::vector<Conversation> stored;
        std::string why;
        DialogueFiles::ReadConversations(f.doc, stored, &why);
        for (std::size_t i = 0; i < f.conversations.size(); ++i) {
            const std::string who = f.object + " conversation " + std::to_string(i);
            CheckConversation(f.conversations[i], nlohmann::json(f.doc[i]), file, who, character, friendable);
            // The document is decoded a second time into `stored` to see the IDs as they stand in
            // the file. The two lists are separate, so the index is tested before it is used on
            // the second.
            if (i < stored.size()) {
                const auto want = f.conversations[i].LineTexts();
                const auto have = stored[i].LineTexts();
                // Both the number of texts and each ID in order must agree; the loop stops at the
                // first difference, as one message covers the whole conversation.
                bool same = want.size() == have.size();
                for (std::size_t k = 0; same && k < want.size(); ++k) same = want[k]->ID == have[k]->ID;
                if (!same)
                    Problem(file, who + ": its line IDs are not " + f.object + "_" + std::to_string(i) +
                                      "_...; run pilco strings compile so translations find them");
            }
        }
    }

    // This line lives in the characters' file and is the only thing said at level 99, which is why
    // CheckBands skips that level. It passes through the same checks as any other conversation.
    void CheckBestFriends() {
        for (std::size_t k = 0; k < in_.characters->size(); ++k) {
            const auto& c = (*in_.characters)[k];
            const std::string who = "character " + std::to_string(k) + " (" + c.name + ")'s best-friend line";
            if (c.bffLine.introText.empty()) {
                Problem(in_.charactersFile, who + " is missing: at level 99 " + c.name + " would have nothing to say");
                continue;
            }
            // There is no raw JSON at hand here, so an empty object is passed: CheckEvents finds
            // nothing in it, and the line's events go unexamined.
            nlohmann::json raw = nlohmann::json::object();
            CheckConversation(c.bffLine, raw, in_.charactersFile, who, c.name, true);
        }
    }

    // A character with friendship must have a template under exactly its table name, and the
    // display name must match too, because Friendable compares the two.
    void CheckCast() {
        for (const auto& c : *in_.characters) {
            const TemplateInfo* t = TemplateOf(c.name);
            if (!t) Problem("templates/Characters", c.name + " has no template " + c.name + ".json, so nobody can talk to them");
            else if (t->name.EN != c.name)
                Problem(t->file, "its display name \"" + t->name.EN + "\" is not the character's name \"" + c.name +
                                     "\", so it never finds its friendship record");
        }
        // These have no friendship record to find, so only the template's existence is checked,
        // under the name without spaces.
        for (const auto& n : in_.nonfriendables)
            if (!TemplateOf(DialogueObjectName(n)))
                Problem("templates/Characters", n + " has no template " + DialogueObjectName(n) + ".json, so nobody can talk to them");
    }

    // Every character drawn in an activity or a scene is one a tap can talk to.
    void CheckFigures() {
        // The two tables serve two ways of recognising a figure: by the name of its object and by
        // the path of its picture.
        std::map<std::string, std::string> byName, bySprite;  // figure name / cast picture key -> template
        for (const auto& c : *in_.characters) byName[c.name] = c.name;
        for (const auto& n : in_.nonfriendables) byName[n] = DialogueObjectName(n);
        for (const auto& [name, object] : byName) {
            // Keeps the last word of the name: in "Captain Zeppo" the last space is at 7, so the
            // key starts at 8 and becomes "zeppo", leading to CaptainZeppo. A name without a space
            // is taken whole. If two names end in the same word, the one later in the alphabet
            // wins.
            std::string key = name.substr(name.rfind(' ') == std::string::npos ? 0 : name.rfind(' ') + 1);
            // The parameter is unsigned because tolower is undefined for negative values, which a
            // plain char can hold for letters outside ASCII.
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            bySprite[key] = object;
        }
        // Gives the first picture on the object itself, or an empty text. Children are not
        // searched here, since the walk visits each of them on its own.
        const auto draws = [](const nlohmann::json& o) {
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.is_object() && c.value("type", "") == "SpriteRenderer" && !c.value("sprite", "").empty()) return c.value("sprite", "");
            return std::string();
        };
        std::function<void(const nlohmann::json&, const std::string&, bool)> walk = [&](const nlohmann::json& o, const std::string& file,
                                                                                       bool activity) {
            if (!o.is_object()) return;
            const std::string sprite = draws(o);
            std::string wanted;
            if (!sprite.empty()) {
                // An object's name identifies it only inside an activity; in a scene the picture
                // alone decides. Where both speak, the picture below overrides the name.
                if (activity && byName.count(o.value("name", ""))) wanted = byName[o.value("name", "")];
                static const std::regex cast(R"(art/living/cast/([a-z]+)_)");
                std::smatch m;
                if (std::regex_search(sprite, m, cast) && bySprite.count(m[1].str())) wanted = bySprite[m[1].str()];
            }
            const std::string tpl = o.value("template", "");
            // "Characters/" is 11 characters long, so the rest is the object name that Run looks
            // up in drawn_. An instance counts only if its own entry holds the picture; one that
            // comes solely from the template is not seen here.
            if (tpl.starts_with("Characters/") && !sprite.empty()) drawn_.insert(tpl.substr(11));
            // An instance of any Characters template will do, so a figure of Dodu placed as
            // Characters/DoduTutorial passes.
            if (!wanted.empty() && !tpl.starts_with("Characters/"))
                Problem(file, "\"" + o.value("name", "") + "\" draws " + NameOf(wanted) +
                                  ", who cannot be talked to: make it an instance of Characters/" + wanted);
            // A scene lists its content under "objects" and nested objects sit under "children",
            // so one walk serves both kinds of file.
            for (const char* key : {"children", "objects"})
                for (const auto& ch : o.value(key, nlohmann::json::array())) walk(ch, file, activity);
        };
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(in_.root / "templates" / "PilcoActivities", ec)) {
            walk(ReadDoc(e.path()), "templates/PilcoActivities/" + e.path().filename().string(), true);
        }
        for (const auto& e : fs::directory_iterator(in_.root / "scenes", ec)) {
            walk(ReadDoc(e.path()), "scenes/" + e.path().filename().string(), false);
        }
    }

    // Makes sure the character never falls silent: conversations that hang on a date, an hour or a
    // flag do not count, as they may all be unavailable at once.
    void CheckBands(const DialogueFiles::ConversationFile& f) {
        const std::string file = "data/dialogue_" + f.object + ".json";
        const std::string character = NameOf(f.object);
        const auto& all = f.conversations;
        // Without friendship there are no levels to go through, so one unconditional conversation
        // is enough, as long as it is not in the Stranger or BestFriendForever band.
        if (!Friendable(character)) {
            if (std::none_of(all.begin(), all.end(), [](const Conversation& c) {
                    return Unconditional(c) && c.friendshipRequirement != Band::Stranger &&
                           c.friendshipRequirement != Band::BestFriendForever;
                }))
                Problem(file, character + " has nothing to say after the first meeting: no conversation holds without conditions");
            return;
        }
        // For level 0 it is enough that a Stranger conversation exists; its conditions are not
        // looked at.
        if (std::none_of(all.begin(), all.end(), [](const Conversation& c) { return c.friendshipRequirement == Band::Stranger; }))
            Problem(file, character + " has nothing to say at level 0: no Stranger conversation");
        std::vector<int> silent;
        // If the only unconditional conversation is for Friend, levels 25 to 49 are covered, and
        // the message lists "1 to 24, 50 to 98, 100". Level 100 has to be covered by All or
        // BestFriend.
        for (int level = 1; level <= 100; ++level) {
            if (level == 99) continue;  // the best-friend line
            if (std::none_of(all.begin(), all.end(), [&](const Conversation& c) {
                    return Unconditional(c) && !c.busy && Accepts(c.friendshipRequirement, level);
                }))
                silent.push_back(level);
        }
        if (!silent.empty())
            Problem(file, character + " has nothing to say at level" + (silent.size() > 1 ? "s " : " ") + Levels(silent) +
                              ": no conversation of those bands holds without conditions");
    }

    // Looks only at the scene's top level and gives the first object of that name. The pointer
    // leads into the scene passed in, so it is valid only as long as that document is.
    const nlohmann::json* WorldObject(const nlohmann::json& scene, const std::string& name) {
        if (!scene.contains("objects") || !scene["objects"].is_array()) return nullptr;
        for (const auto& o : scene["objects"])
            if (o.is_object() && o.value("name", "") == name) return &o;
        return nullptr;
    }

    // The first day's conversations, which the tutorial starts by number.
    void CheckFirstDay() {
        // The number is a position in the conversation file, so inserting or moving an entry ahead
        // of these breaks the first day. The checks go from existence to nonrollable to the rule
        // given, and only the first fault is reported.
        const auto need = [&](const std::string& object, std::size_t i, const std::function<std::string(const Conversation&)>& rule) {
            const auto it = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f.object == object; });
            const std::string file = "data/dialogue_" + object + ".json";
            if (it == files_.end() || it->conversations.size() <= i) {
                Problem(file, "the first day needs conversation " + std::to_string(i) + " of " + object);
                return;
            }
            const Conversation& c = it->conversations[i];
            std::string why = c.nonrollable ? std::string() : "must be nonrollable (only the first day starts it)";
            if (why.empty()) why = rule(c);
            if (!why.empty()) Problem(file, object + " conversation " + std::to_string(i) + " (the first day's) " + why);
        };
        // Builds a rule for `need`. The number is captured by value because the returned lambda is
        // called after `proposes` has ended.
        const auto proposes = [](int activity) {
            return [activity](const Conversation& c) {
                return c.convoType == Type::ActivityRequest && c.nextActivityNum == activity && !c.yes.text.EN.empty()
                           ? std::string()
                           : "must propose activity " + std::to_string(activity) + " with a \"yes\"";
            };
        };
        need("Ruzi", 0, proposes(32));
        // Unlike its neighbours this one starts no activity; it only needs a "yes".
        need("RuzisHouse", 0, [](const Conversation& c) { return c.yes.text.EN.empty() ? "must ask to pull the carrot" : ""; });
        need("RuzisHouse", 1, proposes(21));
        // For conversations 0 to 3 of the guide the rule adds nothing: they must exist and be
        // nonrollable, whatever they say.
        for (std::size_t i = 0; i < 4; ++i) need("DoduTutorial", i, [](const Conversation&) { return std::string(); });
        if (const TemplateInfo* t = TemplateOf("DoduTutorial"); t && t->name.EN != "Dodu")
            Problem(t->file, "the town guide must be Dodu, whom the tutorial's taps look for");
        if (const TemplateInfo* t = TemplateOf("Ruzi"); t && t->name.EN != "Ruzi")
            Problem(t->file, "the first morning's greeting must be Ruzi's");

        const std::string world = "scenes/Pilcorama.scene.json";
        const auto scene = ReadDoc(in_.root / world);
        // Nothing below can be checked without the world scene, so the rest is left out, including
        // the house tour at the end.
        if (!scene.is_object()) return;
        // The game manager points to its characters by object name. A missing manager or reference
        // leaves these empty, and the instance checks below then report it.
        std::string ruziRef, guideRef;
        if (const auto* gm = WorldObject(scene, "GameManager"))
            for (const auto& c : gm->value("components", nlohmann::json::array()))
                if (c.value("type", "") == "GameManager") {
                    ruziRef = c.value("Ruzi", nlohmann::json::object()).value("ref", "");
                    guideRef = c.value("doduTutorialDialogue", nlohmann::json::object()).value("ref", "");
                }
        const auto instanceOf = [&](const std::string& name, const std::string& tpl) {
            const auto* o = WorldObject(scene, name);
            return o && o->value("template", "") == tpl;
        };
        if (!instanceOf(ruziRef, "Characters/Ruzi")) Problem(world, "the game manager's Ruzi must be an instance of Characters/Ruzi");
        if (!instanceOf(guideRef, "Characters/DoduTutorial"))
            Problem(world, "the game manager's doduTutorialDialogue must be an instance of Characters/DoduTutorial");
        bool window = false;
        for (const auto& o : scene.value("objects", nlohmann::json::array())) window = window || o.value("template", "") == "UI/DialogueWindow";
        if (!window) Problem(world, "has no dialogue window (an instance of UI/DialogueWindow), so nobody can talk");

        // The house of the first morning's visit is the first dialogue of its activity.
        const auto doc = ReadDoc(in_.root / "templates/PilcoActivities/VisitingRuzisHouse.json");
        // Order matters here: it is the first direct child made from a Characters template that
        // must be RuzisHouse. Children made from other templates may stand before it.
        std::string first;
        for (const auto& ch : doc.is_object() ? doc.value("children", nlohmann::json::array()) : nlohmann::json::array())
            if (first.empty() && ch.value("template", "").starts_with("Characters/")) first = ch.value("template", "");
        if (first != "Characters/RuzisHouse")
            Problem("templates/PilcoActivities/VisitingRuzisHouse.json", "its first dialogue must be Characters/RuzisHouse (the house tour)");
    }

    // Every picture the window names must load, at whatever depth it stands, because without the
    // window no conversation can be shown.
    void CheckWindow() {
        const std::string file = "templates/UI/DialogueWindow.json";
        const auto doc = ReadDoc(in_.root / file);
        if (!doc.is_object()) return Problem(file, "is missing or does not read");
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object()) {
                for (const auto& [k, v] : j.items()) {
                    if ((k == "sprite" && v.is_string() && !v.get<std::string>().empty()) )
                        if (!engine::GetSpriteInfo(v.get<std::string>()).ok) Problem(file, "the picture " + v.get<std::string>() + " is missing or unreadable");
                    if (k == "heartSprites" && v.is_array())
                        for (const auto& s : v)
                            if (s.is_string() && !engine::GetSpriteInfo(s.get<std::string>()).ok)
                                Problem(file, "the heart " + s.get<std::string>() + " is missing or unreadable");
                    // Goes on into each value, also those just checked. Texts and numbers match
                    // neither branch, which ends the descent.
                    walk(v);
                }
            } else if (j.is_array()) {
                for (const auto& v : j) walk(v);
            }
        };
        walk(doc);
    }

    // The characters and activities behind it are used without a null test, so the caller must
    // provide both. Only the item catalogue may be null.
    const DialogueCheckInput& in_;
    DialogueReport report_;
    // Filed by object name, unlike completed_ below, which goes by display name. NameOf leads from
    // the first to the second.
    std::map<std::string, TemplateInfo> templates_;
    std::vector<DialogueFiles::ConversationFile> files_;
    std::map<std::string, std::set<std::string>> completed_;
    // Object names of the Characters templates found with a picture in a scene or an activity.
    std::set<std::string> drawn_;
};

}  // namespace

// Each call builds a fresh checker, so nothing carries over between checks; the input is only
// borrowed until it returns.
DialogueReport CheckConversations(const DialogueCheckInput& in) { return DialogueChecker(in).Run(); }
