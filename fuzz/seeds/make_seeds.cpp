// Writes the starting corpus of every fuzz target from the shipped content and the copies of a
// save the game itself made:
//   pilco_fuzz_seeds CONTENT SAVE_DATA_FOLDER CORPUS_ROOT [MUSIC_FOLDER]
// Each target gets CORPUS_ROOT/<target>/seed-*. Long lists are cut to their first few entries,
// so seeds stay small and the fuzzer spends its time on shapes, not on bulk.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_run.h"
#include "engine/core/type_registry.h"
#include "engine/io/base64.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "fuzz/fuzz_support.h"
#include "persistence/save_transfer.h"
#include "persistence/simple_save.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Set once in main, before any seed function runs; both Seed and SceneDictionary build their paths
// from it.
fs::path g_corpus;
// Counts calls to Seed for the closing line of main. The dictionary is written past Seed and so is
// not in the total.
int g_written = 0;

// Stores one input as <corpus>/<target>/seed-<name>. Write truncates, so a second seed with the
// same target and name replaces the first while still being counted; callers put a folder or a
// kind into the name where stems could repeat.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    std::string file = name;
    // A slash would turn the name into a subfolder, and spaces are awkward on command lines. Other
    // characters stay: "clock 10:00" becomes "seed-clock_10:00".
    for (char& c : file)
        if (c == '/' || c == ' ') c = '_';
    fuzz::Write(g_corpus / target / ("seed-" + file), bytes);
    ++g_written;
}

// An empty result means the file could not be read. The callers then leave out that seed or leave
// its part empty, so incomplete content gives a smaller corpus instead of a stop.
std::optional<std::string> Read(const fs::path& file) { return engine::files::ReadFile(file); }

// Folds an unreadable file and malformed JSON into the same empty result. The last argument of
// parse turns exceptions off, so bad text comes back as a discarded value and must be tested for
// before use.
std::optional<json> ReadJson(const fs::path& file) {
    auto text = Read(file);
    if (!text) return std::nullopt;
    auto j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// Cuts arrays at every depth to their first `keep` entries, in place: with keep 4, a list of ten
// keeps entries 0 to 3, and the lists inside those four are cut in turn. Objects keep all their
// keys, so the shape a reader expects survives. Cutting before descending saves walking entries
// that are about to go.
void Shrink(json& j, std::size_t keep = 4) {
    if (j.is_array() && j.size() > keep) j.erase(j.begin() + static_cast<long>(keep), j.end());
    if (j.is_array() || j.is_object())
        for (auto& e : j) Shrink(e, keep);
}

// The first template instance and the first include, renamed to the scratch names the scene
// target reads; the files they named come along as its parts.
void RenameFirst(json& j, const std::string& key, const std::string& to, std::string& from) {
    // An empty `from` means nothing is chosen yet: the first string found under `key` fills it,
    // and the caller uses it to find the real file. Later uses of that same name are renamed too,
    // while other names stay. With uses x, y, x the result is t/a, y, t/a. An object is tested
    // before its children.
    if (j.is_object()) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) {
            if (from.empty()) from = it->get<std::string>();
            if (it->get<std::string>() == from) *it = to;
        }
        for (auto& [k, v] : j.items()) RenameFirst(v, key, to, from);
    } else if (j.is_array()) {
        for (auto& e : j) RenameFirst(e, key, to, from);
    }
}

void SceneSeeds(const fs::path& content) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(content / "scenes")) files.push_back(e.path());
    // Directory order is unspecified. Sorting fixes which scene is written last, and so kept, if
    // two in different folders share a stem.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        auto scene = ReadJson(f);
        if (!scene) continue;
        // Shrinking has to come before renaming, so that the template and include picked are ones
        // still present in the cut scene.
        Shrink(*scene, 6);
        std::string tmpl, table;
        RenameFirst(*scene, "template", "t/a", tmpl);
        RenameFirst(*scene, "include", "data/a.json", table);
        // The five places follow the file list of the scene target: scene, t/a, t/b, data/a.json,
        // data/b.json. An empty string still holds its place, because Join puts a separator
        // between parts and the target assigns them by position.
        std::vector<std::string> parts{scene->dump(1), "", "", "", ""};
        if (!tmpl.empty())
            if (auto t = ReadJson(content / "templates" / (tmpl + ".json"))) parts[1] = t->dump(1);
        // An include is named by its path from the content root, extension included, whereas a
        // template name lacks both its folder and ".json".
        if (!table.empty())
            if (auto t = ReadJson(content / table)) {
                Shrink(*t, 2);
                parts[3] = t->dump(1);
            }
        Seed("scene_fuzz", f.stem().string(), fuzz::Join(parts));
    }
    // Templates on their own, one of each folder and every tenth activity.
    int n = 0;
    // Folder names already met; insert reports whether a name is new, which marks the first
    // template of each folder.
    std::set<std::string> folders;
    for (const auto& e : fs::recursive_directory_iterator(content / "templates")) {
        if (!e.is_regular_file()) continue;
        const std::string folder = e.path().parent_path().filename().string();
        // The first file of a folder is taken without touching n, since the && stops early. Only
        // repeats advance n, across all folders together, so repeats number 0, 10, 20 and so on
        // are kept. Swapping the two conditions would change which files are chosen.
        if (!folders.insert(folder).second && n++ % 10 != 0) continue;
        auto t = ReadJson(e.path());
        if (!t) continue;
        // A minimal scene whose single object is an instance of t/a, so the template under test is
        // reached through the normal scene reader. Two parts are enough: the target removes the
        // files that have no part.
        const std::string scene = R"({"name": "Fuzz", "objects": [{"template": "t/a", "name": "Instance"}]})";
        Seed("scene_fuzz", "template-" + folder + "-" + e.path().stem().string(), fuzz::Join({scene, t->dump(1)}));
    }
    // The one scene seed that fills all five parts. It holds two chains of two steps: the scene
    // uses t/a, whose child uses t/b, and an Animator's states include data/a.json, which includes
    // data/b.json. Mutations can start from nested references instead of having to invent them.
    Seed("scene_fuzz", "include-loop",
         fuzz::Join({R"({"name": "Fuzz", "objects": [{"template": "t/a"}, {"name": "B", "components": [{"type": "Animator", "states": {"include": "data/a.json"}}]}]})",
                     R"({"name": "A", "children": [{"template": "t/b"}]})", R"({"name": "B"})",
                     R"({"include": "data/b.json"})", R"([{"name": "Idle"}])"}));
}

void AnimSeeds(const fs::path& content) {
    std::vector<fs::path> clips;
    for (const auto& e : fs::recursive_directory_iterator(content / "anims")) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        if (name.ends_with(".controller.json")) {
            auto c = ReadJson(e.path());
            if (!c) continue;
            // Part 0 is the controller, parts 1 and 2 the clips it will know as anims/a.json and
            // anims/b.json.
            std::vector<std::string> parts{"", "", ""};
            int next = 1;
            std::map<std::string, std::string> renamed;
            // On a controller without "states" the index adds a null there, and iterating null
            // runs zero times.
            for (auto& s : (*c)["states"]) {
                if (!s.contains("clip") || !s["clip"].is_string()) continue;
                const std::string clip = s["clip"].get<std::string>();
                // Only the first two distinct clips get a place. For states using X, Y, X, Z the
                // names become a, b, a and Z keeps its own. The map is what lets the second X
                // reuse its place instead of taking another. A clip that cannot be read is still
                // renamed, and its part stays empty.
                if (!renamed.count(clip) && next <= 2) {
                    renamed[clip] = next == 1 ? "anims/a.json" : "anims/b.json";
                    if (auto text = Read(content / clip)) parts[static_cast<std::size_t>(next)] = *text;
                    ++next;
                }
                if (renamed.count(clip)) s["clip"] = renamed[clip];
            }
            parts[0] = c->dump(1);
            Seed("anim_fuzz", e.path().stem().string(), fuzz::Join(parts));
        } else {
            // Anything that is not a controller counts as a clip and is handled after the walk,
            // each with the small controller below.
            clips.push_back(e.path());
        }
    }
    for (const auto& clip : clips) {
        auto text = Read(clip);
        if (!text) continue;
        // Two states that lead into each other, one way by a trigger and back by exit time, so
        // both kinds of transition are in the seed. The same clip text serves both states.
        const std::string controller =
            R"({"parameters": [{"name": "Go", "type": "Trigger"}], "states": [{"name": "A", "clip": "anims/a.json"}, {"name": "B", "clip": "anims/b.json"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}, {"from": "B", "to": "A", "hasExitTime": true, "exitTime": 1}], "defaultState": "A"})";
        Seed("anim_fuzz", "clip-" + clip.parent_path().filename().string() + "-" + clip.stem().string(),
             fuzz::Join({controller, *text, *text}));
    }
}

void TableSeeds(const fs::path& content) {
    // The second member is a one-byte prefix that differs for each table. It has to be copied with
    // an explicit length of 1, as below: read as a C string, "\x00" would be empty and the prefix
    // would be lost.
    const std::pair<const char*, const char*> tables[] = {{"data/interface_texts.json", "\x00"},
                                                          {"data/font_switches.json", "\x01"},
                                                          {"localisation/compiledGameText.json", "\x02"},
                                                          {"data/items.json", "\x03"}};
    for (const auto& [file, pick] : tables) {
        auto j = ReadJson(content / file);
        if (!j) continue;
        Shrink(*j, 3);
        Seed("content_tables_fuzz", fs::path(file).stem().string(), std::string(pick, 1) + j->dump(1));
    }
    if (auto table = ReadJson(content / "localisation/uiLocalisation.json")) {
        Shrink(*table, 5);
        Seed("strings_pull_fuzz", "ui-by-id", std::string(1, '\x00') + table->dump(1));
        Seed("strings_pull_fuzz", "ui-by-english", std::string(1, '\x01') + table->dump(1));
    }
    if (auto sheet = ReadJson(content / "localisation/customTranslation.json")) {
        // The stored form, and the same texts as the sheet a translator would share.
        json stored = *sheet;
        // Only the copy is cut. The sheet built below still reads from the full list and applies
        // its own limit of 12 rows.
        Shrink(stored, 10);
        Seed("custom_translation_fuzz", "stored", std::string(1, '\x01') + stored.dump());
        std::string csv = "Category,ID,Pilco's own language\n";
        int rows = 0;
        for (const auto& t : (*sheet)["texts"]) {
            if (rows++ >= 12) break;
            // The translated text if the entry has one, otherwise its "EN" text, otherwise
            // nothing.
            std::string text = t.value("text", t.value("EN", ""));
            std::string quoted;
            // CSV escapes a quote by doubling it inside a quoted field: say "hi" is written as
            // "say ""hi""". Without this a quote in a text would end the field early.
            for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            // Rows end in CR LF while the header ends in a bare LF, so the one seed carries both
            // line endings.
            csv += std::to_string(t.value("categoryID", 0)) + "," + t.value("ID", "") + ",\"" + quoted + "\"\r\n";
        }
        Seed("custom_translation_fuzz", "sheet", std::string(1, '\x00') + csv);
    }
    Seed("custom_translation_fuzz", "address",
         std::string(1, '\x02') + "https://docs.google.com/spreadsheets/d/1AbCdEfGhIjK/edit?usp=sharing#gid=0");
    Seed("custom_translation_fuzz", "host", std::string(1, '\x03') + "https://docs.google.com:443");
}

void RecordSeeds(const fs::path& data) {
    std::vector<std::pair<std::string, fs::path>> binaries{{"binary", data / "savedGames.gd"}};
    std::error_code ec;
    // With the error code given, a missing backups folder yields no entries instead of throwing;
    // the main save is already in the list.
    for (const auto& e : fs::directory_iterator(data / "backups", ec)) binaries.push_back({e.path().filename().string(), e.path()});
    std::vector<std::string> names;
    for (const auto& [name, file] : binaries) {
        auto bytes = Read(file);
        if (!bytes) continue;
        // Only names from the backups folder are collected, for the name-parsing target below;
        // savedGames.gd is not a backup name.
        if (file.parent_path().filename() == "backups") names.push_back(file.filename().string());
        Seed("save_record_fuzz", name, *bytes);
        // The binary target puts its own 16 bytes of magic, version, length and checksum before
        // the input, so the seed must be the body alone. With the header left in, the field reader
        // would start on header bytes. A file with nothing after its header gives no seed.
        if (bytes->size() > engine::binary_detail::kHeaderSize)
            Seed("save_binary_fuzz", name, bytes->substr(engine::binary_detail::kHeaderSize));
    }
    if (auto prefs = Read(data / "prefs.json")) {
        Seed("prefs_fuzz", "prefs", *prefs);
        auto j = json::parse(*prefs, nullptr, false);
        // Each step is checked before the next index: a discarded parse is not an object, and
        // contains is false on anything but an object. The record goes out twice, as it stands and
        // in base64, for two different targets.
        if (j.is_object() && j.contains("save") && j["save"].contains("s")) {
            const std::string record = j["save"]["s"].get<std::string>();
            Seed("save_record_fuzz", "preference", record);
            Seed("base64_fuzz", "record", engine::Base64Encode(record));
        }
    }
    if (auto cloud = Read(data / "cloud" / "carrot.txt")) Seed("save_record_fuzz", "cloud", *cloud);
    // The empty text is a seed of its own, but needs a word for its file name. The others are
    // named by their own text.
    for (const char* b : {"", "QQ==", "UGlsY28=", "UGls\nY28=", "not base64!"}) Seed("base64_fuzz", b[0] ? b : "empty", b);
    // Invented names join the real ones, so the seed has entries even when no backup exists:
    // another prefix, a name without its time stamp, and a file that is no save.
    names.push_back("replaced-2026-12-22-10-00-00.gd");
    names.push_back("save-.gd");
    names.push_back("notes.txt");
    Seed("backup_names_fuzz", "backups", fuzz::Join(names));
    // Full and partial forms, a leap day, and years far apart. The leading byte sets these apart
    // from the numbers (1) and the argument lists (2) that share the target.
    for (const char* c : {"2026-12-22 10:00", "2026-12-22T10:00:00", "2024-02-29 23:59:59", "9999-12-31 23:59:59",
                          "0100-01-01 00:00", "2026-12-22"})
        Seed("command_line_fuzz", std::string("clock ") + c, std::string(1, '\x00') + c);
    for (const char* n : {"1", "42", "99999", "007"}) Seed("command_line_fuzz", std::string("number ") + n, std::string(1, '\x01') + n);
    // Arguments are joined by NUL, so a value may hold spaces. Options appear both as two
    // arguments and as one with an equals sign.
    Seed("command_line_fuzz", "timelapse",
         std::string(1, '\x02') + fuzz::Join({"--from", "2026-12-21 07:00", "--days=14", "--every", "30", "--seed", "1"}));
    Seed("command_line_fuzz", "game", std::string(1, '\x02') + fuzz::Join({"--headless", "--clock=2026-12-22 10:00", "-h"}));
}

// The saved game as a transfer code and as an exported file, and the replies the local claim
// service sends for its sample rewards (a good one, another game's, a cut one, a page of HTML).
void MovingSeeds(const fs::path& content, const fs::path& data) {
    engine::Resources::SetRoot(content);  // the inventory is written by catalogue number
    GameManagerTypes::Save game;
    if (auto bytes = Read(data / "savedGames.gd"); bytes && engine::FromBinary(*bytes, game)) {
        // A fixed time rather than the clock keeps the seeds the same from run to run for the same
        // save.
        const auto made = engine::DateTime::FromYMD(2026, 12, 22, 10, 0);
        if (auto code = SimpleSave(game, made).Encrypt()) Seed("transfer_code_fuzz", "saved-game", *code);
        Seed("save_export_fuzz", "saved-game", SaveTransfer::ExportText(game, made));
    }
    // The fixture is looked for beside the content folder, so CONTENT should come without a
    // trailing slash: the parent of "a/content" is "a", but that of "a/content/" is "a/content".
    auto rewards = ReadJson(content.parent_path() / "tests/fixtures/online/claim_rewards.json");
    if (!rewards || !rewards->contains("codes")) return;
    for (const auto& entry : (*rewards)["codes"]) {
        const std::string code = entry.value("code", "reply");
        // A raw entry is sent exactly as written, which is how replies that are not JSON get into
        // the corpus. The rest are wrapped in the object built below, with defaults for absent
        // fields.
        if (entry.contains("raw")) {
            Seed("claim_reply_fuzz", code, entry["raw"].get<std::string>());
            continue;
        }
        json reply = {{"slug", code}, {"game", entry.value("game", "Pilco")}, {"reply", entry.value("reply", "")},
                      {"bundles", entry.value("bundles", json::array())}};
        Seed("claim_reply_fuzz", code, reply.dump());
    }
}

// The diary's catalogue and every fishing spot, each with the earned entries or the catches of
// the save the game made (written by hand where two days of play caught nothing), and a few
// records with day numbers no calendar has.
void CollectionSeeds(const fs::path& content, const fs::path& data) {
    GameManagerTypes::Save game;
    // The reset matters when decoding fails partway: no half-read fields may reach the lists
    // below.
    if (auto bytes = Read(data / "savedGames.gd"); !bytes || !engine::FromBinary(*bytes, game)) game = {};
    const std::string diaries = game.diarySaves && !game.diarySaves->empty()
                                    ? engine::ToJson(*game.diarySaves)
                                    : R"([{"diaryNumber": 0, "activityNumber": 1, "dateAchievedOA": 46013.4, "triggered": true}])";
    const std::string fish = game.fishSave && !game.fishSave->empty()
                                 ? engine::ToJson(*game.fishSave)
                                 : R"([{"item": 72, "caughtDate": 46013.5}, {"item": 74, "caughtDate": 46014}])";
    // The extremes sit in separate records: a negative and the largest 32-bit index, then huge and
    // borderline day numbers, so each can be mutated on its own.
    const std::string odd = R"([{"diaryNumber": -1, "dateAchievedOA": -1e30}, {"diaryNumber": 2147483647, "dateAchievedOA": 3e38}, {"diaryNumber": 0, "dateAchievedOA": -657434.9}, {"diaryNumber": 0, "dateAchievedOA": 2958465.99}])";
    if (auto catalogue = ReadJson(content / "data/diary.json")) {
        Shrink(*catalogue, 6);
        Seed("diary_fuzz", "catalogue", fuzz::Join({catalogue->dump(1), diaries}));
        Seed("diary_fuzz", "catalogue-odd-records", fuzz::Join({catalogue->dump(1), odd}));
    }
    std::error_code ec;
    std::vector<fs::path> spots;
    for (const auto& e : fs::directory_iterator(content / "data/fish", ec))
        if (e.path().extension() == ".json") spots.push_back(e.path());
    std::sort(spots.begin(), spots.end());
    for (const auto& f : spots)
        if (auto spot = ReadJson(f)) {
            Shrink(*spot, 5);
            // The spot must come first and the catches second, matching the file list of the
            // target. The dumped JSON escapes control characters, so no stray NUL can shift the
            // parts.
            Seed("fish_spot_fuzz", f.stem().string(), fuzz::Join({spot->dump(1), fish}));
        }
    // Item -5 is both offered and caught, so the target describes it with its catch; item 0 is
    // caught but not offered, so it is reached only by the target's last loop. The hours 30 and -2
    // lie outside the 0 to 23 that the target asks about.
    Seed("fish_spot_fuzz", "odd-catches",
         fuzz::Join({R"({"name": "The village lake", "location": 99, "fishes": [{"itemNum": -5, "timings": [{"StartHour": 30, "EndHour": -2}]}]})",
                     R"([{"item": -5, "caughtDate": 1e38}, {"item": 0, "caughtDate": -1e38}])"}));
}

// A dictionary of the words scene files are made of, for the scene target: the keys of the object
// form and every registered component type with its fields and operations.
void SceneDictionary() {
    // The registry is read just below, so the types have to be registered first.
    RegisterGameTypes();
    std::set<std::string> words = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                                   "children", "template", "overrides", "path", "type", "enabled", "include", "ref",
                                   "objects", "t/a", "t/b", "data/a.json", "data/b.json", "method", "target", "arg",
                                   "states", "clip", "transitions"};
    for (const auto* t : engine::TypeRegistry::Get().Types()) {
        words.insert(t->name);
        for (const auto& f : t->fields) words.insert(f.name);
        for (const auto& m : t->methods) words.insert(m.name);
    }
    std::string dict;
    for (const auto& w : words) {
        // Every word is written with its JSON quotes as part of the token: name becomes the line
        // "\"name\"". The outer quotes belong to the dictionary format, and the inner ones are
        // escaped for it. Inserted by the fuzzer, the token is a complete JSON string.
        std::string quoted = "\\\"";
        for (char c : w) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        dict += "\"" + quoted + "\\\"\"\n";
    }
    // Placed beside the scene_fuzz folder, not in it, so the dictionary is not taken for an input.
    fuzz::Write(g_corpus / "scene_fuzz.dict", dict);
}

// Every shipped score, and the head of the smallest rendered clip when the build has made them
// (its header and first samples: the whole clip would make every input that long).
void AudioSeeds(const fs::path& content, const fs::path& music) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(content / "audio" / "score", ec))
        if (e.path().extension() == ".json")
            if (auto text = Read(e.path())) Seed("score_fuzz", e.path().stem().string(), *text);
    fs::path smallest;
    // Without a MUSIC_FOLDER the path is empty, the iterator only sets the error code, and no clip
    // is chosen. Clips above 256 KiB (262144 bytes) are passed over, and on equal sizes the first
    // one met stays.
    for (const auto& e : fs::directory_iterator(music, ec))
        if (e.path().extension() == ".wav" && e.file_size() <= (256u << 10) &&
            (smallest.empty() || e.file_size() < fs::file_size(smallest)))
            smallest = e.path();
    // The clip goes to the same target as the scores, because that target tries every input both
    // as JSON and as a clip file.
    if (!smallest.empty())
        if (auto bytes = Read(smallest)) Seed("score_fuzz", smallest.filename().string(), bytes->substr(0, 8192));
}

}  // namespace

// Replies of the maker's web service and per-device records, as the game would meet them.
void OnlineSeeds() {
    // One entry mixes the cases a reader meets: a hex colour and a named one, an empty logo, one
    // store link filled and the other empty. The list below repeats it, so two entries share a key
    // and a slug.
    const std::string game = R"({"pk":1,"order":1,"name":"Kuma's Kitchen","slug":"kuma","colorBG":"#ffcc00",)"
                             R"("colorFG":"navy","logo":"","storeIcon":"https://example.com/i.png",)"
                             R"("socialImage":"https://example.com/b.png","description":"","androidLink":)"
                             R"("https://example.com/kuma","iOSLink":""})";
    Seed("cross_promotion_fuzz", "two-games", "{\"games\":[" + game + "," + game + "]}");
    Seed("cross_promotion_fuzz", "empty", R"({"games":[]})");
    Seed("device_record_fuzz", "sections",
         R"({"Firebase":{"segment":"whales"},"LevelPlay":{"Age":"30","bonus":"2","Paying":"1"}})");
    Seed("device_record_fuzz", "empty", "{}");
}

int main(int argc, char** argv) {
    // argv[0] is counted, so 4 means the three required folders and 5 adds the music folder.
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s CONTENT SAVE_DATA_FOLDER CORPUS_ROOT [MUSIC_FOLDER]\n", argv[0]);
        return 2;
    }
    const fs::path content = argv[1], data = argv[2];
    // Must stand before the calls below, since all of them write under this folder.
    g_corpus = argv[3];
    SceneSeeds(content);
    AnimSeeds(content);
    TableSeeds(content);
    RecordSeeds(data);
    MovingSeeds(content, data);
    CollectionSeeds(content, data);
    AudioSeeds(content, argc == 5 ? fs::path(argv[4]) : fs::path());
    SceneDictionary();
    OnlineSeeds();
    std::printf("fuzz seeds: %d files in %s\n", g_written, g_corpus.string().c_str());
    return 0;
}
