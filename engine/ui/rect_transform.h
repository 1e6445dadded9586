#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;

// A rectangle of the interface, laid out inside its parent's rectangle (or the canvas): the
// anchors are fractions of the parent, the pivot a fraction of itself, the anchored position
// the pivot's offset from the anchors' reference point, and sizeDelta what the rectangle adds
// to the anchors' span. Units are canvas units (the canvas scaler turns them into pixels).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    static void Describe(TypeBuilder<RectTransform>& t);

    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;  // canvas units from the canvas's bottom-left
        bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    // This rectangle in canvas units, scaled by the objects' scales down from the canvas.
    Rect rect() const;
    // In screen pixels (bottom-left origin).
    Rect screenRect() const;
    Canvas* canvas() const;
    // Moves the pivot onto a screen point, whatever the anchors.
    void SetScreenPosition(Vector2 screen);

    // Rectangle of any object under a canvas: its RectTransform's, or its parent's.
    static Rect RectOf(const Object& o);
    static PixelRect ToSurface(const Rect& screenRect);
};

}  // namespace engine
