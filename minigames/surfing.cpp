/*
 * Runs the surf ride, in which Pilco hops over rocks sent toward him. Each frame Update moves the
 * hop along its curve, tests Pilco against the tag "Rock" and, unless that washed him up, lets
 * SpawnLogic send in another. Rocks move themselves in ObstacleScript on the physics step, and
 * ColliderDeleter clears those that reach its box. WashedUp raises washedUp, which stops Update
 * and starts the rocks' countdown through Surfing::instance, until SurfScript calls Reset.
 */
#include "minigames/surfing.h"

#include "core/game_services.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "minigames/ride_frames.h"
#include "minigames/ride_kit.h"
#include "minigames/scrolling.h"
#include "scenes/scene_data.h"

engine::Ref<Surfing> Surfing::instance;

namespace {
// Seconds a hop must last before it can count as landed, as the curve may still be at its starting
// height in the first frames. With frames of 0.016 the third reaches 0.048 and cannot land; the
// fourth, at 0.064, can.
constexpr float kLandAfter = 0.05f;
constexpr int kSpawnsPerSpeedUp = 5;
constexpr float kLayerSpeedUp = 0.5f;
constexpr float kRemoveAfter = 1;

void Fire(const engine::Ref<engine::Animator>& a, const char* trigger) {
    if (a) a->SetTrigger(trigger);
}
float FreshInterval() { return engine::Random::Shared().Range(1.5f, 3.0f); }
}  // namespace

void Surfing::Describe(engine::TypeBuilder<Surfing>& t) {
    t.Field("jumpCurve", &Surfing::jumpCurve)
        .Field("jumpTimer", &Surfing::jumpTimer)
        .Field("originY", &Surfing::originY)
        .Field("isGrounded", &Surfing::isGrounded)
        .Field("washedUp", &Surfing::washedUp)
        .Field("_Pilco", &Surfing::_Pilco)
        .Field("pilcoAnim", &Surfing::pilcoAnim)
        .Field("waveAnim", &Surfing::waveAnim)
        .Field("obstacles", &Surfing::obstacles)
        .Field("scrollingBG", &Surfing::scrollingBG)
        .Field("spawnInterval", &Surfing::spawnInterval)
        .Field("spawnTimer", &Surfing::spawnTimer)
        .Field("spawnPoint", &Surfing::spawnPoint)
        .Field("minSpeed", &Surfing::minSpeed)
        .Field("maxSpeed", &Surfing::maxSpeed)
        .Field("jumpCount", &Surfing::jumpCount)
        .Field("obstacleSpeed", &Surfing::obstacleSpeed)
        .Method("Jump", &Surfing::Jump)
        .Method("WashedUp", &Surfing::WashedUp)
        .Method("SpawnLogic", &Surfing::SpawnLogic)
        .Method("Reset", &Surfing::Reset);
}

void Surfing::Awake() { instance = this; }

void Surfing::OnEnable() {
    instance = this;
    minigames::HoldShortFrames(*this);
    // As on the slope: a press is a hop, not a drag of the view nor a tap that opens the menu.
    if (_Pilco) Services().camera().Follow(_Pilco.get());
}

void Surfing::OnDisable() { minigames::ReleaseShortFrames(*this); }

void Surfing::OnDestroy() {
    // Clears the shared reference only while it is still this ride's, so a ride destroyed late
    // does not wipe out its successor's.
    if (instance == this) instance.reset();
}

void Surfing::FreshSpeeds() {
    spawnInterval = FreshInterval();
    minSpeed = 5;
    maxSpeed = 7;
    obstacleSpeed = static_cast<float>(engine::Random::Shared().Range(minSpeed, maxSpeed));
}

// originY is read once here and is the level hops are measured from and WashedUp returns him to.
// FreshSpeeds overwrites whatever interval and speeds the scene gave; Playable's result is
// dropped.
void Surfing::Start() {
    if (_Pilco) originY = _Pilco->transform().position().y;
    FreshSpeeds();
    Playable();
}

// Empty references are dropped first, so SpawnLogic can index obstacles and use what it finds. The
// checks stop at the first missing piece, and all three share logged_.
bool Surfing::Playable() {
    std::erase_if(obstacles, [](const engine::Ref<engine::Object>& o) { return !o; });
    return minigames::Require(*this, static_cast<bool>(_Pilco), "Pilco on his board", logged_) &&
           minigames::Require(*this, !obstacles.empty(), "obstacles to send in", logged_) &&
           minigames::Require(*this, static_cast<bool>(spawnPoint), "spawn point", logged_);
}

void Surfing::Update() {
    if (washedUp || !SceneData::currentScene || SceneData::currentScene->sceneName != kSceneName) return;
    if (!Playable()) return;
    const float dt = engine::Time::Get().deltaTime;
    engine::Transform& pilco = _Pilco->transform();
    if (isGrounded && engine::Input::GetMouseButtonDown(0)) {
        Jump();
    } else if (!isGrounded) {
        jumpTimer += dt;
        engine::Vector3 p = pilco.position();
        p.y = originY + jumpCurve.Evaluate(jumpTimer);
        pilco.SetPosition(p);
        if (p.y <= originY && jumpTimer > kLandAfter) {
            isGrounded = true;
            jumpTimer = 0;
        }
    }
    const engine::Vector3 p = pilco.position();
    if (minigames::TouchesTag(p.x, p.y, kHitRadius, "Rock")) WashedUp();
    if (!washedUp) SpawnLogic();
}

void Surfing::Jump() {
    Fire(pilcoAnim, "surfJump");
    isGrounded = false;
}

void Surfing::SpawnLogic() {
    spawnTimer += engine::Time::Get().deltaTime;
    if (spawnTimer > spawnInterval && !obstacles.empty() && spawnPoint) {
        auto& rng = engine::Random::Shared();
        // jumpCount counts spawns, not hops, and goes up even if the copy below cannot be made.
        ++jumpCount;
        const int r = rng.Range(0, static_cast<int>(obstacles.size()));
        obstacleSpeed = static_cast<float>(rng.Range(minSpeed, maxSpeed));
        const engine::Transform& reference = obstacles[static_cast<std::size_t>(r)]->transform();
        const float height = reference.position().y + rng.Range(-0.02f, 0.02f);
        // The turn also steers the rock: ObstacleScript drifts it against its own right-hand
        // direction.
        const float rotation = reference.rotation();
        // The copy comes from the templates before the reference: the last one only ever lends
        // its height and its turn.
        const int copied = rng.Range(0, r);
        // Made a child of the ride, which is where ObstaclesInPlay looks. The templates are kept
        // switched off, so the copy is switched on once it is in place.
        engine::Object* copy = world()->Instantiate(*obstacles[static_cast<std::size_t>(copied)], gameObject());
        if (copy) {
            copy->transform().SetPosition({spawnPoint->transform().position().x, height, 0});
            copy->transform().SetRotation(rotation);
            copy->SetActive(true);
            if (auto* o = copy->GetComponent<ObstacleScript>()) o->speed = obstacleSpeed;
        }
        spawnInterval = FreshInterval();
        spawnTimer = 0;
    }
    // Every fifth spawn shifts the speed range up by one and quickens the layers: 5 and 7 become 6
    // and 8, then 7 and 9. Rocks already sent keep the speed they were given.
    if (jumpCount >= kSpawnsPerSpeedUp) {
        ++minSpeed;
        ++maxSpeed;
        jumpCount = 0;
        for (auto& layer : scrollingBG)
            if (layer) layer->speed += kLayerSpeedUp;
    }
}

void Surfing::WashedUp() {
    washedUp = true;
    // This does not stop the rocks already out, since each carries its own speed; they drift on
    // until ObstacleScript removes them.
    obstacleSpeed = 0;
    if (_Pilco) {
        // Depth stays Pilco's own: it only orders the drawing.
        engine::Vector3 p = _Pilco->transform().position();
        _Pilco->transform().SetPosition({p.x, originY, p.z});
    }
    Fire(pilcoAnim, "crash");
    Fire(waveAnim, "crash");
    for (auto& layer : scrollingBG)
        if (layer) layer->SetEnabled(false);
}

// Clearing washedUp lets Update run again. spawnTimer stood still meanwhile and carries on from
// where it was.
void Surfing::Reset() {
    Fire(pilcoAnim, "reset");
    Fire(waveAnim, "reset");
    washedUp = false;
    FreshSpeeds();
    for (auto& layer : scrollingBG)
        if (layer) layer->SetEnabled(true);
}

std::size_t Surfing::ObstaclesInPlay() const {
    std::size_t n = 0;
    // Children already marked for destruction can still be in the list, so they are passed over.
    for (const auto& c : gameObject()->children())
        if (c->activeSelf() && !c->destroyPending() && c->GetComponent<ObstacleScript>()) ++n;
    return n;
}

void SurfScript::OnEnable() {
    if (Surfing* ride = Surfing::instance.get(); ride && ride->washedUp) ride->Reset();
}

void ObstacleScript::Describe(engine::TypeBuilder<ObstacleScript>& t) { t.Field("speed", &ObstacleScript::speed); }

// Drifts against the object's own right: unturned at speed 5, a step of 0.02 takes 0.1 off x. Once
// leaving_ is set it stays set, and the rock goes when its steps add up to kRemoveAfter.
void ObstacleScript::FixedUpdate() {
    const float dt = engine::Time::Get().fixedDeltaTime;
    engine::Transform& t = transform();
    const engine::Vector2 right = engine::math::Rotate({1, 0}, t.rotation());
    engine::Vector3 p = t.position();
    p.x -= right.x * speed * dt;
    p.y -= right.y * speed * dt;
    t.SetPosition(p);
    // Once the ride has washed up the rock is on its way out, even if the ride starts again
    // within the second.
    if (Surfing* ride = Surfing::instance.get(); ride && ride->washedUp) leaving_ = true;
    if (!leaving_) return;
    leavingFor_ += dt;
    if (leavingFor_ >= kRemoveAfter) world()->Destroy(gameObject());
}

void ColliderDeleter::FixedUpdate() {
    const engine::Vector3 p = transform().position();
    // The first rock in the box; anything else standing in it (a prop to tap) does not keep the
    // rocks from going.
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll({p.x, p.y}, {1, 8}, 0))
        if (c->gameObject()->CompareTag("Rock")) {
            world()->Destroy(c->gameObject());
            // One rock a step is enough: a second one in the box is taken on a later step.
            return;
        }
}
