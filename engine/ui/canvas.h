#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

// A screen-space interface root. The scaler sizes canvas units so the reference resolution
// fits: matchWidthOrHeight 0 follows the width, 1 the height, in between a blend of both.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    static void Describe(TypeBuilder<Canvas>& t);

    float scaleFactor() const;
    Vector2 size() const;  // in canvas units

    void OnEnable() override;
    void OnDisable() override;
    // Enabled canvases of the current world, back to front.
    static std::vector<Canvas*> Sorted();
};

// Alpha and tap handling for everything below its object.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
