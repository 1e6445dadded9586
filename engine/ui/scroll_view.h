#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A viewport (its own rectangle) over a larger content rectangle that the finger drags. Free, it
// glides on after a flick and slows down (inertia); paged, it snaps to whole pages of the
// viewport's width (or height), and a flick turns one page.
class ScrollView : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    bool paged = false;
    float snapSpeed = 10;   // how fast a paged view settles on its page
    bool dragEnabled = true;
    BasicEvent<int> onPageChanged;
    Event onScrolled;        // every frame the content moved

    static void Describe(TypeBuilder<ScrollView>& t);

    // Paging
    int currentPage() const { return page_; }
    int pageCount() const;
    void NextPage();
    void PreviousPage();
    void FirstPage();
    void GoToPage(int page, bool instant = false);
    // Stops a glide or a settle where the content is.
    void StopMovement();

    // 0 at the top (or left) end of the content, 1 at the other end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    Vector2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;
    bool WantsDrag(Vector2 delta) const override;
    void OnBeginDrag(const PointerData& p) override;
    void OnDrag(const PointerData& p) override;
    void OnEndDrag(const PointerData& p) override;

private:
    Vector2 ViewSize() const;
    Vector2 ContentSize() const;
    Vector2 MaxOffset() const;  // how far the content may move, per axis
    Vector2 Offset() const;     // (right/down from the start), canvas units
    void SetOffset(Vector2 o);
    float Scale() const;        // canvas pixels per unit
    Vector2 velocity_;
    bool dragging_ = false;
    bool settling_ = false;
    int page_ = 0;
};

}  // namespace engine
