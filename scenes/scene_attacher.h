#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Moves its object, when it starts, under the root object named ObjName of the scene named
// _SceneName: content that a subscene adds to a place drawn by another scene.
class SceneAttacher : public engine::Component {
public:
    std::string _SceneName;
    std::string ObjName;

    static void Describe(engine::TypeBuilder<SceneAttacher>& t);
    void Start() override;
};
