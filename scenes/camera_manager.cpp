#include "scenes/camera_manager.h"

#include "engine/core/error.h"

void CameraManager::Describe(engine::TypeBuilder<CameraManager>& t) {
    t.Field("borders", &CameraManager::borders)
        .Field("cameraLocation", &CameraManager::cameraLocation)
        .Method("FreeCam", &CameraManager::FreeCam);
}

const CameraManager::LocationBorders* CameraManager::FindBorders(GameManagerTypes::SubLocation subLocation) const {
    for (const auto& b : borders)
        if (b.subLocation == subLocation) return &b;
    return nullptr;
}

const CameraManager::LocationBorders& CameraManager::GetBorders(GameManagerTypes::SubLocation subLocation) const {
    if (const auto* b = FindBorders(subLocation)) return *b;
    throw engine::Error("no borders defined or activity location doesnt exist");
}
