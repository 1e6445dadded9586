/*
 * Loads the content under one root with the engine's and the localisation code's own readers and
 * gathers what fails into a ContentLoadReport. CheckContentLoads makes a LoadChecker and calls
 * Run, which points the shared resource root and content folder at the content, then takes each
 * kind of file in turn. Steps whose readers hand back a reason report it directly; steps whose
 * loaders only log go through Logged, which turns log lines into problems and warnings. The log
 * sink, the resource root and the caches are shared by the whole process, so other code that logs
 * during a run would show up in the report.
 */
#include "app/tools/content_load_check.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/render/asset_probe.h"
#include "engine/render/sprite.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"
#include "localisation/localisation_settings.h"
#include "localisation/string_t.h"
#include "localisation/translation_sources.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorldScene = "scenes/Pilcorama.scene.json";
// What the game logs when a piece of content it asked for does not load; anything else logged
// at a warning is a warning of the check too.
const char* const kLoadFailures[] = {"Animation clip missing or unreadable", "Animator controller missing or unreadable",
                                     "Picture missing or unreadable", "Font missing or unreadable"};

class LoadChecker {
public:
    explicit LoadChecker(fs::path root) : root_(std::move(root)) {}

    ContentLoadReport Run() {
        // Set before any step, because the later ones load by paths relative to this root. The
        // caches are emptied so that a clip or picture read earlier in the process cannot answer
        // for a file under this root.
        engine::Resources::SetRoot(root_);
        engine::AnimationClip::ClearCache();
        engine::ClearSpriteInfo();
        LocalisationSettings::SetContentFolder(root_);
        Config();
        ReadInterfaceTexts();
        Fonts();
        TranslationTables();
        Pictures();
        Animations();
        Templates();
        WorldScene();
        LocalisationSettings::SetContentFolder({});
        engine::LogSink::Get().Clear();
        // The report is moved out, so a checker is good for one Run.
        return std::move(report_);
    }

private:
    void Problem(const std::string& file, const std::string& text) { report_.problems.push_back(file + ": " + text); }
    void Warning(const std::string& file, const std::string& text) { report_.warnings.push_back(file + ": " + text); }
    // Works on the text of the paths alone, so both must be written the same way, as they are when
    // p is built from root_. With root "content", "content/art/a.svg" becomes "art/a.svg"; the
    // forward slashes are what the prefix tests in TranslationTables rely on.
    std::string Rel(const fs::path& p) const { return p.lexically_relative(root_).generic_string(); }
    // The readers name the whole path in their messages; the report names the file once.
    std::string Reason(std::string why, const fs::path& file) const {
        // Tries both forms: "content/x.json: bad key" and "content/x.json bad key" each come out
        // as "bad key". A message with neither prefix is left as it is.
        for (const std::string& prefix : {file.string() + ": ", file.string() + " "})
            if (why.starts_with(prefix)) why.erase(0, prefix.size());
        return why;
    }

    std::vector<fs::path> Files(const char* folder, const std::string& suffix) const {
        std::vector<fs::path> out;
        // The error code keeps the walk from throwing when it opens or advances. A folder that
        // does not exist gives an empty list, and an error midway ends the walk with the files
        // found so far.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root_ / folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && it->path().filename().string().ends_with(suffix)) out.push_back(it->path());
        // Directory order is unspecified, so sorting keeps the report in the same order from run
        // to run.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Runs `load` with a clear log, and reports what it logged: errors and failed loads as
    // problems of `file`, other warnings as warnings.
    void Logged(const std::string& file, const std::function<void()>& load) {
        // Lines left by an earlier load would otherwise be charged to this file.
        engine::LogSink::Get().Clear();
        try {
            load();
        } catch (const std::exception& e) {
            // Not the end of the step: whatever was logged before the throw is still reported
            // below.
            Problem(file, e.what());
        }
        // The same text is reported once per file, so a template that fails twice on one picture
        // gives one line.
        std::set<std::string> seen;
        for (const auto& line : engine::LogSink::Get().Lines()) {
            if (line.level == engine::LogLevel::Info || !seen.insert(line.text).second) continue;
            bool failure = line.level == engine::LogLevel::Error;
            // These loads may be logged below error level, so they are known by their opening
            // words. The words in kLoadFailures must match what the engine logs, or a failed load
            // drops to a warning.
            for (const char* f : kLoadFailures) failure = failure || line.text.starts_with(f);
            if (failure) Problem(file, line.text);
            else Warning(file, line.text);
        }
        engine::LogSink::Get().Clear();
    }

    void Config() {
        const fs::path file = root_ / "config.json";
        auto text = engine::files::ReadFile(file);
        if (!text) return Problem("config.json", "missing");
        std::string error;
        ++report_.tables;
        if (!LocalisationSettings::ConfigHost(*text, &error)) Problem("config.json", error);
    }

    void ReadInterfaceTexts() {
        const fs::path file = ::InterfaceTexts::PathIn(root_);
        std::string error;
        ++report_.tables;
        if (!::InterfaceTexts::Load(file, &error)) Problem(Rel(file), Reason(error, file));
    }

    void Fonts() {
        const fs::path file = LocalisationHelper::FontSwitchesPath();
        LocalisationHelper helper;
        std::string error;
        ++report_.tables;
        // The failure comes back through the error string, so what the load logs is dropped rather
        // than reported a second time.
        engine::LogSink::Get().Clear();
        const bool loaded = helper.LoadFontSwitches(&error);
        engine::LogSink::Get().Clear();
        if (!loaded) return Problem(Rel(file), Reason(error, file));
        if (helper.fontSwitches.empty()) return Problem(Rel(file), "names no fonts, so no text would show");
        // Several switches can share a font, so each pair of file and face is opened once. A font
        // that fails is reported under the first switch that names it.
        std::set<std::pair<std::string, int>> opened;
        for (std::size_t i = 0; i < helper.fontSwitches.size(); ++i) {
            // Inside this loop fs is the font switch and hides the namespace alias.
            const auto& fs = helper.fontSwitches[i];
            const std::pair<const char*, const LocalisationHelper::Font*> fonts[] = {
                {"defaultFont", &fs.defaultFont}, {"altFont", &fs.altFont}, {"altFont2", &fs.altFont2}};
            for (const auto& [which, font] : fonts) {
                if (!opened.insert({font->file, font->faceIndex}).second) continue;
                ++report_.fonts;
                std::string why;
                if (!engine::ProbeFont(font->file, font->faceIndex, &why))
                    Problem(Rel(file), "font switch " + std::to_string(i) + " " + which + " " + font->file + " (face " +
                                           std::to_string(font->faceIndex) + ") does not open: " + why);
            }
        }
    }

    // The translator tables and the compiled list, read as `strings pull` and the sheet template
    // readers read them.
    void TranslationTables() {
        for (const auto& file : Files("localisation", ".json")) {
            const std::string rel = Rel(file);
            std::string error;
            ++report_.tables;
            // The folder tests come before the file name test, and whatever matches none of them
            // is read as a translator's string table.
            if (rel.starts_with("localisation/sources/")) {
                if (!TranslationSources::Load(file, &error)) Problem(rel, error);
            } else if (rel.starts_with("localisation/glossary/")) {
                continue;  // the glossaries have their own check
            } else if (file.filename() == "compiledGameText.json") {
                auto text = engine::files::ReadFile(file);
                LocalisationHelper::CompliedText compiled;
                // FromJson is not reached when the file could not be read, so error is still empty
                // then and the message needs its own word.
                if (!text || !engine::FromJson(*text, compiled, &error)) Problem(rel, text ? error : "unreadable");
            } else if (!StringTWrapper::FromFile(file.string(), true, &error)) {
                Problem(rel, Reason(error, file));
            }
        }
    }

    void Pictures() {
        for (const auto& file : Files("art", ".svg")) {
            const std::string rel = Rel(file);
            ++report_.pictures;
            auto text = engine::files::ReadFile(file);
            // An unreadable file gets a default SpriteInfo and goes through the same ok test as a
            // badly written one.
            const engine::SpriteInfo info = text ? engine::ParseSvgInfo(*text) : engine::SpriteInfo{};
            if (!info.ok) {
                Problem(rel, "is not a picture the game can size (an <svg> with width and height or a viewBox)");
                continue;
            }
            // Only a picture with a size is drawn. One that draws without error but leaves no
            // visible pixel is still a problem, since a player would see nothing.
            const engine::PictureProbe& probe = engine::ProbePicture(file);
            if (!probe.ok) Problem(rel, "does not draw: " + probe.error);
            else if (probe.visiblePixels == 0) Problem(rel, "draws nothing at all: its drawing is empty or damaged");
        }
    }

    void Animations() {
        for (const auto& file : Files("anims", ".json")) {
            const std::string rel = Rel(file);
            ++report_.animations;
            if (rel.ends_with(".controller.json")) {
                // Read and started by an animator, as a scene's animator reads it.
                Logged(rel, [&] {
                    engine::World world;
                    engine::Object* o = world.CreateObject("Animated");
                    // Kept inactive until the controller path is set, so that the animator starts
                    // with the path in place; activating the object is what sets it off.
                    o->SetActive(false);
                    o->AddComponent<engine::Animator>()->controller = rel;
                    o->SetActive(true);
                });
                continue;
            }
            try {
                (void)engine::AnimationClip::FromJson(*engine::Resources::LoadJson(rel), rel);
            } catch (const std::exception& e) {
                Problem(rel, e.what());
            }
        }
    }

    void Templates() {
        engine::World world;
        for (const auto& file : Files("templates", ".json")) {
            const std::string rel = Rel(file);
            std::string path = fs::path(rel).lexically_relative("templates").generic_string();
            // "templates/props/Lamp.json" is asked for as "props/Lamp". Files only returns names
            // ending in ".json", so the five characters are there to cut.
            path.erase(path.size() - 5);  // ".json"
            ++report_.templates;
            Logged(rel, [&] {
                engine::Object* o = world.InstantiateTemplate(path);
                if (o) world.Destroy(o);
            });
        }
    }

    // Built as the game builds it, without starting it: the game's own start needs a save.
    void WorldScene() {
        if (!engine::Resources::Exists(kWorldScene)) return;  // the rules report a missing world scene
        Logged(kWorldScene, [&] {
            engine::World world;
            auto op = world.scenes().LoadSceneAsync("Pilcorama", engine::LoadSceneMode::Additive);
            // Holding back activation lets the scene be built without being started. The loop
            // takes a progress of 0.9 as built, and its cap of 1000 steps, 20 seconds of world
            // time, keeps a load that never gets there from hanging the check.
            op->allowSceneActivation = false;
            for (int frame = 0; frame < 1000 && !op->isDone && op->progress < 0.9f; ++frame) world.Step(0.02f);
        });
    }

    fs::path root_;
    ContentLoadReport report_;
};

}  // namespace

ContentLoadReport CheckContentLoads(const fs::path& contentRoot) { return LoadChecker(contentRoot).Run(); }
