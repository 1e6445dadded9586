/*
 * Tests the item catalogue against what the game's rules and data files take for granted, and
 * gathers every breach as a line of text instead of stopping at the first. Run joins three passes:
 * the catalogue on its own, the list of reserved items, and the item numbers used by activities.
 * They share only the catalogue they are handed, which they do not change, so each can also be
 * called alone. The two passes that read a file return a single line when it cannot be read or
 * lacks its list.
 */
#include "items/item_checks.h"

#include <map>

#include <nlohmann/json.hpp>

#include "core/text_helpers.h"
#include "engine/io/files.h"

namespace {

using Item = PilcoItem;
// CustomDialogueCondition's "owns an item" test, whose value is an item number.
constexpr int kItemRequiredCondition = 5;
using Type = PilcoItem::ItemType;

std::string Num(int n) { return "item " + std::to_string(n); }

// The kinds the reserved-item list speaks of, as catalogue flags.
bool KindFits(const Item& item, const std::string& kind, std::string& why) {
    // The result is simply whether why is still empty at the end, so the caller must pass in an
    // empty string. At most one reason is given, from the first test that fails.
    if (kind == "tool" || kind == "collectible") {
        // Tools and collectibles share one rule: any one of these four flags rules the item out.
        if (item.usableItem || item.food || item.garbage || item.hidden) why = "is used up, food, rubbish or hidden";
    } else if (kind == "consumable") {
        if (!item.usableItem) why = "is not usable (consumables are used up when their activity starts)";
    } else if (kind == "food") {
        // Both flags are needed, and the tab is looked at only once they fit. An item marked as
        // food and usable therefore still fails when its _type is anything but FOOD.
        if (!item.food || !item.usableItem) why = "is not food that is used up";
        else if (item._type != Type::FOOD) why = "is not in the food tab (_type must be exactly FOOD)";
    } else if (kind == "key") {
        if (!item.keyItem) why = "is not a key item";
    } else {
        // A misspelt or missing kind is reported as a problem, so it cannot pass as an item
        // without demands.
        why = "has an unknown kind \"" + kind + "\" in the reserved list";
    }
    return why.empty();
}

// One catalogue position that the rules refer to by number. The role and the expectation are only
// wording for the report; fits alone decides.
struct Named {
    int number;
    const char* role;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*fits)(const Item&);
    const char* expectation;
};

// Plain lets rubbish through, while Kept rules it out as well; choose between them by whether the
// rubbish flag matters for the position.
bool Plain(const Item& i) { return !i.hidden && !i.usableItem; }
bool Kept(const Item& i) { return !i.hidden && !i.usableItem && !i.garbage; }

// Built on the first call and shared from then on. The order of the rows is the order in which
// their problems are reported.
const std::vector<Named>& NamedPositions() {
    static const std::vector<Named> named{
        {0, "the nothing entry", [](const Item& i) { return i.name.EN.empty() && !i.hidden && !i.food; },
         "has an empty English name and is neither hidden nor food"},
        {32, "the letter", [](const Item& i) { return i.name.EN == "Mail" && !i.hidden; },
         "is named \"Mail\" and is not hidden"},
        {37, "the gacha ticket", [](const Item& i) { return !i.hidden && !i.food && !i.garbage && i.price > 0; },
         "is a ticket with a price, not hidden, food or rubbish"},
        // A gift handed out at every start must not be sellable, or each start pays its price again.
        {158, "a start-up gift", [](const Item& i) { return i.keyItem && Plain(i); },
         "is a key item that is never used up or hidden"},
        {159, "a start-up gift", [](const Item& i) { return i.keyItem && Plain(i); },
         "is a key item that is never used up or hidden"},
        {112, "the fertiliser booster", Kept, "is kept (not used up, rubbish or hidden)"},
        {71, "the snowboard of the ski slope", Kept, "is kept (not used up, rubbish or hidden)"},
        {178, "a deep-forest find", Kept, "is kept until the exploration ends"},
        {179, "a deep-forest find", Kept, "is kept until the exploration ends"},
        {180, "a deep-forest find", Kept, "is kept until the exploration ends"},
        {181, "a deep-forest find", Kept, "is kept until the exploration ends"},
        {182, "a deep-forest find", Kept, "is kept until the exploration ends"},
        {186, "the Golden Hoe", [](const Item& i) { return i.keyItem && Kept(i); }, "is a key item that is kept"},
        // The tally towards the hoe: the rubbish sweep and activities must leave it alone.
        {237, "the Golden Hoe tally", Kept, "is kept (not used up, rubbish or hidden)"},
        {290, "the code reward", [](const Item& i) { return !i.hidden; }, "is not hidden"},
        {1, "the first shop's stock", Kept, "is a kept item"},
        {5, "the first shop's stock", Kept, "is a kept item"},
        {6, "the first shop's stock", Kept, "is a kept item"},
        {16, "an aliased item", [](const Item& i) { return !i.name.EN.empty(); }, "has a name"},
        {27, "an aliased item", [](const Item& i) { return !i.name.EN.empty(); }, "has a name"},
        {29, "an aliased item", [](const Item& i) { return !i.name.EN.empty(); }, "has a name"},
        {31, "an aliased item", [](const Item& i) { return !i.name.EN.empty(); }, "has a name"},
    };
    return named;
}

}  // namespace

// Looks at each entry by itself and against the lower ones, then at the old names, then at the
// fixed positions. Later steps run even if earlier ones found problems.
std::vector<std::string> ItemChecks::CheckCatalogue(const PilcoItemData& data) {
    std::vector<std::string> problems;
    auto problem = [&problems](const std::string& line) { problems.push_back("items: " + line); };
    // Maps each slug key to the first number that used it. As the numbers are visited in rising
    // order, that is also the lowest one.
    std::map<std::string, int> seen;
    for (int n = 0; n < data.Count(); ++n) {
        // Used without a null test, because n stays below Count; the fixed positions further down
        // have no such bound and are tested.
        const Item& item = *data.At(n);
        // The expected IDs come from the position: entry 32 must carry ITEM_32_NAME and
        // ITEM_32_DESC. An entry inserted or dropped in the middle thus shows up as a run of
        // mismatches after it.
        const std::string nameId = "ITEM_" + std::to_string(n) + "_NAME";
        const std::string descId = "ITEM_" + std::to_string(n) + "_DESC";
        if (item.name.ID != nameId) problem(Num(n) + " has name ID \"" + item.name.ID + "\", expected \"" + nameId + "\"");
        if (item.description.ID != descId)
            problem(Num(n) + " has description ID \"" + item.description.ID + "\", expected \"" + descId + "\"");
        if (item.price < 0) problem(Num(n) + " has a negative price");
        // The nothing entry has had its IDs and price checked, but its empty name would fail the
        // tests below. It also stays out of the map of keys.
        if (n == 0) continue;
        if (item.name.EN.empty() || IEnumerableExtension::IsEmpty(std::string_view(item.name.EN))) problem(Num(n) + " has no English name");
        if (item.description.EN.empty()) problem(Num(n) + " (" + item.name.EN + ") has no English description");
        const std::string slug = DirediDarez::SlugKey(item.name.EN);
        // try_emplace leaves an existing key as it is, so if 12, 40 and 77 shared one, both 40 and
        // 77 would be reported against 12.
        if (auto [it, fresh] = seen.try_emplace(slug, n); !fresh)
            problem(Num(n) + " (" + item.name.EN + ") has the same lookup key as " + Num(it->second) +
                    "; only the lower number can ever be found");
        // Passes when the name is an old name of this very item; only one that belongs to another
        // number is a conflict.
        if (auto alias = PilcoItemData::AliasNumber(item.name.EN); alias && *alias != n)
            problem(Num(n) + " (" + item.name.EN + ") is an old name of " + Num(*alias));
    }
    for (const auto& a : PilcoItemData::Aliases()) {
        // A negative owner means that no entry has this key, so the old name is free to lead to
        // its item. If an old name of item 16 had the key of entry 50, it would be reported.
        const int owner = data.FirstWithSlug(DirediDarez::SlugKey(a.name));
        if (owner >= 0 && owner != a.number)
            problem(std::string("the old name \"") + a.name + "\" of " + Num(a.number) + " is taken by " + Num(owner) +
                    ", so the alias never applies");
    }
    for (const auto& pos : NamedPositions()) {
        const Item* item = data.At(pos.number);
        // A short catalogue is reported here and the row left, since fits needs an item to look
        // at.
        if (!item) {
            problem(Num(pos.number) + " (" + pos.role + ") is missing: the catalogue ends at " +
                    std::to_string(data.Count() - 1));
            continue;
        }
        if (!pos.fits(*item))
            problem(Num(pos.number) + " (" + pos.role + ", \"" + item->name.EN + "\") should be one that " +
                    pos.expectation);
    }
    return problems;
}

// Compares each reserved number with the catalogue by name and by kind. One bad row does not stop
// the others from being checked.
std::vector<std::string> ItemChecks::CheckReserved(const PilcoItemData& data, const std::filesystem::path& file) {
    std::vector<std::string> problems;
    auto text = engine::files::ReadFile(file);
    if (!text) return {"items: cannot read " + file.string()};
    // With exceptions switched off, broken JSON gives a discarded value instead of a throw, and
    // that must be tested before the content is looked into.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.contains("reservedItems") || !j["reservedItems"].is_array())
        return {"items: " + file.string() + " has no reservedItems list"};
    for (const auto& r : j["reservedItems"]) {
        // The null default makes a missing number fail the integer test just as one of the wrong
        // type does. The object test has to come first, because value() throws on anything else.
        if (!r.is_object() || !r.value("number", nlohmann::json()).is_number_integer()) {
            problems.push_back("items: a reserved item without a number");
            continue;
        }
        const int n = r["number"].get<int>();
        // A missing name becomes empty and so differs from any named catalogue entry.
        const std::string name = r.value("name", "");
        const std::string kind = r.value("kind", "");
        const Item* item = data.At(n);
        if (!item) {
            problems.push_back("items: reserved " + Num(n) + " (" + name + ") is beyond the catalogue");
            continue;
        }
        // The spelling must be exact here, not merely the same slug key. The kind is checked after
        // a mismatch too, so one row can give two lines.
        if (item->name.EN != name)
            problems.push_back("items: reserved " + Num(n) + " should be \"" + name + "\", the catalogue has \"" +
                               item->name.EN + "\"");
        // Fresh for every row, as KindFits needs it empty; a reason left over from one row would
        // fail the next.
        std::string why;
        if (!KindFits(*item, kind, why))
            problems.push_back("items: reserved " + Num(n) + " (" + name + ") should be " + kind + " but " + why);
    }
    return problems;
}

// Collects item numbers from three places in each activity: its item conditions, its requiredItems
// and the calls in its start and end events. Only their existence is checked, not the kind of
// item.
std::vector<std::string> ItemChecks::CheckActivityItems(const PilcoItemData& data, const std::filesystem::path& file) {
    std::vector<std::string> problems;
    auto text = engine::files::ReadFile(file);
    if (!text) return {"items: cannot read " + file.string()};
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.contains("activities") || !j["activities"].is_array())
        return {"items: " + file.string() + " has no activities list"};
    // The event calls whose integer argument is an item number. Calls to other methods are passed
    // over, so an operation missing from this list goes unchecked.
    static const char* kItemOperations[] = {"AddItem",   "AddItem20",  "AddItem50",    "AddItem100",
                                            "RemoveItem", "RemoveItem50", "RemoveItem100", "AddItemSingleInstance"};
    auto checkNumber = [&](int n, const std::string& where) {
        if (!data.At(n)) problems.push_back("items: " + where + " names " + Num(n) + ", beyond the catalogue");
    };
    int index = 0;
    for (const auto& a : j["activities"]) {
        // Names the activity by position as well as by name, so that the line still points to it
        // when the name is missing.
        const std::string where = "activity " + std::to_string(index) + " (" + a.value("activityName", "") + ")";
        if (a.contains("conditions") && a["conditions"].is_array())
            for (const auto& c : a["conditions"])
                if (c.is_object() && c.value("conditionType", -1) == kItemRequiredCondition &&
                    c.value("value", nlohmann::json()).is_number_integer())
                    checkNumber(c["value"].get<int>(), where + " condition");
        if (a.contains("requiredItems") && a["requiredItems"].is_array())
            for (const auto& n : a["requiredItems"])
                if (n.is_number_integer()) checkNumber(n.get<int>(), where + " requiredItems");
        for (const char* key : {"onStartEvent", "onEndEvent"}) {
            if (!a.contains(key) || !a[key].is_array()) continue;
            for (const auto& call : a[key]) {
                // A call without an integer argument names no item and is skipped without a
                // report.
                if (!call.is_object() || !call.value("arg", nlohmann::json()).is_number_integer()) continue;
                const std::string method = call.value("method", "");
                for (const char* op : kItemOperations)
                    if (method == op) checkNumber(call["arg"].get<int>(), where + " " + key + " " + method);
            }
        }
        // Reached for every activity, because the continue statements above belong to the inner
        // loops; the index therefore stays in step with the position in the file.
        ++index;
    }
    return problems;
}

// The lines come out in the order of the passes. Each p is a non-const reference into a temporary
// list that lives until its loop ends, so its text can be moved out.
std::vector<std::string> ItemChecks::Run(const PilcoItemData& data, const std::filesystem::path& content) {
    auto problems = CheckCatalogue(data);
    for (auto& p : CheckReserved(data, content / "data/reserved_items.json")) problems.push_back(std::move(p));
    for (auto& p : CheckActivityItems(data, content / "data/activities.json")) problems.push_back(std::move(p));
    return problems;
}
