/*
 * Turns a held press into repeated clicks: OnPointerDown arms the timer, FixedUpdate counts it up
 * and invokes onClick itself, and OnPointerUp or OnPointerCancel stops it by clearing held.
 */
#include "minigames/accel_button.h"

#include "engine/core/time.h"

void AccelButton::Describe(engine::TypeBuilder<AccelButton>& t) {
    t.Inherit<engine::Button>()
        .Field("heldTimer", &AccelButton::heldTimer)
        .Field("held", &AccelButton::held)
        .Field("clicksPerSecond", &AccelButton::clicksPerSecond)
        .Field("clickMultiplier", &AccelButton::clickMultiplier);
}

bool AccelButton::OnPointerDown(const engine::PointerData& p) {
    const bool taken = engine::Button::OnPointerDown(p);
    heldTimer = 0;
    held = true;
    // OnPointerUp reads 0.5 as "no repeat yet", so this value and its test must change together.
    clicksPerSecond = 0.5f;
    clickMultiplier = 1;
    return taken;
}

void AccelButton::OnPointerUp(const engine::PointerData& p, bool over) {
    held = false;
    // A tap clicks as any button does; a release after the repeats began adds nothing.
    if (clicksPerSecond >= 0.5f) engine::Button::OnPointerUp(p, over);
}

void AccelButton::OnPointerCancel() {
    held = false;
    engine::Button::OnPointerCancel();
}

void AccelButton::FixedUpdate() {
    if (!held) return;
    heldTimer += engine::Time::Get().fixedDeltaTime;
    if (heldTimer <= clicksPerSecond) return;
    heldTimer = 0;
    for (int i = 0; i < static_cast<int>(clickMultiplier); ++i)
        if (Pressable()) onClick.Invoke();
    // The interval goes 0.5, 0.333, 0.222 and so on; the eighth repeat brings it to about 0.0195,
    // and from the ninth on the multiplier grows instead.
    if (clicksPerSecond > 0.02f) clicksPerSecond /= 1.5f;
    else clickMultiplier += 1;
}
