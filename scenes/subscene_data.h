#pragma once
#include "scenes/scene_data.h"

// The scene data of a small scene that a scene sleep time loads on demand: it attaches to the
// location scene that is current and is rolled after it.
class SubsceneData : public SceneData {
public:
    static void Describe(engine::TypeBuilder<SubsceneData>& t);

    bool IsSubscene() const override { return true; }
    void SetCurrentScene() override;
};
