/*
 * Runs the daily prize popup from opening to payout. DailyPrizePage::Show fills in the labels,
 * opens the page and calls Preset, which marks the nodes and arms the button. A press only sets a
 * flag through PlayAnim; Update then moves the slider, marks the day's node and calls Reward,
 * which pays and starts the delayed close. They share numDaily, the zero-based index of the prize
 * to collect, so Preset has to come before a press.
 */
#include "ui/daily_indicator.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "persistence/save_manager.h"
#include "ui/interface_settings.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace {
const engine::Color kGrey{0.55f, 0.55f, 0.55f, 1};
const engine::Color kDark{0.2f, 0.2f, 0.2f, 1};
constexpr int kGachaTicket = 37;
}  // namespace

void DailyIndicator::Describe(engine::TypeBuilder<DailyIndicator>& t) {
    t.Field("dailySlider", &DailyIndicator::dailySlider)
        .Field("sparkObject", &DailyIndicator::sparkObject)
        .Field("dailyButton", &DailyIndicator::dailyButton)
        .Field("nodes", &DailyIndicator::nodes)
        .Field("ownedColor", &DailyIndicator::ownedColor)
        .Field("nextUpColor", &DailyIndicator::nextUpColor)
        .Method("PlayAnim", &DailyIndicator::PlayAnim);
}

void DailyIndicator::Start() {
    // Keeps the button from getting a second listener should Start run again.
    if (listening_ || !dailyButton) return;
    listening_ = true;
    dailyButton->onClick.AddListener([this] { PlayAnim(); });
}

void DailyIndicator::Preset(int n) {
    numDaily = n;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        Node& node = nodes[static_cast<std::size_t>(i)];
        // For n = 2, nodes 0 and 1 are owned, node 2 is next and the rest are white.
        const engine::Color circle = i < n ? ownedColor : i == n ? nextUpColor : engine::Color::White();
        if (node.outerCircle) node.outerCircle->color = circle;
        if (node.dayText) node.dayText->color = i < n ? kGrey : kDark;
        if (node.tick) node.tick->gameObject()->SetActive(i < n);
    }
    if (dailyButton) dailyButton->interactable = true;
    // The slider rests on the last collected node: n = 3 gives 2, and n = 0 gives -1, one step
    // before the first node.
    if (dailySlider) dailySlider->SetValueWithoutNotify(static_cast<float>(n - 1));
    played = false;
    playTimer = 0;
}

void DailyIndicator::PlayAnim() {
    // Further presses during the move are ignored; they would otherwise set the timer back to 0.
    if (played) return;
    played = true;
    playTimer = 0;
}

void DailyIndicator::Update() {
    // Unscaled time keeps the popup's animation independent of the game's time scale.
    const float dt = engine::Time::Get().unscaledDeltaTime;
    // A negative sparkTimer means no spark is running. The spark lasts 0.6 seconds and its scale
    // follows half a sine wave: 0 at the start, 1.5 at 0.3 seconds, 0 at the end. Reduced motion
    // holds the scale at 1.
    if (sparkTimer >= 0 && sparkObject) {
        sparkTimer += dt;
        const float t = std::min(1.0f, sparkTimer / 0.6f);
        const float s = InterfaceSettings::ReducedMotion() ? 1.0f : 1.5f * std::sin(3.14159265f * t);
        sparkObject->transform().localScale = {s, s, 1};
        sparkObject->transform().localRotation = 90 * t;
        if (t >= 1) {
            sparkTimer = -1;
            sparkObject->gameObject()->SetActive(false);
        }
    }
    if (!played) return;
    // The timer runs at double speed, so it passes 0.75 after about 0.375 seconds. With numDaily 2
    // and the timer at 0.5 the slider shows 1.5. The reward waits for the first update after that.
    if (playTimer < 0.75f) {
        playTimer += 2 * dt;
        if (dailySlider)
            dailySlider->SetValueWithoutNotify(static_cast<float>(numDaily - 1) + std::min(playTimer, 1.0f));
        return;
    }
    playTimer = 1;
    // An index outside the list skips only the marking; Reward is still called and does its own
    // range check.
    if (numDaily >= 0 && numDaily < static_cast<int>(nodes.size())) {
        Node& node = nodes[static_cast<std::size_t>(numDaily)];
        if (sparkObject && node.outerCircle) {
            const auto r = node.outerCircle->GetComponent<engine::RectTransform>()->screenRect();
            sparkObject->gameObject()->SetActive(true);
            sparkObject->SetScreenPosition({r.x + r.w / 2, r.y + r.h / 2});
            // Starts the spark, which the block at the top of Update advances from the next frame
            // on.
            sparkTimer = 0;
        }
        if (node.outerCircle) node.outerCircle->color = ownedColor;
        if (node.dayText) node.dayText->color = kGrey;
        if (node.tick) node.tick->gameObject()->SetActive(true);
    }
    Reward();
    played = false;
}

engine::Vector3 DailyIndicator::NodeWorldPoint(int n) const {
    const engine::Camera* cam = engine::Camera::main();
    // Without a camera or a usable node, the prize starts from the carrot counter's position, or
    // from the origin when there is no GameManager either.
    if (!cam || n < 0 || n >= static_cast<int>(nodes.size()) || !nodes[static_cast<std::size_t>(n)].outerCircle)
        return GameManager::instance ? GameManager::instance->carrotCounterPosition : engine::Vector3{};
    const auto r = nodes[static_cast<std::size_t>(n)].outerCircle->GetComponent<engine::RectTransform>()->screenRect();
    engine::Vector3 w = cam->ScreenToWorldPoint({r.x + r.w / 2, r.y + r.h / 2, 0});
    w.z = -1;
    return w;
}

void DailyIndicator::Reward() {
    const int n = numDaily;
    if (n == 0) {
        // The first prize ever also ends the first run.
        if (engine::PlayerPrefs::GetInt("dialogs") == 10 && engine::PlayerPrefs::GetString("tutorialTracking") == "false") {
            engine::PlayerPrefs::SetInt("dialogs", 11);
            engine::PlayerPrefs::SetInt("stepTutorial", 13);
            engine::LogWarning("stepTutorial " + std::to_string(13));
        }
        engine::PlayerPrefs::SetString("tutorialTracking", "true");
        engine::PlayerPrefs::SetString("ApplicationQuitPause", GameManager::CurrentTime().ToString());
        engine::Log("Analytics FTUE: complete=false itemSelected=" +
                    std::to_string(engine::PlayerPrefs::GetInt("FirstItemStoreSelected", -1)) +
                    " stepTutorial=" + std::to_string(engine::PlayerPrefs::GetInt("stepTutorial", 0)));
        engine::PlayerPrefs::Save();
    }
    // Update clears played right after this call, so the disabled button is what prevents a second
    // claim until the next Preset.
    if (dailyButton) dailyButton->interactable = false;
    StartRoutine(DelayClose());
    GameManager* gm = GameManager::instance;
    // An index outside 0 to 6 pays nothing, but the popup still closes because DelayClose has
    // already been started.
    if (!gm || n < 0 || n > 6) return;
    // The tickets fly to the bag; the carrots fly to the counter and pay as they land.
    const int tickets = n == 6 ? 3 : (n % 2 == 0 ? 1 : 0);
    // Index 6 gives three tickets, the other even indices one, and odd ones none. Without a
    // UIController the flight is skipped and the claim below still happens.
    if (UIController* ui = UIController::instance; ui && nodes.size() > static_cast<std::size_t>(n) && nodes[n].outerCircle) {
        const auto r = nodes[static_cast<std::size_t>(n)].outerCircle->GetComponent<engine::RectTransform>()->screenRect();
        // For a circle 40 wide, tickets 0, 1 and 2 start at -20, 0 and +20 from its centre, the
        // third also half a height off, so they don't overlap.
        for (int i = 0; i < tickets; ++i) ui->FlyItemToBag(kGachaTicket, {r.x + r.w / 2 + (i - 1) * r.w * 0.5f, r.y + r.h / 2 + (i == 2 ? r.h * 0.5f : 0)});
    }
    gm->ClaimDailyPrize(NodeWorldPoint(n));
}

engine::Routine DailyIndicator::DelayClose() {
    co_await engine::Seconds(0.5f);
    // Looked up after the wait, since the controller may have changed during that half second.
    if (UIController* ui = UIController::instance)
        if (DailyPrizePage* page = ui->dailyPopup.get()) page->Close();
}

void DailyPrizePage::Describe(engine::TypeBuilder<DailyPrizePage>& t) {
    t.Inherit<UIPage>().Field("indicator", &DailyPrizePage::indicator);
}

void DailyPrizePage::ApplyTexts() {
    if (!indicator) return;
    const std::string day = UIString("UI_DAILY_DAY");
    for (std::size_t i = 0; i < indicator->nodes.size(); ++i) {
        engine::TextBox* t = indicator->nodes[i].dayText.get();
        if (!t) continue;
        std::string s = day;
        // Node 0 shows day 1. A text without the {0} placeholder is used unchanged.
        if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, std::to_string(i + 1));
        t->text = s;
    }
}

void DailyPrizePage::Show(int prizeIndex) {
    ApplyTexts();
    Open();
    if (indicator) indicator->Preset(prizeIndex);
}
