/*
 * Runs fishing from the cast to the pouch, with the rarity rules and the effects around it.
 * FishingScript::Update paces the casts; Fish may raise a bite bubble, a click while it shows
 * starts a short wait, and CaughtFish then draws a rarity, lets GetFish pick a kind, records a
 * first catch in the save and adds the item to the inventory. FishMovement carries the picture of
 * the catch towards the interface, and CatchRarity and NewFishBanner hide themselves after a time.
 * FishingRod pulses while highlighted, and FishFlair bends the line in the water.
 */
#include "collections/fishing_script.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"
#include "scenes/scene_data.h"
#include "ui/ui_controller.h"

// ---- the rules ----------------------------------------------------------------------------------

FishingTypes::Rarity FishingTypes::Fishes::RarityOfPrice(int price) {
    // Tested from the top down, so each bound belongs to the higher rarity: 50 is Rare, 49 is
    // Uncommon, and whatever costs less than 10 is Garbage.
    if (price >= 100) return Rarity::Legendary;
    if (price >= 50) return Rarity::Rare;
    if (price >= 20) return Rarity::Uncommon;
    if (price >= 10) return Rarity::Common;
    return Rarity::Garbage;
}

FishingTypes::Rarity FishingTypes::Fishes::GetRarity() const {
    const PilcoItem* item = PilcoItemData::Instance()->At(itemNum);
    // An item the catalogue does not have counts as price 0 and so as Garbage.
    return RarityOfPrice(item ? item->price : 0);
}

// One matching span is enough. A fish without timings is in season at no hour.
bool FishingTypes::Fishes::InSeason(int hour) const {
    for (const auto& t : timings)
        if (t.Check(hour)) return true;
    return false;
}

const char* FishingTypes::RarityName(Rarity r) {
    switch (r) {
        case Rarity::Common: return "Common";
        case Rarity::Uncommon: return "Uncommon";
        case Rarity::Rare: return "Rare";
        case Rarity::Legendary: return "Legendary";
        case Rarity::Garbage: return "Garbage";
    }
    return "?";
}

// Expects a draw from 0 up to 100, or up to 50 with luck. The result is never Garbage: rubbish is
// rolled separately in GetFish, once the rarity is Common.
FishingTypes::Rarity FishingTypes::RarityOfDraw(float draw) {
    if (draw <= 0.1f) return Rarity::Legendary;
    if (draw <= 2.0f) return Rarity::Rare;
    if (draw <= 10.0f) return Rarity::Uncommon;
    return Rarity::Common;
}

// The chances are the widths of RarityOfDraw's bands over the span, so the two must change
// together. Rare covers 0.1 to 2.0, hence 1.9: 1.9% normally and 3.8% with luck. Common takes what
// is left above 10, which is 90% or 80%.
float FishingTypes::RarityChance(Rarity r, bool luck) {
    const float span = luck ? 50.0f : 100.0f;
    switch (r) {
        case Rarity::Legendary: return 0.1f / span;
        case Rarity::Rare: return 1.9f / span;
        case Rarity::Uncommon: return 8.0f / span;
        case Rarity::Common: return (span - 10.0f) / span;
        case Rarity::Garbage: return 0;
    }
    return 0;
}

// The order matters to the fish book, which lists its pages in it and takes a shared kind from the
// first file that has it.
const std::vector<std::string>& FishingTypes::SpotFiles() {
    static const std::vector<std::string> files = {"data/fish/lake.json", "data/fish/mountain_stream.json",
                                                   "data/fish/ice_hole.json", "data/fish/pier.json"};
    return files;
}

// Gives no spot when the file cannot be read or parsed, with the reason in `error` if the caller
// passed one. Exceptions end the same way, so callers have a single failure to handle.
std::optional<FishingTypes::FishingSpot> FishingTypes::FishingSpot::LoadResource(const std::string& path,
                                                                                 std::string* error) {
    try {
        const auto text = engine::files::ReadFile(engine::Resources::PathOf(path));
        if (!text) {
            if (error) *error = "cannot read " + path;
            return std::nullopt;
        }
        FishingSpot spot;
        std::string why;
        if (!engine::FromJson(*text, spot, &why)) {
            if (error) *error = path + ": " + why;
            return std::nullopt;
        }
        return spot;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// ---- the rod --------------------------------------------------------------------------------------

void FishingScript::Describe(engine::TypeBuilder<FishingScript>& t) {
    t.Field("percentage", &FishingScript::percentage)
        .Field("garbagePercentage", &FishingScript::garbagePercentage)
        .Field("_Notification", &FishingScript::_Notification)
        .Field("_fish", &FishingScript::_fish)
        .Field("hookPosition", &FishingScript::hookPosition)
        .Field("_fishes", &FishingScript::_fishes)
        .Field("anim", &FishingScript::anim)
        .Field("castEvery", &FishingScript::castEvery)
        .Field("spotData", &FishingScript::spotData)
        .Field("rod", &FishingScript::rod)
        .Method("Fish", &FishingScript::Fish)
        .Method("CaughtFish", &FishingScript::CaughtFish);
}

int FishingScript::RandomInt(int minInclusive, int maxExclusive) {
    // A generator set in `random` takes the place of the shared one, which makes the draws
    // repeatable when it is seeded.
    return (random ? *random : engine::Random::Shared()).Range(minInclusive, maxExclusive);
}

float FishingScript::RandomFloat(float min, float max) {
    return (random ? *random : engine::Random::Shared()).Range(min, max);
}

void FishingScript::Awake() {
    if (!spotData.empty()) {
        std::string error;
        if (auto spot = FishingSpot::LoadResource(spotData, &error)) {
            // The file's values replace those set on the component.
            percentage = spot->percentage;
            garbagePercentage = spot->garbagePercentage;
            _fishes = std::move(spot->fishes);
        } else {
            engine::LogWarning("Fishing spot not loaded: " + error + "; nothing bites here");
        }
    }
    // A hook set on the component wins over the child named "Hook". With neither, the bubble and
    // the leaping catch use this object's own place.
    if (!hookPosition)
        if (engine::Transform* hook = transform().Find("Hook")) hookPosition = engine::Ref<engine::Object>(hook->gameObject());
}

void FishingScript::Start() {
    LoadFish();
    // Nothing caught yet anywhere: the rod glows, so a newcomer knows where to look.
    const auto* s = SaveManager::save.get();
    // A missing save counts as nothing caught, as does an empty record.
    if (rod && !(s && s->fishSave && !s->fishSave->empty())) rod->Highlight();
}

void FishingScript::LoadFish() {
    const auto* s = SaveManager::save.get();
    for (auto& f : _fishes) {
        // `_virgin` reads the other way round from its name: true means the kind is already in the
        // save's record. It is cleared first so that a reload follows the current save.
        f._virgin = false;
        if (s && s->fishSave)
            for (const auto& caught : *s->fishSave)
                if (caught.item == f.itemNum) f._virgin = true;
    }
}

bool FishingScript::BubbleShowing() const { return _newNotif && _newNotif->activeSelf(); }

void FishingScript::ShowBubble() {
    // The bubble is made on the first bite and then switched on and off. If the template cannot be
    // made, BubbleShowing stays false and no click can lead to a catch.
    if (!_newNotif) {
        engine::Object* parent = hookPosition ? hookPosition.get() : gameObject();
        engine::Object* o = world()->InstantiateTemplate(_Notification, parent);
        if (!o) {
            engine::LogWarning("No bite bubble template " + _Notification);
            return;
        }
        _newNotif = engine::Ref<engine::Object>(o);
    }
    _newNotif->SetActive(true);
}

void FishingScript::HideBubble() {
    if (_newNotif) _newNotif->SetActive(false);
}

void FishingScript::OnDisable() {
    // A bite or a pending catch must not carry over to the next time the component is enabled.
    HideBubble();
    catchingFish = false;
}

void FishingScript::Fish() {
    // `caughtTimer` is a lock of 0.1 s shared with CaughtFish; it swallows calls that follow too
    // closely on one another.
    if (caughtTimer > 0) return;
    caughtTimer += 0.1f;
    // The upper bound is exclusive, so the roll is 1 to 99: a percentage of 0 gets no bite, 99 or
    // more gets one on each roll. An open page also prevents the bite.
    if (percentage >= RandomInt(1, 100) && !Services().pages().AnyPageActive()) {
        ShowBubble();
        fishTimer = 1;
    }
}

void FishingScript::Update() {
    const float dt = engine::Time::Get().deltaTime;
    // The activity's own animation has no cast event: the rod keeps its own rhythm.
    if (castEvery > 0 && !BubbleShowing() && !catchingFish) {
        castTimer += dt;
        if (castTimer >= castEvery) {
            castTimer = 0;
            Fish();
        }
    }
    // The click is read before the bubble's time is counted down, so one in the bubble's last
    // frame still lands the fish. It may fall anywhere on the screen.
    if (BubbleShowing() && engine::Input::GetMouseButtonDown(0)) {
        catchingFish = true;
        catchTime = 0;
        HideBubble();
    }
    if (catchingFish) {
        catchTime += dt;
        if (catchTime > 0.1f) {
            // A page opened during the short wait loses the catch; it is not kept for later, since
            // `catchingFish` is cleared either way.
            if (!Services().pages().AnyPageActive()) {
                if (anim) anim->SetTrigger("CaughtFish");
                CaughtFish();
            }
            catchingFish = false;
        }
    }
    if (BubbleShowing()) {
        fishTimer -= dt;
        if (fishTimer <= 0) HideBubble();
    }
    if (caughtTimer > 0) caughtTimer = std::max(0.0f, caughtTimer - dt);
}

// Returns an index into `_fishes`, not an item number, or -1 when nothing fits. The loop runs at
// most twice: a rarity with no candidates falls back to Common, and Common without candidates ends
// it.
int FishingScript::GetFish(Rarity rarity) {
    const int hour = GameManager::CurrentTime().Hour();
    for (;;) {
        _fishList.clear();
        bool rubbish = false;
        // The roll is 0 to 99, so a `garbagePercentage` of 20 passes for 0 to 20, 21 values of
        // 100. Rubbish is then gathered regardless of hour and conditions.
        if (rarity == Rarity::Common && garbagePercentage >= RandomInt(0, 100)) {
            rubbish = true;
            for (int i = 0; i < static_cast<int>(_fishes.size()); ++i)
                if (_fishes[static_cast<std::size_t>(i)].GetRarity() == Rarity::Garbage) _fishList.push_back(i);
        } else {
            for (int i = 0; i < static_cast<int>(_fishes.size()); ++i) {
                const Fishes& f = _fishes[static_cast<std::size_t>(i)];
                // A fish has to match the rarity, the hour and all its conditions; one without
                // conditions passes that last test.
                if (f.GetRarity() != rarity || !f.InSeason(hour)) continue;
                bool all = true;
                for (const auto& c : f.conditions)
                    if (!c.Check()) {
                        all = false;
                        break;
                    }
                if (all) _fishList.push_back(i);
            }
        }
        // A spot without rubbish gives a common fish instead of the rubbish it has none of.
        if (_fishList.empty() && rubbish) {
            // This second look goes by rarity and hour and leaves the conditions aside.
            for (int i = 0; i < static_cast<int>(_fishes.size()); ++i) {
                const Fishes& f = _fishes[static_cast<std::size_t>(i)];
                if (f.GetRarity() == Rarity::Common && f.InSeason(hour)) _fishList.push_back(i);
            }
        }
        // All candidates are equally likely; the exclusive upper bound keeps the index inside the
        // list.
        if (!_fishList.empty()) return _fishList[static_cast<std::size_t>(RandomInt(0, static_cast<int>(_fishList.size())))];
        if (rarity == Rarity::Common) {
            engine::LogWarning(std::string("no fish available:") + RarityName(rarity));
            return -1;
        }
        rarity = Rarity::Common;
    }
}

void FishingScript::CaughtFish() {
    // Guards against a second call for the same catch, as this method can also be called by its
    // registered name.
    if (caughtTimer > 0) return;
    caughtTimer += 0.1f;
    if (_fishes.empty()) {
        engine::LogWarning("This fishing spot has no fish: nothing bites");
        return;
    }
    // Luck cuts the draw to 0 to 50, which takes the whole loss from Common and doubles the
    // others: Legendary goes from 0.1 in 100 to 0.1 in 50.
    const float draw = RandomFloat(0, SaveManager::HasFishingLuck() ? 50.0f : 100.0f);
    const Rarity drawn = RarityOfDraw(draw);
    // This is the rarity as drawn. GetFish may still step down to Common or to rubbish, so the
    // fish itself can be of another one.
    lastRarity = drawn;
    ShowRarity(drawn);
    const int index = GetFish(drawn);
    if (index < 0) return;
    if (rod) rod->StopHighlight();
    Fishes& f = _fishes[static_cast<std::size_t>(index)];
    const PilcoItem* item = PilcoItemData::Instance()->At(f.itemNum);
    if (!item) {
        engine::LogWarning("Fish item " + std::to_string(f.itemNum) + " is not in the catalogue: nothing caught");
        return;
    }
    lastCatch = f.itemNum;
    if (auto* s = SaveManager::save.get()) {
        bool known = false;
        // The save is searched again because `_virgin` belongs to one entry of this spot: the kind
        // may have been recorded since LoadFish, or through another entry with the same item.
        if (s->fishSave)
            for (const auto& c : *s->fishSave) known = known || c.item == f.itemNum;
        if (!f._virgin && !known) {
            // The record is created with the first fish, so until then it is absent, not empty.
            if (!s->fishSave) s->fishSave.emplace();
            FishSave record;
            record.item = f.itemNum;
            // The in-game day, not the computer's; the fish book turns this number back into a
            // date.
            record.caughtDate = GameManager::CurrentTime().ToOADateFloat();
            s->fishSave->push_back(record);
            if (UIController::instance && UIController::instance->NewFishCaught)
                if (auto* banner = UIController::instance->NewFishCaught->GetComponent<NewFishBanner>()) banner->Show(f.itemNum);
            engine::Log("First " + item->name.EN + " caught");
        }
        f._virgin = true;
    }
    // The catch leaps from the hook and flies into the pouch.
    engine::Object* hook = hookPosition ? hookPosition.get() : gameObject();
    engine::Object* jump = world()->CreateObject("CaughtFish", nullptr);
    jump->transform().SetPosition(hook->transform().position());
    auto* sr = jump->AddComponent<engine::SpriteRenderer>();
    const auto icon = PilcoItemData::Instance()->At(f.itemNum)->icon();
    sr->sprite = engine::Sprite(icon ? "art/" + icon->resourcePath + ".svg" : "art/ui/item_neutral.svg");
    sr->sortingLayer.index = engine::SortingLayer::IndexOf("Effects");
    auto* move = jump->AddComponent<FishMovement>();
    move->itemNum = f.itemNum;
    // Sideways the speed is -1 to 0.95 and upwards 4 to 4.95, as the integer rolls stop one short
    // of their upper bounds.
    move->velocity = {static_cast<float>(RandomInt(-20, 20)) * 0.05f, 4.5f + static_cast<float>(RandomInt(-10, 10)) * 0.05f, 0};
    // The fish enters the inventory at once. The leap is a picture, so the catch does not depend
    // on that object living to its end.
    Services().inventory().Add(f.itemNum);
}

void FishingScript::ShowRarity(Rarity r) {
    UIController* ui = UIController::instance;
    if (!ui || !ui->rarityIcon) return;
    // The enum's value is the index of the sprite, so `raritySprites` has to follow the order of
    // Rarity. A rarity past the end of the list leaves the badge untouched.
    const auto at = static_cast<std::size_t>(r);
    if (at >= ui->raritySprites.size()) return;
    ui->rarityIcon->sprite = ui->raritySprites[at];
    if (auto* badge = ui->rarityIcon->gameObject()->GetComponent<CatchRarity>()) badge->Show();
}

// ---- the rod's highlight --------------------------------------------------------------------------

void FishingRod::Describe(engine::TypeBuilder<FishingRod>& t) {
    t.Field("sr", &FishingRod::sr).Field("highlighted", &FishingRod::highlighted).Method("Highlight", &FishingRod::Highlight);
}

void FishingRod::Awake() {
    if (!sr) sr = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    loadedAt_ = engine::Time::Get().time;
    // The rod's glow starts out invisible, unless it was set as highlighted beforehand.
    if (sr && !highlighted) sr->color = engine::Color{1, 1, 1, 0};
}

void FishingRod::OnEnable() {
    // A non-zero `listener_` means already connected, so enabling twice does not connect twice.
    if (listener_ || !world()) return;
    listener_ = world()->scenes().sceneLoaded.Connect(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneLoaded(scene, mode); });
}

void FishingRod::OnDisable() {
    // The handler holds `this`, so it must be disconnected before the rod goes away.
    if (listener_ && world()) world()->scenes().sceneLoaded.Disconnect(listener_);
    listener_ = 0;
}

// The place the rod sits in arriving is no scene on top of it; anything loaded over it is.
void FishingRod::SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    // Other load modes are ignored here; just a scene added to the running ones can end the
    // highlight.
    if (mode != engine::LoadSceneMode::Additive) return;
    if (SceneData::currentScene && SceneData::currentScene->gameObject()->scene() == &scene) return;
    StopHighlight();
}

// Sets the flag alone; the colour follows in Update.
void FishingRod::Highlight() { highlighted = true; }

void FishingRod::StopHighlight() {
    highlighted = false;
    // Update does nothing once the flag is off, so the colour has to be cleared here or the glow
    // would freeze at its last strength.
    if (sr) sr->color = engine::Color{1, 1, 1, 0};
}

void FishingRod::Update() {
    if (!highlighted || !sr) return;
    // Transparent to white and back, once a second.
    const double t = engine::Time::Get().time - loadedAt_;
    // A triangle wave: 0 at 0 s, 0.5 at 0.5 s, 1 at 1 s, 0.5 at 1.5 s and 0 again at 2 s, so one
    // full pulse takes two seconds.
    const float k = static_cast<float>(1.0 - std::fabs(std::fmod(t, 2.0) - 1.0));
    sr->color = engine::Color{1, 1, 1, k};
}

// ---- the line in the water ------------------------------------------------------------------------

void FishFlair::Describe(engine::TypeBuilder<FishFlair>& t) {
    t.Field("line", &FishFlair::line).Field("curve", &FishFlair::curve);
}

float FishFlair::Draw13() { return (random ? *random : engine::Random::Shared()).Range(1.0f, 3.0f); }

void FishFlair::Start() {
    if (!line) line = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    if (!line) return;
    // All points start on the origin, so the line has no length until Update lays it out.
    line->positions.assign(kPoints, transform().position());
    // The line is lit as the world is: its own grey by day, through the night's blue after dark.
    if (GameManager::instance) line->SetMaterial(GameManager::instance->nightMat);
    offset = targetOffset = Draw13();
    loadedAt_ = engine::Time::Get().time;
}

void FishFlair::Update() {
    if (!line) return;
    const float dt = engine::Time::Get().deltaTime;
    lineTimer += dt;
    // `targetOffset` serves twice: it is the value `offset` eases towards and the number of
    // seconds until the next one is drawn.
    if (lineTimer > targetOffset) {
        targetOffset = Draw13();
        lineTimer = 0;
    }
    offset = engine::math::Lerp(offset, targetOffset, dt);
    const float since = static_cast<float>(engine::Time::Get().time - loadedAt_);
    // A period of 0 would make fmod return NaN and spoil all the points, so an empty curve uses 1.
    const float period = curve.length() > 0 ? curve.length() : 1.0f;
    const float first = curve.keys.empty() ? 0.0f : curve.keys.front().time;
    const engine::Vector3 origin = transform().position();
    line->positions.resize(kPoints);
    line->positions[0] = origin;
    engine::Vector3 previous{0, 0, 0};
    for (int i = 1; i < kPoints; ++i) {
        // The curve repeats: the wave goes on for as long as Pilco fishes.
        const float at = first + std::fmod(since + dt * static_cast<float>(i) * offset, period);
        const engine::Vector3 wave{static_cast<float>(i) / kPoints * 0.75f, curve.Evaluate(at), 0};
        engine::Vector3 d = wave - previous;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // The wave gives the direction and the step is fixed at 0.0625, so the segments keep their
        // length however steep the curve is. The test avoids a division by zero when the wave
        // point lies on the previous one.
        if (len > 0) d = d * (0.0625f / len);
        previous = previous + d;
        line->positions[static_cast<std::size_t>(i)] = origin + previous;
    }
}

// ---- the rarity badge -----------------------------------------------------------------------------

void CatchRarity::Describe(engine::TypeBuilder<CatchRarity>& t) { t.Field("showFor", &CatchRarity::showFor); }

// A new catch while the badge is up restarts its time. `shown` counts seconds and is negative
// while idle.
void CatchRarity::Show() {
    gameObject()->SetActive(true);
    shown = 0;
}

void CatchRarity::Update() {
    if (shown < 0) return;
    // Unscaled time, so the badge also goes away while the game's time stands still.
    shown += engine::Time::Get().unscaledDeltaTime;
    if (shown >= showFor) {
        shown = -1;
        gameObject()->SetActive(false);
    }
}

// ---- the banner of a new kind ---------------------------------------------------------------------

void NewFishBanner::Describe(engine::TypeBuilder<NewFishBanner>& t) { t.Field("showFor", &NewFishBanner::showFor); }

void NewFishBanner::Show(int itemNum) {
    PilcoItem* item = PilcoItemData::Instance()->At(itemNum);
    // An unknown item leaves the banner as it is, shown or hidden.
    if (!item) return;
    // The children are found by the names "Icon" and "Name"; one that is absent is skipped and the
    // banner still appears.
    if (engine::Transform* t = transform().Find("Icon"))
        if (auto* img = t->gameObject()->GetComponent<engine::Image>()) {
            const auto icon = item->icon();
            img->sprite = icon ? "art/" + icon->resourcePath + ".svg" : "art/ui/item_neutral.svg";
        }
    if (engine::Transform* t = transform().Find("Name"))
        if (auto* text = t->gameObject()->GetComponent<engine::TextBox>()) text->text = item->name.Get();
    gameObject()->SetActive(true);
    shown = 0;
}

void NewFishBanner::Update() {
    if (shown < 0) return;
    shown += engine::Time::Get().unscaledDeltaTime;
    // A click closes the banner early, but not in its first half second, so quick clicking does
    // not dismiss it unread.
    if (shown >= showFor || (shown > 0.5f && engine::Input::GetMouseButtonDown(0))) {
        shown = -1;
        gameObject()->SetActive(false);
    }
}

// ---- the leap -------------------------------------------------------------------------------------

void FishMovement::Describe(engine::TypeBuilder<FishMovement>& t) { t.Field("speed", &FishMovement::speed); }

void FishMovement::Update() {
    const float dt = engine::Time::Get().deltaTime;
    // `speed` is used as a clock: it gathers seconds and ends the leap at 0.7.
    speed += dt;
    // Gravity of 12 puts the peak of a launch at 4.5 at 4.5 / 12 = 0.375 s. By 0.7 s the fish is
    // falling again, roughly 0.2 above where it started.
    velocity.y -= 12.0f * dt;
    auto p = transform().position();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    transform().SetPosition(p);
    if (speed < 0.7f) return;
    // The top of the leap: the picture flies on through the interface to the pouch.
    if (UIController::instance)
        if (engine::Camera* cam = engine::Camera::main()) {
            // The interface works in screen coordinates, so the world position is converted before
            // the hand-over.
            const auto screen = cam->WorldToScreenPoint(p);
            UIController::instance->FlyItemToBag(itemNum, {screen.x, screen.y});
        }
    // Reached without an interface or a camera too, so the leaping object does not stay behind in
    // the scene.
    world()->Destroy(gameObject());
}
