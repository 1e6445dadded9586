#pragma once
#include <string>
#include <vector>

#include "core/save_record.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

// The game camera's manager: keeps the one orthographic camera inside the current
// sub-location's horizontal strip, lets the player drag it with inertia, follows a target or
// a fixed x during scripted moments, and holds the borders table (one strip of world per
// sub-location, and the scene that holds it), where the scheduler also finds its scenes.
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

    // How a drag feels, in one place. The release speed is panSpeed times the smoothed movement
    // of one frame (pixels) in world units per pixel, so at 60 frames a second panSpeed 60
    // lets the view glide on at the finger's own speed; it then dies away by dragDeceleration
    // a second (a glide of about a third of the release speed in world units). A release slower
    // than minDrag world units a second stops at once; inertia is the weight of each frame's
    // movement in the smoothing.
    struct DragTuning {
        float panSpeed;
        float dragDeceleration;
        float minDrag;
        float inertia;
    };
    static constexpr DragTuning kDragTuning{60.0f, 3.0f, 0.5f, 0.35f};

    static CameraManager* instance;

    bool NoScroll = false;
    engine::Vector3 mousePos;
    engine::Vector3 cachedCamPos;
    engine::Vector3 prevMousePos;
    float touchDeltaPosition = 0;
    float touchTime = 0;
    float prevDistance = 0;
    float dragVelocity = 0;
    bool dragging = false;
    bool dragLock = false;
    // Tuning (kDragTuning unless a scene says otherwise).
    float panSpeed = kDragTuning.panSpeed;
    float dragDeceleration = kDragTuning.dragDeceleration;
    float minDrag = kDragTuning.minDrag;
    float inertia = kDragTuning.inertia;
    engine::Ref<engine::Camera> thisCam;
    std::vector<LocationBorders> borders;
    GameManagerTypes::SubLocation cameraLocation = GameManagerTypes::SubLocation::None;
    engine::Ref<engine::Object> trackedT;
    float focusedX = 0;
    CamMode camMode = CamMode::Free;

    static void Describe(engine::TypeBuilder<CameraManager>& t);

    void Awake() override;
    void OnDestroy() override;

    // Raises "no borders defined or activity location doesnt exist" when the table has none.
    const LocationBorders& GetBorders(GameManagerTypes::SubLocation subLocation) const;
    const LocationBorders* FindBorders(GameManagerTypes::SubLocation subLocation) const;

    void UpdateCam();
    void LocationCheck();
    bool BorderCheck(const LocationBorders& border);
    bool BorderCheck(float min, float max, FixedSnap fixedSnap);
    float CamWidth() const;
    void Focus(float x);
    void Track(engine::Transform* t);
    void FreeCam() { camMode = CamMode::Free; }
    void FindPilco();
    engine::Vector3 PilcoPos();

private:
    engine::Camera* Cam();
    engine::Object* FindPilcoObject();
};

// Drags its own interface object, with a second camera following it 10 units behind (the
// photo page's framing).
class CameraDrag : public engine::Component {
public:
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    engine::Vector3 cachedPos;
    engine::Vector3 cachedObjPos;
    engine::Vector3 cachedCamPos;
    engine::Ref<engine::Camera> cam;

    static void Describe(engine::TypeBuilder<CameraDrag>& t);

    void OnBeginDrag(engine::Vector2 pointer);
    void OnDrag(engine::Vector2 pointer);
    void SetDrag(engine::Vector3 pos, float rotation);
    void Update() override;

private:
    bool held_ = false;
};
