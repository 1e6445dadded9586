#pragma once
#include <vector>

#include "core/save_record.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// The game camera's manager. For now it holds the borders table: one horizontal strip of world
// per sub-location, and the scene that holds it. Dragging, following and clamping join it with
// the camera issue.
class CameraManager : public engine::Component {
public:
    enum class CamMode { Free = 0, FocusX = 1, Locked = 2, Items = 3, Panning = 4 };
    enum class FixedSnap { NONE = 0, LEFT = 1, CENTER = 2, RIGHT = 3 };

    struct LocationBorders {
        std::string sceneName;
        GameManagerTypes::SubLocation subLocation = GameManagerTypes::SubLocation::None;
        float minX = 0;
        float maxX = 0;
        bool fixedPosition = false;
        FixedSnap fixedSnapPosition = FixedSnap::NONE;
        bool extraScene = false;  // the scene is loaded additively when an activity there runs

        template <class V>
        void Fields(V& v) {
            v("sceneName", sceneName);
            v("subLocation", subLocation);
            v("minX", minX);
            v("maxX", maxX);
            v("fixedPosition", fixedPosition);
            v("fixedSnapPosition", fixedSnapPosition);
            v("extraScene", extraScene);
        }
    };

    std::vector<LocationBorders> borders;
    GameManagerTypes::SubLocation cameraLocation = GameManagerTypes::SubLocation::None;
    CamMode camMode = CamMode::Free;

    static void Describe(engine::TypeBuilder<CameraManager>& t);

    // Raises "no borders defined or activity location doesnt exist" when the table has none.
    const LocationBorders& GetBorders(GameManagerTypes::SubLocation subLocation) const;
    const LocationBorders* FindBorders(GameManagerTypes::SubLocation subLocation) const;
    void FreeCam() { camMode = CamMode::Free; }
};
