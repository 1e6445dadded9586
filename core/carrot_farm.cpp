#include "core/carrot_farm.h"

#include "core/game_services.h"
#include "engine/render/sprite_renderer.h"
#include "items/inventory.h"

#include <cmath>

#include "core/game_manager.h"
#include "engine/core/object.h"
#include "persistence/save_manager.h"

CarrotFarm* CarrotFarm::instance = nullptr;

namespace {
constexpr int kLetterItem = 32;
// The interface string that says a crop is ripe.
constexpr int kReadyText = 56;
}

void CarrotFarm::Describe(engine::TypeBuilder<CarrotFarm>& t) {
    t.Field("bigCarrot", &CarrotFarm::bigCarrot)
        .Field("carrotColl", &CarrotFarm::carrotColl)
        .Field("carrotSprites", &CarrotFarm::carrotSprites)
        .Field("carrotUIBar", &CarrotFarm::carrotUIBar)
        .Field("stars", &CarrotFarm::stars)
        .Field("starsGroup", &CarrotFarm::starsGroup)
        .Field("timerShown", &CarrotFarm::timerShown)
        .Field("farmGrowParticles", &CarrotFarm::farmGrowParticles)
        .Field("starParticles", &CarrotFarm::starParticles)
        .Field("starColor", &CarrotFarm::starColor)
        .Field("starIdleColor", &CarrotFarm::starIdleColor)
        .Field("forceReady", &CarrotFarm::forceReady)
        .Field("carrotBlock", &CarrotFarm::carrotBlock)
        .Method("UpdateCarrot", &CarrotFarm::UpdateCarrot)
        .Method("UpdateTime", &CarrotFarm::UpdateTime)
        .Method("CollectCarrot", &CarrotFarm::CollectCarrot);
}

void CarrotFarm::Awake() { instance = this; }

void CarrotFarm::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::TimeSpan CarrotFarm::Age(const GameManagerTypes::Save& s, engine::DateTime now) {
    const engine::TimeSpan age = now - s._CarrotStartTime;
    return age.ticks < 0 ? engine::TimeSpan{} : age;
}

CarrotFarm::Stage CarrotFarm::StageFor(engine::TimeSpan age, bool forceReady, int carrotSize) {
    if (forceReady) return {3, -0.5f, true, "ripe"};
    const double minutes = age.TotalMinutes();
    const int s = carrotSize == 5 ? 1 : 0;
    if (minutes <= 5) return {-1, -3.53f, false, "seedling (hidden)"};
    if (minutes <= 30) return {0 + s, -3.15f, false, "sprouting"};
    if (minutes <= 60) return {1 + s, -2.45f, false, "growing"};
    if (minutes < 120) return {2 + s, -2.0f, false, "nearly ripe"};
    return {3 + s, -0.5f, true, "ripe"};
}

std::string CarrotFarm::CountdownText(engine::TimeSpan age) {
    const std::int64_t wholeMinutes = age.ticks / engine::TimeSpan::TicksPerMinute;
    const int a = static_cast<int>(119 - wholeMinutes);
    const int t = static_cast<int>(60 - (age.ticks / engine::TimeSpan::TicksPerSecond) % 60);
    if (a > 60) return "1h " + std::to_string(a - 60) + "m";
    if (a <= 0) return std::to_string(t) + "s";
    return std::to_string(a) + "m " + std::to_string(t) + "s";
}

bool CarrotFarm::Ready() const {
    if (forceReady) return true;
    if (!SaveManager::save) return false;
    return Age(*SaveManager::save, GameManager::CurrentTime()).TotalMinutes() >= 120;
}

void CarrotFarm::SetSprite(int sprite) {
    // The seedling coming up, or a new picture, is worth a puff of soil.
    if (sprite >= 0 && sprite != shownSprite) farmGrowParticles.Invoke();
    shownSprite = sprite;
    if (!bigCarrot) return;
    bigCarrot->SetActive(sprite >= 0);
    if (sprite >= 0 && sprite < static_cast<int>(carrotSprites.size()))
        if (auto* picture = bigCarrot->GetComponent<engine::SpriteRenderer>()) picture->sprite = carrotSprites[sprite];
}

void CarrotFarm::UpdateCarrot() {
    if (!SaveManager::save) return;
    auto& s = *SaveManager::save;
    // CheckCarrot below decides whether the carrot can be tapped; switching the collider off first
    // and on again would rebuild the physics world on every pass for nothing.
    carrotLastFarmed = s._CarrotStartTime;
    const auto now = GameManager::CurrentTime();
    if (now - carrotLastFarmed < engine::TimeSpan{}) {
        // The clock went back: growth starts again from now rather than from the future.
        s._CarrotStartTime = now;
        s.carrotStartOA = now.ToOADateFloat();
        carrotLastFarmed = now;
    }
    CheckCarrot(now - carrotLastFarmed);
    if (carrotSize < s.carrotFertilised) carrotSize = s.carrotFertilised;
    starColours.resize(std::max<std::size_t>(stars.size(), 5));
    for (std::size_t i = 0; i < starColours.size(); ++i)
        starColours[i] = static_cast<int>(i) < carrotSize ? starColor : starIdleColor;
}

void CarrotFarm::CheckCarrot(engine::TimeSpan age) {
    const Stage stage = StageFor(age, forceReady, carrotSize);
    SetSprite(stage.sprite);
    const bool tappable = forceReady || (stage.ripe && !carrotBlock);
    if (carrotColl) carrotColl->SetEnabled(tappable);
    panelHeight = stage.panelHeight;
    if (carrotUIBar) {
        auto p = carrotUIBar->transform().position();
        p.y = panelHeight;
        carrotUIBar->transform().SetPosition(p);
    }
    carrotScale = 1.0f + 0.1f * static_cast<float>(carrotSize);
    if (bigCarrot) bigCarrot->transform().localScale = {carrotScale, carrotScale, carrotScale};
    // A letter waits at home for a player who is away while the carrot ripens.
    if (stage.ripe && SaveManager::save && SaveManager::save->_location != GameManagerTypes::Location::MushroomVillage &&
        !Inventory::HasInventoryItem(kLetterItem))
        Inventory::AddInventoryItem(kLetterItem);
}

void CarrotFarm::UpdateTime() {
    if (!SaveManager::save) return;
    // The farm counts down while the camera shows home (or has not been placed yet).
    const auto place = Services().camera().SubLocation();
    if (place != GameManagerTypes::SubLocation::None && place != GameManagerTypes::SubLocation::MushroomVillage_Home)
        return;
    const auto age = Age(*SaveManager::save, GameManager::CurrentTime());
    CheckCarrot(age);
    starsShown = carrotSize != 0;
    if (starsGroup) starsGroup->SetActive(starsShown);
    if (Ready()) {
        carrotTimer = Services().strings().UiString(kReadyText);
        if (carrotTimer.empty()) carrotTimer = "Ready!";
    } else {
        carrotTimer = CountdownText(age);
    }
}

void CarrotFarm::CollectCarrot() {
    if (carrotColl && carrotColl->enabled() && GameManager::instance) GameManager::instance->CollectCarrot();
}
