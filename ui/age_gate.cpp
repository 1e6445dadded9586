/*
 * Keeps the age slider, its label and the confirming button in step with the stored age, which is
 * read when the panel is enabled and written back on each change.
 */
#include "ui/age_gate.h"

#include <cmath>

#include "core/game_services.h"
#include "engine/core/object.h"
#include "online/privacy.h"

void AgeGate::Describe(engine::TypeBuilder<AgeGate>& t) {
    t.Field("ageTxt", &AgeGate::ageTxt)
        .Field("ageSlider", &AgeGate::ageSlider)
        .Field("okButton", &AgeGate::okButton)
        .Method("SetAgeText", &AgeGate::SetAgeText);
}

void AgeGate::OnEnable() {
    if (ageSlider) {
        // The slider's ends are the gate's, whatever the scene says.
        ageSlider->minValue = CCPA::kSliderMin;
        ageSlider->maxValue = CCPA::kSliderMax;
        ageSlider->wholeNumbers = true;
        ageSlider->SetValueWithoutNotify(static_cast<float>(CCPA::SliderAge()));
    }
    // OnEnable can run more than once, so the flag keeps a second listener from being added.
    if (!listening_ && ageSlider) {
        listening_ = true;
        ageSlider->onValueChanged.AddListener([this](float) { SetAgeText(); });
    }
    SetAgeText();
}

void AgeGate::Start() { Services().analytics().CustomEvent("AgeGate_Show", {}); }

void AgeGate::SetAgeText() {
    const int age = ageSlider ? static_cast<int>(std::lround(ageSlider->value())) : 0;
    ageInt = age;
    CCPA::SetSliderAge(age);
    if (ageTxt) ageTxt->text = CCPA::AgeLabel(age);
    // Age 0 means that none is chosen, and the button stays hidden until that changes.
    if (engine::Object* ok = okButton.get()) ok->SetActive(age != 0);
}
