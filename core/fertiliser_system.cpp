/*
 * Shows the charges left in the save on a panel and spends them on the carrot. UseFertiliser moves
 * one charge from fertiliser to carrotFertilised in the save, then calls UpdateFertiliser to show
 * the new count. The save is the source of the count, and without one both do nothing.
 */
#include "core/fertiliser_system.h"

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/world_props.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "persistence/save_manager.h"

FertiliserSystem* FertiliserSystem::instance = nullptr;

namespace {
constexpr int kFertilisingActivity = 36;
constexpr int kMostFertiliserLevels = 5;
// The panel floats this far over the sack.
constexpr float kPanelRise = 0.8f;
}  // namespace

void FertiliserSystem::Describe(engine::TypeBuilder<FertiliserSystem>& t) {
    t.Field("fertiliserUI", &FertiliserSystem::fertiliserUI)
        .Field("fertiliserNum", &FertiliserSystem::fertiliserNum)
        .Method("UpdateFertiliser", &FertiliserSystem::UpdateFertiliser)
        .Method("UseFertiliser", &FertiliserSystem::UseFertiliser);
}

void FertiliserSystem::Awake() {
    instance = this;
    if (fertiliserUI) {
        const engine::Vector3 at = transform().position();
        fertiliserUI->worldPos = {at.x, at.y + kPanelRise, at.z};
    }
}

void FertiliserSystem::Start() { UpdateFertiliser(); }

void FertiliserSystem::OnDestroy() {
    // Another sack may have taken the pointer since; it is cleared only while it still names this
    // one.
    if (instance == this) instance = nullptr;
}

void FertiliserSystem::UpdateFertiliser() {
    if (!SaveManager::save) return;
    const int charges = SaveManager::save->fertiliser;
    chargesText = ChargesText(charges);
    panelShown = charges != 0;
    if (fertiliserNum) fertiliserNum->text = chargesText;
    if (fertiliserUI) fertiliserUI->gameObject()->SetActive(panelShown);
}

void FertiliserSystem::UseFertiliser() {
    if (!SaveManager::save) return;
    auto& s = *SaveManager::save;
    // Nothing is spent when no charge is left or the carrot already has 5 levels.
    if (s.fertiliser <= 0 || s.carrotFertilised >= kMostFertiliserLevels) return;
    // The carrot is updated while the record still holds the old level, before the charge counts.
    if (CarrotFarm::instance) CarrotFarm::instance->UpdateCarrot();
    s.fertiliser -= 1;
    s.carrotFertilised += 1;
    UpdateFertiliser();
    if (GameManager* gm = GameManager::instance) {
        Services().schedule().SetActivity(kFertilisingActivity, false, true);
        gm->DelaySave();
    }
}
