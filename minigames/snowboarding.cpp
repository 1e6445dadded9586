/*
 * Runs a snowboard ride: the rider stays put while the slope scrolls under him, and his score sets
 * the slope's speed. Snowboarding handles input, jumps, scoring and crashes; SlopeObstacle
 * scatters rocks as tiles are laid again and reports points to it. On a crash the rider is
 * switched off and a separate figure is switched on, whose Wipeout component tumbles in slow
 * motion until it meets snow. SnowboardSwitcher restarts the ride through the shared
 * Snowboarding::instance, which stays set while the crashed rider is off.
 */
#include "minigames/snowboarding.h"

#include <cmath>

#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "minigames/ride_frames.h"
#include "minigames/ride_kit.h"
#include "minigames/scrolling.h"

engine::Ref<Snowboarding> Snowboarding::instance;

namespace {
// Counts time on the ground; Update returns before the timer while he is in the air.
constexpr float kTimedScoreSeconds = 3;
constexpr float kFastestScore = 100;  // from here on the slope keeps its pace
constexpr float kFlickSeconds = 0.1f;
constexpr float kTurnRate = 3;

void Fire(const engine::Ref<engine::Animator>& a, const char* trigger) {
    if (a) a->SetTrigger(trigger);
}
}  // namespace

// ---- Snowboarding ---------------------------------------------------------------------------

void Snowboarding::Describe(engine::TypeBuilder<Snowboarding>& t) {
    t.Field("anim", &Snowboarding::anim)
        .Field("snowFXAnim", &Snowboarding::snowFXAnim)
        .Field("isGrounded", &Snowboarding::isGrounded)
        .Field("wipedOut", &Snowboarding::wipedOut)
        .Field("jumpTimer", &Snowboarding::jumpTimer)
        .Field("jumpHeight", &Snowboarding::jumpHeight)
        .Field("jumpSpeed", &Snowboarding::jumpSpeed)
        .Field("jumpArc", &Snowboarding::jumpArc)
        .Field("groundY", &Snowboarding::groundY)
        .Field("tricksUnlocked", &Snowboarding::tricksUnlocked)
        .Field("ground", &Snowboarding::ground)
        .Field("trees", &Snowboarding::trees)
        .Field("wipeoutEffect", &Snowboarding::wipeoutEffect)
        .Field("wipeoutPilco", &Snowboarding::wipeoutPilco)
        .Field("scarflink", &Snowboarding::scarflink)
        .Field("score", &Snowboarding::score)
        .Field("timer", &Snowboarding::timer)
        .Field("tapTimer", &Snowboarding::tapTimer)
        .Field("tapPos", &Snowboarding::tapPos)
        .Method("Jump", &Snowboarding::Jump)
        .Method("Land", &Snowboarding::Land)
        .Method("Wipeout", &Snowboarding::Wipeout)
        .Method("ResetEverything", &Snowboarding::ResetEverything)
        .Method("UpdateScore", &Snowboarding::UpdateScore);
}

void Snowboarding::Awake() {
    instance = this;
    score = 0;
}

void Snowboarding::OnEnable() {
    // The ride on screen is the one the switcher restarts, even when another activity's rider
    // was made later and is hidden.
    instance = this;
    minigames::HoldShortFrames(*this);
    // A press is a jump here: the view stays on the rider, so it neither drags the camera off
    // the slope nor opens the menu. The next activity frees the camera again.
    Services().camera().Follow(gameObject());
}

// Pairs with the hold taken in OnEnable, so it is given up on a crash as well as when the activity
// ends.
void Snowboarding::OnDisable() { minigames::ReleaseShortFrames(*this); }

void Snowboarding::OnDestroy() {
    // Another rider may have taken over the shared reference since; that one must be left alone.
    if (instance == this) instance.reset();
}

void Snowboarding::Start() { Playable(); }

// Checked at Start and again every frame, since either piece could go missing later. The leading
// :: is needed because inside this class Wipeout means the method, not the component.
bool Snowboarding::Playable() {
    return minigames::Require(*this, static_cast<bool>(ground), "slope to ride on", logged_) &&
           minigames::Require(*this, wipeoutPilco && wipeoutPilco->GetComponent<::Wipeout>(), "crash figure", logged_);
}

void Snowboarding::SetHeight(float y) {
    engine::Vector3 p = transform().position();
    p.y = y;
    transform().SetPosition(p);
}

// A press on the ground jumps and goes straight on into Airborne in the same frame, so that press
// also starts the timing of a flick. Rocks are tested here only on the ground; in the air it
// depends on how far he has turned.
void Snowboarding::Update() {
    if (!Playable()) return;
    const float dt = engine::Time::Get().deltaTime;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool released = engine::Input::GetMouseButtonUp(0);
    const bool held = engine::Input::GetMouseButton(0);
    if (pressed && isGrounded) Jump();
    if (!isGrounded) {
        Airborne(dt, pressed, released, held);
        return;
    }
    if (wipedOut) return;
    timer += dt;
    if (timer > kTimedScoreSeconds) {
        UpdateScore();
        timer = 0;
    }
    const engine::Vector3 p = transform().position();
    if (minigames::TouchesTag(p.x, p.y, kHitRadius, "Rock")) Wipeout();
}

// Height comes from the arc, not from physics: groundY plus the arc's value times jumpHeight. With
// a value of 0.5 and a jumpHeight of 4 he is 2 units up.
void Snowboarding::Airborne(float dt, bool pressed, bool released, bool held) {
    tapTimer += dt;
    jumpTimer += dt * jumpSpeed;
    SetHeight(groundY + jumpArc.Evaluate(jumpTimer) * jumpHeight);
    // He has to be below groundY, not level with it, so the arc must dip under zero to end the
    // jump.
    if (transform().position().y < groundY) Land();
    // The press that began the jump may still be held. It takes a release in the air before
    // holding can keep a turn, and Land clears this for the next jump.
    if (released) tricksUnlocked = true;
    // Holding on after letting go once keeps whatever turn a spin has left him in.
    if (!(held && tricksUnlocked))
        transform().SetRotation(minigames::SlerpAngle(transform().rotation(), kRideAngle, dt * kTurnRate));
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (pressed) {
        tapPos = {pointer.x, pointer.y, 0};
        tapTimer = 0;
    }
    if (released && tapTimer < kFlickSeconds) {
        // Start minus end: pressed at height 300 and released at 260, dy is 40, a downward move. A
        // sideways drift of 1 or more in either direction rules the flick out.
        const float dx = tapPos.x - pointer.x, dy = tapPos.y - pointer.y;
        engine::Log("swipe stats: " + minigames::Number(dx) + "," + minigames::Number(dy));
        // A quick flick straight down.
        if (std::fabs(dx) < 1 && dy >= 1) Fire(anim, "Spin");
    }
    if (wipedOut) return;
    const float angle = minigames::Angle360(transform().rotation());
    // Turns from 300 through 0 to 30 degrees count as upright, so 310 passes and 45 does not.
    // Outside that span, touching a rock or the snow is a crash.
    if (angle <= 30 || angle >= 300) return;
    const engine::Vector3 p = transform().position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({p.x, p.y}, kHitRadius)) {
        const engine::Object& o = *c->gameObject();
        if (!o.CompareTag("Rock") && !o.CompareTag("Snow")) continue;
        engine::Log("Came down turned " + minigames::Number(angle) + " degrees");
        Wipeout();
        // One crash is enough; several colliders may overlap the circle at once.
        return;
    }
}

// Starting jumpTimer at zero plays the arc from its beginning. Clearing isGrounded is what hands
// the next frames to Airborne.
void Snowboarding::Jump() {
    Fire(anim, "Jump");
    Fire(snowFXAnim, "SnowEnd");
    isGrounded = false;
    jumpTimer = 0;
}

// The frame that ends a jump has already gone below groundY, so the height is put back exactly.
void Snowboarding::Land() {
    tricksUnlocked = false;
    transform().SetRotation(kRideAngle);
    Fire(anim, "Land");
    Fire(snowFXAnim, "StartSnow");
    isGrounded = true;
    SetHeight(groundY);
}

// Swaps the rider for the crash figure. He is set on the ground first, because the effect and the
// figure are placed from his position and the crash may have happened in the air.
void Snowboarding::Wipeout() {
    wipedOut = true;
    SetHeight(groundY);
    // UpdateScore would set the slope moving again; the rider's own timer cannot call it once he
    // is switched off below.
    if (ground) ground->speed = 0;
    if (trees) trees->speed = 0;
    const engine::Vector3 at = transform().position();
    if (wipeoutEffect) {
        wipeoutEffect->transform().SetPosition({at.x, at.y - 0.1f, wipeoutEffect->transform().position().z});
        wipeoutEffect->transform().SetRotation(-14);
        wipeoutEffect->SetActive(true);
    }
    if (wipeoutPilco) {
        // Depth stays the figure's own: it only orders the drawing.
        wipeoutPilco->transform().SetPosition({at.x + 0.5f, at.y + 0.5f, wipeoutPilco->transform().position().z});
        wipeoutPilco->transform().SetRotation(20);
        // Switching the figure on starts its tumble and slow motion. It takes its own hold on
        // short frames before the rider, switched off at the end, lets go of his.
        wipeoutPilco->SetActive(true);
        if (scarflink) {
            // The scarf has to leave the rider before he is hidden, or it would vanish with him.
            // Its place is then set in the figure's space.
            scarflink->transform().SetParent(&wipeoutPilco->transform(), false);
            scarflink->transform().localPosition = {-0.45f, 0.32f, 0};
        }
    }
    gameObject()->SetActive(false);
    Fire(snowFXAnim, "SnowEnd");
}

// Undoes a crash: the rider comes back, the effect and figure are hidden, and the scarf returns to
// him. Switching him on runs OnEnable, which makes him the shared instance again and points the
// camera at him.
void Snowboarding::ResetEverything() {
    timer = 0;
    gameObject()->SetActive(true);
    wipedOut = false;
    score = 0;
    // Needed to set both speeds again after a crash stopped them. It also adds a point, so a ride
    // starts at score 1 and speed -5.2.
    UpdateScore();
    if (wipeoutEffect) wipeoutEffect->SetActive(false);
    if (wipeoutPilco) wipeoutPilco->SetActive(false);
    if (scarflink) {
        scarflink->transform().SetParent(&transform(), false);
        scarflink->transform().localPosition = {0.18f, 0.6f, 0};
        scarflink->transform().localRotation = -18.34f;
    }
}

// Speeds are negative because the slope moves left: score 50 gives -15 for the ground and -5 for
// the trees. At 100 the score still climbs but the speeds stay at what 99 gave them, -24.8 for the
// ground.
void Snowboarding::UpdateScore() {
    score += 1;
    if (score >= kFastestScore || !ground) return;
    ground->speed = score / -5.0f - 5.0f;
    if (trees) trees->speed = ground->speed / 3.0f;
}

// ---- SnowboardSwitcher ----------------------------------------------------------------------

void SnowboardSwitcher::Describe(engine::TypeBuilder<SnowboardSwitcher>& t) {
    t.Field("boarding", &SnowboardSwitcher::boarding);
}

void SnowboardSwitcher::OnEnable() {
    Snowboarding* ride = Snowboarding::instance.get();
    if (!ride) return;
    // Comes before the animator calls because a crashed rider is still switched off.
    ride->ResetEverything();
    if (ride->anim) {
        ride->anim->SetBool("Boarding", boarding);
        ride->anim->SetTrigger("Reset");
    }
}

// ---- SlopeObstacle --------------------------------------------------------------------------

void SlopeObstacle::Describe(engine::TypeBuilder<SlopeObstacle>& t) {
    t.Field("startPosition", &SlopeObstacle::startPosition)
        .Field("prevPosition", &SlopeObstacle::prevPosition)
        .Field("sprites", &SlopeObstacle::sprites)
        .Field("sr", &SlopeObstacle::sr)
        .Field("coll", &SlopeObstacle::coll)
        .Field("snowboarding", &SlopeObstacle::snowboarding);
}

void SlopeObstacle::Awake() {
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    if (!coll) coll = GetComponent<engine::Collider2D>();
}

void SlopeObstacle::Start() {
    startPosition = transform().localPosition;
    // Where it stands now, so the first frame does not take the ride's start for a re-lay.
    prevPosition = transform().position();
}

void SlopeObstacle::Update() {
    Snowboarding* rider = snowboarding ? snowboarding.get() : Snowboarding::instance.get();
    engine::Transform& t = transform();
    // The slope carries the rock left, so a move to the right means its tile has been laid again.
    if (t.position().x > prevPosition.x) {
        auto& rng = engine::Random::Shared();
        const engine::Vector2 right = engine::math::Rotate({1, 0}, t.rotation());
        const float along = rng.Range(-2.0f, 2.0f);
        // Scattered from the recorded start, not from the present place, so the shifts do not add
        // up over many rounds.
        t.localPosition = startPosition + engine::Vector3(right.x * along, right.y * along, 0);
        if (sr && !sprites.empty()) sr->sprite = sprites[static_cast<std::size_t>(rng.Range(0, static_cast<int>(sprites.size())))];
        // Counts while the rocks are still hidden too, which helps the score reach the point where
        // they appear.
        if (rider) rider->UpdateScore();
    }
    // Picture and collider switch together, so a rock that cannot be seen cannot be hit. Without a
    // rider the rocks stay hidden.
    const bool out = rider && rider->score >= kScoreForRocks;
    if (sr) sr->color = out ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    if (coll) coll->SetEnabled(out);
    // Taken after the scatter, so a random shift to the right is not mistaken for another round
    // next frame.
    prevPosition = t.position();
}

// ---- Wipeout --------------------------------------------------------------------------------

void Wipeout::Describe(engine::TypeBuilder<Wipeout>& t) {
    t.Field("rgbd", &Wipeout::rgbd)
        .Field("forceMultiplier", &Wipeout::forceMultiplier)
        .Field("anim", &Wipeout::anim)
        .Field("airTime", &Wipeout::airTime);
}

void Wipeout::Awake() {
    if (!rgbd) rgbd = GetComponent<engine::Rigidbody2D>();
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Wipeout::OnEnable() {
    airTime = 0;
    Fire(anim, "Reset");
    minigames::HoldShortFrames(*this);
    if (rgbd) {
        // The last tumble left the body kinematic; FixedUpdate would skip it if it stayed so.
        rgbd->bodyType = engine::Rigidbody2D::BodyType::Dynamic;
        // A launch like an impulse, force over mass: 6 over 2 gives a speed of 3 on both axes. A
        // mass of zero or less counts as 1.
        const float mass = rgbd->mass > 0 ? rgbd->mass : 1.0f;
        rgbd->SetVelocity(engine::Vector2{1, 1} * (forceMultiplier / mass));
    }
    engine::Time::Get().timeScale = kSlowMotion;
    // Remembers that the game's time scale was changed here, so it is put back once, either in
    // flight or in OnDisable.
    slowedTime_ = true;
}

void Wipeout::OnDisable() {
    // A crash cut short (the activity ends mid-tumble) must not leave the game in slow motion.
    if (slowedTime_) engine::Time::Get().timeScale = 1;
    slowedTime_ = false;
    minigames::ReleaseShortFrames(*this);
}

// The kinematic body itself marks the end of the tumble; without a body the answer is no.
bool Wipeout::lying() const { return rgbd && rgbd->bodyType == engine::Rigidbody2D::BodyType::Kinematic; }

// airTime is game time, so the slowed part lasts longer for the player. With fixed steps of 0.02,
// normal speed returns on the third.
void Wipeout::FixedUpdate() {
    const float dt = engine::Time::Get().fixedDeltaTime;
    airTime += dt;
    if (airTime > 0.05f && slowedTime_) {
        engine::Time::Get().timeScale = 1;
        slowedTime_ = false;
    }
    // The wait lets the figure get clear of the snow it starts beside, which could otherwise count
    // as the landing. Once it lies still the body is kinematic, so the landing below runs once for
    // each crash.
    if (airTime <= 0.1f || !rgbd || rgbd->bodyType != engine::Rigidbody2D::BodyType::Dynamic) return;
    engine::Transform& t = transform();
    t.SetRotation(minigames::SlerpAngle(t.rotation(), kTumbleAngle, dt * kTurnRate));
    const engine::Vector3 p = t.position();
    // Any snow under it counts: a rock lying on the snow where it comes down must not let it
    // fall on through the slope.
    if (!minigames::TouchesTag(p.x, p.y, 0.01f, "Snow")) return;
    t.SetRotation(kLyingAngle);
    rgbd->SetVelocity({0, 0});
    // Kinematic, with its speed already cleared, the figure is no longer pulled down and stays
    // where it landed.
    rgbd->bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    Fire(anim, "Wipeout");
}
