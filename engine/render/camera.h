#pragma once
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

// An axis-aligned box in the world's plane.
struct Bounds2D {
    Vector2 min, max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

enum class InView { Outside, Partly, Fully };

// The one orthographic camera of the world. orthographicSize is half the visible height in
// world units; the width follows the screen's aspect.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.55f, 0.78f, 0.93f, 1};
    int depth = 0;

    static void Describe(TypeBuilder<Camera>& t);

    // The camera of the object tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    // Pixels of the screen per world unit.
    float pixelsPerUnit() const;

    // Screen points in pixels from the bottom-left; z of a screen point is the distance in
    // front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Bounds2D ViewBounds() const;
    InView Test(const Bounds2D& b) const;
    bool FullyInView(const Bounds2D& b) const { return Test(b) == InView::Fully; }
    bool Outside(const Bounds2D& b) const { return Test(b) == InView::Outside; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
