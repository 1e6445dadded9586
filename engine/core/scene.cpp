/*
 * Builds object trees from JSON and carries scenes through loading, activation and unloading. A
 * load waits in loads_ until Advance has read its document, added an empty scene, built the roots
 * (a few per call, or all at once for a synchronous load), resolved the references gathered on the
 * way and handed over to Activate. UpdateLoads steps the gradual loads; EndOfFrame finishes
 * synchronous ones requested while the world was busy, then works off the queued unloads. Scenes
 * own their roots and parents own their children, so plain Object and Scene pointers here are
 * borrowed.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"

namespace engine {

// ---- Scene ----

Scene::~Scene() { roots_.clear(); }

// The result is a snapshot of borrowed pointers: later changes to the root list don't disturb a
// loop over it, but an object destroyed meanwhile leaves its pointer dangling.
std::vector<Object*> Scene::GetRootObjects() const {
    std::vector<Object*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Splits off the first name and leaves the rest to Transform::Find: "/A/B/C" looks for a root "A",
// then for "B/C" below it. "A/" has an empty rest and gives the root itself.
Object* Scene::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots may share a name. One that matches but lacks the rest of the path doesn't end the
    // search; the next root of that name is tried.
    for (auto& r : roots_) {
        if (r->name != first) continue;
        if (rest.empty()) return r.get();
        if (Transform* t = r->transform().Find(rest)) return t->gameObject();
    }
    return nullptr;
}

Object* Scene::NewObject(std::string name, Object* parent) { return SceneBuilder::NewObject(*this, std::move(name), parent); }

// NewObject only links the object into the tree, still inactive in the hierarchy.
// RefreshActivation then works out its real state, which the scene builder puts off until a whole
// tree exists.
Object* Scene::CreateObject(std::string name, Object* parent) {
    Object* o = NewObject(std::move(name), parent);
    o->RefreshActivation();
    return o;
}

// ---- SceneBuilder ----

Object* SceneBuilder::NewObject(Scene& scene, std::string name, Object* parent) {
    // With a parent, the parent's scene wins over the one passed in, so a child can't end up in a
    // different scene from its parent.
    Scene* home = parent ? parent->scene_ : &scene;
    // The constructor is private so that every object has a scene; this is the one place that
    // makes them.
    std::unique_ptr<Object> o(new Object(std::move(name), home));
    // Taken before ownership moves into the children or root list, after which the unique_ptr is
    // empty.
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        home->roots_.push_back(std::move(o));
    }
    return raw;
}

// A single number scales x and y alike and leaves z at 1: 2 gives (2, 2, 1). A pair such as [2, 3]
// gives (2, 3, 1). Anything else is read as a Vector3.
static Vector3 ReadScale(const nlohmann::json& j) {
    if (j.is_number()) {
        float s = j.get<float>();
        return {s, s, 1};
    }
    if (j.is_array() && j.size() == 2) {
        Vector2 v;
        ReadField(j, v);
        return {v.x, v.y, 1};
    }
    Vector3 v;
    ReadField(j, v);
    return v;
}

// Touches only what the description mentions. That lets the same code fill a new object and lay an
// override over a template's object without resetting the values the override leaves out.
void SceneBuilder::ApplyCommon(Object* o, const nlohmann::json& d) {
    auto str = [&](const char* key, std::string& out) {
        if (auto it = d.find(key); it != d.end()) ReadField(*it, out);
    };
    str("name", o->name);
    str("tag", o->tag);
    if (auto it = d.find("layer"); it != d.end()) ReadField(*it, o->layer);
    if (auto it = d.find("active"); it != d.end()) {
        bool a = true;
        ReadField(*it, a);
        // Written straight to the field, not through SetActive, so no component callbacks run
        // while the description is still being applied.
        o->activeSelf_ = a;
    }
    Transform& t = o->transform();
    if (auto it = d.find("position"); it != d.end()) ReadField(*it, t.localPosition);
    if (auto it = d.find("rotation"); it != d.end()) {
        // A list is read as a three-part rotation of which only z is kept, so [0, 0, 90] and plain
        // 90 mean the same.
        if (it->is_array()) {
            Vector3 e;
            ReadField(*it, e);
            t.localRotation = e.z;
        } else {
            ReadField(*it, t.localRotation);
        }
    }
    if (auto it = d.find("scale"); it != d.end()) t.localScale = ReadScale(*it);
}

// A bad entry or field is logged and skipped so that the rest still applies; only a value that
// isn't a list throws. References to other objects are collected in refs, since their targets may
// not be built yet.
void SceneBuilder::ApplyComponents(Object* o, const nlohmann::json& list, Scene& scene, Object* base,
                                   std::vector<PendingRef>& refs, bool overrideExisting) {
    if (!list.is_array()) throw Error("\"components\" must be a list (on '" + o->path() + "')");
    const TypeRegistry& reg = TypeRegistry::Get();
    for (const auto& cd : list) {
        if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
            LogError("A component needs a \"type\" (on '" + o->path() + "')");
            continue;
        }
        const std::string type = cd["type"].get<std::string>();
        const TypeInfo* info = reg.Find(type);
        if (!info) {
            LogError("Unknown component type '" + type + "' (on '" + o->path() + "')");
            continue;
        }
        Component* c = nullptr;
        // An override changes the first component that is of the named type or derived from it,
        // and adds a new one only when none matches. Two entries of one type in the same override
        // therefore both land on the same component.
        if (overrideExisting)
            for (auto& existing : o->components_)
                if (info->isA(existing.get())) {
                    c = existing.get();
                    break;
                }
        // Attached before its fields are read. In a scene still being built the object is not yet
        // active in the hierarchy, so Awake waits for Activate and sees the finished values.
        if (!c) c = o->AttachComponent(info->create(), info->steps);
        FieldReadContext ctx;
        ctx.self = o;
        ctx.base = base;
        ctx.scene = &scene;
        ctx.pending = &refs;
        ctx.where = type + " on '" + o->path() + "'";
        for (auto it = cd.begin(); it != cd.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                bool e = true;
                try {
                    ReadField(it.value(), e);
                } catch (const Error& err) {
                    LogError(std::string(err.what()) + " (" + ctx.where + ")");
                }
                // Set directly, without callbacks. If the value couldn't be read, e is still true
                // unless ReadField changed it before throwing.
                c->enabled_ = e;
                continue;
            }
            try {
                reg.SetField(*c, key, it.value(), &ctx);
            } catch (const std::exception& err) {
                LogError(std::string(err.what()) + " (on '" + o->path() + "')");
            }
        }
    }
}

// Entries under "children" are always built as additional objects, never matched against existing
// ones by name. To change a child that came with the template, an entry under "overrides" names
// its path instead.
void SceneBuilder::ApplyOverride(Object* o, const nlohmann::json& d, Scene& scene, Object* base,
                                 std::vector<PendingRef>& refs, int depth) {
    ApplyCommon(o, d);
    if (auto it = d.find("components"); it != d.end()) ApplyComponents(o, *it, scene, base, refs, true);
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) throw Error("\"children\" must be a list (on '" + o->path() + "')");
        for (const auto& cd : *it) {
            try {
                Build(cd, scene, o, base, false, refs, depth);
            } catch (const std::exception& e) {
                LogError(std::string(e.what()) + " (under '" + o->path() + "')");
            }
        }
    }
}

// Makes one object and everything below it, either from a template plus changes or from the
// description itself. Base is the object that references are read against: a template's root
// replaces it for everything inside that template, and children inherit it.
Object* SceneBuilder::Build(const nlohmann::json& d, Scene& scene, Object* parent, Object* base,
                            bool templateRoot, std::vector<PendingRef>& refs, int depth) {
    if (!d.is_object()) throw Error("An object description must be a JSON object");
    // Depth grows only on entering a template; ordinary children pass it on unchanged. Sixteen
    // templates inside one another are accepted and the seventeenth throws, which also ends a
    // template that includes itself.
    if (depth > 16) throw Error("Templates nest too deep (does one include itself?)");

    if (auto t = d.find("template"); t != d.end()) {
        if (!t->is_string()) throw Error("\"template\" must be a resource path");
        const std::string& path = t->get_ref<const std::string&>();
        Object* o = nullptr;
        {
            // Only the template's own description is inside it: an instance's added children
            // may name the same template again without making a loop.
            ResourceChain chain("Template", path);
            auto doc = Resources::LoadTemplate(path);
            o = Build(*doc, scene, parent, nullptr, true, refs, depth + 1);
        }
        // Overrides speak in the enclosing scene's (or template's) terms; a template that is
        // itself a variant of another speaks in its own.
        if (templateRoot) base = o;
        // Order decides who wins: the template is built first, then the instance's own values go
        // over it, and the "overrides" list comes last.
        ApplyOverride(o, d, scene, base, refs, depth);
        if (auto ov = d.find("overrides"); ov != d.end()) {
            if (!ov->is_array()) throw Error("\"overrides\" must be a list (on '" + o->path() + "')");
            for (const auto& entry : *ov) {
                std::string path;
                if (entry.is_object() && entry.contains("path") && entry["path"].is_string())
                    path = entry["path"].get<std::string>();
                Object* target = FindByRefPath(nullptr, o, path);
                if (!target) {
                    LogError("Override of missing object '" + path + "' (in '" + o->path() + "')");
                    continue;
                }
                try {
                    ApplyOverride(target, entry, scene, base, refs, depth);
                } catch (const std::exception& e) {
                    LogError(std::string(e.what()) + " (override '" + path + "' in '" + o->path() + "')");
                }
            }
        }
        return o;
    }

    std::string name = "Object";
    if (auto it = d.find("name"); it != d.end() && it->is_string()) name = it->get<std::string>();
    // Counts the new object's level from the scene root: 1 without a parent, 2 directly under a
    // root. It is checked before NewObject, so a refused description leaves nothing behind in the
    // tree.
    int level = 1;
    const Object* root = parent;
    for (const Object* p = parent; p; p = p->parent()) {
        root = p;
        ++level;
    }
    if (level > kMaxObjectDepth)
        throw Error("Objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep (\"" + name +
                    "\" inside '" + root->name + "')");
    // From here on the object is part of the tree, so errors are logged rather than thrown: a
    // mistake in one section costs that section, not the object or its siblings.
    Object* o = NewObject(scene, name, parent);
    if (templateRoot) base = o;
    try {
        ApplyCommon(o, d);
    } catch (const std::exception& e) {
        LogError(std::string(e.what()) + " (on '" + o->path() + "')");
    }
    if (auto it = d.find("components"); it != d.end()) {
        try {
            ApplyComponents(o, *it, scene, base, refs, false);
        } catch (const std::exception& e) {
            LogError(e.what());
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) {
            LogError("\"children\" must be a list (on '" + o->path() + "')");
        } else {
            for (const auto& cd : *it) {
                try {
                    Build(cd, scene, o, base, false, refs, depth);
                } catch (const std::exception& e) {
                    LogError(std::string(e.what()) + " (under '" + o->path() + "')");
                }
            }
        }
    }
    return o;
}

// ---- SceneManager ----

// The world has already unloaded everything with callbacks; whatever teardown code made since
// goes quietly, without calling back into a world that is half gone.
SceneManager::~SceneManager() {
    // Pending loads hold plain pointers to scenes, so they go before the scenes do.
    loads_.clear();
    scenes_.clear();
}

// Objects go one at a time through the world, unlike in the destructor. The root list is read
// afresh on each pass because destroying an object may change it.
void SceneManager::DestroyAll() {
    loads_.clear();
    unloads_.clear();
    while (!scenes_.empty()) {
        Scene* s = scenes_.back().get();
        while (!s->roots_.empty()) world_.DestroyObjectNow(s->roots_.back().get());
        scenes_.pop_back();
    }
    active_ = nullptr;
}

// A scene made this way skips the loading steps: it counts as loaded at once, and becomes the
// active one if there was none.
Scene* SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), &world_));
    Scene* s = scenes_.back().get();
    s->loaded_ = true;
    if (!active_) active_ = s;
    return s;
}

// Returns the first match in creation order. Scenes still being built are in the list too, so the
// result need not be loaded.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() const { return active_; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    // Only a scene held by this manager can become active; one that isn't found leaves the current
    // choice alone.
    for (auto& s : scenes_)
        if (s.get() == scene) {
            active_ = scene;
            return true;
        }
    return false;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(Object* object) {
    if (!object || !object->scene_) return;
    // Moves the whole tree that the object belongs to, since only roots are owned by a scene.
    // Passing a grandchild takes its root and all its siblings along.
    Object* root = object->transform().root()->gameObject();
    Scene* keep = nullptr;
    for (auto& s : scenes_)
        if (s->persistent_) keep = s.get();
    if (!keep) {
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", &world_));
        keep = scenes_.back().get();
        keep->loaded_ = true;
        // This flag keeps the scene out of the unloading done by a Single load, and out of the
        // choice of a new active scene when the active one goes.
        keep->persistent_ = true;
    }
    if (root->scene_ == keep) return;
    // The holder owns the tree between the two scenes; without it the detached root would be
    // destroyed before it reached the new list.
    std::unique_ptr<Object> holder = root->DetachSelf();
    keep->roots_.push_back(std::move(holder));
    root->SetSceneRecursive(keep);
    root->RefreshActivation();
}

// Only queues the request; the work starts with the next UpdateLoads. The operation is copied out
// first because the load is moved into the queue before the return.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto load = std::make_unique<PendingLoad>();
    load->op = std::make_shared<AsyncOperation>();
    load->name = std::string(name);
    load->mode = mode;
    auto op = load->op;
    loads_.push_back(std::move(load));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneFromJsonAsync(const nlohmann::json& doc, LoadSceneMode mode) {
    auto load = std::make_unique<PendingLoad>();
    load->op = std::make_shared<AsyncOperation>();
    // A private copy, because the load may be read over many frames, long after the caller's
    // document is gone.
    load->doc = std::make_shared<const nlohmann::json>(doc);
    load->mode = mode;
    auto op = load->op;
    loads_.push_back(std::move(load));
    return op;
}

// Loads on the spot when it can. While the world is busy the request is queued for EndOfFrame and
// null is returned, so null means either failed or not loaded yet.
Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto load = std::make_unique<PendingLoad>();
    load->op = std::make_shared<AsyncOperation>();
    load->name = std::string(name);
    load->mode = mode;
    load->finishNow = true;
    if (world_.busy()) {
        loads_.push_back(std::move(load));
        return nullptr;
    }
    // The PendingLoad ends with this call, but the scene belongs to scenes_ and outlives it.
    return Finish(*load) ? load->scene : nullptr;
}

Scene* SceneManager::LoadSceneFromJson(const nlohmann::json& doc, LoadSceneMode mode) {
    auto load = std::make_unique<PendingLoad>();
    load->op = std::make_shared<AsyncOperation>();
    load->doc = std::make_shared<const nlohmann::json>(doc);
    load->mode = mode;
    load->finishNow = true;
    if (world_.busy()) {
        loads_.push_back(std::move(load));
        return nullptr;
    }
    return Finish(*load) ? load->scene : nullptr;
}

// Marks the operation finished as well as failed, so callers waiting on isDone don't wait forever;
// they must look at error to tell the two apart. The half-built scene is removed with it.
void SceneManager::Fail(PendingLoad& load, const std::string& message) {
    LogError(message);
    load.op->error = message;
    load.op->isDone = true;
    if (load.scene) {
        // Never activated: its objects go without callbacks.
        Scene* s = load.scene;
        load.scene = nullptr;
        std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
    }
}

// Each stage is skipped once its result exists, so repeated calls pick up where the last one
// stopped. One call may also run through all of them, as it does for a small scene or with
// finishNow set.
void SceneManager::Advance(PendingLoad& load) {
    if (load.op->isDone) return;
    if (!load.scene) {
        if (!load.doc) {
            try {
                load.doc = Resources::LoadJson("scenes/" + load.name + ".scene.json");
            } catch (const std::exception& e) {
                Fail(load, "Scene '" + load.name + "' couldn't be loaded: " + e.what());
                return;
            }
        }
        const auto& doc = *load.doc;
        if (!doc.is_object()) {
            Fail(load, "Scene '" + load.name + "' couldn't be loaded: not a scene document");
            return;
        }
        // The document's own name counts only when the request had none, as with a load from JSON.
        // A load by name keeps the requested name whatever the document says.
        std::string name = load.name;
        if (name.empty()) {
            auto n = doc.find("name");
            name = (n != doc.end() && n->is_string()) ? n->get<std::string>() : std::string("Untitled");
            load.name = name;
        }
        if (auto objs = doc.find("objects"); objs != doc.end() && !objs->is_array()) {
            Fail(load, "Scene '" + name + "' couldn't be loaded: \"objects\" must be a list");
            return;
        }
        scenes_.push_back(std::make_unique<Scene>(name, &world_));
        load.scene = scenes_.back().get();
        load.op->progress = 0.05f;
    }
    if (!load.built) {
        const auto& doc = *load.doc;
        static const nlohmann::json empty = nlohmann::json::array();
        auto objs = doc.find("objects");
        const nlohmann::json& list = objs == doc.end() ? empty : *objs;
        const std::size_t total = list.size();
        // The limit counts root objects, each built with everything below it, so one large root
        // still takes a single frame. At least one is built per call, even if rootsPerFrame is
        // zero or negative, so a load can't stall.
        std::size_t budget = load.finishNow ? total : static_cast<std::size_t>(std::max(1, rootsPerFrame));
        while (load.nextRoot < total && budget-- > 0) {
            try {
                SceneBuilder::Build(list[load.nextRoot], *load.scene, nullptr, nullptr, false, load.refs, 0);
            } catch (const std::exception& e) {
                LogError(std::string(e.what()) + " (scene '" + load.name + "')");
            }
            // Moves on after a failure too; otherwise the same broken root would be tried again on
            // the next pass.
            ++load.nextRoot;
        }
        // Building covers the stretch from 0.05 to 0.9: 50 of 100 roots gives 0.475. An empty list
        // counts as complete, which also avoids dividing by zero.
        load.op->progress = 0.05f + 0.85f * (total ? static_cast<float>(load.nextRoot) / total : 1.0f);
        if (load.nextRoot >= total) {
            // Waits for the last root so that a reference may point to an object described later.
            // It comes before activation, so Awake already finds the references filled in.
            ResolvePendingRefs(load.refs);
            load.built = true;
            load.op->progress = 0.9f;
        }
    }
    // With allowSceneActivation off, a finished scene rests here at 0.9 and each later call checks
    // again. A synchronous load ignores the switch, or Finish would loop without end.
    if (load.built && (load.op->allowSceneActivation || load.finishNow)) Activate(load);
}

bool SceneManager::Finish(PendingLoad& load) {
    load.finishNow = true;
    while (!load.op->isDone) Advance(load);
    return load.op->error.empty();
}

// The order matters: old scenes go first in Single mode, then the new one is marked loaded and
// active, then its objects wake, and listeners hear of it last. The raised dispatch_ count must be
// lowered again on every way out.
void SceneManager::Activate(PendingLoad& load) {
    Scene* scene = load.scene;
    ++world_.dispatch_;
    if (load.mode == LoadSceneMode::Single) {
        // Collected first because UnloadNow erases from scenes_, which would break a loop running
        // over it.
        std::vector<Scene*> others;
        for (auto& s : scenes_)
            if (s.get() != scene && s->loaded_ && !s->persistent_) others.push_back(s.get());
        for (Scene* s : others) UnloadNow(s);
    }
    scene->loaded_ = true;
    if (!active_ || load.mode == LoadSceneMode::Single) active_ = scene;
    std::vector<Object*> roots = scene->GetRootObjects();
    std::vector<Object*> changed;
    struct Walk {
        // Goes from parent to child and stops at an object switched off itself, so its children
        // stay inactive even if their own flags are on. All objects are marked before any callback
        // runs, so an early Awake already sees later objects as active.
        static void On(Object* o, std::vector<Object*>& out) {
            if (!o->activeSelf() || o->activeInHierarchy()) return;
            SceneBuilder::MarkActive(o);
            out.push_back(o);
            for (auto& c : o->children()) On(c.get(), out);
        }
    };
    for (Object* r : roots) Walk::On(r, changed);
    world_.ActivateObjects(changed);
    // Set before the signal, so listeners find the operation complete. During the Awake calls
    // above it still reads as unfinished.
    load.op->progress = 1;
    load.op->isDone = true;
    sceneLoaded.Emit(*scene, load.mode);
    --world_.dispatch_;
}

// An unknown name gives back an operation that is already done and carries an error. Otherwise the
// unload is queued, and carried out before returning if the world isn't busy; that EndOfFrame call
// also finishes any synchronous loads still waiting.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!GetSceneByName(name)) {
        op->error = "Scene '" + std::string(name) + "' is not loaded";
        LogWarning(op->error);
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    unloads_.push_back({op, std::string(name)});
    if (!world_.busy()) EndOfFrame();
    return op;
}

void SceneManager::UnloadNow(Scene* scene) {
    // A scene still being built goes with its load.
    for (auto& l : loads_)
        if (l->scene == scene && !l->op->isDone) {
            l->scene = nullptr;
            l->op->error = "Scene '" + scene->name_ + "' was unloaded while loading";
            l->op->isDone = true;
        }
    ++world_.dispatch_;
    // Callbacks may add new roots while old ones are destroyed, so the list is checked again each
    // time. The cap of 1000 keeps that from going on forever; what remains goes with the scene
    // itself.
    for (int guard = 0; guard < 1000 && !scene->roots_.empty(); ++guard)
        world_.DestroyObjectNow(scene->roots_.front().get());
    const bool wasLoaded = scene->loaded_;
    // Cleared before the signal, so listeners no longer find the scene in LoadedScenes, though the
    // object they are handed still exists. A scene that never finished loading goes without a
    // signal.
    scene->loaded_ = false;
    if (wasLoaded) sceneUnloaded.Emit(*scene);
    --world_.dispatch_;
    std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& p) { return p.get() == scene; });
    // The first loaded scene that isn't the persistent one takes over. If there is none, active_
    // stays null until a scene is created or loaded.
    if (active_ == scene) {
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_ && !s->persistent_) {
                active_ = s.get();
                break;
            }
    }
}

void SceneManager::UpdateLoads() {
    // Goes by index and takes the pointer out of the list because Advance can run callbacks that
    // queue further loads. The vector may then move its storage, but the PendingLoad stays where
    // it is. Finished entries are erased only after the loop.
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        PendingLoad* l = loads_[i].get();
        if (l->finishNow || l->op->isDone) continue;
        Advance(*l);
    }
    std::erase_if(loads_, [](const std::unique_ptr<PendingLoad>& l) { return l->op->isDone; });
}

void SceneManager::EndOfFrame() {
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        PendingLoad* l = loads_[i].get();
        if (l->finishNow && !l->op->isDone) Finish(*l);
    }
    std::erase_if(loads_, [](const std::unique_ptr<PendingLoad>& l) { return l->op->isDone; });
    // Each request leaves the queue before it is carried out, since callbacks may queue more, and
    // those are handled in the same pass. The name is looked up again because the scene may have
    // gone meanwhile; the operation then still completes.
    while (!unloads_.empty()) {
        PendingUnload u = std::move(unloads_.front());
        unloads_.erase(unloads_.begin());
        if (Scene* s = GetSceneByName(u.name)) UnloadNow(s);
        u.op->progress = 1;
        u.op->isDone = true;
    }
}

}  // namespace engine
