/*
 * Checks the shop pages, shop doors, capsule machines and toys of a content folder by comparing
 * its raw JSON files with one another. The world scene is walked first, because the doors found
 * later are compared with its page names, and the items its shops offer wait in a set for the
 * picture check at the end. The walk over the scene files then gathers the machine places that the
 * toy part needs. Findings are added to the report as text and the work goes on, but without a toy
 * list the function returns early and the place and picture checks are left out.
 */
#include "app/tools/content_shop_check.h"

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/save_record.h"
#include "core/text_helpers.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A file that cannot be opened gives null, and with exceptions switched off a parse error gives a
// discarded value, so an is_object test catches both.
json Read(const fs::path& p) {
    std::ifstream in(p);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

// Visits an object's own components before its children, to any depth. The callback gets the owner
// as well, because the name used in messages and for pages belongs to the object, not the
// component.
void Walk(const json& o, const std::function<void(const json&, const json&)>& f) {
    if (!o.is_object()) return;
    if (o.contains("components") && o["components"].is_array())
        for (const auto& c : o["components"]) f(o, c);
    if (o.contains("children") && o["children"].is_array())
        for (const auto& k : o["children"]) Walk(k, f);
}

}  // namespace

ShopReport CheckShopsAndToys(const fs::path& root) {
    ShopReport r;
    const json items = Read(root / "data/items.json");
    // With a catalogue that is not an object the count is 0, so the range test below refuses any
    // item number and itemName is not called.
    const int count = items.is_object() && items["items"].is_array() ? static_cast<int>(items["items"].size()) : 0;
    // The picture the game looks up for an item: its picture folder when it names one (several
    // items share it), otherwise its English name.
    auto itemName = [&](int n) {
        const json& item = items["items"][static_cast<std::size_t>(n)];
        const std::string folder = item.value("customItemDir", "");
        return folder.empty() ? item["name"].value("EN", "") : folder;
    };

    // The shop pages of the world scene.
    const std::string worldFile = "scenes/Pilcorama.scene.json";
    const json world = Read(root / worldFile);
    std::set<std::string> pages, stallItems;
    for (const auto& top : world.value("objects", json::array()))
        Walk(top, [&](const json& obj, const json& c) {
            const std::string type = c.value("type", "");
            if (type != "ShopUIPage" && type != "BeaverShop") return;
            ++r.shops;
            const std::string name = c.value("shopName", obj.value("name", ""));
            // Doors are compared with the object's name, so that is what is kept here; shopName
            // serves the messages.
            pages.insert(obj.value("name", ""));
            const std::string where = worldFile + ": shop \"" + name + "\"";
            if (!c.contains("stallItems") || c["stallItems"].empty()) r.problems.push_back(where + " has no stalls");
            std::vector<json> entries;
            for (const char* list : {"shopItems", "recycleShopItems"})
                for (const auto& e : c.value(list, json::array())) entries.push_back(e);
            if (entries.empty()) r.problems.push_back(where + " sells nothing");
            for (const auto& e : entries) {
                const int n = e.value("itemNumber", -1);
                // With 200 catalogue entries, 1 to 199 pass. A missing itemNumber reads as -1 and
                // fails like 0 does, and the continue keeps itemName from indexing outside the
                // list.
                if (n <= 0 || n >= count) {
                    r.problems.push_back(where + " offers item " + std::to_string(n) + ", which is not in data/items.json");
                    continue;
                }
                if (e.value("quantity", 1) < 1) r.problems.push_back(where + ": item " + std::to_string(n) + " has a bundle of less than one");
                for (const auto& d : e.value("dateRanges", json::array()))
                    for (const char* end : {"from", "to"}) {
                        const json& at = d.value(end, json::object());
                        // A missing end, day or month reads as 0 and fails, so both ends of a
                        // range must be written out.
                        if (at.value("day", 0) < 1 || at.value("day", 0) > 31 || at.value("month", 0) < 1 || at.value("month", 0) > 12)
                            r.problems.push_back(where + ": item " + std::to_string(n) + " has a date range with no such day");
                    }
                stallItems.insert(itemName(n));
            }
            int last = 0;
            for (const auto& w : c.value("recycleShopItems", json::array())) {
                const int need = w.value("recyclablesRequired", 0);
                // Starting from 0, the first threshold must be at least 1, and equal ones fail: 5,
                // 10, 10 reports that 10 follows 10.
                if (need <= last) r.problems.push_back(where + ": the recycled wares' thresholds must rise, " + std::to_string(need) + " follows " + std::to_string(last));
                last = need;
            }
        });
    if (r.shops == 0) r.problems.push_back(worldFile + ": no shop pages");

    // The doors, the machines.
    std::set<std::string> machinePlaces;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / "scenes", ec)) {
        const json scene = Read(e.path());
        const std::string file = "scenes/" + e.path().filename().string();
        for (const auto& top : scene.value("objects", json::array()))
            Walk(top, [&](const json& obj, const json& c) {
                const std::string type = c.value("type", "");
                if (type == "ShopDoor" && !pages.count(c.value("shopPage", "")))
                    r.problems.push_back(file + ": the door on '" + obj.value("name", "") + "' opens \"" + c.value("shopPage", "") + "\", which is no shop page");
                if (type == "GachaMachine") machinePlaces.insert(c.value("machineName", ""));
            });
    }

    // The toys.
    const json toys = Read(root / "data/toys.json");
    if (!toys.is_object() || !toys["gachaItems"].is_array()) {
        r.problems.push_back("data/toys.json: missing or not a toy list");
        return r;
    }
    std::map<int, std::pair<int, int>> perPlace;  // normal, rare
    // The position in the list is part of the text ids: the third toy has n 2 and needs
    // GACHA_2_NAME and GACHA_2_DESC. A toy put in the middle shifts the ids of those after it.
    int n = 0;
    for (const auto& t : toys["gachaItems"]) {
        const std::string where = "data/toys.json: toy " + std::to_string(n);
        const std::string id = "GACHA_" + std::to_string(n);
        if (t["name"].value("EN", "").empty() || t["gachaDescription"].value("EN", "").empty()) r.problems.push_back(where + " has no name or no description");
        if (t["name"].value("ID", "") != id + "_NAME" || t["gachaDescription"].value("ID", "") != id + "_DESC")
            r.problems.push_back(where + "'s texts are not " + id + "_NAME and " + id + "_DESC");
        const auto res = t.value("resource", json::object());
        const fs::path art = root / "art/gachapon" / res.value("atlas", "") / (res.value("spriteName", "") + ".svg");
        if (!fs::exists(art, ec)) r.problems.push_back(where + " (" + t["name"].value("EN", "") + ") has no drawing at " + art.lexically_relative(root).string());
        auto& p = perPlace[t.value("location", -1)];
        (t.value("rarity", 0) == 1 ? p.second : p.first)++;
        ++n;
    }
    r.toys = n;
    using L = GameManagerTypes::Location;
    for (L place : {L::MushroomVillage, L::City, L::Yukiyama, L::Blimp, L::Forest, L::Hareshima}) {
        const std::string name = GameManagerTypes::LocationName(place);
        const auto [normal, rare] = perPlace[static_cast<int>(place)];
        // A place without toys gets a fresh pair of zeros from the map and is reported. Eight
        // normal and one rare pass; twelve normal and no rare fail.
        if (normal + rare < 9 || normal == 0 || rare == 0)
            r.problems.push_back("data/toys.json: " + name + " has " + std::to_string(normal) + " normal and " + std::to_string(rare) +
                                 " rare toys; every main place wants nine or more, of both kinds");
        if (!machinePlaces.count(name)) r.problems.push_back("scenes: " + name + " has no capsule machine");
    }

    // Every item a stall can show has a picture of its own: the neutral one is for what no
    // stall sells.
    for (const auto& item : stallItems)
        if (!fs::exists(root / "art/Items" / (DirediDarez::SlugKey(item) + ".svg"), ec))
            r.problems.push_back("data/items.json: \"" + item + "\" is sold at a stall but has no picture of its own (art/Items/" +
                                 DirediDarez::SlugKey(item) + ".svg)");
    return r;
}
