#pragma once
// Scene files (content/scenes/<name>.scene.json) and object templates
// (content/templates/<path>.json) share one object form:
//
//   { "name": "Farm", "tag": "carrot", "layer": 8, "active": true,
//     "position": [x, y, z?], "rotation": degrees or [x, y, z], "scale": s or [x, y, z?],
//     "components": [ { "type": "CarrotFarm", "enabled": true, <field>: <value>, ... } ],
//     "children": [ <object>, ... ] }
//
// A scene is { "name": ..., "objects": [ <object>, ... ] }; a template file is one <object>.
// An instance is { "template": "ui/world_bar", <any of the keys above as overrides> }: its
// "components" entries set fields on the template's component of that type (or add one), its
// "children" are added, and "overrides": [ { "path": "Fill", <keys as above> } ] reaches objects
// inside it. Reference values, { "ref": "Farm/Bar", "type": "UIWorldItem" } (or just the path),
// are resolved once everything is built: in a scene the path starts at a root object's name; in a
// template it is relative to the template's root ("" or "." is the root itself). Any field value
// may be { "include": "data/file.json" }, read from that file. Problems are logged and the rest of
// the scene still loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_json.h"
#include "engine/core/guard.h"
#include "engine/core/object.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

// A named set of root objects. Objects of a scene that is still being built are not active in
// the hierarchy: nothing of theirs runs until the scene is activated.
class Scene {
public:
    explicit Scene(std::string name, World* world) : name_(std::move(name)), world_(world) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    World* world() const { return world_; }

    std::vector<Object*> GetRootObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    // "Root/Child/..." from the scene's roots; finds inactive objects too.
    Object* FindPath(std::string_view path) const;
    // A new object, active at once when its parent (or, for a root, the scene) is.
    Object* CreateObject(std::string name, Object* parent = nullptr);

private:
    friend class Object;
    friend class Transform;
    friend class SceneManager;
    friend class World;
    friend class SceneBuilder;

    Object* NewObject(std::string name, Object* parent);  // no activation

    std::string name_;
    World* world_;
    std::vector<std::unique_ptr<Object>> roots_;
    bool loaded_ = false;
    bool persistent_ = false;
};

// A small list of callbacks; each one that throws is logged and the rest still run.
template <class... Args>
class Signal {
public:
    int Connect(std::function<void(Args...)> fn) {
        slots_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void Disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.gone = true;
        if (depth_ == 0) std::erase_if(slots_, [](const Slot& s) { return s.gone; });
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (auto& s : slots_) n += s.gone ? 0 : 1;
        return n;
    }
    void Emit(Args... args) {
        // Callbacks may connect or disconnect: run over a copy, skip those disconnected meanwhile.
        auto copy = slots_;
        ++depth_;
        for (auto& s : copy) {
            if (IsGone(s.id)) continue;
            try {
                s.fn(args...);
            } catch (...) {
                LogCurrentException();
            }
        }
        --depth_;
        if (depth_ == 0) std::erase_if(slots_, [](const Slot& s) { return s.gone; });
    }

private:
    struct Slot {
        int id;
        std::function<void(Args...)> fn;
        bool gone = false;
    };
    bool IsGone(int id) const {
        for (auto& s : slots_)
            if (s.id == id) return s.gone;
        return true;
    }
    std::vector<Slot> slots_;
    int next_ = 1;
    int depth_ = 0;
};

// Progress of a scene load or unload. A load stops at 0.9 while allowSceneActivation is false;
// activation (Awake, OnEnable, then sceneLoaded) happens in the frame it is allowed.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    std::string error;  // set when the load failed; isDone is then true
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    // Scene files are content/scenes/<name>.scene.json. Outside a frame the load completes before
    // returning; inside one it completes at the end of the frame (null is returned then).
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same from a document in memory (small fixture scenes); the name comes from "name".
    Scene* LoadSceneFromJson(const nlohmann::json& doc, LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> LoadSceneFromJsonAsync(const nlohmann::json& doc,
                                                           LoadSceneMode mode = LoadSceneMode::Additive);
    // Destroys the scene's objects (OnDisable, OnDestroy) at the end of the frame.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // An empty scene, loaded at once (objects made in code go into the active scene).
    Scene* CreateScene(std::string name);

    Scene* GetSceneByName(std::string_view name) const;  // loaded, or still loading
    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene* GetSceneAt(std::size_t i) const { return i < scenes_.size() ? scenes_[i].get() : nullptr; }
    std::vector<Scene*> LoadedScenes() const;
    // Moves the object's root into the scene that no single-mode load replaces (managers that
    // live for the whole run).
    void DontDestroyOnLoad(Object* object);

    Signal<Scene&, LoadSceneMode> sceneLoaded;
    Signal<Scene&> sceneUnloaded;

    // Roots built per frame by an asynchronous load.
    int rootsPerFrame = 16;

private:
    friend class World;

    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        std::string name;          // file name, empty for a document in memory
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<const nlohmann::json> doc;
        Scene* scene = nullptr;
        std::size_t nextRoot = 0;
        std::vector<PendingRef> refs;
        bool finishNow = false;    // a synchronous load asked for inside a frame
        bool built = false;
    };
    struct PendingUnload {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
    };

    void Advance(PendingLoad& load);        // one frame's worth of work
    bool Finish(PendingLoad& load);         // everything left, then activation
    void Activate(PendingLoad& load);
    void Fail(PendingLoad& load, const std::string& message);
    void UpdateLoads();                     // start of each frame
    void EndOfFrame();                      // deferred synchronous loads and unloads
    void UnloadNow(Scene* scene);
    void DestroyAll();

    World& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<PendingLoad>> loads_;
    std::vector<PendingUnload> unloads_;
};

}  // namespace engine
