#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

// One flying carrot: bursts out of where it was spawned, then homes in on the carrot counter
// and pays its worth when it gets there. It moves on the fixed physics step.
class CarrotBurst : public engine::Component {
public:
    engine::Vector2 explodeForce;
    float explodeMultiplier = 0;
    float timeAlive = 0;
    float explodeOffset = 0;
    engine::Vector3 startPos;
    int rewardAmount = 0;
    bool overrideDest = false;
    engine::Vector3 overrideDestination;

    // Pick-ups now flying, for the counter and the tests.
    static int inFlight;

    static void Describe(engine::TypeBuilder<CarrotBurst>& t);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Explode(bool force, int reward, float forceMultiplier);

private:
    bool counted_ = false;
    bool done_ = false;
};
