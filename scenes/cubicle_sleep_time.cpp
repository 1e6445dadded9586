#include "scenes/cubicle_sleep_time.h"

#include <algorithm>
#include <cstdint>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "persistence/save_manager.h"
#include "scenes/sleep_time_modifier.h"

namespace {

bool TutorialDone() { return SaveManager::save && SaveManager::save->tutorialProgress >= 5; }

bool Owns(int itemNum) { return Services().inventory().Has(itemNum); }

}  // namespace

void CubicleSleepTime::Describe(engine::TypeBuilder<CubicleSleepTime>& t) {
    t.Field("timings", &CubicleSleepTime::timings)
        .Field("rollInterval", &CubicleSleepTime::rollInterval)
        .Field("activity", &CubicleSleepTime::activity)
        .Field("item", &CubicleSleepTime::item)
        .Field("percentage", &CubicleSleepTime::percentage)
        .Field("limitedTime", &CubicleSleepTime::limitedTime)
        .Field("reverseSleep", &CubicleSleepTime::reverseSleep)
        .Field("retryMinutes", &CubicleSleepTime::retryMinutes)
        .Field("additionalActiveObjects", &CubicleSleepTime::additionalActiveObjects)
        .Field("additionalInactiveObjects", &CubicleSleepTime::additionalInactiveObjects)
        .Field("forceInactiveOnly", &CubicleSleepTime::forceInactiveOnly)
        .Field("modifiers", &CubicleSleepTime::modifiers)
        .Field("alreadyRolled", &CubicleSleepTime::alreadyRolled)
        .Method("Roll", &CubicleSleepTime::Roll)
        .Method("SaveActivity", &CubicleSleepTime::SaveActivity)
        .Method("Poof", &CubicleSleepTime::Poof);
}

const std::string& CubicleSleepTime::FlagName() const { return gameObject()->name; }

int CubicleSleepTime::Seed(RollInterval interval, engine::DateTime now) {
    // The year term overflows for every current year; the bucket values have always wrapped,
    // and they must keep wrapping the same way or every remembered roll would change.
    auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    // Every sleep time of a pass asks at the same instant: the buckets of that instant are kept.
    struct Buckets {
        std::int64_t ticks = -1;
        std::uint32_t day = 0, hour = 0, half = 0, quarter = 0, minute = 0;
    };
    thread_local Buckets b;
    if (now.Ticks() != b.ticks) {
        b.ticks = now.Ticks();
        b.day = u(now.Year()) * 100000000u + u(now.Month()) * 1000000u + u(now.Day()) * 10000u;
        b.hour = b.day + u(now.Hour()) * 100u;
        const int m = now.Minute();
        b.half = b.hour + (m <= 30 ? 0u : 30u);
        b.quarter = b.hour + u(m / 15 * 15);
        b.minute = b.hour + u(m);
    }
    switch (interval) {
        case RollInterval::DAY: return static_cast<int>(b.day);
        case RollInterval::HOUR: return static_cast<int>(b.hour);
        case RollInterval::HALFHOUR: return static_cast<int>(b.half);
        case RollInterval::QUARTERHOUR: return static_cast<int>(b.quarter);
        case RollInterval::MINUTE: return static_cast<int>(b.minute);
        default: return 0;
    }
}

int CubicleSleepTime::Seed() const { return Seed(rollInterval, GameManager::CurrentTime()); }

void CubicleSleepTime::ResetRoll(const std::vector<engine::Ref<CubicleSleepTime>>& sleepTimes) {
    for (const auto& s : sleepTimes)
        if (CubicleSleepTime* st = s.get()) st->alreadyRolled = false;
}

void CubicleSleepTime::SaveActivity() { SaveManager::SaveSleep(FlagName()); }

CubicleSleepTime::SleepSave* CubicleSleepTime::GetSleepSave() const {
    if (!SaveManager::save) return nullptr;
    return SaveManager::GetSleepSave(FlagName(), flagLookup_);
}

bool CubicleSleepTime::InactiveExists() const { return !additionalInactiveObjects.empty(); }

bool CubicleSleepTime::GetActivity() {
    SleepSave* flag = GetSleepSave();
    if (!flag) return true;
    if (retryMinutes < 0) return false;
    if (flag->SleepDuration(GameManager::CurrentTime()) < retryMinutes) return false;
    SaveManager::RemoveSleep(FlagName());
    return true;
}

void CubicleSleepTime::GatherOwnModifiers() {
    if (modifiersGathered_) return;
    modifiersGathered_ = true;
    for (SleepTimeModifier* m : gameObject()->GetComponents<SleepTimeModifier>()) m->Register();
}

void CubicleSleepTime::LogGap(const char* list) const {
    engine::LogError("Sleep time " + gameObject()->name + " has a missing object in " + list);
}

bool CubicleSleepTime::MissingReferences() {
    bool missing = false;
    auto gaps = [&](const std::vector<engine::Ref<engine::Object>>& list, const char* name) {
        for (const auto& o : list)
            if (!o) {
                LogGap(name);
                missing = true;
                return;
            }
    };
    gaps(additionalActiveObjects, "additionalActiveObjects");
    gaps(additionalInactiveObjects, "additionalInactiveObjects");
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        if (!modifiers[i]) {
            engine::LogError("Sleep time " + gameObject()->name + " has a missing modifier at modifiers[" +
                             std::to_string(i) + "]");
            missing = true;
            continue;
        }
        const std::string inner = modifiers[i]->MissingReference();
        if (!inner.empty()) {
            engine::LogError("Sleep time " + gameObject()->name + " has a modifier with a missing reference: " + inner);
            missing = true;
        }
    }
    gapsReported_ = missing;
    return missing;
}

void CubicleSleepTime::ShowNow() {
    gameObject()->SetActive(true);
    bool gap = false;
    for (auto& o : additionalActiveObjects) {
        if (o) o->SetActive(true);
        else gap = true;
    }
    for (auto& o : additionalInactiveObjects) {
        if (!o) {
            gap = true;
            continue;
        }
        if (auto* other = o->GetComponent<CubicleSleepTime>()) other->alreadyRolled = true;
        o->SetActive(false);
    }
    if (gap && !gapsReported_) LogGap("its additional objects");
}

void CubicleSleepTime::HideNow() {
    bool gap = false;
    for (auto& o : additionalActiveObjects) {
        if (o) o->SetActive(false);
        else gap = true;
    }
    if (!forceInactiveOnly)
        for (auto& o : additionalInactiveObjects) {
            if (o) o->SetActive(true);
            else gap = true;
        }
    gameObject()->SetActive(false);
    if (gap && !gapsReported_) LogGap("its additional objects");
}

engine::Routine CubicleSleepTime::Active() {
    ShowNow();
    co_return;
}

engine::Routine CubicleSleepTime::Inactive() {
    HideNow();
    co_return;
}

void CubicleSleepTime::NoteRoll(bool on, std::string_view rule, std::string_view detail) {
    // Assigned into the kept text, so a pass a minute does not make and drop a string each roll.
    lastRoll.rolled = true;
    lastRoll.on = on;
    // Most rolls decide as the last one did, by the same rule: the rule texts are kept texts
    // (literals and type names), so the same two texts are the same text, left as it is.
    if (rule.data() == notedRule_ && detail.data() == notedDetail_ && rule.size() + detail.size() == lastRoll.rule.size())
        return;
    lastRoll.rule.assign(rule);
    lastRoll.rule.append(detail);
    notedRule_ = rule.data();
    notedDetail_ = detail.data();
}

CubicleSleepTime::Verdict CubicleSleepTime::Judge() {
    // First, before anything can draw: this is what makes the roll repeatable in its bucket.
    const float r = engine::Random::Shared().Range(0.0f, 100.0f);
    Verdict v;
    if (alreadyRolled) {
        NoteRoll(gameObject()->activeSelf(), "switched off by another sleep time");
        v.kind = Verdict::Kind::Done;
        return v;
    }
    GatherOwnModifiers();
    gapsReported_ = false;
    auto off = [&v](std::string_view rule) {
        v.kind = Verdict::Kind::Off;
        v.rule = rule;
        return v;
    };
    if (MissingReferences()) {
        v.clearGapsAfter = true;
        return off("missing reference");
    }
    if (!TutorialDone()) return off("tutorial");
    if (limitedTime && !GetActivity()) return off("limited time");
    if (reverseSleep) {
        SleepSave* flag = GetSleepSave();
        if (!flag) return off("reverse flag");
        if (retryMinutes <= 0) {
            // Shown by its flag, and still subject to the rules below.
            v.showFirst = true;
        } else if (flag->SleepDuration(GameManager::CurrentTime()) >= retryMinutes) {
            SaveManager::RemoveSleep(FlagName());
            return off("reverse flag");
        } else {
            v.kind = Verdict::Kind::On;
            return v;
        }
    }
    // By place, not by iterator: a check may register or unregister a shared group or toggle.
    // Destruction waits for the end of the frame, so a modifier found here lives through its
    // check. The rule's name is only put together for the one that says no.
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        SleepTimeModifier* m = modifiers[i].get();
        bool ok = false;
        try {
            ok = m && m->Check(*this);
        } catch (const std::exception& e) {
            std::string kind = "modifier";
            if (m) kind += " " + m->KindName();
            engine::LogError("Sleep time " + gameObject()->name + ": " + kind + " failed: " + e.what());
            ok = false;
        }
        if (!ok) {
            if (m) v.detail = m->KindName();
            return off(m ? "modifier " : "modifier");
        }
    }
    if (!timings.empty() &&
        std::none_of(timings.begin(), timings.end(), [](const Timing& t) { return t.Check(); }))
        return off("hour window");
    if (r > static_cast<float>(percentage)) return off("percentage");
    if (SaveManager::save && std::find(activity.begin(), activity.end(), SaveManager::save->_currentActivity) != activity.end())
        return off("activity");
    for (int i : item)
        if (!Owns(i)) return off("item");
    v.kind = Verdict::Kind::On;
    return v;
}

engine::Routine CubicleSleepTime::RollSleep() {
    const Verdict v = Judge();
    if (v.kind == Verdict::Kind::Done) co_return;
    if (v.showFirst) {
        NoteRoll(true, "");
        co_await Active();
    }
    const bool on = v.kind == Verdict::Kind::On;
    NoteRoll(on, v.rule, v.detail);
    if (on) co_await Active();
    else co_await Inactive();
    if (v.clearGapsAfter) gapsReported_ = false;
}

void CubicleSleepTime::SeedRoll(engine::DateTime now, std::size_t index) const {
    // Position in the list is added in the same wrapping arithmetic as the bucket value.
    engine::Random::Shared().InitState(static_cast<std::uint32_t>(Seed(now)) + static_cast<std::uint32_t>(index));
}

bool CubicleSleepTime::PlainRoll(engine::DateTime now, std::size_t index) {
    GatherOwnModifiers();
    if (alreadyRolled || !modifiers.empty() || !timings.empty() || !activity.empty() || !item.empty() || reverseSleep ||
        percentage < 100 || !additionalActiveObjects.empty() || !additionalInactiveObjects.empty())
        return false;
    // Only the tutorial and the flag can keep it away; its draw cannot (any draw passes 100).
    gapsReported_ = false;
    using namespace std::string_view_literals;
    std::string_view rule;
    if (!TutorialDone()) rule = "tutorial"sv;
    else if (limitedTime && !GetActivity()) rule = "limited time"sv;
    const bool on = rule.empty();
    NoteRoll(on, rule);
    // The draw is still made, in its place, when the roll switches the object: its callbacks
    // may draw from the generator, and must see it as the roll always left it. A roll that
    // switches nothing lets nothing see the generator before the next roll seeds it again.
    if (gameObject()->activeSelf() != on) {
        SeedRoll(now, index);
        (void)engine::Random::Shared().Range(0.0f, 100.0f);
        gameObject()->SetActive(on);
    }
    return true;
}

bool CubicleSleepTime::RollAtOnce(engine::DateTime now, std::size_t index) {
    // The plain sleep time never waits: the pass a minute rolls it without a routine.
    if (PlainRoll(now, index)) return true;
    SeedRoll(now, index);
    const Verdict v = Judge();
    if (v.kind == Verdict::Kind::Done) return true;
    if (v.showFirst) {
        NoteRoll(true, "");
        ShowNow();
    }
    const bool on = v.kind == Verdict::Kind::On;
    NoteRoll(on, v.rule, v.detail);
    if (on) ShowNow();
    else HideNow();
    if (v.clearGapsAfter) gapsReported_ = false;
    return true;
}

void CubicleSleepTime::Roll() {
    gameObject()->SetActive(true);
    StartRoutine(RollSleep());
}

void CubicleSleepTime::Poof() {
    GameManager* gm = GameManager::instance;
    if (gm && !gm->dustTemplate.empty() && engine::Resources::TemplateExists(gm->dustTemplate)) {
        if (engine::Object* dust = world()->InstantiateTemplate(gm->dustTemplate)) {
            auto p = transform().position();
            dust->transform().SetPosition({p.x, p.y + 0.35f, p.z - 0.1f});
            dust->transform().SetRotation(transform().rotation());
        }
    }
    SaveActivity();
    // Switching off ends any routine on this object, so the switch happens here and now.
    NoteRoll(false, "taken");
    for (auto& o : additionalActiveObjects)
        if (o) o->SetActive(false);
    if (!forceInactiveOnly)
        for (auto& o : additionalInactiveObjects)
            if (o) o->SetActive(true);
    gameObject()->SetActive(false);
}

void CubicleSleepTime::OnDestroy() {}
