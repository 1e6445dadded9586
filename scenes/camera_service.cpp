/*
 * Forwards each call to whichever CameraManager is current, looked up afresh every time, so with
 * none in place the moves do nothing and the location reads as None.
 */
#include "scenes/camera_service.h"

#include "engine/core/object.h"
#include "scenes/camera_manager.h"

void CameraManagerService::Follow(engine::Object* target) {
    CameraManager* camera = CameraManager::instance;
    if (!camera) return;
    if (target) camera->Track(&target->transform());
    else camera->FreeCam();
}

void CameraManagerService::FocusX(float x) {
    if (CameraManager* camera = CameraManager::instance) camera->Focus(x);
}

GameManagerTypes::SubLocation CameraManagerService::SubLocation() {
    return CameraManager::instance ? CameraManager::instance->cameraLocation : GameManagerTypes::SubLocation::None;
}
