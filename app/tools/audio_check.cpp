/*
 * Checks that the music and sounds named in the content agree with the clips that the scores
 * produce. It first collects each clip's name and length from the scores, then tests the world
 * scene's AudioManager and its music table against them, and at last walks through the scene files
 * for controls that play a clip by name. No audio is rendered: lengths are computed from the
 * scores. Findings are gathered in one report, so a single run can show many of them.
 */
#include "app/tools/audio_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/score.h"
#include "engine/core/field_json.h"
#include "engine/io/files.h"
#include "engine/io/json_nesting.h"
#include "ui/audio_manager.h"

namespace fs = std::filesystem;

// The places are the ones that must have music. A missing AudioManager or a music table that is no
// list ends the check early, because what follows is read from them; other findings are noted and
// the check goes on.
AudioReport CheckAudio(const fs::path& contentRoot, const nlohmann::json& worldScene, const std::vector<int>& places) {
    AudioReport r;
    const std::string scene = "scenes/Pilcorama.scene.json";
    // Every clip the scores make, with its length in samples.
    std::map<std::string, std::int64_t> clips;
    std::map<std::string, bool> loops;
    std::error_code ec;
    const fs::path folder = contentRoot / "audio" / "score";
    std::vector<fs::path> files;
    // With the error code, a missing folder gives an empty loop instead of an exception, and is
    // then reported as having no scores.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the report the same from one machine to
    // another.
    std::sort(files.begin(), files.end());
    if (files.empty()) r.problems.push_back("audio/score: no scores");
    for (const auto& f : files) {
        ++r.scores;
        std::string error;
        auto pieces = engine::score::ReadFile(f, &error);
        if (!pieces) {
            r.problems.push_back("audio/score/" + error);
            continue;
        }
        for (const auto& p : *pieces) {
            // A clip that plays once also holds its tail, and a looping one does not. If the rate
            // were 44100, a piece of 441000 frames with a tail of 2 seconds would count 529200, or
            // 441000 when it loops.
            const std::int64_t length =
                p.Frames(engine::kClipRate) + (p.loop ? 0 : static_cast<std::int64_t>(p.tail * engine::kClipRate));
            if (!clips.emplace(p.clip, length).second)
                r.problems.push_back("audio/score/" + f.filename().string() + ": the clip \"" + p.clip +
                                     "\" is made by another score too");
            loops[p.clip] = p.loop;
        }
    }
    r.clips = static_cast<int>(clips.size());

    // Points into worldScene instead of copying; if several objects carry an AudioManager, the
    // last one found is checked.
    const nlohmann::json* manager = nullptr;
    if (worldScene.contains("objects") && worldScene["objects"].is_array())
        for (const auto& o : worldScene["objects"]) {
            if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) continue;
            for (const auto& c : o["components"])
                if (c.is_object() && c.value("type", "") == "AudioManager") manager = &c;
        }
    if (!manager) {
        r.problems.push_back(scene + ": has no AudioManager");
        return r;
    }
    for (const char* ref : {"musicSource", "crossMusicSource"})
        if (!manager->contains(ref)) r.problems.push_back(scene + ": the AudioManager has no " + ref);

    // Shared by the music, the sounds and the scene controls; where tells the reader of the report
    // which entry to mend.
    auto known = [&](const std::string& where, const std::string& clip) {
        if (clip.empty()) r.problems.push_back(where + ": names no clip");
        else if (!clips.count(clip)) r.problems.push_back(where + ": the clip \"" + clip + "\" is written by no score");
    };
    std::vector<AudioManager::BGM> music;
    std::string musicFile = scene;
    // The table is either written in the scene or named by an include, whose path starts at the
    // content root. Later messages then name the included file.
    nlohmann::json table = manager->value("music", nlohmann::json::array());
    if (table.is_object() && table.contains("include")) {
        musicFile = table["include"].get<std::string>();
        const auto text = engine::files::ReadFile(contentRoot / musicFile);
        // An unreadable file gives null and bad JSON gives a discarded value, as parse is told not
        // to throw; neither is an array, so the next test reports both.
        table = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    if (!table.is_array()) {
        r.problems.push_back(musicFile + ": the music table is not a list");
        return r;
    }
    // Holds indices into music, not into the table: entries that fail to read are left out, so if
    // entry 0 fails, entry 1 is stored at index 0.
    std::map<int, std::vector<std::size_t>> byPlace;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string where = musicFile + ": music entry " + std::to_string(i);
        AudioManager::BGM b;
        // ReadField may throw on a malformed entry; catching it here costs only that entry.
        // References it leaves pending are collected but not resolved, as no world is loaded.
        try {
            std::vector<engine::PendingRef> pending;
            engine::FieldReadContext ctx;
            ctx.pending = &pending;
            ctx.where = musicFile;
            engine::ReadField(table[i], b, &ctx);
        } catch (const std::exception& e) {
            r.problems.push_back(where + ": " + e.what());
            continue;
        }
        known(where, b.clip);
        const int place = static_cast<int>(b.location);
        // Places 1 and 48 pass, 0 and 49 are reported.
        if (place < 1 || place > 48) r.problems.push_back(where + ": place " + std::to_string(place) + " does not exist");
        for (const auto& z : b.deadZones)
            if (z.startDeadZone >= z.endDeadZone) r.problems.push_back(where + ": a dead zone ends before it starts");
        if (b.loopCrossfade) {
            const auto it = clips.find(b.clip);
            // The time is compared in samples, like the clip's length: for a clip of 1000, 999
            // passes and 1000 does not. For a clip no score makes, only the lower bound can be
            // tested.
            if (b.loopCrossfadeTime <= 0 || (it != clips.end() && b.loopCrossfadeTime >= it->second))
                r.problems.push_back(where + ": loopCrossfadeTime must lie inside the clip");
            else if (it != clips.end() && loops[b.clip])
                r.warnings.push_back(where + ": \"" + b.clip + "\" loops by itself and by crossfading");
        }
        byPlace[place].push_back(music.size());
        music.push_back(std::move(b));
    }
    // Variants of one place must be equally long. Lengths 441000 and 441000 leave one value in the
    // set, while 441000 and 529200 leave two and are reported. Entries that loop by crossfading
    // and clips without a score are left out.
    for (const auto& [place, entries] : byPlace) {
        std::set<std::int64_t> lengths;
        for (std::size_t i : entries)
            if (clips.count(music[i].clip) && !music[i].loopCrossfade) lengths.insert(clips[music[i].clip]);
        if (lengths.size() > 1)
            r.problems.push_back(musicFile + ": the music of place " + std::to_string(place) +
                                 " comes in clips of different lengths; its variants would not cross on the beat");
    }
    for (int place : places)
        if (!byPlace.count(place)) r.problems.push_back(musicFile + ": place " + std::to_string(place) + " has no music");

    const auto sounds = manager->value("_sounds", nlohmann::json::array());
    if (!sounds.is_array() || sounds.size() < 6) r.problems.push_back(scene + ": the AudioManager needs six sounds or more");
    else
        for (std::size_t i = 0; i < sounds.size(); ++i)
            known(scene + ": sound " + std::to_string(i), sounds[i].value("clip", ""));
    known(scene + ": openShop", manager->value("openShop", ""));
    known(scene + ": closeShop", manager->value("closeShop", ""));

    // Props and scene controls that play a clip by name.
    std::vector<fs::path> scenes;
    // The whole ending is compared because extension() would give only ".json".
    for (const auto& e : fs::directory_iterator(contentRoot / "scenes", ec))
        if (e.path().string().ends_with(".scene.json")) scenes.push_back(e.path());
    std::sort(scenes.begin(), scenes.end());
    for (const auto& file : scenes) {
        const auto text = engine::files::ReadFile(file);
        // A scene nested past the readers' bound is the load check's to report, not to walk here.
        const auto doc = text && engine::JsonNestingWithin(*text) ? nlohmann::json::parse(*text, nullptr, false)
                                                                  : nlohmann::json();
        const std::string name = "scenes/" + file.filename().string();
        // A std::function, so that the lambda can call itself. The path collects the names of the
        // enclosing objects, which lets a message say where in the scene the control sits.
        std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                                const std::string& path) {
            if (j.is_array()) {
                for (const auto& v : j) walk(v, path);
                return;
            }
            if (!j.is_object()) return;
            const std::string here = j.contains("name") && j["name"].is_string() ? path + "/" + j["name"].get<std::string>() : path;
            const std::string method = j.value("method", "");
            if ((method == "PlayOnce" || method == "PlayOnInteract" || method == "PlaySound") && j.contains("arg")) {
                // An arg that is not a string is passed on as an empty name and so reported as
                // naming no clip.
                const auto& arg = j["arg"];
                // Drops the leading slash, "/Room/Radio" becoming "Room/Radio"; an empty path has
                // none to drop.
                known(name + ": " + here.substr(here.empty() ? 0 : 1) + " (" + method + ")", arg.is_string() ? arg.get<std::string>() : "");
            }
            // Goes on below a matching control as well, since further ones may be nested in it.
            for (const auto& [key, value] : j.items()) walk(value, here);
        };
        walk(doc, "");
    }
    return r;
}
