#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// The fertiliser sack by the farm: shows how many charges are left and spends one on the
// growing carrot when tapped.
class FertiliserSystem : public engine::Component {
public:
    static FertiliserSystem* instance;

    engine::Ref<engine::Object> fertiliserUI;
    // The charge count as shown ("MAX" when full).
    std::string fertiliserNum;
    bool panelShown = false;

    static void Describe(engine::TypeBuilder<FertiliserSystem>& t);

    void Awake() override;
    void OnDestroy() override;

    void UpdateFertiliser();
    void UseFertiliser();

    static std::string ChargesText(int fertiliser) { return fertiliser == 3 ? "MAX" : std::to_string(fertiliser); }
};
