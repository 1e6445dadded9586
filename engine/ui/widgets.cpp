// The interface's small controls: slider, toggle, layout groups.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"

namespace engine {

// ---- Slider ---------------------------------------------------------------------------------

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // A range with almost no span reads as 0 rather than dividing by zero. A reversed range still
    // works because both differences change sign: min 10, max 0 and value 7.5 give -2.5 / -10 =
    // 0.25.
    return std::abs(span) < 1e-6f ? 0.0f : math::Clamp01((value_ - minValue) / span);
}

void Slider::Set(float v, bool notify) {
    // The bounds are sorted first because std::clamp is undefined when the low bound exceeds the
    // high one, and minValue may be the larger.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and compare unequal to everything, so it would count as a
    // change on every call. Infinities of either sign also land on the low bound.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so a drag from 2.2 to 2.4 on a whole-number slider
    // stays at 2 and raises no event.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Listeners run last, when value_ and the visuals already agree.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Moves only the horizontal anchors: the fill stretches from 0 to the normalized value, while both
// handle anchors meet at that point. Either rectangle may be absent.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin = {0, f->anchorMin.y};
        f->anchorMax = {n, f->anchorMax.y};
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin = {n, h->anchorMin.y};
        h->anchorMax = {n, h->anchorMax.y};
    }
}

void Slider::FromScreen(Vector2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !interactable) return;
    const auto r = rt->screenRect();
    if (r.w <= 0) return;
    const float n = math::Clamp01((screen.x - r.x) / r.w);
    // Uses the unsorted bounds, so a reversed slider runs backwards. With the rectangle at x 100,
    // width 200 and a range of 0 to 10, a press at 150 gives n = 0.25 and value 2.5, which Set
    // rounds to 3 for whole numbers.
    SetValue(minValue + (maxValue - minValue) * n);
}

bool Slider::OnPointerDown(const PointerData& p) {
    FromScreen(p.position);
    // Returned even when FromScreen ignored the press, for example on a slider that is not
    // interactable.
    return true;
}

void Slider::OnDrag(const PointerData& p) { FromScreen(p.position); }

// ---- Toggle ---------------------------------------------------------------------------------

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_)
        .Field("interactable", &Toggle::interactable)
        .Field("graphic", &Toggle::graphic)
        .Field("offGraphic", &Toggle::offGraphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    // Must be read before the next call, which overwrites isOn_.
    const bool changed = on != isOn_;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateVisuals();
}

void Toggle::UpdateVisuals() {
    if (Object* g = graphic.get()) g->SetActive(isOn_);
    if (Object* g = offGraphic.get()) g->SetActive(!isOn_);
}

// A release flips the toggle only over the control, and only if no enabled CanvasGroup on this
// object or an ancestor turns interaction off. SetIsOn itself makes none of these checks.
void Toggle::OnPointerUp(const PointerData&, bool over) {
    if (!over || !interactable) return;
    for (const Object* o = gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return;
    SetIsOn(!isOn_);
}

// ---- Layout groups --------------------------------------------------------------------------

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("controlChildSize", &LayoutGroup::controlChildSize)
        .Field("fitContent", &LayoutGroup::fitContent);
}
void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) { t.Inherit<LayoutGroup>(); }
void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) { t.Inherit<LayoutGroup>(); }
void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("cellSpacing", &GridLayoutGroup::cellSpacing)
        .Field("columns", &GridLayoutGroup::columns);
}

namespace {

// Inactive children are left out, so they take up no slot and the rest close the gap, in child
// order.
std::vector<RectTransform*> LaidOutChildren(const Object& o) {
    std::vector<RectTransform*> out;
    for (const auto& c : o.children())
        if (c->activeSelf())
            if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

// The group's own size in canvas units, before any scale of its own.
Vector2 OwnSize(const Object& o) {
    const auto r = RectTransform::RectOf(o);
    const Vector3 s = o.transform().localScale;
    return {std::abs(s.x) > 1e-6f ? r.w / s.x : r.w, std::abs(s.y) > 1e-6f ? r.h / s.y : r.h};
}

// Places a child's rectangle with its top-left corner at (x, -y) from the parent's top-left.
void PlaceTopLeft(RectTransform& rt, float x, float y, Vector2 size) {
    // With both anchors on one point, sizeDelta is the actual size. The position is that of the
    // pivot, with y pointing up: x 10, y 20, size 100 by 40 and a centred pivot give (60, -40).
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.sizeDelta = size;
    rt.anchoredPosition = {x + size.x * rt.pivot.x, -y - size.y * (1 - rt.pivot.y)};
}

void Fit(RectTransform* self, bool width, float w, bool height, float h) {
    if (!self) return;
    // The group's anchors span nothing along the fitted axis (a scroll view's content).
    if (width) self->sizeDelta.x = w;
    if (height) self->sizeDelta.y = h;
}

}  // namespace

namespace {
// One row or column: along the flow each child keeps its size, across it is placed by the
// alignment (or stretched).
void Line(LayoutGroup& g, bool vertical) {
    const Vector2 own = OwnSize(*g.gameObject());
    const Padding& pad = g.padding;
    float along = vertical ? pad.top : pad.left;
    const float inner = vertical ? own.x - pad.left - pad.right : own.y - pad.top - pad.bottom;
    for (RectTransform* rt : LaidOutChildren(*g.gameObject())) {
        Vector2 size = rt->sizeDelta;
        // A reference into size, so stretching the child below changes the size that is placed.
        float& across = vertical ? size.x : size.y;
        if (g.controlChildSize) across = inner;
        // Alignment 0 keeps the child at the start, 1 at the end. With inner 180, a child of 100
        // and 0.5, the offset is 40; a stretched child gets 0.
        const float offset = (inner - across) * g.childAlignment;
        if (vertical) PlaceTopLeft(*rt, pad.left + offset, along, size);
        else PlaceTopLeft(*rt, along, pad.top + offset, size);
        along += (vertical ? size.y : size.x) + g.spacing;
    }
    if (!g.fitContent) return;
    // Takes back the gap added after the last child. Padding 10 at both ends, spacing 5 and
    // children of 30 and 40 leave along at 90, so the total is 95.
    const float total = along - g.spacing + (vertical ? pad.bottom : pad.right);
    Fit(g.GetComponent<RectTransform>(), !vertical, total, vertical, total);
}
}  // namespace

void VerticalLayoutGroup::Apply() { Line(*this, true); }
void HorizontalLayoutGroup::Apply() { Line(*this, false); }

void GridLayoutGroup::Apply() {
    const Vector2 own = OwnSize(*gameObject());
    int cols = columns;
    if (cols <= 0) {
        // One extra gap is added because n cells have only n - 1 gaps. Width 320, padding 10 each
        // side, cells of 90 and gaps of 10 give 310 / 100, so 3 columns.
        const float inner = own.x - padding.left - padding.right + cellSpacing.x;
        // The inner limit prevents division by zero; the outer one keeps at least one column,
        // since cols is a divisor below.
        cols = std::max(1, static_cast<int>(std::floor(inner / std::max(1.0f, cellSize.x + cellSpacing.x))));
    }
    const auto children = LaidOutChildren(*gameObject());
    const float rowWidth = cols * cellSize.x + (cols - 1) * cellSpacing.x;
    // Alignment shifts the block of full rows, so a short last row still starts at the left
    // column.
    const float start = padding.left + (own.x - padding.left - padding.right - rowWidth) * childAlignment;
    int i = 0;
    for (RectTransform* rt : children) {
        const int c = i % cols, r = i / cols;
        PlaceTopLeft(*rt, start + c * (cellSize.x + cellSpacing.x), padding.top + r * (cellSize.y + cellSpacing.y),
                     cellSize);
        ++i;
    }
    // Rounds up: 7 children in 3 columns make 3 rows. No children make 0 rows, leaving only the
    // padding as the fitted height.
    const int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
    if (fitContent)
        Fit(GetComponent<RectTransform>(), false, 0, true,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y);
}

}  // namespace engine
