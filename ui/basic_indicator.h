#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"

// A world object that shows an icon of the interface over its own position while it is on
// screen: it takes a free icon from the controller's pool (made from `iconTemplate` when all are
// in use), names it after itself, gives it its picture and its tap, and returns it when it goes.
class BasicIndicator : public engine::Component {
public:
    std::string iconTemplate = "UI/WorldIcon";
    engine::Sprite icon;
    engine::Event onClick;
    float angle = 0;  // the icon's backing and outline turn by this

    static void Describe(engine::TypeBuilder<BasicIndicator>& t);
    void OnEnable() override { Take(); }
    void OnDisable() override { Return(); }
    void LateUpdate() override { UpdatePosition(); }

    void Take();
    void Return();
    void UpdatePosition();
    engine::Object* iconObject() const { return icon_.get(); }

private:
    engine::Ref<engine::Object> icon_;
};
