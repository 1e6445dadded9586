#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A value between two ends, set by pressing or dragging along the slider's own rectangle (left
// to right). The fill's right edge and the handle's centre follow the value.
class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    BasicEvent<float> onValueChanged;

    static void Describe(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    float normalizedValue() const;
    // Clamped to the ends (and rounded with wholeNumbers); listeners hear of a change.
    void SetValue(float v);
    // The same without telling the listeners (a page filling in stored values).
    void SetValueWithoutNotify(float v);

    void Start() override { UpdateVisuals(); }
    bool OnPointerDown(const PointerData& p) override;
    bool WantsDrag(Vector2) const override { return interactable; }
    void OnDrag(const PointerData& p) override;

private:
    void Set(float v, bool notify);
    void FromScreen(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

// On or off, flipped by a tap; the check graphic shows while on.
class Toggle : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Object> graphic;  // shown while on
    Ref<Object> offGraphic;  // shown while off (optional)
    BasicEvent<bool> onValueChanged;

    static void Describe(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override { UpdateVisuals(); }
    bool OnPointerDown(const PointerData&) override { return true; }
    void OnPointerUp(const PointerData&, bool over) override;

private:
    void UpdateVisuals();
    bool isOn_ = false;
};

}  // namespace engine
