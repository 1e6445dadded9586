#include "core/carrot_farm.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/world_props.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "items/inventory.h"
#include "persistence/save_manager.h"

CarrotFarm* CarrotFarm::instance = nullptr;

namespace {
constexpr int kLetterItem = 32;
// The interface strings of the bar: the ripe text and the countdown's three forms.
constexpr int kReadyText = 56;
constexpr int kHoursMinutesText = 105;
constexpr int kMinutesSecondsText = 106;
constexpr int kSecondsText = 107;

// A form with "{0}" and "{1}" filled in.
std::string Fill(std::string form, int first, int second) {
    for (auto [mark, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}})
        if (const auto at = form.find(mark); at != std::string::npos) form.replace(at, 3, std::to_string(value));
    return form;
}
}  // namespace

void CarrotFarm::Describe(engine::TypeBuilder<CarrotFarm>& t) {
    t.Field("bigCarrot", &CarrotFarm::bigCarrot)
        .Field("carrotColl", &CarrotFarm::carrotColl)
        .Field("carrotSprites", &CarrotFarm::carrotSprites)
        .Field("carrotUIBar", &CarrotFarm::carrotUIBar)
        .Field("stars", &CarrotFarm::stars)
        .Field("starsGroup", &CarrotFarm::starsGroup)
        .Field("carrotTimer", &CarrotFarm::carrotTimer)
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

void CarrotFarm::Awake() {
    instance = this;
    // The bar floats over the farm; only its height follows the carrot's growth.
    if (carrotUIBar) {
        const engine::Vector3 at = transform().position();
        carrotUIBar->worldPos = {at.x, panelHeight, at.z};
    }
}

void CarrotFarm::Start() { UpdateCarrot(); }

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

std::string CarrotFarm::CountdownText(engine::TimeSpan age, const CountdownForms& forms) {
    const std::int64_t wholeMinutes = age.ticks / engine::TimeSpan::TicksPerMinute;
    const int a = static_cast<int>(119 - wholeMinutes);
    const int t = static_cast<int>(60 - (age.ticks / engine::TimeSpan::TicksPerSecond) % 60);
    if (a > 60) return Fill(forms.hoursMinutes, 1, a - 60);
    if (a <= 0) return Fill(forms.seconds, t, 0);
    return Fill(forms.minutesSeconds, a, t);
}

CarrotFarm::CountdownForms CarrotFarm::LocalForms() {
    Strings& strings = Services().strings();
    CountdownForms forms;
    // A language without a form keeps the English one.
    for (auto [position, form] : {std::pair{kHoursMinutesText, &forms.hoursMinutes},
                                  std::pair{kMinutesSecondsText, &forms.minutesSeconds},
                                  std::pair{kSecondsText, &forms.seconds}})
        if (std::string text = strings.UiString(position); !text.empty()) *form = std::move(text);
    return forms;
}

void CarrotFarm::ShowTimer(int textPosition) {
    if (!carrotTimer) return;
    if (carrotTimer->text != timerText) carrotTimer->text = timerText;
    // Japanese, Thai or Chinese need their own faces; a language without one keeps the box's.
    const Strings::Font font = Services().strings().UiStringFont(textPosition);
    if (!font.file.empty()) {
        carrotTimer->font = font.file;
        carrotTimer->faceIndex = font.faceIndex;
    }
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
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = starColours[i];
}

void CarrotFarm::CheckCarrot(engine::TimeSpan age) {
    const Stage stage = StageFor(age, forceReady, carrotSize);
    SetSprite(stage.sprite);
    const bool tappable = forceReady || (stage.ripe && !carrotBlock);
    if (carrotColl) carrotColl->SetEnabled(tappable);
    panelHeight = stage.panelHeight;
    // The bar follows the camera in its own late update every frame; here it only moves when
    // the carrot's height does, so a pass a minute does not lay out the canvas again.
    if (carrotUIBar && carrotUIBar->worldPos.y != panelHeight) {
        carrotUIBar->worldPos.y = panelHeight;
        carrotUIBar->UpdatePosition();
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
    // The farm counts down while the camera is at home (or has not been placed yet). The shipped
    // farm stands in the garden strip of the home, so both places of home count.
    using Place = GameManagerTypes::SubLocation;
    const Place place = Services().camera().SubLocation();
    if (place != Place::None && place != Place::MushroomVillage_Home && place != Place::MushroomVillage_Garden) return;
    const auto age = Age(*SaveManager::save, GameManager::CurrentTime());
    CheckCarrot(age);
    starsShown = carrotSize != 0;
    if (starsGroup) starsGroup->gameObject()->SetActive(starsShown);
    if (Ready()) {
        timerText = Services().strings().UiString(kReadyText);
        if (timerText.empty()) timerText = "Ready!";
        ShowTimer(kReadyText);
    } else {
        timerText = CountdownText(age, LocalForms());
        ShowTimer(kHoursMinutesText);  // the three forms share one font
    }
}

void CarrotFarm::CollectCarrot() {
    if (carrotColl && carrotColl->enabled() && GameManager::instance) GameManager::instance->CollectCarrot();
}
