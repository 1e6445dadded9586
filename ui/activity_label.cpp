/*
 * Drives a label that names the current activity and a picture that glides to a target on the
 * screen. For the label, Update counts down the time since the last Show and looks for taps on
 * Pilco, which call Show again. Refresh decides from that time, the player's setting and the save
 * whether the panel is active, and fills it through TextFor. The flying picture keeps its own
 * clock and ends by destroying its object. Both run on unscaled time, so the game's time scale
 * does not change their pace.
 */
#include "ui/activity_label.h"

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "persistence/save_manager.h"
#include "ui/activity_names.h"
#include "ui/interface_settings.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

void ActivityLabel::Describe(engine::TypeBuilder<ActivityLabel>& t) {
    t.Field("panel", &ActivityLabel::panel)
        .Field("text", &ActivityLabel::text)
        .Field("showSeconds", &ActivityLabel::showSeconds)
        .Method("Show", &ActivityLabel::Show);
}

std::string ActivityLabel::TextFor(const std::string& activityName, const std::string& displayName, int minutesLeft) {
    std::string out = ActivityNames::Get(activityName, displayName);
    // Zero or less means there is no remaining time to tell, so the name stands alone.
    if (minutesLeft <= 0) return out;
    std::string left;
    if (minutesLeft >= 60) {
        left = UIString("UI_ACTIVITY_HOURS_LEFT");
        // 135 minutes put 2 in {0} and 15 in {1}; exactly 60 gives 1 and 0. A translation without
        // one of the marks simply goes without that number.
        const std::string h = std::to_string(minutesLeft / 60), m = std::to_string(minutesLeft % 60);
        if (auto at = left.find("{0}"); at != std::string::npos) left.replace(at, 3, h);
        if (auto at = left.find("{1}"); at != std::string::npos) left.replace(at, 3, m);
    } else {
        left = UIString("UI_ACTIVITY_MINUTES_LEFT");
        if (auto at = left.find("{0}"); at != std::string::npos) left.replace(at, 3, std::to_string(minutesLeft));
    }
    return out + "\n" + left;
}

void ActivityLabel::Show() {
    // Set before Refresh, which reads it. Another call starts the time afresh and does not add to
    // what is left.
    shownFor_ = showSeconds;
    Refresh();
}

void ActivityLabel::Refresh() {
    GameManager* gm = GameManager::instance;
    const bool wanted = InterfaceSettings::ActivityLabel() || shownFor_ > 0;
    // The order matters: manager and save are tested before they are used, and Contains keeps
    // GetCurrentActivity below from being asked about an activity the table lacks.
    const bool shown = wanted && gm && SaveManager::save && gm->activities.Contains(SaveManager::save->_currentActivity);
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
    if (!shown || !text) return;
    const auto& a = gm->GetCurrentActivity();
    const std::string t = TextFor(a.activityName, a.displayName, gm->MinutesLeftInActivity(true));
    if (text->text != t) text->text = t;
}

void ActivityLabel::Update() {
    const float dt = engine::Time::Get().unscaledDeltaTime;
    if (shownFor_ > 0) shownFor_ = std::max(0.0f, shownFor_ - dt);
    // A short tap on Pilco himself, off the interface, shows the label.
    for (const engine::Touch& t : engine::Input::touches()) {
        // A finger lifted (5, 6) from where it came down has moved about 7.8 and counts as a tap;
        // from 8 on it is a drag.
        if (t.phase != engine::TouchPhase::Ended || (t.position - t.startPosition).magnitude() >= 8) continue;
        if (engine::EventSystem::IsPointerOverUI(t.position) || Services().pages().UIActive()) continue;
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) continue;
        const engine::Vector2 w = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0}).xy();
        for (engine::Object* pilco : world()->FindObjectsWithTag("Pilco")) {
            const auto* sprite = pilco->GetComponent<engine::SpriteRenderer>();
            // The bounds are compared in world space, hence the conversion above. One hit is
            // enough, so the search stops there.
            if (sprite && sprite->isActiveAndEnabled() && sprite->bounds().Contains(w)) {
                Show();
                break;
            }
        }
    }
}

void FlyingItem::Update() {
    t += engine::Time::Get().unscaledDeltaTime;
    const float k = std::min(1.0f, t / duration);
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half of the time
    // exactly half.
    const float e = k * k * (3 - 2 * k);
    // Measured anew each frame because the target may move. Once it is gone, the last point found
    // stays the goal.
    if (engine::Object* o = target.get()) {
        const auto r = engine::RectTransform::RectOf(*o);
        const engine::Canvas* c = o->GetComponentInParent<engine::Canvas>();
        const float s = c ? c->scaleFactor() : 1.0f;
        to = {(r.x + r.w / 2) * s, (r.y + r.h / 2) * s};
    }
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        // The arc's factor 4k(1 - k) is 0 at both ends and 1 halfway, so the lift peaks at 120
        // times the dpi scale and the picture still lands on its goal.
        engine::Vector2 p = engine::Vector2::LerpUnclamped(from, to, e);
        // A little arc on the way, unless the player asked for less motion.
        if (!InterfaceSettings::ReducedMotion()) p.y += 120 * 4 * k * (1 - k) * engine::Screen::dpiScale;
        rt->SetScreenPosition(p);
    }
    if (k >= 1) {
        if (UIController* ui = UIController::instance) ui->BounceItems();
        world()->Destroy(gameObject());
    }
}
