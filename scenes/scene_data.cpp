/*
 * Runs a location: it gathers the scene's parts, gives them their day or night look, rolls the
 * sleep times and forwards the calls of scene controls to the game manager and services. Awake
 * fills the empty lists; SetTime then makes the scene current, dresses it, rolls its sleep times
 * one after another and ends with its subscenes. UpdateUI is the repeated step for indicators,
 * pages and animations. The static currentScene and loadedScenes are shared by all instances, and
 * their references can turn empty, so they are tested before use.
 */
#include "scenes/scene_data.h"

#include "core/fertiliser_system.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "persistence/save_manager.h"
#include "scenes/anim_helpers.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/subscene_data.h"

engine::Ref<SceneData> SceneData::currentScene;
std::vector<engine::Ref<SceneData>> SceneData::loadedScenes;

namespace {

GameManager& Manager() {
    // Throwing here lets the callers below use the manager without a null test of their own.
    if (!GameManager::instance) throw engine::Error("No game manager in the world");
    return *GameManager::instance;
}

int Owned(int itemNum) { return Services().inventory().Quantity(itemNum); }

void RemoveOne(int itemNum) {
    // Fetched before the inventory is touched: without a manager this throws while the item is
    // still there, so no removal goes without its save request.
    GameManager& gm = Manager();
    Services().inventory().RemoveOne(itemNum);
    gm.DelaySave();
}

// "12, -99" → 12 and -99; anything else is refused whole.
std::pair<int, int> TwoNumbers(const std::string& text, const char* what) {
    int a = 0, b = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    // Commas and spaces are skipped in any number and mix, so "12 -99" reads the same as "12,
    // -99".
    auto skip = [&] {
        while (p < end && (*p == ' ' || *p == ',')) ++p;
    };
    skip();
    auto r1 = std::from_chars(p, end, a);
    if (r1.ec != std::errc()) throw engine::Error(std::string(what) + " wants two numbers, got \"" + text + "\"");
    p = r1.ptr;
    skip();
    auto r2 = std::from_chars(p, end, b);
    // The second number must end the text: "12, 5 " is refused for its trailing space, and "12"
    // because nothing is left to parse. A value too large for int also arrives here, or at the
    // first check, as an error.
    if (r2.ec != std::errc() || r2.ptr != end) throw engine::Error(std::string(what) + " wants two numbers, got \"" + text + "\"");
    return {a, b};
}

// Drops the references whose target is gone and keeps the order of the rest.
template <class T>
void Prune(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
}

}  // namespace

void SetObjectSprite(engine::Object* object, const std::string& sprite) {
    if (!object) return;
    // The sky and the wallpapers are set on every pass, nearly always to what they show already.
    if (auto* sr = object->GetComponent<engine::SpriteRenderer>()) {
        if (sr->sprite.path != sprite) sr->sprite = engine::Sprite(sprite);
        return;
    }
    // The lookup by name serves a renderer that is registered as "SpriteRenderer" but is not found
    // as the engine's own class.
    engine::Component* renderer = object->GetComponent("SpriteRenderer");
    if (!renderer) return;
    // A sprite that cannot be set is logged and goes no further, so SetTime can carry on with the
    // rest of the scene. An empty path is passed as JSON null, not as an empty text.
    try {
        engine::TypeRegistry::Get().SetField(*renderer, "sprite", sprite.empty() ? nlohmann::json() : nlohmann::json(sprite));
    } catch (const std::exception& e) {
        engine::LogError("Sprite " + sprite + " could not be put on " + object->name + ": " + e.what());
    }
}

void SceneData::Describe(engine::TypeBuilder<SceneData>& t) {
    using Text = void (SceneData::*)(const std::string&);
    // The quoted names are what the registry knows, and they can differ from the C++ ones:
    // "AddItemQuantity", "RemoveItemQuantity" and "Travel" lead to the single-text forms.
    // subScenes is not among the fields because AddSubscene fills it while the game runs.
    t.Field("sleepTimes", &SceneData::sleepTimes)
        .Field("simpleAnims", &SceneData::simpleAnims)
        .Field("useItems", &SceneData::useItems)
        .Field("lights", &SceneData::lights)
        .Field("uiIndicators", &SceneData::uiIndicators)
        .Field("skyRenderers", &SceneData::skyRenderers)
        .Field("extraPages", &SceneData::extraPages)
        .Field("daySkySprite", &SceneData::daySkySprite)
        .Field("nightSkySprite", &SceneData::nightSkySprite)
        .Field("clouds", &SceneData::clouds)
        .Field("spriteMat", &SceneData::spriteMat)
        .Field("sceneName", &SceneData::sceneName)
        .Field("uiCanvas", &SceneData::uiCanvas)
        .Field("animHelpers", &SceneData::animHelpers)
        .Method("RollSleep", &SceneData::RollSleep)
        .Method("SaveSleep", static_cast<Text>(&SceneData::SaveSleep))
        .Method("RemoveSleep", static_cast<Text>(&SceneData::RemoveSleep))
        .Method("AddItem", &SceneData::AddItem)
        .Method("AddItem20", &SceneData::AddItem20)
        .Method("AddItem50", &SceneData::AddItem50)
        .Method("AddItem100", &SceneData::AddItem100)
        .Method("AddItemSingleInstance", &SceneData::AddItemSingleInstance)
        .Method("AddItemQuantity", &SceneData::AddItemQuantityText)
        .Method("RemoveItem", &SceneData::RemoveItem)
        .Method("RemoveItemQuantity", &SceneData::RemoveItemQuantityText)
        .Method("RemoveItem50", &SceneData::RemoveItem50)
        .Method("RemoveItem100", &SceneData::RemoveItem100)
        .Method("SetActivity", &SceneData::SetActivity)
        .Method("Travel", &SceneData::TravelText)
        .Method("TravelOnBlimp", &SceneData::TravelOnBlimp)
        .Method("ApplyFishingLuck", &SceneData::ApplyFishingLuck)
        .Method("PlaySound", &SceneData::PlaySound)
        .Method("GoldenHoeCount", &SceneData::GoldenHoeCount)
        .Method("SaveDiary", &SceneData::SaveDiary)
        .Method("DisplayDiary", &SceneData::DisplayDiary)
        .Method("FillFertiliser", &SceneData::FillFertiliser)
        .Method("EndExploration", &SceneData::EndExploration)
        .Method("ClosePages", &SceneData::ClosePages);
}

// ---- Lookup and state ----------------------------------------------------------------------

SceneData* SceneData::GetScene(std::string_view name) {
    // An entry may have gone empty since the last Prune, hence the test before the name is read.
    for (auto& s : loadedScenes)
        if (s && s->sceneName == name) return s.get();
    return nullptr;
}

SceneData* SceneData::GetScene(const engine::Scene& scene) {
    for (engine::Object* root : scene.GetRootObjects())
        if (auto* s = root->GetComponent<SceneData>()) return s;
    return nullptr;
}

void SceneData::SetCurrentScene() {
    // Every roll pass makes the location current again; nothing changes for the current one.
    if (currentScene.get() == this) return;
    // The scene being left gives up its indicators and unloads its subscenes, but keeps its place
    // in loadedScenes, so GetScene can still find it by name.
    if (currentScene && currentScene.get() != this) currentScene->Unload();
    currentScene = this;
    // Pruning comes first, then the name decides: if a living scene data with the same name is
    // already listed, this one becomes current without a second entry.
    Prune(loadedScenes);
    if (!GetScene(sceneName)) loadedScenes.emplace_back(this);
}

void SceneData::AddSubscene(SubsceneData* subscene) {
    if (!subscene) return;
    Prune(subScenes);
    // Adding the same subscene twice changes nothing, so it is neither rolled nor updated twice in
    // one pass. The comparison is by object, not by name.
    for (auto& s : subScenes)
        if (s.get() == subscene) return;
    engine::Log("Adding subscene " + subscene->sceneName + " to " + sceneName);
    subScenes.emplace_back(subscene);
}

void SceneData::RemoveSubscene(const std::string& name) {
    Prune(subScenes);
    // Searches from the back and stops at the first match, so of two subscenes with one name the
    // later one goes and the other stays.
    for (std::size_t i = subScenes.size(); i-- > 0;) {
        if (subScenes[i]->sceneName != name) continue;
        // The reference is copied and the entry erased before Unload runs, so whatever Unload sets
        // off no longer meets this subscene in the list, and the erase cannot take away the
        // reference being used.
        engine::Ref<SubsceneData> sub = subScenes[i];
        subScenes.erase(subScenes.begin() + static_cast<long>(i));
        sub->Unload();
        return;
    }
}

void SceneData::Unload() {
    for (auto& i : uiIndicators)
        if (i) Services().indicators().Unload(*i);
    Prune(subScenes);
    // Walks a copy, because a subscene that changes subScenes while unloading would otherwise
    // invalidate the loop.
    const auto subs = subScenes;
    for (auto& s : subs)
        if (s) s->Unload();
}

void SceneData::LoadIndicators() {
    for (auto& i : uiIndicators)
        if (i) Services().indicators().Load(*i);
}

// True as soon as one page is visible, here or in a subscene; the scene's own pages are asked
// first.
bool SceneData::PagesActive() const {
    for (auto& p : extraPages) {
        if (!p) continue;
        if (Services().pages().PageVisible(*p)) return true;
    }
    for (auto& s : subScenes)
        if (s && s->PagesActive()) return true;
    return false;
}

void SceneData::ClosePages(bool onFocus) {
    for (auto& p : extraPages) {
        if (!p) continue;
        Services().pages().ClosePage(*p, onFocus);
    }
    // Subscenes are closed with false whatever the caller passed; onFocus reaches only this
    // scene's own pages. The copy keeps the loop valid if closing a page changes the list.
    const auto subs = subScenes;
    for (auto& s : subs)
        if (s) s->ClosePages(false);
}

void SceneData::UpdateUI() {
    for (auto& i : uiIndicators)
        if (i) Services().indicators().Refresh(*i);
    for (auto& p : extraPages)
        if (p) Services().pages().UpdatePage(*p);
    const auto subs = subScenes;
    for (auto& s : subs)
        if (s) s->UpdateUI();
    // What is switched off is not there to be seen: its walk must not end an activity either.
    for (auto& a : simpleAnims)
        if (a && a->activeInHierarchy())
            if (auto* anim = a->GetComponent<SimpleAnim>(); anim && anim->enabled()) anim->RunAnim();
    // A helper of an activity steps itself; the scene must not step it a second time.
    for (auto& a : animHelpers)
        if (a && a->activeInHierarchy())
            if (auto* helper = a->GetComponent<AnimHelper>(); helper && helper->enabled() && !helper->isActivity)
                helper->UpdateBySceneData();
}

bool SceneData::IsNight() const {
    const int h = GameManager::CurrentTime().Hour();
    // Day runs from 7:00 to 18:59: hour 18 is still day, while 19 and 6 are night.
    return h < 7 || h > 18;
}

// One full pass over the scene as a coroutine. Look and lights are settled before the first wait;
// the rolls, the indicators and the subscenes follow in that order. Since the pass can be
// suspended, the scene may be destroyed between two steps.
engine::Routine SceneData::SetTime() {
    // Tested after each wait below: once the reference is empty, this and its members must not be
    // touched, and the routine ends.
    engine::Ref<SceneData> self(this);
    engine::Log(sceneName, " loaded!");
    SetCurrentScene();
    for (auto& u : useItems)
        if (u) Services().worldProps().RecheckUseItem(*u);
    if (uiCanvas) Services().pages().PrepareCanvas(*uiCanvas);
    // Read once, so sky, clouds and lights agree even if the hour changes during the pass.
    const bool night = IsNight();
    for (auto& sky : skyRenderers) SetObjectSprite(sky.get(), night ? nightSkySprite : daySkySprite);
    if (clouds) clouds->SetActive(!night);
    for (auto& l : lights)
        if (l) l->SetActive(night);

    // Clears the whole list before the first roll, so it must stay ahead of the loop; inside it,
    // results already rolled in this pass would be reset.
    CubicleSleepTime::ResetRoll(sleepTimes);
    // By place in the list, not a copy of it: a roll a minute must not copy every reference.
    // The clock is read once for the rolls that follow each other at once, again after a wait.
    engine::DateTime now = GameManager::CurrentTime();
    for (std::size_t i = 0; i < sleepTimes.size(); ++i) {
        CubicleSleepTime* st = sleepTimes[i].get();
        if (!st) continue;
        // Most direct path first: a sleep time that can settle at once does so without suspending.
        // One that cannot is seeded with the same time and index, then awaited, and the next one
        // starts only when it has finished.
        if (!st->RollAtOnce(now, i)) {
            st->SeedRoll(now, i);
            co_await st->RollSleep();
            if (!self) co_return;
            now = GameManager::CurrentTime();
        }
    }
    LoadIndicators();
    Prune(subScenes);
    // Subscenes can be added or removed while one of them is awaited, so the loop owns its list.
    // One added meanwhile is not part of this pass, and one destroyed meanwhile is skipped as an
    // empty reference.
    const auto subs = subScenes;
    for (auto& s : subs) {
        if (!s) continue;
        co_await s->SetTime();
        if (!self) co_return;
    }
}

// ---- Scene building --------------------------------------------------------------------------

std::vector<engine::Ref<engine::Object>> SceneData::GatherByType(std::string_view typeName) const {
    std::vector<engine::Ref<engine::Object>> out;
    // An unknown type name, or an object outside any scene, gives an empty list and no error.
    if (!engine::TypeRegistry::Get().Find(typeName) || !gameObject()->scene()) return out;
    // Depth first, parent before children, roots in scene order. Inactive objects are not filtered
    // out, so something switched off at the moment is still gathered.
    std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
        if (o->GetComponent(typeName)) out.emplace_back(o);
        for (auto& c : o->children()) walk(c.get());
    };
    for (engine::Object* root : gameObject()->scene()->GetRootObjects()) walk(root);
    return out;
}

void SceneData::GetCanvas() {
    auto canvases = GatherByType("Canvas");
    // With several canvases the first in walking order is taken; with none the reference is
    // cleared. The pages are gathered again in either case.
    uiCanvas = canvases.empty() ? engine::Ref<engine::Object>() : canvases.front();
    GetUIPages();
}

void SceneData::GetUIPages() { extraPages = GatherByType("UIPage"); }

// Does more than fill the list: it also overwrites sceneName with the engine scene's name and
// renames the object. Without a scene it returns early and leaves all three as they were.
void SceneData::GetAllSleepTimes() {
    engine::Scene* scene = gameObject()->scene();
    if (!scene) return;
    sceneName = scene->name();
    sleepTimes.clear();
    for (engine::Object* root : scene->GetRootObjects())
        for (CubicleSleepTime* st : root->GetComponentsInChildren<CubicleSleepTime>(true)) sleepTimes.emplace_back(st);
    gameObject()->name = "SceneData";
}

void SceneData::GetAllAnimHelpers() {
    animHelpers = GatherByType("AnimHelper");
    // Rebuilds the sleep times too, which would replace a hand-ordered list. Awake therefore
    // gathers the helpers directly and does not call this.
    GetAllSleepTimes();
}

void SceneData::GetAllUseItems() { useItems = GatherByType("UseItem"); }

void SceneData::GetAllSimpleAnims() { simpleAnims = GatherByType("SimpleAnim"); }

void SceneData::GetLights() {
    lights.clear();
    engine::Scene* scene = gameObject()->scene();
    if (!scene) return;
    std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
        // Lights are recognised by tag, not by component type, so GatherByType cannot be used
        // here.
        if (o->CompareTag("Light")) lights.emplace_back(o);
        for (auto& c : o->children()) walk(c.get());
    };
    for (engine::Object* root : scene->GetRootObjects()) walk(root);
}

void SceneData::GetUIIndicators() { uiIndicators = GatherByType("UIIndicator"); }

void SceneData::Awake() {
    // Scene files name what they must (sky, clouds, a hand-ordered sleep list) and leave the
    // rest to be found, so adding a visitor to a scene never means editing a second list.
    if (sleepTimes.empty()) GetAllSleepTimes();
    else if (sceneName.empty() && gameObject()->scene()) sceneName = gameObject()->scene()->name();
    // Each list is gathered only if it is empty. A scene file that names even one entry gets
    // exactly the entries it names, with no others added.
    if (lights.empty()) GetLights();
    if (useItems.empty()) GetAllUseItems();
    if (simpleAnims.empty()) GetAllSimpleAnims();
    if (animHelpers.empty()) animHelpers = GatherByType("AnimHelper");
    if (uiIndicators.empty()) GetUIIndicators();
    // GetCanvas gathers the pages as well, so a scene without a named canvas has its extraPages
    // replaced even if the file listed some. The other branch fills only missing pages.
    if (!uiCanvas) GetCanvas();
    else if (extraPages.empty()) GetUIPages();
}

void SceneData::OnDestroy() {
    // Takes this scene out by identity, not by name, so another scene data with the same name
    // would stay listed. Empty entries go in the same sweep.
    std::erase_if(loadedScenes, [this](const engine::Ref<SceneData>& s) { return !s || s.get() == this; });
}

// Only the references are dropped; Unload is not called on the scenes.
void SceneData::Reset() {
    currentScene.reset();
    loadedScenes.clear();
}

// ---- Scene controls and events ---------------------------------------------------------------

void SceneData::RollSleep() { Manager().StartRollSleepTimes(); }

void SceneData::SaveSleep(const std::string& sleepName) { Manager().SaveSleep(sleepName); }

void SceneData::RemoveSleep(const std::string& sleepName) { Manager().RemoveSleep(sleepName); }

void SceneData::AddItem(int itemNum) { Manager().AddItem(itemNum); }

// The scene's controls give items the way the manager does.
void SceneData::AddItemQuantity(int itemNum, int quantity) { Manager().AddItemQuantity(itemNum, quantity); }

void SceneData::AddItem20(int itemNum) { Manager().AddItem20(itemNum); }

void SceneData::AddItem50(int itemNum) { Manager().AddItem50(itemNum); }

void SceneData::AddItem100(int itemNum) { Manager().AddItem100(itemNum); }

void SceneData::AddItemSingleInstance(int itemNum) {
    // Gives the item only to a player who has none, so an event that fires again does not add a
    // second one.
    if (Owned(itemNum) <= 0) AddItem(itemNum);
}

void SceneData::RemoveItem(int itemNum) {
    if (Owned(itemNum) > 0) RemoveOne(itemNum);
}

void SceneData::RemoveItemQuantity(int itemNum, int itemQuantity) {
    // The stock is checked before each single removal, so it is not taken below zero: asked for 50
    // with 3 owned, it removes 3 and the other 47 turns do nothing. A zero or negative quantity
    // removes nothing.
    for (int i = 0; i < itemQuantity; ++i)
        if (Owned(itemNum) > 0) RemoveOne(itemNum);
}

void SceneData::RemoveItem50(int itemNum) { RemoveItemQuantity(itemNum, 50); }

// The hundred button has always taken fifty; scene content is built on that.
void SceneData::RemoveItem100(int itemNum) { RemoveItemQuantity(itemNum, 50); }

void SceneData::AddItemQuantityText(const std::string& itemAndQuantity) {
    auto [item, quantity] = TwoNumbers(itemAndQuantity, "AddItemQuantity");
    AddItemQuantity(item, quantity);
}

void SceneData::RemoveItemQuantityText(const std::string& itemAndQuantity) {
    auto [item, quantity] = TwoNumbers(itemAndQuantity, "RemoveItemQuantity");
    RemoveItemQuantity(item, quantity);
}

void SceneData::SetActivity(int activityNum) { Manager().SetActivity(activityNum, true, true); }

void SceneData::Travel(int activity, int nightActivity) {
    GameManager& gm = Manager();
    // A night value of -99 or lower means "same as by day". "12, -99" leads to 12 in both cycles,
    // while "12, 30" leads to 12 by day and 30 by night. In a cycle that is neither Day nor Night
    // nothing happens.
    if (gm._cycle == GameManager::Cycle::Day) gm.SetActivity(activity, true, true);
    else if (gm._cycle == GameManager::Cycle::Night) gm.SetActivity(nightActivity >= -98 ? nightActivity : activity, true, true);
}

void SceneData::TravelText(const std::string& dayAndNight) {
    auto [day, night] = TwoNumbers(dayAndNight, "Travel");
    Travel(day, night);
}

void SceneData::TravelOnBlimp() { Manager().TravelOnBlimp(); }

void SceneData::ApplyFishingLuck() {
    SaveManager::ApplyFishingLuck();
    Manager().DelaySave();
}

void SceneData::PlaySound(const std::string& clip) {
    // Before a save exists there is no volume setting to read, so the sound plays at full volume.
    const float volume = SaveManager::save ? SaveManager::save->_sfx : 1.0f;
    Services().audio().PlaySound(clip, volume);
}

void SceneData::GoldenHoeCount() {
    AddItem(237);
    // Counted after the add, so the hoe just given is part of the total: the call that brings 999
    // to 1000 already earns the reward.
    const int hoes = Owned(237);
    engine::Log("Golden hoes: " + std::to_string(hoes));
    if (hoes >= 1000) {
        AddItem(186);
        // Recorded before DisplayDiary, which shows the newest entry and would otherwise open on
        // an older one.
        SaveDiary(144);
        DisplayDiary();
    }
}

void SceneData::SaveDiary(int diaryNum) {
    Services().diary().Record(diaryNum);
}

void SceneData::DisplayDiary() { Services().diary().ShowNewest(); }

void SceneData::FillFertiliser() {
    if (!SaveManager::save) return;
    // Stored before UpdateFertiliser runs, so that the system finds the new amount in the save.
    // Without a save the method has already returned, and no saving is requested.
    SaveManager::save->fertiliser = 3;
    GameManager& gm = Manager();
    if (FertiliserSystem::instance) FertiliserSystem::instance->UpdateFertiliser();
    gm.DelaySave();
}

void SceneData::EndExploration() {
    // One manager reference serves both calls; the save is requested after the exploration has
    // ended, so the ended state is the one to be written.
    GameManager& gm = Manager();
    gm.EndDeepForest();
    gm.DelaySave();
}
