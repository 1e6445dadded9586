#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// A balloon with a bunch of carrots that drifts over a scene; tapping it drops the carrots and
// lets the balloon float away.
class CarrotBalloon : public engine::Component {
public:
    float hoverTimer = 0;
    float hoverOffset = 0;
    bool collected = false;
    engine::Ref<engine::Object> carrotSprite;
    engine::Vector3 targetPosition;
    // The sleep time that shows the balloon; collecting sets its flag so it stays gone.
    engine::Ref<engine::Object> sleepTime;

    static void Describe(engine::TypeBuilder<CarrotBalloon>& t);

    void Start() override;
    void Update() override;
    void Collect();
};
