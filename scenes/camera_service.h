#pragma once
#include "core/save_record.h"

namespace engine {
class Object;
}

// The game camera as the other folders use it. CameraManager provides it.
class CameraService {
public:
    virtual ~CameraService() = default;
    // Keeps the camera on this object; null lets the player drag it again.
    virtual void Follow(engine::Object* target) = 0;
    // Centres on this horizontal position and stays there until followed or freed.
    virtual void FocusX(float x) = 0;
    // The place the camera shows.
    virtual GameManagerTypes::SubLocation SubLocation() = 0;
};

// The world's CameraManager as the camera service (scenes/camera_service.cpp).
class CameraManagerService final : public CameraService {
public:
    void Follow(engine::Object* target) override;
    void FocusX(float x) override;
    GameManagerTypes::SubLocation SubLocation() override;
};
