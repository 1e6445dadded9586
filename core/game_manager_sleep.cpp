// The roll pass over every sleep time that is on screen, and the home's wallpaper choice.
#include <algorithm>
#include <cstdint>

#include "core/game_manager.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"
#include "scenes/cubicle_sleep_time.h"
#include "scenes/scene_data.h"

namespace {

// The same fresh source as every other "new generator" of the game, so that a run whose seeds
// were fixed (the time-lapse, tests) stays repeatable after a pass.
std::uint32_t FreshSeed() { return IEnumerableExtension::NextShuffleSeed(); }

bool InsideAny(const engine::Object* o, const std::vector<const engine::Object*>& roots) {
    for (const engine::Object* r : roots)
        if (o->transform().IsChildOf(r->transform())) return true;
    return false;
}

}  // namespace

void GameManager::DescribeSleep(engine::TypeBuilder<GameManager>& t) {
    t.Field("dustTemplate", &GameManager::dustTemplate)
        .Method("GetAllSleepTime", &GameManager::GetAllSleepTime)
        .Method("SetWallpaper", &GameManager::SetWallpaper)
        .Method("RemoveWallpaper", &GameManager::RemoveWallpaper);
}

void GameManager::GetAllSleepTime() {
    sleepTimes.clear();
    sleepContentRoots.clear();
    sleepContentKnown = nullptr;
    sleepTimesVersion = engine::Object::HierarchyVersion();
    engine::Scene* own = gameObject()->scene();
    if (!own) return;
    // Activity content is made in this scene too; it is rolled as the running activity's, once.
    std::vector<const engine::Object*>& content = sleepContentRoots;
    for (auto& a : activities.activities)
        if (a._activities) content.push_back(a._activities.get());
    for (engine::Object* root : own->GetRootObjects())
        for (CubicleSleepTime* st : root->GetComponentsInChildren<CubicleSleepTime>(true))
            if (!InsideAny(st->gameObject(), content)) sleepTimes.emplace_back(st);
}

void GameManager::GatherSleepTimesIfChanged() {
    // Gathering walks every object of the world scene; a pass a minute must not. Content is made
    // (and so the hierarchy moves) before it becomes an activity's, so the running activity's
    // content is the one that may be new to the list.
    bool current = sleepTimesVersion == engine::Object::HierarchyVersion();
    if (current && SaveManager::save && activities.Contains(SaveManager::save->_currentActivity))
        if (const engine::Object* c = activities[SaveManager::save->_currentActivity]._activities.get();
            c && c != sleepContentKnown) {
            current = std::find(sleepContentRoots.begin(), sleepContentRoots.end(), c) != sleepContentRoots.end();
            if (current) sleepContentKnown = c;
        }
    if (!current) GetAllSleepTime();
}

const std::vector<engine::Ref<CubicleSleepTime>>& GameManager::ContentSleepTimes(engine::Object* content) {
    if (content != contentSleepRoot || contentSleepVersion != engine::Object::HierarchyVersion()) {
        contentSleepTimes.clear();
        for (CubicleSleepTime* st : content->GetComponentsInChildren<CubicleSleepTime>(true))
            contentSleepTimes.emplace_back(st);
        contentSleepRoot = content;
        contentSleepVersion = engine::Object::HierarchyVersion();
    }
    return contentSleepTimes;
}

void GameManager::StartRollSleepTimes(std::function<void()> onEnd) { StartRoutine(RollSleepTimes(std::move(onEnd))); }

engine::Routine GameManager::RollSleepTimes(std::function<void()> onEnd) {
    engine::Log("Rolling sleep time!");
    if (!gameInit) co_return;
    // Two passes at once would each re-seed in the middle of the other's rolls.
    std::vector<std::function<void()>> joined;
    if (rollingSleep) {
        if (rollWaiting) {
            if (onEnd) rollWaitingEnds.push_back(std::move(onEnd));
            co_return;
        }
        rollWaiting = true;
        co_await engine::Until([this] { return !rollingSleep; });
        rollWaiting = false;
        joined.swap(rollWaitingEnds);
    }
    rollingSleep = true;
    GatherSleepTimesIfChanged();
    CubicleSleepTime::ResetRoll(sleepTimes);
    // By place in the kept lists, not a copy of them: a list gathered again meanwhile is the one
    // to go on with, and a pass a minute must not copy every reference it rolls.
    // The clock is read once for the rolls that follow each other at once, again after a wait.
    engine::DateTime now = CurrentTime();
    for (std::size_t i = 0; i < sleepTimes.size(); ++i) {
        CubicleSleepTime* st = sleepTimes[i].get();
        if (!st) continue;
        if (!st->RollAtOnce(now, i)) {
            st->SeedRoll(now, i);
            co_await st->RollSleep();
            now = CurrentTime();
        }
    }

    const int current = SaveManager::save ? SaveManager::save->_currentActivity : -1;
    if (activities.Contains(current) && cameraManager) {
        if (const auto* borders = cameraManager->FindBorders(activities[current].location); borders && borders->extraScene) {
            if (SceneData* location = SceneData::GetScene(borders->sceneName)) co_await location->SetTime();
        }
    }

    if (activities.Contains(current) && activities[current]._activities) {
        const std::vector<engine::Ref<CubicleSleepTime>>& content = ContentSleepTimes(activities[current]._activities.get());
        now = CurrentTime();
        for (std::size_t j = 0; j < content.size(); ++j) {
            CubicleSleepTime* st = content[j].get();
            if (!st) continue;
            if (!st->RollAtOnce(now, j)) {
                st->SeedRoll(now, j);
                co_await st->RollSleep();
                now = CurrentTime();
            }
        }
    }

    engine::Random::Shared().InitState(FreshSeed());
    ++rollPassesDone;
    if (onEnd) onEnd();
    for (auto& end : joined)
        if (end) end();
    rollingSleep = false;
}

void GameManager::RemoveWallpaper(bool rollSleep) {
    auto& s = *SaveManager::save;
    if (!s.savedSleep) s.savedSleep.emplace();
    if (std::erase_if(*s.savedSleep, [](const SleepSave& f) { return f.name.ends_with("wallpaper"); }))
        SaveManager::SleepFlagsChanged();
    if (rollSleep) {
        StartRollSleepTimes();
        DelaySave();
    }
}

void GameManager::SetWallpaper(const std::string& wallpaper) {
    RemoveWallpaper(false);
    SaveManager::SaveSleep(wallpaper);
    StartRollSleepTimes();
    DelaySave();
}
