#pragma once
#include "engine/core/math.h"

// Where the carrot counter is drawn: pick-ups fly there and pay.
class CarrotCounter {
public:
    virtual ~CarrotCounter() = default;
    // The counter's centre in world units, or `fallback` when the interface has none on screen.
    virtual engine::Vector3 Point(engine::Vector3 fallback) = 0;
};

// The counter of the world scene's canvas ("Canvas/CarrotCounter"), wherever the camera has gone.
class DrawnCarrotCounter final : public CarrotCounter {
public:
    engine::Vector3 Point(engine::Vector3 fallback) override;
};
