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
    // A prop with a collider answers the physics' point query; props that have only a picture
    // are found by it: the topmost sprite under the point whose object (or an ancestor)
    // carries a tap tag.
    if (engine::Collider2D* c = engine::Physics2D::OverlapPoint(p, tapLayers)) return c->gameObject();
    static const char* kTags[] = {"carrot", "interactableObject", "InteractItem", "Item", "fertiliser", "AddItemTrigger"};
    const engine::SpriteRenderer* best = nullptr;
    engine::Object* bestObject = nullptr;
    for (const engine::SpriteRenderer* r : engine::SpriteRenderer::All()) {
        if (r->world() != world() || r->sprite.empty() || !r->bounds().Contains(p)) continue;
        engine::Object* tagged = nullptr;
        for (engine::Object* o = r->gameObject(); o && !tagged; o = o->parent()) {
            if (tapLayers != -1 && !(tapLayers & (1 << o->layer))) continue;
            for (const char* tag : kTags)
                if (o->CompareTag(tag)) tagged = o;
        }
        if (!tagged) continue;
        const bool above = !best || r->sortingLayer.index > best->sortingLayer.index ||
                           (r->sortingLayer.index == best->sortingLayer.index && r->sortingOrder >= best->sortingOrder);
        if (above) {
            best = r;
            bestObject = tagged;
        }
    }
    return bestObject;
}
