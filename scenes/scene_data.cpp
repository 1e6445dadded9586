#include "scenes/scene_data.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"

engine::Ref<SceneData> SceneData::currentScene;
std::vector<engine::Ref<SceneData>> SceneData::loadedScenes;

void SceneData::Describe(engine::TypeBuilder<SceneData>& t) { t.Field("sceneName", &SceneData::sceneName); }

SceneData* SceneData::GetScene(std::string_view name) {
    for (auto& s : loadedScenes)
        if (s && s->sceneName == name) return s.get();
    return nullptr;
}

SceneData* SceneData::GetScene(const engine::Scene& scene) {
    for (engine::Object* root : scene.GetRootObjects())
        if (auto* s = root->GetComponent<SceneData>()) return s;
    return nullptr;
}

void SceneData::SetCurrentScene() {
    if (currentScene && currentScene.get() != this) currentScene->Unload();
    currentScene = this;
    std::erase_if(loadedScenes, [](const engine::Ref<SceneData>& s) { return !s; });
    if (!GetScene(sceneName)) loadedScenes.emplace_back(this);
}

void SceneData::OnDestroy() {
    std::erase_if(loadedScenes, [this](const engine::Ref<SceneData>& s) { return !s || s.get() == this; });
}

void SceneData::Reset() {
    currentScene.reset();
    loadedScenes.clear();
}
