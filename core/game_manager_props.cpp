// The game manager's side of the screen: the fade it asks for, the world taps it routes, the
// use-item prompt and the world-anchored items, the mail button.
#include <algorithm>

#include "core/carrot_farm.h"
#include "core/game_manager.h"
#include "core/world_props.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "items/inventory.h"
#include "persistence/save_manager.h"
#include "ui/blackout.h"

namespace {
// The drawing order of the world's pictures: sorting layer, then order, then nearer the camera;
// of two alike, the later one (a is met after b) is drawn over the other.
bool DrawnAbove(const engine::SpriteRenderer& a, const engine::SpriteRenderer& b) {
    if (a.sortingLayer.index != b.sortingLayer.index) return a.sortingLayer.index > b.sortingLayer.index;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    const float za = a.transform().position().z, zb = b.transform().position().z;
    if (za != zb) return za < zb;
    return true;
}
}  // namespace

void GameManager::DescribeScreen(engine::TypeBuilder<GameManager>& t) {
    t.Field("blackout", &GameManager::blackout)
        .Field("tapLayers", &GameManager::tapLayers)
        .Field("useItem", &GameManager::useItem)
        .Field("spawnableItem", &GameManager::spawnableItem)
        .Method("StartUseItem", &GameManager::StartUseItem)
        .Method("HideWorldItems", &GameManager::HideWorldItems)
        .Method("ShowWorldItems", &GameManager::ShowWorldItems)
        .Method("CollectMail", &GameManager::CollectMail)
        .Method("GetAllUseItems", &GameManager::GetAllUseItems);
}

bool GameManager::FadeInProgress() const { return Services().fade().InProgress(); }

void GameManager::FadeToBlackThen(std::function<void()> then) { Services().fade().FadeToBlackThen(std::move(then)); }

// The time-lapse skips the fades of activity switches; the fade back to the scene too.
void GameManager::FadeIn() { Services().fade().FadeIn(timelapseMode); }

void GameManager::StartUseItem() {
    if (useItem) useItem->Trigger("Close");
    SetActivity(itemactivitynum, false, true);
}

void GameManager::HideWorldItems() {
    ShowWorldItems();
    worldItems.clear();
    for (UIWorldItem* w : world()->FindObjectsOfType<UIWorldItem>()) {
        worldItems.emplace_back(w);
        w->gameObject()->SetActive(false);
    }
    engine::Log("world items: " + std::to_string(worldItems.size()));
}

void GameManager::ShowWorldItems() {
    for (auto& w : worldItems)
        if (w) w->gameObject()->SetActive(true);
}

void GameManager::GetAllUseItems() {
    useItems.clear();
    for (UseItem* u : world()->FindObjectsOfType<UseItem>()) useItems.emplace_back(u);
}

void GameManager::RestartFarm() {
    if (!SaveManager::save) return;
    const auto now = CurrentTime();
    SaveManager::save->_CarrotStartTime = now;
    SaveManager::save->carrotStartOA = now.ToOADateFloat();
    if (CarrotFarm::instance) CarrotFarm::instance->UpdateCarrot();
    Services().notifications().Cancel(666);
    Services().notifications().ScheduleFarmReminder();
}

void GameManager::CollectMail() {
    engine::Vector3 at{0, 0, -1};
    if (engine::Object* button = world()->Find("Canvas/MailButton")) {
        at = button->transform().position();
        at.z = -1;
    }
    SpawnCarrots(50, at);
    RestartFarm();
    DelaySave();
}

bool GameManager::OwnsItemNamed(const std::string& name) const { return Inventory::HasInventoryItem(name); }

void GameManager::RemoveItemNamed(const std::string& name) { Inventory::RemoveInventoryItem(name, 1); }

engine::Object* GameManager::TapQuery(engine::Vector2 p) const {
    // A prop with a collider answers only through it: a collider switched off (the growing
    // carrot, a prop that is resting) is a prop that cannot be tapped now.
    if (engine::Collider2D* c = engine::Physics2D::OverlapPoint(p, tapLayers)) return c->gameObject();
    // A prop that has only a picture is found by it, when its picture is the topmost one under
    // the point: art drawn above a prop keeps the tap for itself.
    const engine::SpriteRenderer* top = nullptr;
    for (const engine::SpriteRenderer* r : engine::SpriteRenderer::All()) {
        if (r->world() != world() || r->sprite.empty() || r->finalColor().a <= 0.001f || !r->bounds().Contains(p)) continue;
        if (!top || DrawnAbove(*r, *top)) top = r;
    }
    if (!top) return nullptr;
    static const char* kTags[] = {"carrot", "interactableObject", "InteractItem", "Item", "fertiliser", "AddItemTrigger"};
    for (engine::Object* o = top->gameObject(); o; o = o->parent()) {
        if (o->GetComponent<engine::Collider2D>()) return nullptr;
        if (tapLayers != -1 && !(tapLayers & (1 << o->layer))) continue;
        for (const char* tag : kTags)
            if (o->CompareTag(tag)) return o;
    }
    return nullptr;
}
