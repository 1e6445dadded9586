#pragma once
#include <memory>
#include <string>

#include "core/game_seams.h"
#include "core/save_record.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/time/date_time.h"

// Drives the simulation: creates or loads the game, keeps the world clock's day part, runs
// the check pass, ticks the farm once a second and coalesces saves. The schedule is not
// re-evaluated every frame; only at start, on every return from the background and on request.
class GameManager : public engine::Component, public GameManagerTypes {
public:
    static GameManager* instance;
    static bool noInteract;

    Cycle _cycle = Cycle::Day;
    int daysPlayed = 0;
    int sessionCounter = 0;
    float gameTime = 0;
    float frameTimer = 0;
    float delaySaveTimer = 0;
    bool gameInit = false;
    bool timelapseMode = false;
    std::shared_ptr<engine::Material> nightMat = engine::Material::Shared("night");
    std::shared_ptr<engine::Material> caveMat = engine::Material::Shared("cave");

    // Shown by a new game: the first character the player meets.
    engine::Ref<engine::Object> Ruzi;

    GameSeams seams;

    static void Describe(engine::TypeBuilder<GameManager>& t);

    static engine::DateTime CurrentTime();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void RunChecks();
    void CheckTime();
    void Day();
    void Night();
    void NewSave();
    void PostLoadProcesses();
    void AddSessionCount();
    void DelaySave();
    void SaveGame();
    void ReturnToGame();
    void LeaveGame();
    void NextHour();
    void ShowVideo();
    void ShowInter();
    void UpdateTime();
    void SetCaveDark();
    void SetCaveLight();
    void OpenURL(const std::string& _url);

    bool TutorialFinished() const;
};
