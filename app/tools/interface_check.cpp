/*
 * Builds the interface parts of the content in headless worlds and turns what goes wrong into a
 * list of problems. CheckInterface runs one InterfaceChecker, which goes through the canvases of
 * the world scene and then the interface templates. Each build follows the same path: clear the
 * log, build, take the logged errors as problems of that file, then walk the built objects with
 * CheckBuilt. The log sink is shared by the whole process, so clearing it before each build is
 * what ties an error to the right file.
 */
#include "app/tools/interface_check.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "localisation/interface_texts.h"
#include "ui/ui_text.h"

namespace fs = std::filesystem;

namespace {

const char* kWorldFile = "scenes/Pilcorama.scene.json";

// Looks at the object's own components and not at its children, so a canvas further down doesn't
// count.
bool HasCanvas(const nlohmann::json& o) {
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) return false;
    for (const auto& c : o["components"])
        if (c.is_object() && c.value("type", "") == "Canvas") return true;
    return false;
}

// An object of the world scene outside the interface, reduced to its names: references into
// it still find their object, while nothing of it wakes up (the game manager would start a game).
nlohmann::json NamesOnly(const nlohmann::json& o) {
    // Copies the name and the child tree and drops the rest, components included. Children made
    // from a template are left out with all below them, since keeping them would need the
    // template.
    nlohmann::json out = nlohmann::json::object();
    if (o.is_object() && o.contains("name")) out["name"] = o["name"];
    if (o.is_object() && o.contains("children") && o["children"].is_array()) {
        out["children"] = nlohmann::json::array();
        for (const auto& c : o["children"])
            if (c.is_object() && !c.contains("template")) out["children"].push_back(NamesOnly(c));
    }
    return out;
}

class InterfaceChecker {
public:
    InterfaceChecker(fs::path root, const nlohmann::json& scene) : root_(std::move(root)), scene_(scene) {
        std::string error;
        // If the texts can't be loaded, that is reported once here and texts_ stays empty.
        // CheckBuilt then skips the lookup instead of reporting each text as unknown.
        texts_ = InterfaceTexts::Load(InterfaceTexts::PathIn(root_), &error);
        if (!texts_) report_.problems.push_back("data/interface_texts.json: " + error);
    }

    InterfaceReport Run() {
        CheckWorldCanvases();
        CheckTemplates();
        return report_;
    }

private:
    void Problem(const std::string& file, const std::string& text) { report_.problems.push_back(file + ": " + text); }

    // Every error the building logged is the file's problem; each names its object.
    void TakeErrors(const std::string& file) {
        // Only errors count, warnings are dropped. The sink is emptied afterwards so the same line
        // isn't reported for the next file.
        for (const auto& l : engine::LogSink::Get().Lines())
            if (l.level == engine::LogLevel::Error) Problem(file, l.text);
        engine::LogSink::Get().Clear();
    }

    void CheckBuilt(const std::string& file, engine::Object& root) {
        for (const engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
            // A component that is both a Graphic and a PointerHandler counts once, while two
            // components on one object count as two.
            if (dynamic_cast<const engine::Graphic*>(c) || dynamic_cast<const engine::PointerHandler*>(c)) ++report_.elements;
            if (const auto* t = dynamic_cast<const UIText*>(c)) {
                // An empty id isn't looked up, but the TextBox test below still runs, so one
                // UIText can give two problems.
                if (t->id.empty()) Problem(file, "the UIText on '" + t->gameObject()->path() + "' names no interface string");
                else if (texts_ && !texts_->Find(t->id))
                    Problem(file, "the UIText on '" + t->gameObject()->path() + "' names \"" + t->id +
                                      "\", which is not in data/interface_texts.json");
                if (!t->GetComponent<engine::TextBox>())
                    Problem(file, "the UIText on '" + t->gameObject()->path() + "' has no TextBox to fill");
            }
        }
    }

    void CheckWorldCanvases() {
        if (!scene_.contains("objects") || !scene_["objects"].is_array()) return;
        nlohmann::json doc = {{"name", "Pilcorama"}, {"objects", nlohmann::json::array()}};
        // Interface roots are kept whole and the others reduced to names. The order of the roots
        // stays as in the file.
        for (const auto& o : scene_["objects"]) doc["objects"].push_back(HasCanvas(o) ? o : NamesOnly(o));
        engine::LogSink::Get().Clear();
        engine::World world;
        // Stays null when loading throws. Errors logged before the exception are still taken, and
        // then the walk is skipped.
        engine::Scene* scene = nullptr;
        try {
            scene = world.scenes().LoadSceneFromJson(doc, engine::LoadSceneMode::Additive);
        } catch (const std::exception& e) {
            Problem(kWorldFile, std::string("the interface could not be built: ") + e.what());
        }
        TakeErrors(kWorldFile);
        if (!scene) return;
        for (engine::Object* r : scene->GetRootObjects())
            if (r->GetComponent<engine::Canvas>()) CheckBuilt(kWorldFile, *r);
    }

    void CheckTemplates() {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root_ / "templates" / "UI", ec)) {
            if (e.path().extension() != ".json") continue;
            // Shop.json, for example, is built as "UI/Shop" and reported as
            // "templates/UI/Shop.json".
            const std::string name = "UI/" + e.path().stem().string();
            const std::string file = "templates/" + name + ".json";
            engine::LogSink::Get().Clear();
            // A fresh world for each template, so objects left by one can't satisfy or disturb the
            // references of the next.
            engine::World world;
            engine::Object* canvas = world.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::Object* o = world.InstantiateTemplate(name, canvas);
            TakeErrors(file);
            if (o) CheckBuilt(file, *o);
        }
    }

    fs::path root_;
    // A reference, so the JSON must outlive the checker. CheckInterface creates and runs it in one
    // expression, which guarantees that.
    const nlohmann::json& scene_;
    std::optional<InterfaceTexts> texts_;
    InterfaceReport report_;
};

}  // namespace

InterfaceReport CheckInterface(const fs::path& contentRoot, const nlohmann::json& worldScene) {
    return InterfaceChecker(contentRoot, worldScene).Run();
}
