/*
 * Moves the game camera along the strip of the current place and lets a dragged object carry a
 * camera with it. UpdateCam is the per-frame step: it stops for a timelapse, notes whether pages
 * or a fade block scrolling, then acts by camMode, and in Free mode turns the first touch into a
 * drag, a glide after release and a final border check. Focus and Track switch to easing towards
 * an x position, while FindPilco jumps straight to the activity's place. Other systems reach the
 * camera through the static instance. CameraDrag works separately, from its own Update.
 */
#include "scenes/camera_manager.h"

#include <cmath>

#include "core/game_services.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Describe(engine::TypeBuilder<CameraManager>& t) {
    t.Field("borders", &CameraManager::borders)
        .Field("cameraLocation", &CameraManager::cameraLocation)
        .Field("panSpeed", &CameraManager::panSpeed)
        .Field("dragDeceleration", &CameraManager::dragDeceleration)
        .Field("minDrag", &CameraManager::minDrag)
        .Field("inertia", &CameraManager::inertia)
        .Field("thisCam", &CameraManager::thisCam)
        .Field("camMode", &CameraManager::camMode)
        .Method("FreeCam", &CameraManager::FreeCam)
        .Method("Focus", &CameraManager::Focus)
        .Method("FindPilco", &CameraManager::FindPilco)
        .Method("LocationCheck", &CameraManager::LocationCheck);
}

void CameraManager::Awake() {
    // The camera that woke last is the current one.
    instance = this;
    if (!thisCam) thisCam = GetComponent<engine::Camera>();
}

void CameraManager::OnDestroy() {
    // If a newer camera has already taken over, destroying the old one must not clear the newer
    // pointer.
    if (instance == this) instance = nullptr;
}

engine::Camera* CameraManager::Cam() {
    if (!thisCam) thisCam = GetComponent<engine::Camera>();
    return thisCam.get();
}

const CameraManager::LocationBorders* CameraManager::FindBorders(GameManagerTypes::SubLocation subLocation) const {
    for (const auto& b : borders)
        if (b.subLocation == subLocation) return &b;
    return nullptr;
}

// Throws where FindBorders returns null, so a place passed to LocationCheck needs an entry in
// borders.
const CameraManager::LocationBorders& CameraManager::GetBorders(GameManagerTypes::SubLocation subLocation) const {
    if (const auto* b = FindBorders(subLocation)) return *b;
    throw engine::Error("no borders defined or activity location doesnt exist");
}

// Half the visible width in world units, from the screen's left and right edges: edges at -8 and 8
// give 8. It is 0 without a camera, and the border check then treats the view as a single point.
float CameraManager::CamWidth() const {
    const engine::Camera* c = thisCam ? thisCam.get() : GetComponent<engine::Camera>();
    if (!c) return 0;
    const auto a = c->ScreenToWorldPoint({0, 0, 0});
    const auto b = c->ScreenToWorldPoint({static_cast<float>(engine::Screen::width), 0, 0});
    return std::fabs(b.x - a.x) / 2;
}

void CameraManager::Focus(float x) {
    focusedX = x;
    camMode = CamMode::FocusX;
}

void CameraManager::Track(engine::Transform* t) {
    // A null target drops the followed object but still enters FocusX, so the camera heads for the
    // last focusedX.
    trackedT = t ? t->gameObject() : nullptr;
    if (t) focusedX = t->position().x;
    camMode = CamMode::FocusX;
}

void CameraManager::LocationCheck() { BorderCheck(GetBorders(cameraLocation)); }

bool CameraManager::BorderCheck(const LocationBorders& border) {
    return BorderCheck(border.minX, border.maxX, border.fixedSnapPosition);
}

// Keeps the view's edges, not just its centre, within min and max: with borders -20 and 20, a half
// width of 8 and x = 15, the right edge at 23 is too far and x becomes 12. Returns true when it
// placed the camera, which also ends the drag and the glide; false leaves everything untouched.
bool CameraManager::BorderCheck(float min, float max, FixedSnap fixedSnap) {
    const float w = CamWidth();
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    float x = p.x;
    switch (fixedSnap) {
        case FixedSnap::LEFT: x = min + w; break;
        case FixedSnap::RIGHT: x = max - w; break;
        // For a centred place min is itself the camera's x, and max is not used.
        case FixedSnap::CENTER: x = min; break;
        default:
            if (min > x - w) x = min + w;
            else if (max < x + w) x = max - w;
            else return false;
    }
    t.SetPosition({x, 0, p.z});
    dragging = false;
    dragVelocity = 0;
    touchDeltaPosition = 0;
    return true;
}

void CameraManager::UpdateCam() {
    // The menu it toggles on a tap, the place's music, the running activity's content, whether a
    // page is open or a fade is under way belong to other systems.
    GameServices& services = Services();
    if (services.schedule().Timelapse()) return;
    const float dt = engine::Time::Get().deltaTime;
    const bool fading = services.fade().InProgress();
    // Set before the mode switch, so NoScroll is up to date in the modes that return early too.
    const bool blocked = services.pages().AnyPageActive() || fading;
    if (blocked) {
        touchDeltaPosition = 0;
        touchTime = 0;
        dragVelocity = 0;
        NoScroll = true;
    } else {
        NoScroll = false;
    }
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    switch (camMode) {
        case CamMode::Items:
            // Covers a share of the remaining distance each frame, 10% at dt = 0.02, so the
            // movement slows as it nears the target. The modes that return here skip the border
            // check.
            t.SetPosition(engine::Vector3::Lerp(p, {p.x, -3.5f, p.z}, 5 * dt));
            return;
        case CamMode::FocusX:
            // Read again each frame so that a moving target is followed; if it is gone, the last
            // known x remains the goal.
            if (trackedT) focusedX = trackedT->transform().position().x;
            t.SetPosition(engine::Vector3::Lerp(p, {focusedX, p.y, p.z}, 5 * dt));
            return;
        case CamMode::Locked:
        case CamMode::Panning: return;
        case CamMode::Free: break;
    }
    trackedT = nullptr;
    engine::Camera* cam = Cam();
    const float ortho = cam ? cam->orthographicSize : 5;
    const float sw = static_cast<float>(engine::Screen::width);
    if (!blocked && engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        const engine::Vector3 pointer{touch.position.x, touch.position.y, 0};
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // Positions during the drag are worked out from this starting point, not added up
                // frame by frame. Clearing the velocity also stops a glide when the finger comes
                // down.
                cachedCamPos = t.position();
                touchDeltaPosition = prevDistance = dragVelocity = 0;
                dragging = false;
                if (!engine::EventSystem::IsPointerOverUI(touch.position)) {
                    services.menu().Toggle();
                    mousePos = prevMousePos = pointer;
                    dragLock = false;
                } else {
                    // A touch that begins on the interface stays locked out until the next Began,
                    // even if the finger slides off it.
                    dragLock = true;
                }
                touchTime = 0;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                if (dragLock) break;
                touchDeltaPosition = pointer.x - mousePos.x;
                // A running average of the movement per frame, used as the release speed: with
                // inertia 0.5, two steps of 10 pixels give 5 and then 7.5.
                prevDistance = engine::math::Lerp(prevDistance, pointer.x - prevMousePos.x, inertia);
                prevMousePos = pointer;
                if (std::fabs(touchDeltaPosition) > 0.01f) dragging = true;
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                dragging = false;
                if (!dragLock) {
                    dragVelocity = panSpeed * prevDistance * ortho / sw;
                    // A slow release stops dead instead of creeping on.
                    if (std::fabs(dragVelocity) < minDrag) dragVelocity = 0;
                }
                break;
        }
    }
    if (dragging) {
        // Subtracting makes the scenery follow the finger: with ortho 5 and a 1000 pixel wide
        // screen, a drag of 200 pixels to the right moves the camera 1 unit left.
        t.SetPosition({cachedCamPos.x - touchDeltaPosition * ortho / sw, cachedCamPos.y, -10});
        touchTime += dt;
    }
    if (dragVelocity != 0) {
        const engine::Vector3 q = t.position();
        t.SetPosition({q.x - dragVelocity * dt, q.y, q.z});
        dragVelocity = engine::math::Lerp(dragVelocity, 0, dt * dragDeceleration);
        // The interpolation only approaches zero, so a tiny remainder is cut off to end the glide.
        if (std::fabs(dragVelocity) < 1e-4f) dragVelocity = 0;
    }
    // Comes last, so that it corrects whatever the drag or glide did in this frame.
    if (!fading && cameraLocation != GameManagerTypes::SubLocation::None) LocationCheck();
}

// When an activity has content but no tagged object in it, the content itself is returned; null is
// possible only when there is no content and the world search fails too.
engine::Object* CameraManager::FindPilcoObject() {
    engine::Object* content = Services().schedule().ActivityContent();
    if (content) {
        // Depth-first, inactive included: Pilco may be switched on by the activity's own clip.
        std::vector<engine::Object*> stack{content};
        while (!stack.empty()) {
            engine::Object* o = stack.back();
            stack.pop_back();
            if (o->CompareTag("Pilco")) return o;
            // Pushed in reverse so that the first child is popped first and the search keeps the
            // children's order.
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
        }
        engine::LogWarning("Pilco is not tagged!");
        return content;
    }
    if (engine::Object* o = world()->FindWithTag("Pilco")) return o;
    engine::LogWarning("Pilco is not tagged!");
    return nullptr;
}

void CameraManager::FindPilco() {
    GameServices& services = Services();
    if (services.schedule().Timelapse()) return;
    // The place is the running activity's, said here: a scene that is already loaded becomes
    // current before the scheduler has named the new place, and the last place's strip would
    // hold the camera far from Pilco.
    cameraLocation = services.schedule().ActivityPlace();
    services.audio().SelectMusic(cameraLocation);
    engine::Object* pilco = FindPilcoObject();
    // A direct jump, without easing; the border check must follow, since Pilco may stand close to
    // the edge of the strip.
    if (pilco) transform().SetPosition({pilco->transform().position().x, 0, -10});
    LocationCheck();
}

// Gives the origin when no object is found, which a caller cannot tell from Pilco standing there.
engine::Vector3 CameraManager::PilcoPos() {
    engine::Object* pilco = FindPilcoObject();
    return pilco ? pilco->transform().position() : engine::Vector3{};
}

// ---- CameraDrag -----------------------------------------------------------------------------

void CameraDrag::Describe(engine::TypeBuilder<CameraDrag>& t) {
    t.Field("minX", &CameraDrag::minX)
        .Field("maxX", &CameraDrag::maxX)
        .Field("minY", &CameraDrag::minY)
        .Field("maxY", &CameraDrag::maxY)
        .Field("cam", &CameraDrag::cam);
}

void CameraDrag::OnBeginDrag(engine::Vector2 pointer) {
    cachedPos = pointer;
    auto* rt = GetComponent<engine::RectTransform>();
    // Interface objects are dragged by their anchored position, others by their local one; OnDrag
    // makes the same choice.
    cachedObjPos = rt ? engine::Vector3(rt->anchoredPosition) : transform().localPosition;
}

void CameraDrag::OnDrag(engine::Vector2 pointer) {
    auto* rt = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Vector2 size = canvas ? canvas->size() : engine::Vector2{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    // Worked out anew on each drag, replacing the stored limits: a width of 1920 allows -660 to
    // 660, while a width of 500 gives 50 and -50, which the check below turns into 0.
    maxX = size.x / 2 - 300;
    minX = -maxX;
    maxY = size.y / 2 - 300;
    minY = -maxY;
    // Dividing by the canvas scale turns pixels into canvas units: at scale 2, 100 pixels move the
    // object 50. Measuring from the start of the drag keeps clamped frames from adding up to an
    // offset.
    const engine::Vector2 moved = (pointer - cachedPos.xy()) / scale;
    engine::Vector2 pos = cachedObjPos.xy() + moved;
    // Limits narrower than nothing (a small interface) keep the object centred.
    pos.x = minX <= maxX ? std::clamp(pos.x, minX, maxX) : 0;
    pos.y = minY <= maxY ? std::clamp(pos.y, minY, maxY) : 0;
    if (rt) rt->anchoredPosition = pos;
    else transform().localPosition = {pos.x, pos.y, transform().localPosition.z};
    if (cam) {
        const engine::Vector3 here = transform().position();
        cam->transform().SetPosition({here.x, here.y, here.z - 10});
    }
}

// Places the object in world space without applying the drag limits; the camera takes the
// position, while the rotation is set on this object.
void CameraDrag::SetDrag(engine::Vector3 pos, float rotation) {
    transform().SetPosition(pos);
    if (cam) cam->transform().SetPosition({pos.x, pos.y, pos.z - 10});
    transform().SetRotation(rotation);
}

void CameraDrag::Update() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
        const engine::Graphic* hit = engine::EventSystem::Raycast(t.position);
        // Only a touch whose topmost hit lies in this object's hierarchy takes hold, so later
        // movement of a touch begun elsewhere is ignored.
        held_ = hit && hit->gameObject()->transform().IsChildOf(transform());
        if (held_) OnBeginDrag(t.position);
    } else if (held_ && (t.phase == engine::TouchPhase::Moved)) {
        OnDrag(t.position);
    } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
        held_ = false;
    }
}
