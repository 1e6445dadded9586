#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class Scene;
}

class CubicleSleepTime;
class SubsceneData;

// The root component of every location scene and subscene: the key under which the scheduler
// finds it, the scene's own sleep times, lights, sky and pages, its day and night look, and the
// small operations its controls and events call.
//
// Pages, indicators, use-item spots and animations are held as the objects that carry them;
// their own systems act on them through the game's services (ui/pages.h, ui/indicators.h,
// core/world_props_service.h, ui/audio.h).
class SceneData : public engine::Component {
public:
    std::vector<engine::Ref<CubicleSleepTime>> sleepTimes;
    std::vector<engine::Ref<engine::Object>> simpleAnims;
    std::vector<engine::Ref<engine::Object>> useItems;
    std::vector<engine::Ref<engine::Object>> lights;
    std::vector<engine::Ref<engine::Object>> uiIndicators;
    // Objects whose sprite renderer shows the sky.
    std::vector<engine::Ref<engine::Object>> skyRenderers;
    std::vector<engine::Ref<engine::Object>> extraPages;
    std::string daySkySprite;
    std::string nightSkySprite;
    engine::Ref<engine::Object> clouds;
    std::string spriteMat;
    std::string sceneName;
    engine::Ref<engine::Object> uiCanvas;
    std::vector<engine::Ref<SubsceneData>> subScenes;
    std::vector<engine::Ref<engine::Object>> animHelpers;

    static engine::Ref<SceneData> currentScene;
    // Every location scene made current so far, one per name; their engine scenes stay loaded.
    static std::vector<engine::Ref<SceneData>> loadedScenes;

    static void Describe(engine::TypeBuilder<SceneData>& t);

    static SceneData* GetScene(std::string_view sceneName);
    // The scene data on the first root object of the engine scene that has one.
    static SceneData* GetScene(const engine::Scene& scene);

    virtual bool IsSubscene() const { return false; }
    virtual void Unload();
    virtual void SetCurrentScene();
    virtual engine::Routine SetTime();

    void AddSubscene(SubsceneData* subscene);
    void RemoveSubscene(const std::string& name);
    void LoadIndicators();
    bool PagesActive() const;
    void ClosePages(bool onFocus);
    void UpdateUI();
    bool IsNight() const;

    // Scene building: what a scene file leaves empty is gathered from the scene when it wakes.
    void GetCanvas();
    void GetUIPages();
    void GetAllSleepTimes();
    void GetAllAnimHelpers();
    void GetAllUseItems();
    void GetAllSimpleAnims();
    void GetLights();
    void GetUIIndicators();

    // Scene controls and events.
    void RollSleep();
    void SaveSleep(const std::string& sleepName);
    void RemoveSleep(const std::string& sleepName);
    void AddItem(int itemNum);
    void AddItemQuantity(int itemNum, int quantity);
    void AddItem20(int itemNum);
    void AddItem50(int itemNum);
    void AddItem100(int itemNum);
    void AddItemSingleInstance(int itemNum);
    void RemoveItem(int itemNum);
    void RemoveItemQuantity(int itemNum, int itemQuantity);
    void RemoveItem50(int itemNum);
    void RemoveItem100(int itemNum);
    void SetActivity(int activityNum);
    void Travel(int activity, int nightActivity);
    void TravelOnBlimp();
    void ApplyFishingLuck();
    void PlaySound(const std::string& clip);
    void GoldenHoeCount();
    void SaveDiary(int diaryNum);
    void DisplayDiary();
    void FillFertiliser();
    void EndExploration();
    // Event forms of the two-number operations: "item, quantity" and "day, night" as one text,
    // since a configured call carries a single argument.
    void AddItemQuantityText(const std::string& itemAndQuantity);
    void RemoveItemQuantityText(const std::string& itemAndQuantity);
    void TravelText(const std::string& dayAndNight);

    void Awake() override;
    void OnDestroy() override;
    // Forget every scene (a new world starts from nothing).
    static void Reset();

protected:
    // Objects of this scene data's own engine scene carrying a component of the named type.
    std::vector<engine::Ref<engine::Object>> GatherByType(std::string_view typeName) const;
};

// Puts a picture on the sprite renderer of an object, through the registry so that the scenes
// do not depend on how drawing is built. Nothing happens when the object has no renderer.
void SetObjectSprite(engine::Object* object, const std::string& sprite);
