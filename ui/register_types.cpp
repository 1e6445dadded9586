/*
 * Registers the interface's component types with the engine in one call, from the pages and popups
 * of the running game to the screens shown before the world.
 */
#include "ui/register_types.h"

#include "engine/core/type_registry.h"
#include "ui/activity_label.h"
#include "ui/age_gate.h"
#include "ui/audio_manager.h"
#include "ui/basic_indicator.h"
#include "ui/blackout.h"
#include "ui/cut_scene_audio_manager.h"
#include "ui/daily_indicator.h"
#include "ui/date_format.h"
#include "ui/intro_page.h"
#include "ui/loading_screen_controller.h"
#include "ui/opening_cinematic.h"
#include "ui/options_page.h"
#include "ui/reset_save.h"
#include "ui/save_popup.h"
#include "ui/shared_popups.h"
#include "ui/splash_scene_loader.h"
#include "ui/start_screens.h"
#include "ui/support_popup.h"
#include "ui/ui_controller.h"
#include "ui/ui_page.h"
#include "ui/ui_text.h"

// A new interface component needs both its include above and a line here. One header may bring
// several types: opening_cinematic.h supplies CinematicManager and SkipButton, and each has its
// own line. Abstract interfaces such as Menu and Pages are not components and have none.
void RegisterUiTypes() {
    PILCO_REGISTER_COMPONENT(Blackout);
    PILCO_REGISTER_COMPONENT(CircleWipe);
    PILCO_REGISTER_COMPONENT(UIController);
    PILCO_REGISTER_COMPONENT(UIPage);
    PILCO_REGISTER_COMPONENT(UIText);
    PILCO_REGISTER_COMPONENT(InfoPopup);
    PILCO_REGISTER_COMPONENT(ExitPopup);
    PILCO_REGISTER_COMPONENT(LoadingPopup);
    PILCO_REGISTER_COMPONENT(HelpPage);
    // A page derived from UIPage still needs its own line. Its Describe takes in the base's
    // description through Inherit, but that does not register the derived type.
    PILCO_REGISTER_COMPONENT(OptionsUIPage);
    PILCO_REGISTER_COMPONENT(DailyIndicator);
    PILCO_REGISTER_COMPONENT(DailyPrizePage);
    PILCO_REGISTER_COMPONENT(ActivityLabel);
    PILCO_REGISTER_COMPONENT(FlyingItem);
    PILCO_REGISTER_COMPONENT(BasicIndicator);
    PILCO_REGISTER_COMPONENT(AudioManager);
    // The screens before the world.
    PILCO_REGISTER_COMPONENT(StartScreenTexts);
    PILCO_REGISTER_COMPONENT(SplashSceneLoader);
    PILCO_REGISTER_COMPONENT(AgeGate);
    PILCO_REGISTER_COMPONENT(LoadingScreenController);
    PILCO_REGISTER_COMPONENT(IntroPage);
    PILCO_REGISTER_COMPONENT(CinematicManager);
    PILCO_REGISTER_COMPONENT(SkipButton);
    PILCO_REGISTER_COMPONENT(CutSceneAudioManager);
    PILCO_REGISTER_COMPONENT(SupportPopup);
    PILCO_REGISTER_COMPONENT(SavePopup);
    PILCO_REGISTER_COMPONENT(ResetSave);
    PILCO_REGISTER_COMPONENT(DateFormat);
}
