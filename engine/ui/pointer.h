#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

// One finger's press as the interface sees it. Positions are screen pixels, bottom-left origin.
struct PointerData {
    int finger = 0;
    Vector2 position;
    Vector2 delta;          // movement since the last call
    Vector2 pressPosition;  // where the finger went down
    float heldTime = 0;     // unscaled seconds since it went down
};

// What an interface component does with a press that starts on it or below it. The event
// system walks up from the graphic under the finger: the first handler that takes the press
// gets it, and once the finger has moved past the drag threshold the first handler that wants
// the drag gets that instead (a button inside a scroll view gives way to the scroll).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // True: this handler takes the press (and later its release).
    virtual bool OnPointerDown(const PointerData&) { return false; }
    virtual void OnPointerHeld(const PointerData&) {}
    // `over`: released over the object that was pressed.
    virtual void OnPointerUp(const PointerData&, bool over) {}
    // A drag took the press over, or the press was cancelled.
    virtual void OnPointerCancel() {}
    virtual bool WantsDrag(Vector2 delta) const { return false; }
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}
};

// Long press and drag on any element, as events a scene can wire: place it beside a graphic.
class PointerEvents : public Component, public PointerHandler {
public:
    float longPressTime = 0.5f;
    bool draggable = true;
    Event onDown;
    Event onUp;
    Event onLongPress;
    Event onBeginDrag;
    BasicEvent<Vector2> onDrag;  // the finger's screen position
    Event onEndDrag;

    // During a press: whether the long press has fired; during a drag, where the finger is.
    bool longPressed = false;
    bool dragging = false;
    Vector2 pointer;

    static void Describe(TypeBuilder<PointerEvents>& t);

    bool OnPointerDown(const PointerData& p) override;
    void OnPointerHeld(const PointerData& p) override;
    void OnPointerUp(const PointerData& p, bool over) override;
    void OnPointerCancel() override { longPressed = false; }
    bool WantsDrag(Vector2) const override { return draggable; }
    void OnBeginDrag(const PointerData& p) override;
    void OnDrag(const PointerData& p) override;
    void OnEndDrag(const PointerData& p) override;
};

}  // namespace engine
