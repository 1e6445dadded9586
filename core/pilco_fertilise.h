#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// Pilco spreading fertiliser on the carrot (the fertilising activity's content). Its
// animation calls the three events below.
class PilcoFertilise : public engine::Component {
public:
    // Its integer "fertiliserNum" is how many charges Pilco's sack shows.
    engine::Ref<engine::Animator> pilcoAnim;

    static void Describe(engine::TypeBuilder<PilcoFertilise>& t);

    // Every fertilising, not only the first: the content is switched on again each time.
    void OnEnable() override;
    void BlockCarrot();
    void FocusOnCarrot();
    void Fertilise();
};
