/*
 * Hands the diary and fishing components one by one to the engine's registration macro, all from a
 * single function; a component type added to this folder needs its own line here.
 */
#include "collections/register_types.h"

#include "collections/diary_page.h"
#include "collections/fishing_diary.h"
#include "collections/fishing_script.h"
#include "engine/core/type_registry.h"

void RegisterCollectionTypes() {
    PILCO_REGISTER_COMPONENT(DiaryPage);
    PILCO_REGISTER_COMPONENT(NewDiaryPopUp);
    PILCO_REGISTER_COMPONENT(CameraDiaryTrigger);
    PILCO_REGISTER_COMPONENT(FishingScript);
    PILCO_REGISTER_COMPONENT(NewFishBanner);
    PILCO_REGISTER_COMPONENT(FishMovement);
    PILCO_REGISTER_COMPONENT(FishingRod);
    PILCO_REGISTER_COMPONENT(FishFlair);
    PILCO_REGISTER_COMPONENT(CatchRarity);
    PILCO_REGISTER_COMPONENT(FishingDiary);
}
