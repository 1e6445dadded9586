// The game's component types: the engine's own and one registration per folder.
#include "ads/ad_bonuses.h"
#include "collections/register_types.h"
#include "core/game_run.h"
#include "core/register_types.h"
#include "dialogue/register_types.h"
#include "engine/core/type_registry.h"
#include "items/register_types.h"
#include "localisation/register_types.h"
#include "minigames/register_types.h"
#include "online/register_types.h"
#include "scenes/register_types.h"
#include "shops/register_types.h"
#include "ui/register_types.h"

// The engine's types go in first, then those of the game's folders. A folder that gains its first
// component type needs its own call here, or scene files naming that type will not find it in the
// registry.
void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterSceneTypes();
    RegisterUiTypes();
    RegisterItemTypes();
    RegisterLocalisationTypes();
    RegisterCollectionTypes();
    RegisterDialogueTypes();
    RegisterShopTypes();
    RegisterOnlineTypes();
    RegisterMinigameTypes();
    RegisterAdTypes();
}
