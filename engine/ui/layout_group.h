#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class V> void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

// Places the active children (with a RectTransform) of its object one after another, every
// frame before drawing. Children keep their own sizes unless the group controls them; with
// fitContent the group's own rectangle grows to hold them (a scroll view's content).
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    // Where the row or column sits across: 0 start (left/top), 0.5 centre, 1 end.
    float childAlignment = 0.5f;
    bool controlChildSize = false;  // across the flow: children fill the group's width (height)
    bool fitContent = false;

    static void Describe(TypeBuilder<LayoutGroup>& t);
    void LateUpdate() override { Apply(); }
    virtual void Apply() = 0;
};

// Top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& t);
    void Apply() override;
};

// Left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);
    void Apply() override;
};

// Cells of one size, row after row from the top left, `columns` to a row (0: as many as fit).
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 cellSpacing;
    int columns = 0;

    static void Describe(TypeBuilder<GridLayoutGroup>& t);
    void Apply() override;
};

}  // namespace engine
