#pragma once
// A button that keeps clicking while it is held, faster and faster: a tap clicks once, on
// release; held past half a second it clicks on its own, every repeat sooner than the last,
// and once the repeats are as quick as they go every one gives one more click than the one
// before. Letting go after it has repeated adds no click.
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

class AccelButton : public engine::Button {
public:
    float heldTimer = 0;
    bool held = false;
    float clicksPerSecond = 0.5f;  // the interval, in seconds, before the next repeat
    float clickMultiplier = 1;     // clicks a repeat gives

    static void Describe(engine::TypeBuilder<AccelButton>& t);
    bool OnPointerDown(const engine::PointerData& p) override;
    void OnPointerUp(const engine::PointerData& p, bool over) override;
    void OnPointerCancel() override;
    void FixedUpdate() override;
};
