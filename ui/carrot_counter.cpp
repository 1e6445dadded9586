/*
 * Looks the counter up by its canvas path on each call and converts its screen position to a world
 * point at z 0.
 */
#include "ui/carrot_counter.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

engine::Vector3 DrawnCarrotCounter::Point(engine::Vector3 fallback) {
    engine::World* world = engine::World::current();
    if (!world) return fallback;
    engine::Object* counter = world->Find("Canvas/CarrotCounter");
    auto* rect = counter ? counter->GetComponent<engine::RectTransform>() : nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!rect || !cam) return fallback;
    const auto r = rect->screenRect();
    // Half the height serves both axes: x 20 and height 40 give 40, whatever the width.
    engine::Vector3 w = cam->ScreenToWorldPoint({r.x + r.h / 2, r.y + r.h / 2, 0});
    w.z = 0;
    return w;
}
