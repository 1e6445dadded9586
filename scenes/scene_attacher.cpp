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
    for (engine::Object* root : scene->GetRootObjects())
        if (root->name == ObjName) transform().SetParent(&root->transform());
}
