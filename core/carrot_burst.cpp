/*
 * Flies a pick-up in two overlapping phases driven by timeAlive: a fading push outwards, then a
 * pull towards the carrot counter or an override point. Explode has to set up the burst first,
 * since with explodeOffset at zero the pick-up stays where it is. Only arrival at the counter
 * pays, while enabling and disabling keep the shared inFlight count.
 */
#include "core/carrot_burst.h"

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

int CarrotBurst::inFlight = 0;

namespace {
constexpr float kPayDistance = 0.3f;
constexpr float kVanishDistance = 0.1f;
}  // namespace

void CarrotBurst::Describe(engine::TypeBuilder<CarrotBurst>& t) {
    t.Field("explodeForce", &CarrotBurst::explodeForce)
        .Field("explodeMultiplier", &CarrotBurst::explodeMultiplier)
        .Field("timeAlive", &CarrotBurst::timeAlive)
        .Field("explodeOffset", &CarrotBurst::explodeOffset)
        .Field("startPos", &CarrotBurst::startPos)
        .Field("rewardAmount", &CarrotBurst::rewardAmount)
        .Field("overrideDest", &CarrotBurst::overrideDest)
        .Field("overrideDestination", &CarrotBurst::overrideDestination);
}

void CarrotBurst::OnEnable() {
    // counted_ makes each pick-up count at most once, so a repeated or unpaired call cannot skew
    // inFlight.
    if (!counted_) ++inFlight;
    counted_ = true;
}

void CarrotBurst::OnDisable() {
    if (counted_) --inFlight;
    counted_ = false;
}

void CarrotBurst::Explode(bool force, int reward, float forceMultiplier) {
    timeAlive = 0;
    explodeOffset = 0;
    rewardAmount = reward;
    done_ = false;
    auto& rng = engine::Random::Shared();
    if (force) {
        explodeForce = {rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)};
        explodeOffset = rng.Range(0.2f, 0.25f) * forceMultiplier;
        explodeMultiplier = rng.Range(5.0f, 7.5f) * forceMultiplier;
    } else {
        // Without a burst a pick-up would never start homing (its burst time would be zero):
        // it waits the shortest burst time, standing still, then flies in like the others.
        explodeForce = {};
        explodeOffset = 0.2f * forceMultiplier;
        explodeMultiplier = 0;
    }
    // A multiplier of zero leaves no burst time: timeAlive would stay at 0 and never pass the
    // homing test in FixedUpdate.
    if (explodeOffset <= 0) explodeOffset = 0.2f;
}

void CarrotBurst::FixedUpdate() {
    if (done_) return;
    const float d = engine::Time::Get().fixedDeltaTime;
    engine::Transform& t = transform();
    engine::Vector3 pos = t.position();
    if (timeAlive < explodeOffset) {
        // The push fades evenly from full strength at timeAlive 0 to nothing at explodeOffset.
        const float push = (explodeOffset - timeAlive) / explodeOffset * d * explodeMultiplier;
        pos += engine::Vector3(explodeForce.x * push, explodeForce.y * push, 0.0f);
        t.SetPosition(pos);
        timeAlive += d / 2;
    }
    // Homing sets in before the push has ended: with an explodeOffset of 0.24 it starts once
    // timeAlive is past 0.16, and up to 0.24 both phases move the pick-up and advance its time.
    if (timeAlive <= 2 * explodeOffset / 3) return;
    GameManager* gm = GameManager::instance;
    engine::Vector3 target = overrideDest ? overrideDestination : (gm ? gm->CarrotCounterPoint() : engine::Vector3{});
    target.z = 0;
    // The share of the way covered per step grows with timeAlive; for an explodeOffset of 0.24 it
    // starts just above 0.16 - 0.12 = 0.04.
    pos = engine::Vector3::Lerp(pos, target, timeAlive - explodeOffset / 2);
    t.SetPosition(pos);
    const float planeDistance = engine::Vector2::Distance(pos.xy(), target.xy());
    if (!overrideDest && planeDistance < kPayDistance) {
        // Set before paying, so that a further fixed step cannot pay the same reward again.
        done_ = true;
        if (gm) {
            gm->AddCarrots(rewardAmount);
            Services().menu().BounceCarrotCounter();
        }
        engine::Destroy(gameObject());
    } else if (overrideDest && planeDistance < kVanishDistance) {
        done_ = true;
        engine::Destroy(gameObject());
    } else {
        timeAlive += d;
    }
}
