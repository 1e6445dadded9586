/*
 * Loads the location scenes and instantiates the activity templates in short-lived worlds, then
 * reports what would be invisible, unreadable or hard to tell apart on screen. CheckArt sets the
 * resource root and hands over to ArtChecker, whose Run visits the scenes before the activities.
 * That order is needed: the scene pass records which scenes draw something, which subscenes are
 * wanted and which friends may visit, and the activity pass reads the last two. The activities'
 * looks are compared at the end, when all of them are known. Problems and warnings are kept in
 * separate lists.
 */
#include "app/tools/content_art_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "app/tools/scene_check.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/anim/animator.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/anim_helpers.h"
#include "scenes/cubicle_sleep_scene.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/invisible_on_purpose.h"
#include "scenes/modifiers/activity_sleep_modifier.h"
#include "scenes/modifiers/cubicle_sleep_toggle.h"
#include "scenes/scene_data.h"
#include "scenes/wallpaper_sleep_time.h"

namespace fs = std::filesystem;

namespace {

// Compared with sprite paths as a whole string, so it has to match the way the templates write the
// path.
const char* kIdlePose = "art/pilco/pilco_idle.svg";

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold in non-ASCII text.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "TeaWithEdInHisCave" -> Tea With Ed In His Cave; "DJLesson" -> DJ Lesson; "Chi's van" -> Chi s van.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    // Skips an empty word, so several separators in a row do not produce blanks.
    auto flush = [&] {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalpha(c)) {
            flush();
            continue;
        }
        const bool upper = std::isupper(c);
        const bool nextLower = i + 1 < text.size() && std::islower(static_cast<unsigned char>(text[i + 1]));
        const bool prevLower = !cur.empty() && std::islower(static_cast<unsigned char>(cur.back()));
        // A capital starts a new word after a small letter, or when a small letter follows it. In
        // "DJLesson" the J does neither and joins the D; the L is followed by an e, so "DJ" is
        // closed and "Lesson" begins.
        if (upper && (prevLower || (nextLower && !cur.empty()))) flush();
        cur += static_cast<char>(c);
    }
    flush();
    return out;
}

// Everything drawn at or below an object, switched-off parts included (they are switched on by
// the rules that own them).
std::vector<engine::SpriteRenderer*> Pictures(const engine::Object& o) {
    std::vector<engine::SpriteRenderer*> out;
    for (auto* sr : o.GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (!sr->sprite.empty()) out.push_back(sr);
    return out;
}

// Every picture an object can show: its renderers' and the frames its flip-books and clips
// put on them.
std::vector<std::string> PicturesNamed(const engine::Object& o) {
    // The same path may appear many times; Readable sorts out the repeats.
    std::vector<std::string> out;
    for (auto* sr : Pictures(o)) out.push_back(sr->sprite.path);
    for (auto* a : o.GetComponentsInChildren<SimpleAnim>(true))
        for (const auto& s : a->sprites)
            if (!s.empty()) out.push_back(s.path);
    for (auto* a : o.GetComponentsInChildren<engine::Animator>(true))
        for (const auto& state : a->states)
            if (!state.clip.empty())
                if (auto clip = engine::AnimationClip::Load(state.clip))
                    for (const auto& track : clip->sprites)
                        for (const auto& [time, sprite] : track.keys)
                            if (!sprite.empty()) out.push_back(sprite.path);
    return out;
}

// Only a sprite already set on a renderer or a line counts. Frames that a flip-book or clip would
// put there later, which PicturesNamed does list, are not enough.
bool Draws(const engine::Object& o) {
    return !Pictures(o).empty() || !o.GetComponentsInChildren<engine::LineRenderer>(true).empty();
}

// Serves a single run: the members gather results from scene to scene and nothing clears them, so
// a second Run on the same object would add to the first one's findings.
class ArtChecker {
public:
    ArtChecker(fs::path root, const ArtCheckInput& input) : root_(std::move(root)), input_(input) {}
    ArtReport Run();

private:
    void Problem(const std::string& file, const std::string& text) { report_.problems.push_back(file + ": " + text); }
    void Warning(const std::string& file, const std::string& text) { report_.warnings.push_back(file + ": " + text); }
    void CheckScene(const std::string& name);
    void CheckSwitched(const std::string& file, const engine::Object& o, const std::string& who);
    void CheckWallpaper(const std::string& file, WallpaperSleepTime& wall, const std::string& who);
    void CheckActivity(std::size_t n);
    // Looks at each path once in the whole run, so a missing picture used in ten places is
    // reported only under the first. An empty path is passed over; CheckWallpaper, where an empty
    // one is an error, tests for it beforehand.
    void Readable(const std::string& file, const std::string& who, const std::string& picture) {
        if (picture.empty() || checkedPictures_.count(picture)) return;
        checkedPictures_.insert(picture);
        if (!engine::GetSpriteInfo(picture).ok) Problem(file, who + ": the picture " + picture + " is missing or unreadable");
    }

    fs::path root_;
    // Held by reference, so the input must outlive the checker.
    const ArtCheckInput& input_;
    ArtReport report_;
    std::set<std::string> checkedPictures_;
    std::map<std::string, bool> sceneDraws_;               // scene name -> has a picture
    std::map<std::string, std::string> subscenesWanted_;  // subscene -> the file whose sleep time loads it
    std::vector<std::pair<std::size_t, std::string>> looks_;  // activity -> its pictures, sorted
    // A friend who visits through a sleep time: who, where, and the activities that keep them away.
    struct Visitor {
        std::string character, scene, file, who;
        float x = 0;
        std::set<int> keptAwayBy;
    };
    std::vector<Visitor> visitors_;
    void CheckTwice(std::size_t n, const std::set<std::string>& named);
};

ArtReport ArtChecker::Run() {
    for (const auto& n : LocationSceneNames(root_)) CheckScene(n);
    // Has to wait until the scene loop is finished, because a subscene may be visited after the
    // scene that wants it. A wanted scene with no entry, such as one that did not load, is not
    // reported here.
    for (const auto& [scene, file] : subscenesWanted_) {
        auto it = sceneDraws_.find(scene);
        if (it != sceneDraws_.end() && !it->second)
            Problem(file, "its scene sleep time loads \"" + scene + "\", which has no picture to show");
    }
    for (std::size_t n = 0; n < input_.activities.size(); ++n) CheckActivity(n);
    // Two activities of one place that look exactly alike cannot be told apart on screen.
    std::map<std::pair<int, std::string>, std::size_t> seen;
    // The first activity with a given place and look stays in the map, and later ones are compared
    // with it. If 4, 9 and 12 look alike, the warnings are 9 like 4 and 12 like 4.
    for (const auto& [n, key] : looks_) {
        auto [it, fresh] = seen.emplace(std::make_pair(input_.activities[n].subLocation, key), n);
        if (!fresh)
            Warning("templates/PilcoActivities/" + input_.activities[n].name + ".json",
                    "activity " + std::to_string(n) + " looks exactly like activity " + std::to_string(it->second) + " (" +
                        input_.activities[it->second].name + ") of the same place");
    }
    return report_;
}

// The count goes up on every call, so an object named by two sleep times counts twice. The marker
// is tested before the pictures: with a reason given it excuses an object that draws nothing.
void ArtChecker::CheckSwitched(const std::string& file, const engine::Object& o, const std::string& who) {
    ++report_.switchedObjects;
    if (auto* marker = o.GetComponent<InvisibleOnPurpose>()) {
        if (marker->reason.empty()) Problem(file, who + " is marked InvisibleOnPurpose without a reason");
        return;
    }
    if (!Draws(o)) {
        Problem(file, who + " has nothing to draw: give it a picture, or mark it InvisibleOnPurpose with the reason");
        return;
    }
    for (const auto& p : PicturesNamed(o)) Readable(file, who, p);
}

void ArtChecker::CheckWallpaper(const std::string& file, WallpaperSleepTime& wall, const std::string& who) {
    // Pairs each wall with the member of a wallpaper setting that papers it, so the loops below
    // treat the three levels alike through a pointer to member.
    const std::pair<const engine::Ref<engine::Object>*, std::string WallpaperSleepTime::WallpaperSetting::*> walls[] = {
        {&wall.level1Wall, &WallpaperSleepTime::WallpaperSetting::level1},
        {&wall.level2Wall, &WallpaperSleepTime::WallpaperSetting::level2},
        {&wall.level3Wall, &WallpaperSleepTime::WallpaperSetting::level3}};
    // The default wallpaper joins the list, so it is held to the same rules as the named ones. The
    // pointers lead into wall and are used only within this call.
    std::vector<const WallpaperSleepTime::WallpaperSetting*> settings{&wall.defaultWallpaper};
    for (const auto& w : wall.wallpapers) settings.push_back(&w);
    for (const auto& [ref, field] : walls) {
        // A wall that is not set is skipped together with its level, so empty pictures for that
        // level are no problem.
        if (!*ref) continue;
        ++report_.switchedObjects;
        const engine::Object& target = **ref;
        if (!target.GetComponent<engine::SpriteRenderer>())
            Problem(file, who + ": the wall " + target.name + " has no sprite renderer to paper");
        for (const auto* s : settings) {
            const std::string& picture = s->*field;
            if (picture.empty())
                Problem(file, who + ": the wallpaper \"" + s->wallpaperName + "\" leaves the wall " + target.name + " bare");
            else
                Readable(file, who + " (" + s->wallpaperName + ")", picture);
        }
    }
}

void ArtChecker::CheckScene(const std::string& name) {
    const std::string file = "scenes/" + name + ".scene.json";
    engine::LogSink::Get().Clear();
    // The scene's objects last only as long as this local world. What has to survive the call is
    // therefore stored as strings and numbers, never as pointers to objects.
    engine::World world;
    engine::Scene* scene = world.scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    if (!scene) return;  // the scene rules report why
    bool draws = false;
    std::vector<CubicleSleepTime*> sleeps;
    for (engine::Object* root : scene->GetRootObjects()) {
        draws = draws || Draws(*root);
        auto s = root->GetComponentsInChildren<CubicleSleepTime>(true);
        sleeps.insert(sleeps.end(), s.begin(), s.end());
    }
    sceneDraws_[name] = draws;
    for (CubicleSleepTime* st : sleeps) {
        const engine::Object& o = *st->gameObject();
        const std::string who = "sleep time " + o.path();
        if (auto* wall = dynamic_cast<WallpaperSleepTime*>(st)) {
            CheckWallpaper(file, *wall, who);
            continue;
        }
        // Several scenes may load the same subscene, but emplace keeps only the first file. Later
        // messages name that one, and CheckTwice takes it as the scene the subscene belongs to.
        if (auto* sub = dynamic_cast<CubicleSleepScene*>(st)) {
            // Its roll loads a subscene; its own object is not switched.
            if (!sub->sceneName.empty()) subscenesWanted_.emplace(sub->sceneName, file);
        } else if (auto* toggle = o.GetComponent<CubicleSleepToggle>()) {
            // The toggle shows one of its variants; the object itself only holds them.
            for (const auto& e : toggle->listOfSleeps)
                if (e.sleepObj) CheckSwitched(file, *e.sleepObj, who + " variant " + e.sleepObj->name);
        } else {
            CheckSwitched(file, o, who);
            // Sleep times are named for who or what they show: "RuziWateringHerFlowers".
            const auto words = Words(o.name);
            // Compares the first word of the object's name with the last word of the character's,
            // ignoring case. A character called "Aunt Ruzi" would match "RuziWateringHerFlowers",
            // while one called "Ruzi Aunt" would not.
            for (const auto& c : input_.characters)
                if (!words.empty() && Lower(words.front()) == Lower(Words(c).back())) {
                    Visitor v{c, name, file, who, o.transform().position().x, {}};
                    // Two sources tell which activities keep the friend away: the sleep time's own
                    // activity list and its EXCLUDE modifiers. Modifiers of other check types are
                    // left out, and the own modifiers are gathered before the loop reads them.
                    v.keptAwayBy.insert(st->activity.begin(), st->activity.end());
                    st->GatherOwnModifiers();
                    for (const auto& m : st->modifiers)
                        if (auto* a = dynamic_cast<ActivitySleepModifier*>(m.get());
                            a && a->checkType == ActivitySleepModifier::CheckType::EXCLUDE)
                            v.keptAwayBy.insert(a->activityNums.begin(), a->activityNums.end());
                    visitors_.push_back(std::move(v));
                }
        }
        // The objects switched on or off along with the sleep time follow the same rules as its
        // own object; empty references are skipped.
        for (const auto& r : st->additionalActiveObjects)
            if (r) CheckSwitched(file, *r, who + " (with it: " + r->name + ")");
        for (const auto& r : st->additionalInactiveObjects)
            if (r) CheckSwitched(file, *r, who + " (instead of it: " + r->name + ")");
    }
    // SceneData is not part of the local world, so it is reset by hand before the next scene is
    // loaded.
    SceneData::Reset();
}

void ArtChecker::CheckActivity(std::size_t n) {
    const auto& a = input_.activities[n];
    // A row without a name is neither checked nor counted, but it keeps its place, because the
    // index is the activity's number.
    if (a.name.empty()) return;
    ++report_.activities;
    const std::string who = "activity " + std::to_string(n) + " (" + a.name + ")";
    const std::string path = "PilcoActivities/" + a.name;
    const std::string file = "templates/" + path + ".json";
    if (!engine::Resources::TemplateExists(path)) {
        Problem(file, who + " has no scene content, so Pilco would not be drawn");
        return;
    }
    engine::World world;
    // Cleared just before the template is instantiated, so the error lines read afterwards belong
    // to this activity and not to an earlier one.
    engine::LogSink::Get().Clear();
    engine::Object* root = world.InstantiateTemplate(path);
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.level == engine::LogLevel::Error) Problem(file, who + ": " + l.text);
    if (!root) return;

    const engine::Object* pilco = nullptr;
    // Keeps the first object tagged "Pilco", parents before children. It is a std::function
    // because the lambda has to call itself.
    std::function<void(const engine::Object&)> find = [&](const engine::Object& o) {
        if (!pilco && o.CompareTag("Pilco")) pilco = &o;
        for (const auto& c : o.children()) find(*c);
    };
    find(*root);
    if (!pilco || !Draws(*pilco)) Problem(file, who + ": no picture on an object tagged \"Pilco\", so Pilco would not be seen");

    const auto pictures = Pictures(*root);
    for (const auto& p : PicturesNamed(*root)) Readable(file, who, p);
    std::vector<std::string> sprites;
    for (auto* sr : pictures) sprites.push_back(sr->sprite.path);
    // Sorting makes the key independent of the order of the objects: b.svg and a.svg give
    // "a.svg|b.svg|" either way. Repeated pictures stay in the key, so two chairs differ from one,
    // but positions play no part.
    std::sort(sprites.begin(), sprites.end());
    std::string key;
    for (const auto& sp : sprites) key += sp + "|";
    looks_.emplace_back(n, key);
    // The test for empty comes first because all_of is true for an empty range, which would call
    // an activity without pictures idle.
    if (!pictures.empty() && std::all_of(pictures.begin(), pictures.end(),
                                         [](const engine::SpriteRenderer* sr) { return sr->sprite.path == kIdlePose; }))
        Problem(file, who + " shows only Pilco standing idle: give it the pose and the props of \"" + a.displayName + "\"");

    // The characters the activity names stand beside Pilco.
    std::set<std::string> named;
    for (const auto& c : CharactersNamed(a.name, input_.characters)) named.insert(c);
    for (const auto& c : CharactersNamed(a.displayName, input_.characters)) named.insert(c);
    std::set<const engine::Object*> characterObjects;
    for (const auto& c : named) {
        const engine::Object* found = nullptr;
        std::function<void(const engine::Object&)> look = [&](const engine::Object& o) {
            if (found) return;
            // The object may carry the character's whole name or any single word of it, here with
            // the case exactly as written. One that matches but draws nothing is passed over, and
            // the search goes on among its children.
            bool match = o.name == c;
            for (const auto& w : Words(c)) match = match || o.name == w;
            if (match && Draws(o)) found = &o;
            for (const auto& ch : o.children()) look(*ch);
        };
        look(*root);
        if (found) characterObjects.insert(found);
        else Problem(file, who + " names " + c + ", who is not drawn in it (an object named \"" + c + "\" with a picture)");
    }
    CheckTwice(n, named);

    if (a.festival) {
        // Pilco's own picture and the friends' do not count; whatever else is drawn, a prop he
        // carries along included, is the day's decoration.
        bool decorated = false;
        for (auto* sr : pictures) {
            const engine::Object* o = sr->gameObject();
            // Compares the very object that holds the renderer, so a picture on a child of Pilco
            // or of a friend counts as decoration.
            decorated = decorated || (o != pilco && !characterObjects.count(o));
        }
        if (!decorated)
            Problem(file, who + " is dated (a festival or a season) but brings no decorations: only Pilco and the characters are drawn");
    }
}

// Warns when a friend drawn by the activity may also be visiting nearby through a sleep time. It
// needs visitors_ and subscenesWanted_ complete, so the scene pass must come first.
void ArtChecker::CheckTwice(std::size_t n, const std::set<std::string>& named) {
    const auto& a = input_.activities[n];
    // Half the view and a little: a visitor nearer than this stands on the same screen.
    constexpr float kSameScreen = 3.2f;
    for (const auto& v : visitors_) {
        if (!named.count(v.character) || v.keptAwayBy.count(static_cast<int>(n))) continue;
        auto loader = subscenesWanted_.find(v.scene);
        // The visitor is in the activity's scene itself or in a subscene recorded as loaded by it.
        // With the visitor at x 1.0, an activity at 4.0 is 3.0 away and gets the warning; one at
        // 4.5 is 3.5 away and does not.
        const bool here = v.scene == a.scene || (loader != subscenesWanted_.end() && loader->second == "scenes/" + a.scene + ".scene.json");
        if (here && std::abs(v.x - a.x) < kSameScreen)
            Warning(v.file, v.who + " may show " + v.character + " beside activity " + std::to_string(n) + " (" + a.name +
                                "), which draws " + v.character + " too; list the activity in the sleep time's \"activity\" field");
    }
}

}  // namespace

// Returns the characters in the order of the given list, each at most once, and ignores case. Any
// word of a character's name is enough for a hit, unlike the sleep time match, which looks only at
// the last one.
std::vector<std::string> CharactersNamed(const std::string& text, const std::vector<std::string>& characters) {
    std::vector<std::string> out;
    const auto words = Words(text);
    for (const auto& c : characters) {
        bool hit = false;
        for (const auto& part : Words(c)) {
            const std::string key = Lower(part);
            for (std::size_t i = 0; i < words.size() && !hit; ++i) {
                const std::string w = Lower(words[i]);
                // "Ruzi's" is already split into "Ruzi" and "s" and matches directly; the second
                // test is for "Ruzis". The length test keeps a one-letter name word from matching
                // a two-letter word, as "a" would match "as".
                hit = w == key || (w == key + "s" && w.size() > 2);
            }
        }
        if (hit) out.push_back(c);
    }
    return out;
}

// The root must be set before the checker runs, because templates are looked up through
// engine::Resources. It is not put back afterwards, so later loads use this root too.
ArtReport CheckArt(const fs::path& contentRoot, const ArtCheckInput& input) {
    engine::Resources::SetRoot(contentRoot);
    return ArtChecker(contentRoot, input).Run();
}
