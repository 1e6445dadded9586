/*
 * Lays out interface rectangles, turns graphics into draw commands and routes touches to handlers.
 * Layout resolves a rectangle recursively from its canvas down, and drawing and hit tests both
 * scale that result by the canvas's scaleFactor, so what is seen and what is tapped agree.
 * EventSystem::Collect lists the visible graphics canvas by canvas, and Raycast searches that list
 * backwards for the topmost hit. Process, run by the hook from InstallFrameInput, keeps one
 * PressState per finger and drives it from press through hold or drag to release.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Holds raw pointers to the enabled canvases: OnEnable adds and OnDisable must remove, or Sorted
// would read a dead canvas. Entries stay in the order of enabling, which settles ties in
// sortingOrder.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

// ---- Canvas ---------------------------------------------------------------------------------

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    const float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
    const float lw = std::log2(static_cast<float>(Screen::width) / rw);
    const float lh = std::log2(static_cast<float>(Screen::height) / rh);
    const float m = math::Clamp01(matchWidthOrHeight);
    // Blending logarithms makes opposite deviations cancel: with the width at twice the reference,
    // the height at half and m 0.5, the exponents 1 and -1 average to 0 and the scale is 1, where
    // a plain average would give 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

void Canvas::OnEnable() { Canvases().push_back(this); }
void Canvas::OnDisable() { std::erase(Canvases(), this); }

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> out;
    World* w = World::current();
    for (Canvas* c : Canvases())
        if (c->world() == w) out.push_back(c);
    // Lower orders come first, and Raycast reads from the back, so higher ones are hit first. The
    // stable sort keeps equal orders in the order of enabling.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// ---- RectTransform --------------------------------------------------------------------------

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

namespace {
// The layout rectangle before scaling, and the scale of the chain, of any object under a canvas.
RectTransform::Rect Layout(const Object& o, Vector2* scaleOut) {
    // A canvas ends the recursion: its rectangle starts at the origin with its full size, whatever
    // lies above it.
    if (const Canvas* c = o.GetComponent<Canvas>()) {
        const Vector2 s = c->size();
        if (scaleOut) *scaleOut = {1, 1};
        return {0, 0, s.x, s.y};
    }
    Vector2 parentScale{1, 1};
    RectTransform::Rect parent;
    if (o.parent()) {
        parent = Layout(*o.parent(), &parentScale);
    } else {
        parent = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    }
    const Vector3 ls = o.transform().localScale;
    const Vector2 scale{parentScale.x * ls.x, parentScale.y * ls.y};
    if (scaleOut) *scaleOut = scale;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return parent;
    const float ax0 = parent.x + parent.w * rt->anchorMin.x, ax1 = parent.x + parent.w * rt->anchorMax.x;
    const float ay0 = parent.y + parent.h * rt->anchorMin.y, ay1 = parent.y + parent.h * rt->anchorMax.y;
    // In a parent 400 wide at x 0, anchors 0 and 1 with sizeDelta.x -40 give w 360; with pivot
    // 0.5, no offset and scale 1, px is 200 and the left edge 20.
    const float w = (ax1 - ax0) + rt->sizeDelta.x, h = (ay1 - ay0) + rt->sizeDelta.y;
    // The pivot's place: the anchors' reference point (blended by pivot) plus the offset.
    const float px = ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * rt->pivot.y + rt->anchoredPosition.y;
    // Scaling happens around the pivot, so px and py stay put while the edges move.
    const float sw = w * ls.x, sh = h * ls.y;
    return {px - sw * rt->pivot.x, py - sh * rt->pivot.y, sw, sh};
}
}  // namespace

RectTransform::Rect RectTransform::RectOf(const Object& o) { return Layout(o, nullptr); }
RectTransform::Rect RectTransform::rect() const { return Layout(*gameObject(), nullptr); }

RectTransform::Rect RectTransform::screenRect() const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    Rect r = rect();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

PixelRect RectTransform::ToSurface(const Rect& r) {
    // Flips from a bottom-left to a top-left origin, so the top edge becomes the new y: on a
    // screen 1000 high, y 100 with height 50 becomes 850.
    return {r.x, static_cast<float>(Screen::height) - (r.y + r.h), r.w, r.h};
}

void RectTransform::SetScreenPosition(Vector2 screen) {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    const Rect now = screenRect();
    const Vector2 pivotNow{now.x + now.w * pivot.x, now.y + now.h * pivot.y};
    // Shifts by the difference from the present pivot, so the anchors need not be solved again.
    // That difference is in pixels, hence the division: 30 pixels at scale 2 move it 15 units.
    anchoredPosition += (screen - pivotNow) / s;
}

// ---- Graphics -------------------------------------------------------------------------------

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

bool Graphic::Hit(Vector2 screen) const {
    const Canvas* c = gameObject()->GetComponentInParent<Canvas>();
    const float s = c ? c->scaleFactor() : 1.0f;
    auto r = RectTransform::RectOf(*gameObject());
    r = {r.x * s, r.y * s, r.w * s, r.h * s};
    return r.Contains(screen);
}

namespace {
RectTransform::Rect ScreenRectOf(const Object& o) {
    const Canvas* c = o.GetComponentInParent<Canvas>();
    const float s = c ? c->scaleFactor() : 1.0f;
    auto r = RectTransform::RectOf(o);
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

// Where a picture goes in the image's rectangle: all of it, or centred at its own aspect.
RectTransform::Rect FittedRect(RectTransform::Rect r, const Sprite& sprite, bool preserveAspect) {
    if (!preserveAspect) return r;
    const Vector2 sz = sprite.size();
    if (sz.x <= 0 || sz.y <= 0) return r;
    // The smaller ratio lets the whole picture fit: a 50 by 50 sprite in a 200 by 100 rectangle
    // gets k 2, becomes 100 by 100 and is inset by 50 on the left and right.
    const float k = std::min(r.w / sz.x, r.h / sz.y);
    const float w = sz.x * k, h = sz.y * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}
}  // namespace

void Image::PrepareAhead(const Sprite& next) const {
    if (next.empty() || holeRadius >= 0) return;
    // Uses the same fitting as Draw, so the size asked for ahead matches the size drawn later.
    const auto r = FittedRect(ScreenRectOf(*gameObject()), next, preserveAspect);
    if (r.w <= 0 || r.h <= 0) return;
    const PixelRect px = RectTransform::ToSurface(r);
    AskPictureAhead(*world(), next.path, px.w, px.h);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Image::Draw(DrawList& out, float alpha) const {
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0.001f) return;
    auto r = ScreenRectOf(*gameObject());
    if (r.w <= 0 || r.h <= 0) return;
    DrawCommand cmd;
    if (holeRadius >= 0) {
        const Canvas* cv = gameObject()->GetComponentInParent<Canvas>();
        const float s = cv ? cv->scaleFactor() : 1.0f;
        cmd.kind = DrawCommand::Kind::Ring;
        cmd.rect = RectTransform::ToSurface(r);
        // holeOffset.y points up while surface y runs down, hence the minus.
        cmd.center = {cmd.rect.x + cmd.rect.w / 2 + holeOffset.x * s, cmd.rect.y + cmd.rect.h / 2 - holeOffset.y * s};
        cmd.radius = holeRadius * s;
        cmd.color = c;
        out.commands.push_back(std::move(cmd));
        return;
    }
    if (sprite.empty()) {
        cmd.kind = DrawCommand::Kind::Fill;
    } else {
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.path = sprite.path;
        r = FittedRect(r, sprite, preserveAspect);
    }
    cmd.rect = RectTransform::ToSurface(r);
    cmd.fill = math::Clamp01(fillAmount);
    cmd.color = c;
    out.commands.push_back(std::move(cmd));
}

float TextBox::textScale = 1.0f;

void TextBox::Describe(TypeBuilder<TextBox>& t) {
    t.Inherit<Graphic>()
        .Field("text", &TextBox::text)
        .Field("font", &TextBox::font)
        .Field("faceIndex", &TextBox::faceIndex)
        .Field("fontSize", &TextBox::fontSize)
        .Field("alignment", &TextBox::alignment);
}

void TextBox::Draw(DrawList& out, float alpha) const {
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0.001f || text.empty()) return;
    const Canvas* cv = gameObject()->GetComponentInParent<Canvas>();
    const float s = cv ? cv->scaleFactor() : 1.0f;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.path = text;
    cmd.rect = RectTransform::ToSurface(ScreenRectOf(*gameObject()));
    cmd.font = font;
    cmd.faceIndex = faceIndex;
    // The font size is in canvas units: 20 at canvas scale 1.5 and textScale 1.2 is sent as 36.
    // textScale does not touch the rectangle.
    cmd.fontSize = fontSize * s * textScale;
    cmd.align = alignment;
    cmd.color = c;
    out.commands.push_back(std::move(cmd));
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("longPressTime", &Button::longPressTime)
        .Field("onLongPress", &Button::onLongPress);
}

void ButtonX::Describe(TypeBuilder<ButtonX>& t) { t.Inherit<Button>(); }

// Checked when an action is about to fire, not at the press, so a button disabled while held does
// nothing. The walk goes up to the root, past any canvas; a disabled group is ignored.
bool Button::Pressable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A canvas group above can make the whole page non-interactive.
    for (const Object* o = gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

bool Button::OnPointerDown(const PointerData&) {
    longPressed_ = false;
    // Takes the press even when not pressable, so handlers further up the chain are not offered
    // it.
    return true;
}

void Button::OnPointerHeld(const PointerData& p) {
    if (longPressed_ || p.heldTime < longPressTime) return;
    // With nobody to tell, longPressed_ stays false, so a long hold still counts as a click on
    // release.
    if (onLongPress.calls.empty() && onLongPress.listenerCount() == 0) return;
    if (!Pressable()) return;
    longPressed_ = true;
    onLongPress.Invoke();
}

void Button::OnPointerUp(const PointerData&, bool over) {
    const bool wasLong = longPressed_;
    longPressed_ = false;
    if (over && !wasLong && Pressable()) onClick.Invoke();
}

void PointerEvents::Describe(TypeBuilder<PointerEvents>& t) {
    t.Field("longPressTime", &PointerEvents::longPressTime)
        .Field("draggable", &PointerEvents::draggable)
        .Field("onDown", &PointerEvents::onDown)
        .Field("onUp", &PointerEvents::onUp)
        .Field("onLongPress", &PointerEvents::onLongPress)
        .Field("onBeginDrag", &PointerEvents::onBeginDrag)
        .Field("onDrag", &PointerEvents::onDrag)
        .Field("onEndDrag", &PointerEvents::onEndDrag);
}

// The handlers here update pointer and the flags before raising their event, so listeners that get
// no arguments can read the current state from this component.
bool PointerEvents::OnPointerDown(const PointerData& p) {
    longPressed = false;
    pointer = p.position;
    onDown.Invoke();
    return true;
}

void PointerEvents::OnPointerHeld(const PointerData& p) {
    pointer = p.position;
    if (longPressed || p.heldTime < longPressTime) return;
    longPressed = true;
    onLongPress.Invoke();
}

void PointerEvents::OnPointerUp(const PointerData& p, bool) {
    pointer = p.position;
    longPressed = false;
    onUp.Invoke();
}

void PointerEvents::OnBeginDrag(const PointerData& p) {
    dragging = true;
    pointer = p.position;
    onBeginDrag.Invoke();
}

void PointerEvents::OnDrag(const PointerData& p) {
    pointer = p.position;
    onDrag.Invoke(p.position);
}

void PointerEvents::OnEndDrag(const PointerData& p) {
    dragging = false;
    pointer = p.position;
    onEndDrag.Invoke();
}

// ---- Event system ---------------------------------------------------------------------------

float EventSystem::dragThreshold = 12.0f;

namespace {

RectTransform::Rect Intersect(const RectTransform::Rect& a, const RectTransform::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// State inherited on the way down the tree. CollectUnder takes it by value, so what a group or
// mask changes reaches its descendants but not its siblings.
struct Walk {
    float alpha;
    bool catches;
    bool interactable;
    bool clipped;
    RectTransform::Rect clip;
};

void CollectUnder(const Object& o, Walk w, std::vector<EventSystem::Visible>& out) {
    if (!o.activeInHierarchy()) return;
    // Groups nest: alphas multiply, 0.5 inside 0.5 giving 0.25, and a group that refuses taps or
    // interaction refuses them for everything below it.
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        w.alpha *= g->alpha;
        w.catches = w.catches && g->blocksRaycasts;
        w.interactable = w.interactable && g->interactable;
    }
    // Nothing below shows or catches taps at all.
    if (w.alpha <= 0.001f) return;
    // The object carrying the mask is clipped too. A nested mask can only narrow the clip.
    if (const RectMask* m = o.GetComponent<RectMask>(); m && m->enabled()) {
        const RectTransform::Rect r = ScreenRectOf(o);
        w.clip = w.clipped ? Intersect(w.clip, r) : r;
        w.clipped = true;
    }
    bool outside = false;  // wholly outside its mask: neither drawn nor hit
    if (w.clipped) {
        const RectTransform::Rect r = ScreenRectOf(o);
        outside = r.x >= w.clip.x + w.clip.w || r.x + r.w <= w.clip.x || r.y >= w.clip.y + w.clip.h || r.y + r.h <= w.clip.y;
    }
    if (!outside)
        for (const auto& c : o.components())
            if (const auto* gr = dynamic_cast<const Graphic*>(c.get()); gr && gr->isActiveAndEnabled())
                out.push_back({gr, w.alpha, w.catches, w.interactable, w.clipped, w.clip});
    // Children are visited even when this object is outside the mask, since they may reach into
    // it. Parents are listed before children, so Raycast finds a child before the parent behind
    // it.
    for (const auto& ch : o.children()) CollectUnder(*ch, w, out);
}

// The chain is fixed at the press, so a finger that wanders off keeps its handlers. HandlerOf
// checks before each call that a handler is still present and enabled.
struct PressState {
    int finger = -1;
    std::vector<Ref<Component>> chain;  // pointer handlers from the graphic up to its canvas
    Ref<Component> press;               // the handler that took the press
    Ref<Object> pressedObject;
    Ref<Component> drag;                // the handler that took the drag
    bool dragging = false;
    PointerData data;
};
std::vector<PressState>& Presses() {
    static std::vector<PressState> p;
    return p;
}

PointerHandler* HandlerOf(const Ref<Component>& c) {
    Component* raw = c.get();
    return raw && raw->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(raw) : nullptr;
}

std::vector<Ref<Component>> ChainAt(Vector2 screen) {
    std::vector<Ref<Component>> chain;
    const Graphic* g = EventSystem::Raycast(screen);
    if (!g) return chain;
    // Nearest first, so a button inside a scroll view is offered the press before the view. The
    // canvas's own handlers are included before the walk stops.
    for (Object* o = g->gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) chain.emplace_back(c.get());
        if (o->GetComponent<Canvas>()) break;
    }
    return chain;
}

bool Under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

std::vector<EventSystem::Visible> EventSystem::Collect() {
    std::vector<Visible> out;
    for (Canvas* c : Canvas::Sorted()) CollectUnder(*c->gameObject(), {1.0f, true, true, false, {}}, out);
    return out;
}

const Graphic* EventSystem::Raycast(Vector2 screen) {
    const auto all = Collect();
    // Runs from the topmost graphic down. One that does not catch is skipped and lets the tap
    // through to what lies beneath.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!it->catches || !it->graphic->raycastTarget) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (it->graphic->Hit(screen)) return it->graphic;
    }
    return nullptr;
}

namespace {
// Kept apart from Presses because an entry outlasts the release: PressBeganOverUI still answers
// for a finger that has just lifted. The next Began of the same finger replaces it.
std::vector<std::pair<int, bool>>& BeganOver() {
    static std::vector<std::pair<int, bool>> b;
    return b;
}
}  // namespace

bool EventSystem::PressBeganOverUI(int finger) {
    for (const auto& [f, over] : BeganOver())
        if (f == finger) return over;
    return false;
}

bool EventSystem::Dragging(int finger) {
    for (const auto& p : Presses())
        if (p.finger == finger) return p.dragging;
    return false;
}

void EventSystem::Reset() {
    Presses().clear();
    BeganOver().clear();
}

void EventSystem::Process() {
    auto& presses = Presses();
    const float dt = Time::Get().unscaledDeltaTime;
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            std::erase_if(presses, [&](const PressState& p) { return p.finger == t.fingerId; });
            PressState p;
            p.finger = t.fingerId;
            p.chain = ChainAt(t.position);
            std::erase_if(BeganOver(), [&](const auto& b) { return b.first == t.fingerId; });
            BeganOver().emplace_back(t.fingerId, Raycast(t.position) != nullptr);
            p.data = {t.fingerId, t.position, {}, t.position, 0};
            for (const auto& c : p.chain)
                if (PointerHandler* h = HandlerOf(c); h && h->OnPointerDown(p.data)) {
                    p.press = c;
                    p.pressedObject = c->gameObject();
                    break;
                }
            presses.push_back(std::move(p));
            continue;
        }
        auto it = std::find_if(presses.begin(), presses.end(), [&](const PressState& p) { return p.finger == t.fingerId; });
        // After Reset, a finger still down has no press and is ignored until it begins again.
        if (it == presses.end()) continue;
        PressState& p = *it;
        p.data.heldTime += dt;
        // Must precede the position update, or delta would be zero.
        p.data.delta = t.position - p.data.position;
        p.data.position = t.position;
        // Measured from the press point, so slow movement adds up: at 3 pixels a frame, a
        // threshold of 12 is passed on the fifth frame.
        if (!p.dragging && (t.position - p.data.pressPosition).magnitude() > dragThreshold) {
            const Vector2 moved = t.position - p.data.pressPosition;
            // If no handler wants the drag, the press goes on and the chain is asked again next
            // frame.
            for (const auto& c : p.chain)
                if (PointerHandler* h = HandlerOf(c); h && h->WantsDrag(moved)) {
                    // A button in a scroll view is cancelled when the view takes the drag, so it
                    // does not click as well. A handler that holds both press and drag is not
                    // cancelled, and at the end gets OnEndDrag instead of OnPointerUp.
                    if (PointerHandler* pressed = HandlerOf(p.press); pressed && p.press.get() != c.get())
                        pressed->OnPointerCancel();
                    if (p.press.get() != c.get()) p.press = nullptr;
                    p.drag = c;
                    p.dragging = true;
                    h->OnBeginDrag(p.data);
                    break;
                }
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Taken out of the list before the handlers run, so they already find the press ended,
            // and changes they make to the list cannot disturb it.
            PressState done = std::move(p);
            presses.erase(it);
            if (done.dragging) {
                if (PointerHandler* h = HandlerOf(done.drag)) h->OnEndDrag(done.data);
                continue;
            }
            PointerHandler* h = HandlerOf(done.press);
            if (!h) continue;
            if (t.phase == TouchPhase::Canceled) {
                h->OnPointerCancel();
                continue;
            }
            // The release counts as over when the topmost graphic there belongs to the pressed
            // object or a descendant, such as a label on a button.
            const Graphic* under = Raycast(t.position);
            h->OnPointerUp(done.data, under && Under(under->gameObject(), done.pressedObject.get()));
            continue;
        }
        if (p.dragging) {
            // A zero delta is passed on too, which lets a ScrollView's velocity fall while the
            // finger rests.
            if (PointerHandler* h = HandlerOf(p.drag)) h->OnDrag(p.data);
        } else if (PointerHandler* h = HandlerOf(p.press)) {
            h->OnPointerHeld(p.data);
        }
    }
}

void InstallFrameInput(World& world) {
    // Press state is static and would otherwise carry over from an earlier world.
    EventSystem::Reset();
    world.AddHook(FramePhase::EarlyUpdate, [] {
        Input::BeginFrame();
        EventSystem::Process();
    });
}

}  // namespace engine
