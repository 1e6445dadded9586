/*
 * Tracks enabled cameras and maps between world units and screen pixels for an orthographic view.
 * OnEnable and OnDisable maintain the list that main() searches. Both point conversions scale by
 * pixelsPerUnit(), so they undo each other up to rounding, while Test() sorts boxes against
 * ViewBounds().
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// Holds raw pointers from every world, so a camera must be disabled before it is destroyed.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    World* w = World::current();
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (c->world() != w) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Only a fallback: the search goes on because a tagged camera may come later.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width) / static_cast<float>(Screen::height); }

float Camera::pixelsPerUnit() const {
    // The floor prevents division by zero; height 800 and size 5 give 80 pixels per unit.
    return static_cast<float>(Screen::height) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + Screen::width * 0.5f, (world.y - c.y) * ppu + Screen::height * 0.5f,
            world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {c.x + (screen.x - Screen::width * 0.5f) / ppu, c.y + (screen.y - Screen::height * 0.5f) / ppu,
            c.z + screen.z};
}

Bounds2D Camera::ViewBounds() const {
    const Vector3 c = transform().position();
    const float hw = halfWidth(), hh = orthographicSize;
    return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

InView Camera::Test(const Bounds2D& b) const {
    const Bounds2D v = ViewBounds();
    // Strict comparisons, so a box merely touching the view's edge from outside counts as Partly.
    if (b.max.x < v.min.x || b.min.x > v.max.x || b.max.y < v.min.y || b.min.y > v.max.y) return InView::Outside;
    if (b.min.x >= v.min.x && b.max.x <= v.max.x && b.min.y >= v.min.y && b.max.y <= v.max.y) return InView::Fully;
    return InView::Partly;
}

}  // namespace engine
