/*
 * Gives the engine's type registry the component classes of the scenes, one macro call for each
 * class. SceneData::GatherByType looks a type up there by its text name and returns an empty list
 * when the registry does not know it. Registration therefore has to come before a scene wakes,
 * since that is when SceneData gathers what its scene file left empty.
 */
#include "scenes/register_types.h"

#include "engine/core/type_registry.h"
#include "scenes/anim_helpers.h"
#include "scenes/camera_manager.h"
#include "scenes/cubicle_sleep_scene.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/deep_forest_manager.h"
#include "scenes/invisible_on_purpose.h"
#include "scenes/modifiers/activity_sleep_modifier.h"
#include "scenes/modifiers/condition_modifier.h"
#include "scenes/modifiers/cubicle_sleep_group.h"
#include "scenes/modifiers/cubicle_sleep_toggle.h"
#include "scenes/modifiers/date_range_modifier.h"
#include "scenes/modifiers/day_of_the_week_modifier.h"
#include "scenes/modifiers/days_played_modifier.h"
#include "scenes/modifiers/friendship_condition_modifier.h"
#include "scenes/modifiers/item_sleep_modifier.h"
#include "scenes/modifiers/modifier_logic_gate.h"
#include "scenes/modifiers/session_count_modifier.h"
#include "scenes/modifiers/sleep_save_modifier.h"
#include "scenes/modifiers/specific_day_modifier.h"
#include "scenes/scene_attacher.h"
#include "scenes/scene_data.h"
#include "scenes/subscene_data.h"
#include "scenes/wallpaper_sleep_time.h"

// A new scene component needs both its include above and its line here; nothing in this function
// reports a class that was left out.
void RegisterSceneTypes() {
    PILCO_REGISTER_COMPONENT(DeepForestManager);
    PILCO_REGISTER_COMPONENT(DeepForestInterlude);
    PILCO_REGISTER_COMPONENT(CameraManager);
    PILCO_REGISTER_COMPONENT(CameraDrag);
    // SceneData gathers by the texts "SimpleAnim" and "AnimHelper", so these type names and those
    // texts must change together.
    PILCO_REGISTER_COMPONENT(SimpleAnim);
    PILCO_REGISTER_COMPONENT(AnimHelper);
    PILCO_REGISTER_COMPONENT(AnimationTrigger);
    PILCO_REGISTER_COMPONENT(AnimFunctionCaller);
    PILCO_REGISTER_COMPONENT(SceneData);
    PILCO_REGISTER_COMPONENT(SubsceneData);
    PILCO_REGISTER_COMPONENT(CubicleSleepTime);
    PILCO_REGISTER_COMPONENT(CubicleSleepScene);
    PILCO_REGISTER_COMPONENT(WallpaperSleepTime);
    PILCO_REGISTER_COMPONENT(SceneAttacher);
    PILCO_REGISTER_COMPONENT(InvisibleOnPurpose);
    // The base class is listed ahead of SleepSaveModifier and SpecificDayModifier, which derive
    // from it.
    PILCO_REGISTER_COMPONENT(SleepTimeModifier);
    PILCO_REGISTER_COMPONENT(ActivitySleepModifier);
    PILCO_REGISTER_COMPONENT(ConditionModifier);
    PILCO_REGISTER_COMPONENT(DateRangeModifier);
    PILCO_REGISTER_COMPONENT(DayOfTheWeekModifier);
    PILCO_REGISTER_COMPONENT(DaysPlayedModifier);
    PILCO_REGISTER_COMPONENT(FriendshipConditionModifier);
    PILCO_REGISTER_COMPONENT(ItemSleepModifier);
    PILCO_REGISTER_COMPONENT(ModifierLogicGate);
    PILCO_REGISTER_COMPONENT(SessionCountModifier);
    PILCO_REGISTER_COMPONENT(SleepSaveModifier);
    PILCO_REGISTER_COMPONENT(SpecificDayModifier);
    PILCO_REGISTER_COMPONENT(CubicleSleepGroup);
    PILCO_REGISTER_COMPONENT(CubicleSleepToggle);
}
