/*
 * Plays the farm's side of the fertilising animation. BlockCarrot sets the farm's carrotBlock and
 * Fertilise clears it, so an animation that calls the first must reach the second or the flag
 * stays set.
 */
#include "core/pilco_fertilise.h"

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "persistence/save_manager.h"

void PilcoFertilise::Describe(engine::TypeBuilder<PilcoFertilise>& t) {
    t.Field("pilcoAnim", &PilcoFertilise::pilcoAnim)
        .Method("BlockCarrot", &PilcoFertilise::BlockCarrot)
        .Method("FocusOnCarrot", &PilcoFertilise::FocusOnCarrot)
        .Method("Fertilise", &PilcoFertilise::Fertilise);
}

void PilcoFertilise::OnEnable() {
    if (pilcoAnim && SaveManager::save) pilcoAnim->SetInteger("fertiliserNum", SaveManager::save->fertiliser);
}

void PilcoFertilise::BlockCarrot() {
    if (CarrotFarm::instance) CarrotFarm::instance->carrotBlock = true;
}

void PilcoFertilise::FocusOnCarrot() {
    // GetChild(0) needs a child to exist; without one the camera is left as it was.
    if (transform().childCount() == 0) return;
    Services().camera().Follow(transform().GetChild(0)->gameObject());
}

void PilcoFertilise::Fertilise() {
    engine::Log("updating carrot");
    if (CarrotFarm* farm = CarrotFarm::instance) {
        farm->starParticles.Invoke();
        // The update runs while carrotBlock is still set; the flag is cleared only afterwards.
        farm->UpdateCarrot();
        farm->carrotBlock = false;
    }
    // Outside the farm check, so the camera is released even when there is no farm.
    Services().camera().Follow(nullptr);
}
