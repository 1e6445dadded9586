/*
 * Eases a balloon towards a target point that is picked anew whenever hoverTimer reaches
 * hoverOffset. Until it is collected the targets lie close by and slightly higher; Collect drops
 * the carrots once, and from then on each target lies a full unit up, so the balloon rises away.
 */
#include "core/carrot_balloon.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

void CarrotBalloon::Describe(engine::TypeBuilder<CarrotBalloon>& t) {
    t.Field("hoverTimer", &CarrotBalloon::hoverTimer)
        .Field("hoverOffset", &CarrotBalloon::hoverOffset)
        .Field("collected", &CarrotBalloon::collected)
        .Field("carrotSprite", &CarrotBalloon::carrotSprite)
        .Field("sleepTime", &CarrotBalloon::sleepTime)
        .Method("Collect", &CarrotBalloon::Collect);
}

void CarrotBalloon::Start() {
    targetPosition = transform().position();
    // The target is still the balloon's own place, so it does not move until this first wait is
    // over.
    hoverOffset = engine::Random::Shared().Range(0.5f, 1.5f);
}

void CarrotBalloon::Collect() {
    if (collected) return;
    const int carrots = engine::Random::Shared().Range(1, 6);
    if (GameManager* gm = GameManager::instance) gm->SpawnCarrots(carrots, transform().position(), false);
    if (carrotSprite) carrotSprite->SetActive(false);
    collected = true;
    // The sleep time remembers the balloon was popped, so it does not come back this round.
    if (sleepTime && !engine::TypeRegistry::Get().SendMessage(*sleepTime, "SaveActivity"))
        engine::LogWarning("Carrot balloon's sleep time has no SaveActivity");
    // Ends the current wait, so that the next Update picks a rising target at once.
    hoverTimer = hoverOffset;
}

void CarrotBalloon::Update() {
    const float dt = engine::Time::Get().deltaTime;
    auto& rng = engine::Random::Shared();
    hoverTimer += dt;
    const engine::Vector3 pos = transform().position();
    if (hoverTimer >= hoverOffset) {
        hoverTimer = 0;
        if (collected) {
            hoverOffset = rng.Range(0.5f, 0.6f);
            targetPosition = pos + engine::Vector3(rng.Range(-0.05f, 0.05f), 1.0f, 0.0f);
        } else {
            hoverOffset = rng.Range(0.5f, 1.2f);
            targetPosition = pos + engine::Vector3(rng.Range(-0.1f, 0.1f), rng.Range(0.05f, 0.1f), 0.0f);
        }
    }
    // Each frame covers a share of the distance left, 0.4 percent at a dt of 0.02, so a balloon
    // gets a new target long before it reaches the old one.
    transform().SetPosition(engine::Vector3::Lerp(pos, targetPosition, dt / 5.0f));
}
