#pragma once
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Something of the interface that draws and may catch taps.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Describe(TypeBuilder<Graphic>& t);

    // alpha: the canvas groups' product above it.
    virtual void Draw(DrawList& out, float alpha) const {}
    // Whether a screen point lands on it (its rectangle by default).
    virtual bool Hit(Vector2 screen) const;
};

class Image : public Graphic {
public:
    Sprite sprite;
    float fillAmount = 1;
    bool preserveAspect = false;
    // A round hole (canvas units, centre offset from the rectangle's centre); negative: none.
    // The screen wipe closes and opens it.
    float holeRadius = -1;
    Vector2 holeOffset;

    static void Describe(TypeBuilder<Image>& t);
    void Draw(DrawList& out, float alpha) const override;
    // This image will soon show `next` (a list's row about to scroll in): the picture is asked
    // for at the size this image would draw it, so it is ready by then.
    void PrepareAhead(const Sprite& next) const;
};

// A text of the interface. The font is a file and, for collections, the face inside it; the
// localisation switches it per language.
class TextBox : public Graphic {
public:
    std::string text;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int faceIndex = 0;
    float fontSize = 48;  // canvas units
    TextAlign alignment = TextAlign::MiddleCenter;

    // The player's text size: every text of the interface is drawn this much larger.
    static float textScale;

    TextBox() { raycastTarget = false; }
    static void Describe(TypeBuilder<TextBox>& t);
    void Draw(DrawList& out, float alpha) const override;
};

class Button : public Component, public PointerHandler {
public:
    Event onClick;
    bool interactable = true;
    // Held this long, a button with long-press listeners fires them instead of its click.
    float longPressTime = 0.5f;
    Event onLongPress;
    static void Describe(TypeBuilder<Button>& t);

    // Whether its canvas groups let it be pressed.
    bool Pressable() const;
    bool OnPointerDown(const PointerData&) override;
    void OnPointerHeld(const PointerData& p) override;
    void OnPointerUp(const PointerData&, bool over) override;
    void OnPointerCancel() override { longPressed_ = false; }

private:
    bool longPressed_ = false;
};

// A button that also fires `onLongPress` after being held half a second; scenes name it apart.
class ButtonX : public Button {
public:
    static void Describe(TypeBuilder<ButtonX>& t);
};

// Interface hit tests and clicks, for the frame's first step and for world taps.
class EventSystem {
public:
    // The topmost graphic that catches taps at the point, or null.
    static const Graphic* Raycast(Vector2 screen);
    static bool IsPointerOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
    // Presses, drags and clicks of this frame's touches.
    static void Process();
    // Every visible graphic of every canvas, back to front, with its effective alpha.
    struct Visible {
        const Graphic* graphic;
        float alpha;
        bool catches;   // a canvas group above lets taps through when false
        bool interactable;
        bool clipped = false;
        RectTransform::Rect clip;  // screen pixels: a mask above shows only this
    };
    static std::vector<Visible> Collect();
    // Whether the last press of this finger began over the interface (kept through its release,
    // so a tap that closed a page does not reach the world behind it).
    static bool PressBeganOverUI(int finger);
    // The press of this finger has turned into a drag (a scroll, a slider, a dragged item).
    static bool Dragging(int finger);
    // Every press and drag forgotten (a new world, a test).
    static void Reset();
    // Pixels a finger moves before a press becomes a drag.
    static float dragThreshold;
};

// Shows only what lies inside its own rectangle, for everything below it (a scroll view's
// viewport).
class RectMask : public Component {
public:
    static void Describe(TypeBuilder<RectMask>& t) {}
};

// The frame's first step: pointer events become touches, then the interface handles clicks.
void InstallFrameInput(World& world);

}  // namespace engine
