#include "scenes/subscene_data.h"

#include "engine/core/log.h"

void SubsceneData::Describe(engine::TypeBuilder<SubsceneData>& t) { t.Inherit<SceneData>(); }

void SubsceneData::SetCurrentScene() {
    if (!currentScene) {
        // Attaches to whichever location scene is current; with none there is nothing to join,
        // and the next location scene's roll will not know it.
        engine::LogWarning("Subscene " + sceneName + " loaded with no location scene current");
        return;
    }
    currentScene->AddSubscene(this);
}
