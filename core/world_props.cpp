/*
 * Small behaviours for things standing in the game world: tappable props, pickups, prompts pinned
 * to world points, letters, walkers, a patrol, travel icons and ambient effects. Most run from
 * their own per-frame or start-up hooks and keep their state in timers and flags. A finished tap
 * goes the other way: RouteWorldTaps filters out drags and touches on the interface, asks the game
 * manager what lies under the finger, and picks the handler by the object's tag. The game manager,
 * the current save and the camera are shared state read afresh at each use and may be absent, so
 * null checks precede their use. The Describe functions register fields and methods by name with
 * the engine's type builder.
 */
#include "core/world_props.h"

#include "core/carrot_farm.h"
#include "core/fertiliser_system.h"
#include "core/game_services.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/date_time.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"

namespace {
// Reads the instance anew on each call, so no stale pointer is kept. The result can be null and
// callers have to test it.
GameManager* GM() { return GameManager::instance; }
bool Owns(int item) { return Services().inventory().Has(item); }
// Takes a null animator quietly, which lets callers pass an optional reference without a test of
// their own. Inside UIWorldItem the member function Trigger hides this one.
void Trigger(engine::Animator* a, const std::string& name) {
    if (a) a->SetTrigger(name);
}
}  // namespace

// ---- InteractItem ---------------------------------------------------------------------------

void InteractItem::Describe(engine::TypeBuilder<InteractItem>& t) {
    // The strings are the names under which the members are registered, separate from the C++
    // identifiers. Renaming a member in code leaves the registered name as it was unless the
    // string changes too.
    t.Field("onTap", &InteractItem::onTap)
        .Field("cooldownTime", &InteractItem::cooldownTime)
        .Field("isToggle", &InteractItem::isToggle)
        .Field("willLoop", &InteractItem::willLoop)
        .Field("animToReset", &InteractItem::animToReset)
        .Method("OnTap", &InteractItem::OnTap)
        .Method("ToggleObj", &InteractItem::ToggleObj)
        .Method("PlayOnInteract", &InteractItem::PlayOnInteract)
        .Method("PlayOnce", &InteractItem::PlayOnce)
        .Method("AddItem", &InteractItem::AddItem);
}

void InteractItem::Update() {
    // Clamped at zero so that a long frame cannot leave a negative rest. With 0.01 s left and a
    // frame of 0.03 s the timer ends at 0, and the next tap passes.
    if (cooldownTimer > 0) cooldownTimer = std::max(0.0f, cooldownTimer - engine::Time::Get().deltaTime);
}

void InteractItem::OnDisable() {
    for (auto& a : animToReset) Trigger(a.get(), "Reset");
}

// Taps during the cooldown are dropped, not queued. The timer is set after the listeners have run,
// and a cooldownTime of 0 lets every tap through.
void InteractItem::OnTap() {
    if (cooldownTimer > 0) return;
    onTap.Invoke();
    cooldownTimer = cooldownTime;
}

// Flips the object's own active flag, so the result depends on activeSelf and not on whether a
// parent is switched off.
void InteractItem::ToggleObj(engine::Object* obj) {
    if (obj) obj->SetActive(!obj->activeSelf());
}

// The first call plays the clip through PlayOnce. While the spawned sound object still exists,
// later calls switch it off and on instead of spawning a second one.
void InteractItem::PlayOnInteract(const std::string& clip) {
    // A looping sound is switched off and on again by taps; a short one that has finished
    // (its object gone) plays anew.
    if (spawnedObj && spawnedGo) {
        spawnedGo->SetActive(!spawnedGo->activeSelf());
        return;
    }
    // PlayOnce refuses to play while spawnedObj is set, so the flag has to be cleared before the
    // call.
    spawnedObj = false;
    PlayOnce(clip);
}

// spawnedObj acts as a latch: once a clip has been spawned, direct calls do nothing more, even
// after the sound has ended. Only PlayOnInteract clears it.
void InteractItem::PlayOnce(const std::string& clip) {
    if (spawnedObj || !engine::Mixer::Get().isOpen()) return;
    // The saved effect volume is forced into 0 to 1, so a stored 1.4 plays at 1. Without a save
    // the clip plays at half volume.
    const float volume = SaveManager::save ? std::clamp(SaveManager::save->_sfx, 0.0f, 1.0f) : 0.5f;
    // A looping sound lives under the prop, so switching the prop off silences it; a short one
    // stands on its own and rings out even when the tap takes the prop away.
    engine::Object* o = engine::PlayClipAtPoint(engine::ClipLibrary::Get().Load(clip), transform().position(),
                                                volume, willLoop ? gameObject() : nullptr, willLoop);
    if (!o) return;  // no such clip: the library has said so
    // The latch is set only after a successful spawn, so a clip that failed to load can be tried
    // again by the next call.
    spawnedGo = o;
    spawnedObj = true;
}

void InteractItem::AddItem(int itemNum) {
    if (GM()) GM()->AddItem(itemNum);
}

// ---- AddItemTrigger, UseItem ----------------------------------------------------------------

void AddItemTrigger::Describe(engine::TypeBuilder<AddItemTrigger>& t) {
    t.Field("itemNum", &AddItemTrigger::itemNum)
        .Field("addSingleInstance", &AddItemTrigger::addSingleInstance)
        .Field("sleepTime", &AddItemTrigger::sleepTime)
        .Method("PickUpItem", &AddItemTrigger::PickUpItem)
        .Method("RemoveTrigger", &AddItemTrigger::RemoveTrigger);
}

// Gives the item, plays the sound, removes the trigger and leaves a picture of the item in its
// place. With addSingleInstance set and the item already owned, only the giving is skipped; the
// rest still happens.
void AddItemTrigger::PickUpItem() {
    if (!(addSingleInstance && Owns(itemNum)) && GM()) GM()->AddItem(itemNum);
    Services().audio().PlayEffect("PickUp");
    // Position and rotation are read before RemoveTrigger, because that call may hide or change
    // the object they come from. The picture then appears exactly where the trigger stood.
    const engine::Vector3 at = transform().position();
    const float rot = transform().rotation();
    RemoveTrigger();
    GameManager* gm = GM();
    if (!gm || gm->spawnableItem.empty()) return;
    if (engine::Object* pic = world()->InstantiateTemplate(gm->spawnableItem)) {
        pic->transform().SetPosition(at);
        pic->transform().SetRotation(rot);
        // The template's own sprite stays in place if it has no sprite renderer, the item number
        // is unknown or the item has no icon.
        if (auto* sr = pic->GetComponentInChildren<engine::SpriteRenderer>())
            if (PilcoItem* item = PilcoItemData::Instance()->At(itemNum))
                if (auto icon = item->icon()) sr->sprite = "art/" + icon->resourcePath + ".svg";
    }
}

void AddItemTrigger::RemoveTrigger() {
    engine::Log("Removing trigger!");
    // The object gets the chance to leave in its own way through a "Poof" method. If the message
    // finds no taker, the object is simply switched off. An unset sleepTime means nothing is
    // removed.
    if (sleepTime && !engine::TypeRegistry::Get().SendMessage(*sleepTime, "Poof")) sleepTime->SetActive(false);
}

void UseItem::Describe(engine::TypeBuilder<UseItem>& t) {
    t.Field("itemNum", &UseItem::itemNum).Field("activityNum", &UseItem::activityNum).Method("CheckItem", &UseItem::CheckItem);
}

// A static inside the function is built on first use, so the list exists before the first UseItem
// registers, whatever the order in which other statics are set up.
std::vector<UseItem*>& UseItem::Live() {
    static std::vector<UseItem*> live;
    return live;
}

UseItem::UseItem() { Live().push_back(this); }

// Removes the entry by overwriting it with the last one and shortening the list: taking A out of
// [A, B, C] leaves [C, B]. The order of live spots therefore carries no meaning and must not be
// relied on.
UseItem::~UseItem() {
    auto& live = Live();
    if (auto it = std::find(live.begin(), live.end(), this); it != live.end()) {
        *it = live.back();
        live.pop_back();
    }
}

bool UseItem::AnyIn(const engine::Scene* scene) {
    // A spot that has no game object is passed over, since it belongs to no scene.
    for (const UseItem* u : Live())
        if (u->gameObject() && u->gameObject()->scene() == scene) return true;
    return false;
}

// Switches the whole object and not just this component. A hidden spot can't be counted on to
// recheck itself, so the call has to come from outside, as in CheckAllUseItems.
void UseItem::CheckItem() { gameObject()->SetActive(Owns(itemNum)); }

// The main scene's spots, gathered once: a location scene rechecks its own spots when it becomes
// current, so a run need not search every loaded scene.
void CheckAllUseItems() {
    GameManager* gm = GM();
    if (!gm) return;
    // A scene without spots is searched again only once something in it may have changed, and
    // not at all while no spot lives in it (the list of live spots is short; the scene is not).
    if (gm->useItems.empty() && gm->gameObject()->scene() && gm->useItemsSearched != engine::Object::HierarchyVersion()) {
        // The version is stored before the early return below, so a scene without spots costs one
        // comparison per call until the hierarchy changes again.
        gm->useItemsSearched = engine::Object::HierarchyVersion();
        if (!UseItem::AnyIn(gm->gameObject()->scene())) return;
        for (engine::Object* root : gm->gameObject()->scene()->GetRootObjects())
            for (UseItem* u : root->GetComponentsInChildren<UseItem>(true)) gm->useItems.emplace_back(u);
    }
    // The gathered references may have gone null since the search, hence the test. Hidden spots
    // stay in the list, which is how they come back once their item is owned.
    for (auto& u : gm->useItems)
        if (u) u->CheckItem();
}

// ---- UIWorldItem ----------------------------------------------------------------------------

engine::Ref<engine::Canvas> UIWorldItem::canvas;

// The canvas is cached for all UIWorldItems together. The cache is dropped when it is empty or
// belongs to a world other than the current one; then an object named "Canvas" is preferred and
// the first of the sorted canvases is the fallback. The result may still be null.
engine::Canvas* UIWorldItem::Canvas() {
    if (!canvas || canvas->world() != engine::World::current()) {
        canvas = nullptr;
        if (engine::Object* o = engine::Find("Canvas")) canvas = o->GetComponent<engine::Canvas>();
        if (!canvas) {
            auto all = engine::Canvas::Sorted();
            if (!all.empty()) canvas = all.front();
        }
    }
    return canvas.get();
}

void UIWorldItem::Describe(engine::TypeBuilder<UIWorldItem>& t) {
    t.Field("worldPos", &UIWorldItem::worldPos)
        .Field("onVisible", &UIWorldItem::onVisible)
        .Field("onNotVisible", &UIWorldItem::onNotVisible)
        .Method("UpdatePosition", &UIWorldItem::UpdatePosition)
        .Method("Trigger", &UIWorldItem::Trigger);
}

void UIWorldItem::Trigger(const std::string& name) {
    if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger(name);
}

// Projects worldPos to the screen and puts the interface element there. Anyone who changes
// worldPos and needs the element moved at once has to call this, as TravelIcon::Snap does;
// otherwise the next LateUpdate catches up.
void UIWorldItem::UpdatePosition() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 s = cam->WorldToScreenPoint(worldPos);
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetScreenPosition(s.xy());
}

engine::Bounds2D UIWorldItem::WorldBounds() const {
    engine::Camera* cam = engine::Camera::main();
    const auto* rt = GetComponent<engine::RectTransform>();
    // Without a camera or a rectangle the box shrinks to the single point worldPos, so the
    // visibility tests still have something to work on.
    if (!cam || !rt) return {worldPos.xy(), worldPos.xy()};
    const auto r = rt->screenRect();
    const engine::Vector3 a = cam->ScreenToWorldPoint({r.x, r.y, 0});
    const engine::Vector3 b = cam->ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
    // The two corners are sorted per axis, because the screen's axes need not run the same way as
    // the world's. The result has its minimum first in either case.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The position comes first because WorldBounds is measured from the element's place on screen.
// onVisible fires here if the element starts fully in view; starting out of view fires nothing.
void UIWorldItem::OnEnable() {
    UpdatePosition();
    engine::Camera* cam = engine::Camera::main();
    visible = cam && cam->FullyInView(WorldBounds());
    if (visible) onVisible.Invoke();
}

void UIWorldItem::LateUpdate() {
    // Moves the element before testing it, so the test sees this frame's position and not the last
    // one's.
    UpdatePosition();
    UpdateTransform();
}

void UIWorldItem::UpdateTransform() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // While interaction is barred the item counts as not visible, and onNotVisible fires once on
    // the way in. Afterwards the item has to be fully in view to be shown again.
    if (GameManager::noInteract) {
        if (visible) {
            visible = false;
            onNotVisible.Invoke();
        }
        return;
    }
    // Showing needs the box fully inside and hiding needs it fully outside. A box that straddles
    // the edge keeps its present state, so small camera movements there do not make the events
    // flip back and forth.
    const engine::InView v = cam->Test(WorldBounds());
    if (!visible && v == engine::InView::Fully) {
        visible = true;
        onVisible.Invoke();
    } else if (visible && v == engine::InView::Outside) {
        visible = false;
        onNotVisible.Invoke();
    }
}

void TimedWorldItemEvent::Describe(engine::TypeBuilder<TimedWorldItemEvent>& t) {
    t.Field("worldItem", &TimedWorldItemEvent::worldItem)
        .Field("eventTime", &TimedWorldItemEvent::eventTime)
        .Field("timedEvent", &TimedWorldItemEvent::timedEvent)
        .Field("resetEvent", &TimedWorldItemEvent::resetEvent);
}

// Fires timedEvent once after the item has been visible for eventTime seconds without the button
// held. With eventTime 5, a press at 4 s puts the count back to 0, and five full seconds must pass
// after release. Once fired, the next press invokes resetEvent and starts the count again.
void TimedWorldItemEvent::Update() {
    // Leaving view clears the count and the fired flag without invoking resetEvent; that event
    // belongs to a press after the timed event has fired.
    if (!worldItem || !worldItem->visible) {
        timer = 0;
        triggered = false;
        return;
    }
    if (!triggered) {
        if (engine::Input::GetMouseButton(0)) {
            timer = 0;
            return;
        }
        timer += engine::Time::Get().deltaTime;
        if (timer >= eventTime) {
            timedEvent.Invoke();
            triggered = true;
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        timer = 0;
        triggered = false;
        resetEvent.Invoke();
    }
}

// ---- Mail -----------------------------------------------------------------------------------

bool Mail::LetterData::Viable() const {
    if (!restrictedSleepTime.empty() && SaveManager::SaveSleepExists(restrictedSleepTime, true)) return false;
    if (!requiredSleepTime.empty() && !SaveManager::SaveSleepExists(requiredSleepTime, false)) return false;
    return true;
}

void Mail::Describe(engine::TypeBuilder<Mail>& t) {
    t.Field("letters", &Mail::letters)
        .Field("mailAnim", &Mail::mailAnim)
        .Field("attachedImage", &Mail::attachedImage)
        .Field("letterText", &Mail::letterText)
        .Field("letterAuthor", &Mail::letterAuthor)
        .Field("group", &Mail::group)
        .Method("Open", &Mail::Open)
        .Method("CollectMail", &Mail::CollectMail)
        .Method("Close", &Mail::Close);
}

void Mail::Update() {
    if (!group) return;
    // Each frame closes a share of the remaining gap, so the fade starts fast and slows down. At
    // 60 frames a second the share is 3/60, or 5 percent. Open and Close merely set visible, and
    // the fading happens here.
    group->alpha = engine::math::Lerp(group->alpha, visible ? 1.0f : 0.0f, 3 * engine::Time::Get().deltaTime);
}

void Mail::Open() {
    visible = true;
    if (group) {
        // Input is accepted at once, while the panel is still fading in.
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (const LetterData* l = GetViableLetter()) LoadLetterData(*l);
    else engine::LogWarning("No letter is viable");
    Trigger(mailAnim.get(), "Open");
}

// Shuffles the stored letters in place and returns the first viable one, which makes the choice
// random among the viable letters. The pointer leads into the letters vector, so a later shuffle
// puts another letter behind it.
const Mail::LetterData* Mail::GetViableLetter() {
    // Fisher-Yates from the end, as every shuffle of the game.
    auto& r = engine::Random::Shared();
    // Relies on Range(0, k) leaving out k: with three letters the first draw is index 0, 1 or 2,
    // swapped with index 2. Lists of none or one skip the loop.
    for (int k = static_cast<int>(letters.size()); k >= 2; --k) std::swap(letters[k - 1], letters[r.Range(0, k)]);
    for (const auto& l : letters)
        if (l.Viable()) return &l;
    return nullptr;
}

void Mail::LoadLetterData(const LetterData& data) {
    if (attachedImage) attachedImage->sprite = data.attachedSprite;
    if (letterText) letterText->text = data.letterBody;
    if (letterAuthor) letterAuthor->text = "- " + data.letterAuthor;
    // The reward is only noted here; CollectMail pays it out. It is set before onRead runs, so
    // listeners find the letter already in place.
    carrotsReward = data.carrots;
    engine::Event copy = data.onRead;
    copy.Invoke();
}

void Mail::CollectMail() {
    if (!visible) return;
    GameManager* gm = GM();
    if (!gm || !SaveManager::save) return;
    if (carrotsReward > 0) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vector3 at = cam ? cam->transform().position() : engine::Vector3{};
        // The camera supplies x and y, but its depth is replaced so that the carrots do not spawn
        // at the camera's own z.
        at.z = -1;
        gm->SpawnCarrots(carrotsReward, at);
        gm->RestartFarm();
    }
    gm->RemoveItemNamed("Mail");
    // The save is asked for after the carrots are spawned and the item is removed, so the request
    // covers both changes.
    gm->DelaySave();
    Services().badges().Refresh();
}

void Mail::Close() {
    GameManager* gm = GM();
    if (gm && gm->OwnsItemNamed("mail")) return;
    visible = false;
    if (group) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    Trigger(mailAnim.get(), "Close");
}

// ---- Walkers --------------------------------------------------------------------------------

void Passerby::Describe(engine::TypeBuilder<Passerby>& t) {
    t.Field("location", &Passerby::location)
        .Field("walkSpeed", &Passerby::walkSpeed)
        .Field("reverse", &Passerby::reverse)
        .Field("reverseScale", &Passerby::reverseScale)
        .Field("oneway", &Passerby::oneway)
        .Field("angle", &Passerby::angle);
}

// Leaves minX and maxX untouched when it returns false. Callers therefore have to set defaults
// first; Walk uses that to get a path with practically no ends.
bool Passerby::Borders(float& minX, float& maxX) const {
    CameraManager* cm = CameraManager::instance;
    const auto* b = cm ? cm->FindBorders(location) : nullptr;
    if (!b) return false;
    minX = b->minX;
    maxX = b->maxX;
    return true;
}

void Passerby::Face() {
    auto& s = transform().localScale;
    // The sign is set from the two flags on top of the absolute value, so repeated calls do not
    // flip the figure back and the size of the scale is kept.
    s.x = (reverse != reverseScale) ? -std::fabs(s.x) : std::fabs(s.x);
}

// A walker that goes to and fro starts at a random spot between the borders, in either direction
// with even odds. A one-way walker keeps the place and direction it was given.
void Passerby::OnEnable() {
    if (!oneway) {
        auto& r = engine::Random::Shared();
        reverse = r.Range(0, 2) == 1;
        float minX = 0, maxX = 0;
        if (Borders(minX, maxX)) {
            const auto p = transform().position();
            transform().SetPosition({r.Range(minX, maxX), p.y, p.z});
        }
    }
    Face();
}

// Moves one step or turns round, never both in one call. The walker goes 2 units beyond the border
// first: with minX at -10 it heads left until x is -12 or less. A one-way walker stops there.
void Passerby::Walk(float dt) {
    float minX = -1e9f, maxX = 1e9f;
    Borders(minX, maxX);
    // A ride's scrolling background would add its speed; no walker of the game walks on one.
    const float speed = walkSpeed;
    const auto p = transform().position();
    if (reverse) {
        if (p.x < maxX + 2) {
            // Both directions are rotated by the same angle, so a walker on a slope returns along
            // the line it came by. The border test looks at x alone.
            const engine::Vector2 d = engine::math::Rotate({1, 0}, angle) * (speed * dt);
            transform().SetPosition({p.x + d.x, p.y + d.y, p.z});
        } else if (!oneway) {
            reverse = false;
            transform().localScale.x = std::fabs(transform().localScale.x);
        }
    } else {
        if (p.x > minX - 2) {
            const engine::Vector2 d = engine::math::Rotate({-1, 0}, angle) * (speed * dt);
            transform().SetPosition({p.x + d.x, p.y + d.y, p.z});
        } else if (!oneway) {
            reverse = true;
            transform().localScale.x = -std::fabs(transform().localScale.x);
        }
    }
}

void Passerby::Update() { Walk(engine::Time::Get().deltaTime); }

void Garbageman::Describe(engine::TypeBuilder<Garbageman>& t) {
    // Inherit takes over what Passerby described, so only the additional fields are listed.
    t.Inherit<Passerby>()
        .Field("anim", &Garbageman::anim)
        .Field("garbageOnFloor", &Garbageman::garbageOnFloor)
        .Field("offset", &Garbageman::offset)
        .Field("garbage", &Garbageman::garbage);
}

// Replaces the plain walk of Passerby. While a piece is being picked up the walker stands still
// for one second; otherwise he looks for a piece just ahead and calls Walk only if there is none.
void Garbageman::Update() {
    const float dt = engine::Time::Get().deltaTime;
    if (pickingUp) {
        pickUpTimer += dt;
        if (pickUpTimer >= 1) {
            pickingUp = false;
            pickUpTimer = 0;
        }
        return;
    }
    // The probe point lies offset units ahead in the walking direction. At x = 3 with an offset of
    // 0.5 it is 2.5 when walking left and 3.5 when walking right.
    const float ahead = transform().position().x + (reverse ? offset : -offset);
    for (auto& g : garbageOnFloor) {
        if (!g || !g->gameObject()->activeInHierarchy()) continue;
        // Positions change in steps and seldom match exactly, so a piece counts when it is within
        // 0.1 of the probe point.
        if (std::fabs(g->transform().position().x - ahead) > 0.1f) continue;
        Trigger(anim.get(), "PickUp");
        if (garbage) {
            // The held garbage takes on the look of the piece found, read before RemoveTrigger
            // takes that piece away.
            if (auto* sr = g->GetComponent<engine::SpriteRenderer>()) garbage->sprite = sr->sprite;
        }
        g->RemoveTrigger();
        pickingUp = true;
        return;
    }
    Walk(dt);
}

// ---- Sheriff --------------------------------------------------------------------------------

namespace {
// Every placement of the sheriff writes these two values, so only his x changes during the patrol.
constexpr float kPatrolY = -4.26f;
constexpr float kPatrolZ = -0.1325f;
}  // namespace

void Sheriff::Describe(engine::TypeBuilder<Sheriff>& t) {
    t.Field("startX", &Sheriff::startX)
        .Field("endX", &Sheriff::endX)
        .Field("notif", &Sheriff::notif)
        .Field("anim", &Sheriff::anim)
        .Field("pakkuAnim", &Sheriff::pakkuAnim)
        .Field("dialogue", &Sheriff::dialogue)
        .Field("pauseInterval", &Sheriff::pauseInterval)
        .Field("moveSpeed", &Sheriff::moveSpeed)
        .Field("patrollingVillage", &Sheriff::patrollingVillage)
        .Method("Distracted", &Sheriff::Distracted)
        .Method("Reverse", &Sheriff::Reverse);
}

// Puts him exactly on startX. The next unpaused Update then takes the branch for x at or beyond
// startX, which turns him towards endX and moves him just inside the patrol range.
void Sheriff::ResetPatrol() {
    if (notif) notif->SetActive(false);
    transform().SetPosition({startX, kPatrolY, kPatrolZ});
    timer = pauseTimer = 0;
    caught = false;
    Trigger(anim.get(), "Reset");
}

void Sheriff::Awake() { ResetPatrol(); }

void Sheriff::OnEnable() {
    ResetPatrol();
    transform().localScale = {1, 1, 1};
    reverse = false;
}

void Sheriff::Reverse() {
    reverse = true;
    transform().localScale.x = -1;
    // The extra 0.01 puts him just past endX, so the next Update does not take him for having
    // arrived again and he can walk back.
    transform().SetPosition({endX + 0.01f, kPatrolY, kPatrolZ});
}

// Sends him away for good: he turns towards larger x, and the huge pauseInterval keeps him from
// stopping on the way. The startX of -250 is also the mark by which Update knows to switch him off
// on arrival, so the two values must change together.
void Sheriff::Distracted() {
    startX = -250;
    reverse = true;
    transform().localScale.x = -1;
    pauseInterval = 10000;
    moveSpeed = 2;
    SaveManager::SaveSleep("SheriffInu");
    SaveManager::SaveSleep("SheriffInu_Patrolling");
}

// The patrol runs from startX down to endX and back, so startX has to be the larger. Once caught
// is set nothing moves until ResetPatrol clears it.
void Sheriff::Update() {
    if (caught) return;
    const float dt = engine::Time::Get().deltaTime;
    timer += dt;
    // He walks for pauseInterval seconds and then stands for one. Both timers go back to zero
    // together, which starts the next stretch of walking.
    if (timer > pauseInterval) {
        if (anim) anim->SetBool("Paused", true);
        pauseTimer += dt;
        if (pauseTimer >= 1) timer = pauseTimer = 0;
        return;
    }
    if (anim) anim->SetBool("Paused", false);
    const float x = transform().position().x;
    if (x <= endX) {
        const bool heist = SaveManager::save && SaveManager::save->_currentActivity == 172;
        // At endX he catches the player only during activity 172 and when not set to patrol the
        // village. Otherwise he turns back.
        if (heist && !patrollingVillage) {
            caught = true;
            if (notif) notif->SetActive(true);
            Trigger(anim.get(), "Angry");
            if (dialogue) Services().conversations().StartAt(*dialogue, 0);
            if (pakkuAnim && pakkuAnim->gameObject()->activeInHierarchy()) pakkuAnim->SetTrigger("Run");
        } else {
            Reverse();
        }
    } else if (x < startX) {
        transform().SetPosition({x + (reverse ? 1 : -1) * moveSpeed * dt, kPatrolY, kPatrolZ});
    } else {
        if (startX == -250) {
            gameObject()->SetActive(false);
            return;
        }
        reverse = false;
        transform().localScale.x = 1;
        transform().SetPosition({startX - 0.01f, kPatrolY, kPatrolZ});
    }
}

// ---- MoonPhase ------------------------------------------------------------------------------

int MoonPhase::Phase(int year, int month, int day) {
    // A day that the year lacks (29 February) counts as the month's last.
    day = std::clamp(day, 1, engine::DateTime::DaysInMonth(year, std::clamp(month, 1, 12)));
    // Uses the same time of day as the reference, so the difference is a whole number of days.
    const auto at = engine::DateTime::FromYMD(year, std::clamp(month, 1, 12), day, 20, 35, 0);
    const auto ref = engine::DateTime::FromYMD(1970, 1, 7, 20, 35, 0);
    const long long ms = (at - ref).ticks / 10000;
    const long long s = ms / 1000;
    // Length of the cycle in seconds, about 29.53 days. The last day of a cycle is therefore a
    // partial one, which is where the value 30 comes from.
    const long long lunar = 2551443;
    long long r = s % lunar;
    if (r < 0) r += lunar;  // dates before the reference count back from it
    return static_cast<int>(r / 86400) + 1;
}

void MoonPhase::Describe(engine::TypeBuilder<MoonPhase>& t) {
    t.Field("date", &MoonPhase::date)
        .Field("sr", &MoonPhase::sr)
        .Field("moonSprites", &MoonPhase::moonSprites)
        .Field("glow", &MoonPhase::glow)
        .Method("Evaluate", &MoonPhase::Evaluate);
}

// The phase is used directly as an index into moonSprites. A phase outside the list shows the last
// sprite, so with 30 sprites (0 to 29) phase 30 shows number 29. The glow is lit on days 13 to 15,
// and the sprite is mirrored before day 14.
void MoonPhase::Show(int p) {
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    if (sr && p >= 0 && p < static_cast<int>(moonSprites.size())) sr->sprite = moonSprites[static_cast<std::size_t>(p)];
    else if (sr && !moonSprites.empty()) sr->sprite = moonSprites.back();
    if (glow) glow->SetActive(p >= 13 && p <= 15);
    if (sr) sr->flipX = p < 14;
}

void MoonPhase::Start() {
    const auto now = GameManager::CurrentTime();
    Show(Phase(now.Year(), now.Month(), now.Day()));
}

// Shows the moon of the chosen month and day in the current year, whereas Start shows today's.
void MoonPhase::Evaluate() {
    const auto now = GameManager::CurrentTime();
    Show(Phase(now.Year(), date.month, date.day));
}

// ---- Travel icons ---------------------------------------------------------------------------

bool TravelIcon::TravelCondition::Viable() const {
    if (alwaysViable) return true;
    const GameManager* gm = GM();
    // A condition for all day holds even without a game manager; one for a particular cycle then
    // fails.
    return cycle == GameManagerTypes::Cycle::AllDay || (gm && cycle == gm->_cycle);
}

// Finds the x positions for icons at both edges of a location. Returns false and leaves both
// outputs alone if the location has no borders. The margin m applies only where the camera is not
// snapped; the snapped cases use a fixed 0.45.
bool TravelEdges(GameManagerTypes::SubLocation location, float m, float& leftX, float& rightX) {
    CameraManager* cm = CameraManager::instance;
    const auto* b = cm ? cm->FindBorders(location) : nullptr;
    if (!b) return false;
    // A found border implies that the camera manager exists, so cm needs no further test.
    const float w = cm->CamWidth();
    using F = CameraManager::FixedSnap;
    switch (b->fixedSnapPosition) {
        // Snapped left, the view reaches from minX to minX + w. With minX at -5 and a width of 6
        // the edges come out at -4.55 and 0.55.
        case F::LEFT: leftX = b->minX + 0.45f; rightX = b->minX + w - 0.45f; break;
        case F::CENTER: leftX = b->minX - w + 0.45f; rightX = b->minX + w - 0.45f; break;
        case F::RIGHT: leftX = b->maxX - w + 0.45f; rightX = b->maxX - 0.45f; break;
        default: leftX = b->minX + m; rightX = b->maxX - m; break;
    }
    return true;
}

void TravelIcon::Describe(engine::TypeBuilder<TravelIcon>& t) {
    t.Field("travelConditions", &TravelIcon::travelConditions)
        .Field("snapSettings", &TravelIcon::snapSettings)
        .Field("location", &TravelIcon::location)
        .Field("worldItem", &TravelIcon::worldItem)
        .Method("Travel", &TravelIcon::Travel)
        .Method("Snap", &TravelIcon::Snap);
}

void TravelIcon::Start() { Snap(); }

void TravelIcon::Travel() {
    GameManager* gm = GM();
    if (!gm) return;
    if (Services().pages().AnyPageActive()) {
        engine::Log("go back");
        return;
    }
    // The first viable condition wins and the rest are ignored, so an entry that is always viable
    // has to stand after the more particular ones. If none is viable nothing happens.
    for (const auto& c : travelConditions)
        if (c.Viable()) {
            gm->SetActivity(c.activity, false, true);
            return;
        }
}

void TravelIcon::Snap() {
    if (!SnapActive()) return;
    float l = 0, r = 0;
    if (!TravelEdges(location, 0.36f, l, r)) return;
    const bool left = snapSettings == SnapToEdges::LEFT;
    angle = left ? 0 : 180;
    // An icon drawn on the interface is moved through its world point and projected at once. One
    // without a worldItem is itself an object in the world, so its own transform moves and y and z
    // stay.
    if (worldItem) {
        worldItem->worldPos.x = left ? l : r;
        worldItem->UpdatePosition();
    } else {
        auto p = transform().position();
        transform().SetPosition({left ? l : r, p.y, p.z});
    }
}

void TravelIndicator::Describe(engine::TypeBuilder<TravelIndicator>& t) {
    t.Field("conditions", &TravelIndicator::conditions)
        .Field("snapSettings", &TravelIndicator::snapSettings)
        .Field("location", &TravelIndicator::location)
        .Method("Snap", &TravelIndicator::Snap);
}

void TravelIndicator::Start() { Snap(); }

void TravelIndicator::Snap() {
    if (snapSettings == TravelIcon::SnapToEdges::NONE) return;
    float l = 0, r = 0;
    if (!TravelEdges(location, 0.4f, l, r)) return;
    auto p = transform().position();
    transform().SetPosition({snapSettings == TravelIcon::SnapToEdges::LEFT ? l : r, p.y, p.z});
}

// ---- Ambient --------------------------------------------------------------------------------

void CalenderUpdate::Describe(engine::TypeBuilder<CalenderUpdate>& t) {
    t.Field("dayText", &CalenderUpdate::dayText)
        .Field("monthText", &CalenderUpdate::monthText)
        .Field("_months", &CalenderUpdate::_months)
        .Method("Ready", &CalenderUpdate::Ready)
        .Method("SetInactive", &CalenderUpdate::SetInactive);
}

void CalenderUpdate::Update() {
    const auto now = GameManager::CurrentTime();
    if (dayText) dayText->text = std::to_string(now.Day());
    // Months count from 1 and the list from 0. If the list is too short the old text stays.
    const int m = now.Month() - 1;
    if (monthText && m >= 0 && m < static_cast<int>(_months.size())) monthText->text = _months[static_cast<std::size_t>(m)];
}

void CalenderUpdate::Ready() {
    Services().diary().ShowNewest();
}

void ClockScript::Describe(engine::TypeBuilder<ClockScript>& t) {
    t.Field("animator", &ClockScript::animator).Field("animationTrigger", &ClockScript::animationTrigger);
}

void ClockScript::FixedUpdate() {
    const auto now = GameManager::CurrentTime();
    // Strikes on the full hour. The condition holds for a whole second, so several fixed steps may
    // set the trigger.
    if (now.Minute() == 0 && now.Second() == 0) Trigger(animator.get(), animationTrigger);
}

void DestroyThis::Describe(engine::TypeBuilder<DestroyThis>& t) { t.Field("destroyTime", &DestroyThis::destroyTime); }

void DestroyThis::Update() {
    timer += engine::Time::Get().deltaTime;
    if (timer >= destroyTime) world()->Destroy(gameObject());
}

void LightFlicker::Describe(engine::TypeBuilder<LightFlicker>& t) {
    t.Field("sr", &LightFlicker::sr)
        .Field("intensity", &LightFlicker::intensity)
        .Field("minAlpha", &LightFlicker::minAlpha)
        .Field("maxAlpha", &LightFlicker::maxAlpha)
        .Field("speed", &LightFlicker::speed);
}

void LightFlicker::Awake() {
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
}

void LightFlicker::Update() {
    const float dt = engine::Time::Get().deltaTime;
    timer += dt;
    // Here intensity is a time: the seconds between two new random targets. The alpha glides
    // towards the target at a rate set by speed instead of jumping to it.
    if (timer >= intensity) {
        timer = 0;
        target = engine::Random::Shared().Range(minAlpha, maxAlpha);
    }
    if (sr) sr->color.a = engine::math::Lerp(sr->color.a, target, dt * speed);
}

void Rotate::Describe(engine::TypeBuilder<Rotate>& t) {}

void Rotate::Start() { startScaleX = transform().localScale.x; }

void Rotate::Update() {
    // 100 degrees a second makes a full turn in 3.6 s. The remainder keeps the angle small, so it
    // does not lose precision over a long run.
    angle = std::fmod(angle + 100 * engine::Time::Get().deltaTime, 360.0f);
    // Scaling the width by the cosine makes a flat picture seem to spin: full width at 0 degrees,
    // nothing at 90, mirrored at 180. It works from the width stored in Start, since scaling the
    // current one would shrink it for good.
    transform().localScale.x = startScaleX * std::cos(angle * engine::math::Deg2Rad);
}

void Scarf::Describe(engine::TypeBuilder<Scarf>& t) {
    t.Field("watchedObjects", &Scarf::watchedObjects).Field("line", &Scarf::line);
}

void Scarf::Awake() {
    if (!line) line = GetComponent<engine::LineRenderer>();
}

void Scarf::Update() {
    if (!line) return;
    // One line point for each watched object. An object that has gone leaves its point where it
    // last was.
    line->positions.resize(watchedObjects.size());
    for (std::size_t i = 0; i < watchedObjects.size(); ++i)
        if (watchedObjects[i]) line->positions[i] = watchedObjects[i]->transform().position();
    // Assigned every frame, so the line follows when the game manager changes its material.
    if (GM()) line->sharedMaterial.material = GM()->nightMat;
}

void SetInactive::Describe(engine::TypeBuilder<SetInactive>& t) {
    t.Method("SetAactiveFalse", &SetInactive::SetAactiveFalse).Method("Destroy", &SetInactive::Destroy);
}

void SetInactive::Destroy() { world()->Destroy(gameObject()); }

void SetInactiveOnFocus::Describe(engine::TypeBuilder<SetInactiveOnFocus>& t) {}

void SetInactiveOnFocus::Update() {
    if (SaveManager::save && SaveManager::save->_currentActivity == 32) gameObject()->SetActive(false);
}

void Shrine::Describe(engine::TypeBuilder<Shrine>& t) {
    t.Field("fill", &Shrine::fill).Field("glow", &Shrine::glow).Field("colorCharge", &Shrine::colorCharge);
}

void Shrine::Awake() {
    // The resting position is kept because FixedUpdate computes each offset from it. Working from
    // the current position would let the fill drift.
    if (fill) fillRest = fill->transform().localPosition;
}

void Shrine::FixedUpdate() {
    const float battery = Services().device().BatteryLevel();
    if (fill) {
        // From 95 percent upwards the battery counts as full. Below that the fill sinks by the
        // missing share: at 0.4 it sits 0.6 units under its resting place.
        if (battery < 0.95f) {
            fill->transform().localPosition = {fillRest.x, fillRest.y - (1 - battery), fillRest.z};
            if (glow) glow->SetActive(false);
        } else {
            fill->transform().localPosition = fillRest;
            if (glow) glow->SetActive(true);
        }
        fill->color = Services().device().Charging() ? colorCharge : engine::Color::White();
    }
}

void CycleSwitch::Describe(engine::TypeBuilder<CycleSwitch>& t) {
    t.Field("day", &CycleSwitch::day).Field("night", &CycleSwitch::night);
}

void CycleSwitch::Update() {
    // Without a game manager it counts as day. The objects are switched only when their state
    // differs, which spares needless calls every frame.
    const bool isNight = GM() && GM()->_cycle == GameManagerTypes::Cycle::Night;
    if (day && day->activeSelf() == isNight) day->SetActive(!isNight);
    if (night && night->activeSelf() != isNight) night->SetActive(isNight);
}

void CarrotCounterText::Describe(engine::TypeBuilder<CarrotCounterText>& t) { t.Field("text", &CarrotCounterText::text); }

void CarrotCounterText::Update() {
    if (!text) text = GetComponent<engine::TextBox>();
    if (!text || !SaveManager::save) return;
    const std::string shown = std::to_string(SaveManager::save->carrots);
    // Written only when the number has changed, so the text box is not touched every frame.
    if (text->text != shown) text->text = shown;
}

// ---- World taps -----------------------------------------------------------------------------

void RouteWorldTaps() {
    GameManager* gm = GM();
    if (!gm || engine::Input::touchCount() == 0) return;
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase != engine::TouchPhase::Ended) return;
    // A tap is a touch that ended less than 2 units from where it began and was hardly moving at
    // the end. A finger that travelled 5 units was dragging and is ignored.
    if ((t.position - t.startPosition).magnitude() >= 2) return;
    if (t.deltaPosition.magnitude() >= 2) return;
    if (engine::EventSystem::IsPointerOverUI(t.position)) return;
    // A page, a popup or a fade holds the player's attention; a tap that began on the
    // interface (the close button of a page that is gone now) is not the world's either.
    if (Services().pages().UIActive() || engine::EventSystem::PressBeganOverUI(t.fingerId)) return;
    if (GameManager::noInteract) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 w = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    engine::Object* hit = gm->TapQuery(w.xy());
    UIWorldItem* prompt = gm->useItem.get();
    if (prompt && prompt->IsOpen()) prompt->Trigger("Close");
    // The tag selects the handler, and the component is then looked up. An object with a tag but
    // without the matching component does nothing.
    if (hit) {
        const std::string& tag = hit->tag;
        if (tag == "carrot") {
            // The farm's own gate decides: only the ripe carrot, and not while Pilco fertilises it.
            if (CarrotFarm* farm = CarrotFarm::instance) farm->CollectCarrot();
        } else if (tag == "interactableObject") {
            // These characters respond only after the tutorial. The conversation service gets the
            // first chance, and the ad service is asked only if no conversation started.
            if (gm->TutorialFinished())
                if (!Services().conversations().Start(*hit)) Services().ads().StartAdCharacter(*hit);
        } else if (tag == "InteractItem") {
            if (auto* i = hit->GetComponent<InteractItem>()) i->OnTap();
        } else if (tag == "Item") {
            auto* spot = hit->GetComponent<UseItem>();
            // The -1 stands in when there is no save. A spot whose activity is already running
            // opens no prompt.
            const int running = SaveManager::save ? SaveManager::save->_currentActivity : -1;
            if (spot && prompt && spot->activityNum != running && !prompt->IsOpen()) {
                const engine::Vector3 p = hit->transform().position();
                prompt->worldPos = {p.x, p.y + 0.4f, p.z};
                prompt->UpdatePosition();
                prompt->Trigger("Open");
                // Remembers which activity the prompt was opened for, since the prompt is shared
                // by all spots.
                gm->itemactivitynum = spot->activityNum;
            }
        } else if (tag == "fertiliser") {
            if (SaveManager::save && SaveManager::save->fertiliser >= 1 && FertiliserSystem::instance)
                FertiliserSystem::instance->UseFertiliser();
        } else if (tag == "AddItemTrigger") {
            if (auto* a = hit->GetComponent<AddItemTrigger>()) a->PickUpItem();
        }
    }
    if (prompt && prompt->IsOpen()) prompt->Trigger("Close");
}
