/*
 * Adds the minigame components to the engine's type registry in one call. The classes come from
 * the headers included above, and those of the game-over page stand in the same list as those of
 * the rides.
 */
#include "minigames/register_types.h"

#include "engine/core/type_registry.h"
#include "minigames/accel_button.h"
#include "minigames/animated_text.h"
#include "minigames/game_over.h"
#include "minigames/scene_animations.h"
#include "minigames/scrolling.h"
#include "minigames/snowboarding.h"
#include "minigames/surfing.h"

// A new component needs both its header above and its own line below, since the macro is given the
// bare class name.
void RegisterMinigameTypes() {
    PILCO_REGISTER_COMPONENT(Snowboarding);
    PILCO_REGISTER_COMPONENT(SnowboardSwitcher);
    PILCO_REGISTER_COMPONENT(SlopeObstacle);
    PILCO_REGISTER_COMPONENT(Wipeout);
    PILCO_REGISTER_COMPONENT(Surfing);
    PILCO_REGISTER_COMPONENT(SurfScript);
    PILCO_REGISTER_COMPONENT(ObstacleScript);
    PILCO_REGISTER_COMPONENT(ColliderDeleter);
    PILCO_REGISTER_COMPONENT(ScrollingBG);
    PILCO_REGISTER_COMPONENT(ScrollingBackGround);
    PILCO_REGISTER_COMPONENT(ScrollGround);
    PILCO_REGISTER_COMPONENT(ObstacleSpawning);
    PILCO_REGISTER_COMPONENT(VolleyballManager);
    PILCO_REGISTER_COMPONENT(PilcoHiking);
    PILCO_REGISTER_COMPONENT(PilcoTanning);
    PILCO_REGISTER_COMPONENT(CoconutHit);
    PILCO_REGISTER_COMPONENT(Skilift);
    PILCO_REGISTER_COMPONENT(Rope);
    PILCO_REGISTER_COMPONENT(GameOverUI);
    PILCO_REGISTER_COMPONENT(AnimatedText);
    PILCO_REGISTER_COMPONENT(AccelButton);
}
