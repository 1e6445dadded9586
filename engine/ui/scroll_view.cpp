/*
 * Scrolls a content rectangle inside its viewport by rewriting the content's anchored position.
 * Dragging, paging, gliding and normalized positioning all move it through SetOffset, which clamps
 * to the range from MaxOffset and raises onScrolled. A drag gathers a velocity; after the release
 * LateUpdate either glides with it or, when paged, settles on the page chosen by GoToPage. Offsets
 * and velocities are in canvas units, so pointer deltas are first divided by the canvas scale.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace engine {

void ScrollView::Describe(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("paged", &ScrollView::paged)
        .Field("snapSpeed", &ScrollView::snapSpeed)
        .Field("dragEnabled", &ScrollView::dragEnabled)
        .Field("onPageChanged", &ScrollView::onPageChanged)
        .Field("onScrolled", &ScrollView::onScrolled)
        .Method("NextPage", &ScrollView::NextPage)
        .Method("PreviousPage", &ScrollView::PreviousPage)
        .Method("FirstPage", &ScrollView::FirstPage);
}

float ScrollView::Scale() const {
    const Canvas* c = gameObject()->GetComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}

Vector2 ScrollView::ViewSize() const {
    const auto r = RectTransform::RectOf(*gameObject());
    return {r.w, r.h};
}

Vector2 ScrollView::ContentSize() const {
    if (!content) return {};
    const auto r = RectTransform::RectOf(*content->gameObject());
    return {r.w, r.h};
}

Vector2 ScrollView::MaxOffset() const {
    const Vector2 v = ViewSize(), c = ContentSize();
    // Content smaller than the view gives 0, not a negative range, which keeps the bounds valid
    // for std::clamp in SetOffset.
    return {horizontal ? std::max(0.0f, c.x - v.x) : 0.0f, vertical ? std::max(0.0f, c.y - v.y) : 0.0f};
}

// The content hangs from the viewport's top-left corner; scrolling moves it left and up.
Vector2 ScrollView::Offset() const {
    if (!content) return {};
    return {-content->anchoredPosition.x, content->anchoredPosition.y};
}

void ScrollView::SetOffset(Vector2 o) {
    if (!content) return;
    const Vector2 m = MaxOffset();
    o.x = std::clamp(o.x, 0.0f, m.x);
    o.y = std::clamp(o.y, 0.0f, m.y);
    // Offset reads the anchored position as a distance from the top-left corner, which holds only
    // with these anchors and this pivot, so they are forced before the old offset is read.
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    const Vector2 before = Offset();
    content->anchoredPosition = {-o.x, o.y};
    if (before != Offset()) onScrolled.Invoke();
}

int ScrollView::pageCount() const {
    const Vector2 v = ViewSize(), c = ContentSize();
    const float view = horizontal ? v.x : v.y, all = horizontal ? c.x : c.y;
    if (view <= 1) return 1;
    // Rounds to the nearest whole page: content 2900 wide in a view 1000 wide counts as 3. At
    // least 1, so the upper bound in GoToPage is not negative.
    return std::max(1, static_cast<int>(std::lround(all / view)));
}

void ScrollView::GoToPage(int page, bool instant) {
    page = std::clamp(page, 0, pageCount() - 1);
    const bool changed = page != page_;
    page_ = page;
    velocity_ = {};
    settling_ = true;
    if (instant) {
        const Vector2 v = ViewSize();
        SetOffset(horizontal ? Vector2{page_ * v.x, 0} : Vector2{0, page_ * v.y});
        settling_ = false;
    }
    // Comes last, when page_ and the settling state are in place, so a listener may ask for
    // another page.
    if (changed) onPageChanged.Invoke(page_);
}

void ScrollView::NextPage() { GoToPage(page_ + 1); }
void ScrollView::PreviousPage() { GoToPage(page_ - 1); }
void ScrollView::FirstPage() { GoToPage(0); }

void ScrollView::StopMovement() {
    velocity_ = {};
    settling_ = false;
}

Vector2 ScrollView::normalizedPosition() const {
    const Vector2 m = MaxOffset(), o = Offset();
    return {m.x > 0 ? o.x / m.x : 0.0f, m.y > 0 ? o.y / m.y : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
    const Vector2 m = MaxOffset();
    // Ends a glide or settle first, or the next LateUpdate would carry the content away from the
    // position given here.
    StopMovement();
    SetOffset({m.x * math::Clamp01(p.x), m.y * math::Clamp01(p.y)});
}

bool ScrollView::WantsDrag(Vector2 d) const {
    if (!dragEnabled || !content) return false;
    // A mostly sideways move belongs to a sideways view, and an up-down one to a tall view.
    if (horizontal && !vertical) return std::abs(d.x) >= std::abs(d.y);
    if (vertical && !horizontal) return std::abs(d.y) >= std::abs(d.x);
    return horizontal || vertical;
}

void ScrollView::OnBeginDrag(const PointerData&) {
    dragging_ = true;
    settling_ = false;
    velocity_ = {};
}

void ScrollView::OnDrag(const PointerData& p) {
    if (!dragging_) return;
    const float s = Scale();
    const Vector2 d{horizontal ? p.delta.x / s : 0.0f, vertical ? p.delta.y / s : 0.0f};
    // Screen y grows upward, so a finger moving up raises the vertical offset, while one moving
    // left raises the horizontal offset. At scale 2, -30 pixels in x add 15 units.
    SetOffset(Offset() + Vector2{-d.x, d.y});
    const float dt = std::max(Time::Get().unscaledDeltaTime, 1e-3f);
    const Vector2 v{-d.x / dt, d.y / dt};
    // Smoothing keeps one jerky frame from deciding the flick: from rest, a sample of 1000 units
    // per second gives 600, a second one 840.
    velocity_ = Vector2::Lerp(velocity_, v, 0.6f);
}

void ScrollView::OnEndDrag(const PointerData&) {
    dragging_ = false;
    // A free view keeps velocity_ for LateUpdate to glide with.
    if (!paged) return;
    const Vector2 view = ViewSize();
    const float size = horizontal ? view.x : view.y;
    const float along = horizontal ? Offset().x : Offset().y;
    const float speed = horizontal ? velocity_.x : velocity_.y;
    // With a view 1000 wide, offset 1300 gives page 1. Offset 100 gives page 0, so from page 0 it
    // takes a flick above 600 units per second to reach page 1.
    int target = size > 0 ? static_cast<int>(std::lround(along / size)) : 0;
    // A flick turns one page even when the finger moved only a little.
    if (std::abs(speed) > 600 && target == page_) target = page_ + (speed > 0 ? 1 : -1);
    GoToPage(target);
}

void ScrollView::LateUpdate() {
    if (dragging_ || !content) return;
    const float dt = Time::Get().unscaledDeltaTime;
    if (paged) {
        if (!settling_) return;
        const Vector2 view = ViewSize();
        const Vector2 target = horizontal ? Vector2{page_ * view.x, 0} : Vector2{0, page_ * view.y};
        const Vector2 now = Offset();
        // Each step covers a share of the remaining distance, about a sixth with snapSpeed 10 at
        // 60 frames per second, so it would creep towards the page without quite arriving; under
        // half a unit it jumps there and the settle ends.
        Vector2 next = Vector2::Lerp(now, target, snapSpeed * dt);
        if ((next - target).magnitude() < 0.5f) {
            next = target;
            settling_ = false;
        }
        SetOffset(next);
        return;
    }
    if (!inertia || velocity_.sqrMagnitude() < 1) {
        velocity_ = {};
        SetOffset(Offset());  // keeps the content inside after the content shrank
        return;
    }
    const Vector2 before = Offset();
    SetOffset(before + velocity_ * dt);
    // The power of dt makes the slowdown independent of the frame rate: two steps of 0.5 s at
    // 0.135 keep 0.367 each, together the same as one step of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    const Vector2 after = Offset();
    // Against an end the glide stops.
    if (std::abs(after.x - before.x) < 1e-4f) velocity_.x = 0;
    if (std::abs(after.y - before.y) < 1e-4f) velocity_.y = 0;
}

}  // namespace engine
