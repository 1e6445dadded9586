#pragma once
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "scenes/cubicle_sleep_time.h"

// A sleep time whose roll loads or unloads a subscene instead of switching its own object.
class CubicleSleepScene : public CubicleSleepTime {
public:
    std::string sceneName;
    std::shared_ptr<engine::AsyncOperation> async;
    bool loadingScene = false;

    static void Describe(engine::TypeBuilder<CubicleSleepScene>& t);

    engine::Routine Active() override;
    engine::Routine Inactive() override;
    // A load or unload waits for frames: always through RollSleep.
    bool RollAtOnce(engine::DateTime, std::size_t) override { return false; }
    engine::Routine LoadScene();
    engine::Routine UnloadScene();
    // Scene building: the subscene is named after the object, or the object after it.
    void Reset();
    void ChangeName();
    bool SceneLoaded() const;
};
