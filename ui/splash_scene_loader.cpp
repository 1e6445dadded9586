/*
 * Takes the player through the gates before the game: storage permission, a privacy notice, the
 * age gate and the check of the content files. StartSplash is the hub: it stops at the first open
 * gate with time frozen, and the handler for that gate stores the answer and calls it again, so
 * the gates are tested anew until none is left. LoadGame then either shows a file problem and
 * stops, or starts the routine that adds the next scene and fades the cover out. Pressing back
 * quits.
 */
#include "ui/splash_scene_loader.h"

#include "core/content_files.h"
#include "core/game_boot.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/locale.h"
#include "engine/platform/time_zone.h"
#include "online/first_run.h"
#include "online/privacy.h"
#include "ui/start_screens.h"
#include "ui/ui_text.h"

namespace {

// The screens wait with the world almost still, so nothing behind them runs on.
constexpr float kFrozen = 0.000001f;

// The problem is static rather than a member, so it outlives the loader and stays until
// ResetStartProblem clears it.
std::optional<std::string>& Problem() {
    static std::optional<std::string> problem;
    return problem;
}

void Event(const std::string& name, const Analytics::Parameters& p = {}) { Services().analytics().CustomEvent(name, p); }

void SetActive(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->SetActive(on);
}

// Only the first {0} is replaced: "{0} more" with "2" gives "2 more". A text without the mark
// comes back unchanged.
std::string Filled(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void SplashSceneLoader::Describe(engine::TypeBuilder<SplashSceneLoader>& t) {
    t.Field("colorScreen", &SplashSceneLoader::colorScreen)
        .Field("permissionsDialog", &SplashSceneLoader::permissionsDialog)
        .Field("PermText", &SplashSceneLoader::PermText)
        .Field("DenyText", &SplashSceneLoader::DenyText)
        .Field("log", &SplashSceneLoader::log)
        .Field("GDPRText", &SplashSceneLoader::GDPRText)
        .Field("CHINAText", &SplashSceneLoader::CHINAText)
        .Field("AgeGateText", &SplashSceneLoader::AgeGateText)
        .Field("filesProblem", &SplashSceneLoader::filesProblem)
        .Field("filesProblemText", &SplashSceneLoader::filesProblemText)
        .Field("loadingScene", &SplashSceneLoader::loadingScene)
        .Method("RequestPermission", &SplashSceneLoader::RequestPermission)
        .Method("Gotosettings", &SplashSceneLoader::Gotosettings)
        .Method("GDPROptIn", &SplashSceneLoader::GDPROptIn)
        .Method("CHINAOptIn", &SplashSceneLoader::CHINAOptIn)
        .Method("AgeGateIn", &SplashSceneLoader::AgeGateIn)
        .Method("Quit", &SplashSceneLoader::Quit);
}

const std::optional<std::string>& SplashSceneLoader::StartProblem() { return Problem(); }
void SplashSceneLoader::ResetStartProblem() { Problem().reset(); }

// Both ends are included, so +3 is inside and +4 is not. Only the clock offset decides, so places
// outside the EU that share these offsets count too.
bool SplashSceneLoader::InEuBand(int utcOffsetMinutes) {
    const int hours = OffsetHours(utcOffsetMinutes);
    return hours >= -2 && hours <= 3;
}

void SplashSceneLoader::Awake() {
    // The device's language is applied only on a first run; later starts leave the language as it
    // is.
    if (FirstRun::Active()) SetLanguage();
}

void SplashSceneLoader::SetLanguage() { StartLanguage::Apply(StartLanguage::Device()); }

void SplashSceneLoader::Start() {
    if (log) log->text.clear();
    if (permissionsDialog) permissionsDialog->alpha = 0;
    engine::Log(std::string("Storage perm = ") + std::to_string(static_cast<int>(storagePerm)));
    // The system is asked only if permission is not already known to be granted. The second test
    // looks at its fresh answer.
    if (storagePerm != engine::PermissionState::Granted) {
        storagePerm = engine::Permissions::Current().Check(kStoragePermission);
        if (storagePerm != engine::PermissionState::Granted) {
            // Only ShouldAsk shows the text with the request; any other answer short of Granted
            // shows the denial.
            const bool ask = storagePerm == engine::PermissionState::ShouldAsk;
            AddLog(ask ? "Ask for permissions!\n" : "Denied\n");
            SetActive(PermText, ask);
            SetActive(DenyText, !ask);
            Freeze();
            if (permissionsDialog) {
                permissionsDialog->gameObject()->SetActive(true);
                permissionsDialog->alpha = 1;
            }
            // The start waits here with time frozen until RequestPermission gets a yes and calls
            // StartSplash.
            return;
        }
    }
    StartSplash();
}

// The limit of 16 keeps an answer that stays at ShouldAsk from holding the loop forever. Running
// out of tries ends like a denial: the denial text shows and time stays frozen.
void SplashSceneLoader::RequestPermission() {
    // The player is asked until the system's answer is a yes or a no.
    for (int asked = 0; asked < 16; ++asked) {
        storagePerm = engine::Permissions::Current().Request(kStoragePermission);
        if (storagePerm == engine::PermissionState::Granted) {
            AddLog("Granted!");
            Unfreeze();
            StartSplash();
            return;
        }
        if (storagePerm == engine::PermissionState::Denied) break;
        SetActive(PermText, true);
        SetActive(DenyText, false);
    }
    SetActive(PermText, false);
    SetActive(DenyText, true);
}

void SplashSceneLoader::Gotosettings() { engine::Permissions::Current().OpenSettings(); }

void SplashSceneLoader::StartSplash() {
    if (permissionsDialog) permissionsDialog->gameObject()->SetActive(false);
    const int offset = engine::TimeZone::Current().UtcOffsetMinutes();
    const bool eu = InEuBand(offset);
    if (FirstRun::Active()) {
        if (eu && !CCPA::NoticeAccepted()) {
            // Written before the event below, whose name is built from the user type.
            engine::PlayerPrefs::SetString("UserType", "EU");
            engine::PlayerPrefs::Save();
        }
        Event(CCPA::UserType() + "_StartGame");
    }
    // One accepted notice serves both this gate and the China one, since both test the same flag.
    if (eu && !CCPA::NoticeAccepted()) {
        Event("EU_ShowGDPR");
        Freeze();
        SetActive(GDPRText, true);
        return;
    }
    const auto device = engine::DeviceLanguage();
    // All the conditions must hold: an iPhone, an offset of 8 hours (480 minutes), a Chinese
    // device language and no accepted notice. Otherwise the age gate comes next.
    if (engine::Device::IsIPhone() && OffsetHours(offset) == 8 && !CCPA::NoticeAccepted() &&
        (device == engine::SystemLanguage::ChineseSimplified || device == engine::SystemLanguage::ChineseTraditional)) {
        Event("China_ShowGDPR");
        Freeze();
        SetActive(CHINAText, true);
        return;
    }
    // A stored age of 0 means that none has been confirmed yet.
    if (CCPA::StoredAge() == 0) {
        Event(CCPA::UserType() + "_ShowAgeGate");
        Freeze();
        SetActive(AgeGateText, true);
        return;
    }
    // Time must run again before loading: the cover's fade steps by deltaTime and would hardly
    // move while frozen.
    Unfreeze();
    LoadGame();
}

void SplashSceneLoader::GDPROptIn() {
    Event("EU_CloseGDPR");
    Unfreeze();
    // The notice has to be accepted before StartSplash runs again, or the same gate would open
    // once more.
    CCPA::AcceptNotice();
    SetActive(GDPRText, false);
    StartSplash();
}

void SplashSceneLoader::CHINAOptIn() {
    Event("China_CloseGDPR");
    Unfreeze();
    CCPA::AcceptNotice();
    SetActive(CHINAText, false);
    StartSplash();
}

void SplashSceneLoader::AgeGateIn() {
    // Read before the age is confirmed; the events and the limit test below use this same value.
    const int age = CCPA::SliderAge();
    engine::Log("Player Age: " + std::to_string(age));
    // The button shows only for an age; a preference edited by hand may still say none.
    if (!CCPA::ConfirmSliderAge()) return;
    Event("AgeGate_Set", {{"age", std::to_string(CCPA::ReportedAge(age))}});
    Event(CCPA::UserType() + "_CloseAgeGate");
    // Ages up to and including the limit have the device forgotten, after both age gate events
    // have been handed over.
    if (age <= CCPA::kForgetAtOrBelow) Services().analytics().ForgetDevice();
    Unfreeze();
    SetActive(AgeGateText, false);
    StartSplash();
}

void SplashSceneLoader::LoadGame() {
    // A second call while a load is under way would add the scene twice. The flag is set only
    // after the files pass, so a stopped start can be checked again.
    if (loading_) return;
    const ContentFiles::Result files = ContentFiles::Check(GameBoot::ContentFolder());
    if (!files.ok()) {
        // Stopped here, named, rather than failing in a scene that needs the file.
        engine::LogError("The game cannot start: " + files.Describe());
        // Kept for StartProblem, which can be asked without a loader.
        Problem() = files.Describe();
        std::string text;
        switch (files.outcome) {
            case ContentFiles::Outcome::ListDamaged: text = Filled(UIString("UI_FILES_LIST_DAMAGED"), ContentFiles::kListName); break;
            case ContentFiles::Outcome::FileMissing: text = Filled(UIString("UI_FILES_MISSING"), files.file); break;
            default: text = Filled(UIString("UI_FILES_DAMAGED"), files.file); break;
        }
        // The count includes the file already named: with 3 problems the text names one and this
        // line says 2.
        if (files.problems > 1) text += "\n" + Filled(UIString("UI_FILES_MORE"), std::to_string(files.problems - 1));
        ShowFilesProblem(text + "\n\n" + UIString("UI_FILES_WHAT_TO_DO"));
        return;
    }
    // Files that were not checked do not stop the start; the log records it and loading goes on.
    if (files.outcome == ContentFiles::Outcome::NotChecked) engine::Log(files.Describe());
    loading_ = true;
    StartRoutine(EmptyLoadRoutine(false));
}

void SplashSceneLoader::ShowFilesProblem(const std::string& text) {
    if (filesProblemText) filesProblemText->text = text;
    SetActive(filesProblem, true);
}

void SplashSceneLoader::Quit() { engine::Application::Quit(); }

engine::Routine SplashSceneLoader::EmptyLoadRoutine(bool loadingObb) {
    co_await engine::Seconds(0.1f);
    // With loadingObb set the routine quits instead of loading; LoadGame passes false.
    if (loadingObb) {
        Quit();
        co_return;
    }
    async_ = world()->scenes().LoadSceneAsync(loadingScene, engine::LoadSceneMode::Additive);
    // Activation is held back until the load reports 0.9. Testing isDone as well ends the wait for
    // a load that finishes without reaching that mark.
    async_->allowSceneActivation = false;
    while (async_->progress < 0.9f && !async_->isDone) {
        engine::Log("Loading progress: " + std::to_string(async_->progress));
        co_await engine::NextFrame();
    }
    async_->allowSceneActivation = true;
    // A plain loop: a capturing temporary inside a co_await is released twice by this compiler.
    while (!async_->isDone) co_await engine::NextFrame();
    // After a failed load the cover stays up, so the player does not see a half-loaded scene.
    if (!async_->error.empty()) co_return;
    // The cover goes by 0.06 each 1/50 s, as it would step with the fixed rate.
    while (colorScreen && colorScreen->alpha > 0) {
        // 0.06 times 50 steps is 3 a second, so a full cover is gone in about a third of a second.
        // The lower bound of 0 lets the loop end exactly there.
        colorScreen->alpha = std::max(0.0f, colorScreen->alpha - 3.0f * engine::Time::Get().deltaTime);
        co_await engine::NextFrame();
    }
    if (colorScreen) {
        // Even a transparent cover would catch taps meant for the scene below, so it stops
        // blocking before it is switched off.
        colorScreen->blocksRaycasts = false;
        colorScreen->gameObject()->SetActive(false);
    }
    co_await engine::NextFrame();
}

void SplashSceneLoader::Update() {
    if (engine::Input::backPressed()) Quit();
}

// The time scale is global, so a gate left without Unfreeze would slow the game itself. Unfreeze
// sets 1 and does not restore an earlier value.
void SplashSceneLoader::Freeze() { engine::Time::Get().timeScale = kFrozen; }
void SplashSceneLoader::Unfreeze() { engine::Time::Get().timeScale = 1; }

void SplashSceneLoader::AddLog(const std::string& line) {
    // The text is appended as it is; a caller that wants a line break includes it.
    if (log) log->text += line;
}
