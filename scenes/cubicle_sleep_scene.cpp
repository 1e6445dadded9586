/*
 * Turns a sleep time's verdict into an additive load or unload of the scene called sceneName. The
 * inherited RollSleep awaits Active or Inactive, which look at the world's scene list before
 * handing over to LoadScene or UnloadScene; each of these keeps its operation in async and waits
 * for it frame by frame.
 */
#include "scenes/cubicle_sleep_scene.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "scenes/scene_data.h"

void CubicleSleepScene::Describe(engine::TypeBuilder<CubicleSleepScene>& t) {
    t.Inherit<CubicleSleepTime>().Field("sceneName", &CubicleSleepScene::sceneName)
        .Method("Reset", &CubicleSleepScene::Reset)
        .Method("ChangeName", &CubicleSleepScene::ChangeName);
}

bool CubicleSleepScene::SceneLoaded() const {
    engine::World* w = world();
    const engine::Scene* s = w ? w->scenes().GetSceneByName(sceneName) : nullptr;
    return s && s->isLoaded();
}

engine::Routine CubicleSleepScene::Active() {
    engine::Log("loading", gameObject()->name);
    engine::World* w = world();
    if (!w) co_return;
    engine::Scene* s = w->scenes().GetSceneByName(sceneName);
    if (s && s->isLoaded()) {
        // No load will run on this path, so the manager is told directly that the scene is
        // present.
        if (GameManager::instance) GameManager::instance->OnLoadedExtraScene(*s, engine::LoadSceneMode::Additive);
        co_return;
    }
    // A scene already on its way (asked for by this or any other sleep time) is not loaded twice.
    if (loadingScene || s) co_return;
    co_await LoadScene();
}

engine::Routine CubicleSleepScene::Inactive() {
    // A scene still on its way does not count as loaded, so an Off roll lets it finish.
    if (SceneLoaded()) co_await UnloadScene();
}

engine::Routine CubicleSleepScene::LoadScene() {
    loadingScene = true;
    async = world()->scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    // The local copy keeps this wait on its own operation even if a later load or unload reassigns
    // async.
    auto op = async;
    while (!op->isDone) co_await engine::NextFrame();
    loadingScene = false;
    if (!op->error.empty()) engine::LogError("Subscene " + sceneName + " did not load: " + op->error);
}

engine::Routine CubicleSleepScene::UnloadScene() {
    if (SceneData::currentScene) SceneData::currentScene->RemoveSubscene(sceneName);
    async = world()->scenes().UnloadSceneAsync(sceneName);
    auto op = async;
    while (op && !op->isDone) co_await engine::NextFrame();
}

void CubicleSleepScene::Reset() { sceneName = gameObject()->name; }

void CubicleSleepScene::ChangeName() { gameObject()->name = sceneName; }
