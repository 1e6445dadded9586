#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// Pilco spreading fertiliser on the carrot (the fertilising activity's content). Its
// animation calls the three events below.
class PilcoFertilise : public engine::Component {
public:
    engine::Ref<engine::Object> pilcoAnim;
    // The animator integer "fertiliserNum": how many charges Pilco's sack shows.
    int fertiliserNum = 0;

    static void Describe(engine::TypeBuilder<PilcoFertilise>& t);

    void Start() override;
    void BlockCarrot();
    void FocusOnCarrot();
    void Fertilise();
};
