#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/platform/permissions.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

// The first scene: the device's language on the first run, the storage permission, the
// privacy notice in the European time-zone band, the age gate, the check that the game's
// files are whole; then the loading scene over it while its cover fades. Each accepted screen
// decides again from the top, and every answer is kept, so a screen shows once per
// installation.
class SplashSceneLoader : public engine::Component {
public:
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    engine::Ref<engine::CanvasGroup> colorScreen;        // the cover, faded out at the end
    engine::Ref<engine::CanvasGroup> permissionsDialog;
    engine::Ref<engine::Object> PermText;
    engine::Ref<engine::Object> DenyText;
    engine::PermissionState storagePerm = engine::PermissionState::Denied;
    engine::Ref<engine::TextBox> log;
    engine::Ref<engine::Object> GDPRText;
    engine::Ref<engine::Object> CHINAText;
    engine::Ref<engine::Object> AgeGateText;
    // The desktop's form of the expansion files' check: the list of the game's files.
    engine::Ref<engine::Object> filesProblem;
    engine::Ref<engine::TextBox> filesProblemText;
    std::string loadingScene = "LoadingScene";

    static void Describe(engine::TypeBuilder<SplashSceneLoader>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetLanguage();
    void StartSplash();
    void RequestPermission();
    void Gotosettings();
    void GDPROptIn();
    void CHINAOptIn();
    void AgeGateIn();
    void LoadGame();
    void Quit();

    // −2 ≤ whole hours of the UTC offset (towards zero) ≤ 3.
    static bool InEuBand(int utcOffsetMinutes);
    static int OffsetHours(int utcOffsetMinutes) { return utcOffsetMinutes / 60; }

    // Why the game cannot go on past the splash (its files are not whole), once found.
    static const std::optional<std::string>& StartProblem();
    static void ResetStartProblem();
    // The loading scene's load, once started (tests watch it).
    const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return async_; }

private:
    engine::Routine EmptyLoadRoutine(bool loadingObb);
    void Freeze();
    void Unfreeze();
    void AddLog(const std::string& line);
    void ShowFilesProblem(const std::string& text);
    std::shared_ptr<engine::AsyncOperation> async_;
    bool loading_ = false;
};
