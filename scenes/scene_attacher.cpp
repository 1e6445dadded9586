/*
 * Hangs an object under a root of another loaded scene and ties its life to the scene it came
 * from. Start moves it and subscribes to sceneUnloaded; OnDestroy ends the subscription, with 0 in
 * unloadConnection_ standing for none.
 */
#include "scenes/scene_attacher.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

void SceneAttacher::Describe(engine::TypeBuilder<SceneAttacher>& t) {
    t.Field("_SceneName", &SceneAttacher::_SceneName).Field("ObjName", &SceneAttacher::ObjName);
}

void SceneAttacher::Start() {
    engine::World* w = world();
    engine::Scene* scene = w ? w->scenes().GetSceneByName(_SceneName) : nullptr;
    if (!scene || !scene->isLoaded()) {
        engine::LogWarning(gameObject()->name + " has no scene " + _SceneName + " to attach to");
        return;
    }
    // Read before SetParent, because the move can change which scene the object reports.
    origin_ = gameObject()->scene() ? gameObject()->scene()->name() : std::string();
    bool moved = false;
    // No break: of several roots with this name, the last one becomes the parent.
    for (engine::Object* root : scene->GetRootObjects())
        if (root->name == ObjName) {
            transform().SetParent(&root->transform());
            moved = true;
        }
    if (!moved || origin_.empty() || origin_ == _SceneName) return;
    engine::Ref<engine::Object> self(gameObject());
    unloadConnection_ = w->scenes().sceneUnloaded.Connect([self, origin = origin_](engine::Scene& s) {
        if (self && s.name() == origin) engine::Destroy(self.get());
    });
}

void SceneAttacher::OnDestroy() {
    if (unloadConnection_ && world()) world()->scenes().sceneUnloaded.Disconnect(unloadConnection_);
    unloadConnection_ = 0;
}
