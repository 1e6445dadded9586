#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Moves its object, when it starts, under the root object named ObjName of the scene named
// _SceneName: content that a subscene adds to a place drawn by another scene. It still belongs
// to the scene it came from and goes when that scene is unloaded, or every reload of a subscene
// would leave one more copy behind.
class SceneAttacher : public engine::Component {
public:
    std::string _SceneName;
    std::string ObjName;

    static void Describe(engine::TypeBuilder<SceneAttacher>& t);
    void Start() override;
    void OnDestroy() override;

private:
    std::string origin_;
    int unloadConnection_ = 0;
};
