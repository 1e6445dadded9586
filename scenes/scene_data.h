#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Scene;
}

// The root component of every location scene: the key under which the scheduler finds it, and
// the one that is current while an activity there runs. Sleep times, lights, pages and
// indicators of the scene join it with the scene issues.
class SceneData : public engine::Component {
public:
    std::string sceneName;

    static engine::Ref<SceneData> currentScene;
    // Every location scene made current so far, one per name; their engine scenes stay loaded.
    static std::vector<engine::Ref<SceneData>> loadedScenes;

    static void Describe(engine::TypeBuilder<SceneData>& t);

    static SceneData* GetScene(std::string_view sceneName);
    // The scene data on the first root object of the engine scene that has one.
    static SceneData* GetScene(const engine::Scene& scene);

    virtual bool IsSubscene() const { return false; }
    virtual void Unload() {}
    virtual void SetCurrentScene();

    void OnDestroy() override;
    // Forget every scene (a new world starts from nothing).
    static void Reset();
};
