#pragma once
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

// The age gate's panel: a slider of whole years from "- -" (none chosen) to "65+", the age in
// large type, and the button that confirms it, shown only once an age is chosen. Every change
// of the slider is kept at once ("TemporalPlayerAge"); the splash confirms it.
class AgeGate : public engine::Component {
public:
    engine::Ref<engine::TextBox> ageTxt;
    engine::Ref<engine::Slider> ageSlider;
    engine::Ref<engine::Object> okButton;
    int ageInt = 0;

    static void Describe(engine::TypeBuilder<AgeGate>& t);
    void OnEnable() override;
    void Start() override;
    void SetAgeText();

private:
    bool listening_ = false;
};
