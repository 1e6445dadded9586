#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class UIWorldItem;
namespace engine {
class TextBox;
}

// The fertiliser sack by the farm: shows how many charges are left and spends one on the
// growing carrot when tapped.
class FertiliserSystem : public engine::Component {
public:
    static FertiliserSystem* instance;

    // The panel over the sack and its count.
    engine::Ref<UIWorldItem> fertiliserUI;
    engine::Ref<engine::TextBox> fertiliserNum;
    // The charge count as shown ("MAX" when full), and whether the panel shows.
    std::string chargesText;
    bool panelShown = false;

    static void Describe(engine::TypeBuilder<FertiliserSystem>& t);

    void Awake() override;
    // The count shows as soon as the sack's scene is there, not from the next check pass.
    void Start() override;
    void OnDestroy() override;

    void UpdateFertiliser();
    void UseFertiliser();

    static std::string ChargesText(int fertiliser) { return fertiliser == 3 ? "MAX" : std::to_string(fertiliser); }
};
