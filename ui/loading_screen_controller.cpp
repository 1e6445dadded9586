/*
 * Takes the player from start-up to the next scene. Start prepares the picture, language and
 * sign-in, and Update counts timer, which pauseTimer can hold until the sign-in fails or the cloud
 * copy settles. Past two seconds, Update either keeps the intro page active or shows a tip and
 * calls LoadGame itself. The load lives in async_ with its activation held back; once Ready() is
 * true a tap sets blackout, and when the screen is dark the new scene is let in. The static
 * cinematicDone and preSave outlast a single controller.
 */
#include "ui/loading_screen_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/platform/game_services.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"
#include "persistence/save_manager.h"
#include "ui/intro_page.h"
#include "ui/start_screens.h"

const InterfaceTexts* LoadedInterfaceTexts();

bool LoadingScreenController::cinematicDone = false;
std::optional<GameManagerTypes::Save> LoadingScreenController::preSave;

namespace {

// Moves each channel on its own, alpha included, so a fade is simply a target with alpha 0.
engine::Color Towards(engine::Color c, engine::Color target, float rate, float dt) {
    return {Approach(c.r, target.r, rate, dt), Approach(c.g, target.g, rate, dt), Approach(c.b, target.b, rate, dt),
            Approach(c.a, target.a, rate, dt)};
}

// Without a helper or a named font file the box keeps its font. The face index belongs to the
// file, so the two change together.
void ApplyAltFont(engine::TextBox& box) {
    if (LocalisationHelper* helper = LocalisationHelper::instance) {
        const auto& f = helper->GetFontSwitch().altFont;
        if (!f.file.empty()) {
            box.font = f.file;
            box.faceIndex = f.faceIndex;
        }
    }
}

}  // namespace

void LoadingScreenController::Describe(engine::TypeBuilder<LoadingScreenController>& t) {
    t.Field("SceneName", &LoadingScreenController::SceneName)
        .Field("cinematicScene", &LoadingScreenController::cinematicScene)
        .Field("loadingScreens", &LoadingScreenController::loadingScreens)
        .Field("genericPalettes", &LoadingScreenController::genericPalettes)
        .Field("_tipsDescription", &LoadingScreenController::_tipsDescription)
        .Field("_tipsSprite", &LoadingScreenController::_tipsSprite)
        .Field("_tipsAnim", &LoadingScreenController::_tipsAnim)
        .Field("background", &LoadingScreenController::background)
        .Field("backdrop", &LoadingScreenController::backdrop)
        .Field("fillSlide", &LoadingScreenController::fillSlide)
        .Field("fillSlideBg", &LoadingScreenController::fillSlideBg)
        .Field("fillBg", &LoadingScreenController::fillBg)
        .Field("loadingSlider", &LoadingScreenController::loadingSlider)
        .Field("loadingBar", &LoadingScreenController::loadingBar)
        .Field("loadingIcon", &LoadingScreenController::loadingIcon)
        .Field("loadingText", &LoadingScreenController::loadingText)
        .Field("logo", &LoadingScreenController::logo)
        .Field("logoSprites", &LoadingScreenController::logoSprites)
        .Field("intro", &LoadingScreenController::intro)
        .Field("music", &LoadingScreenController::music)
        .Field("blackoutSprite", &LoadingScreenController::blackoutSprite)
        .Field("cloudTimeout", &LoadingScreenController::cloudTimeout)
        .Method("ChooseLoadingScreen", &LoadingScreenController::ChooseLoadingScreen)
        .Method("ChoosePalette", &LoadingScreenController::ChoosePalette)
        .Method("LoadGame", &LoadingScreenController::LoadGame);
}

void LoadingScreenController::ResetProcessState() {
    cinematicDone = false;
    preSave.reset();
}

// All the limits must hold, but one match within a list is enough, and an empty list sets no
// limit. Rarity is a percentage drawn afresh on every call: at 30, draws 0 to 29 pass and 30 to 99
// fail; at 100 there is no draw.
bool LoadingScreenController::LoadingScreen::Viable() const {
    if (rarity < 100 && engine::Random::Shared().Range(0, 100) >= rarity) return false;
    const engine::DateTime now = GameManager::CurrentTime();
    if (!dateRanges.empty() &&
        std::none_of(dateRanges.begin(), dateRanges.end(), [&](const auto& r) { return r.Check(now); }))
        return false;
    if (!timings.empty() && std::none_of(timings.begin(), timings.end(), [&](const auto& t) { return t.Check(now.Hour()); }))
        return false;
    if (!locations.empty()) {
        // Without a readable save the place is unknown, so a screen tied to locations is ruled
        // out.
        if (!preSave) return false;
        if (std::find(locations.begin(), locations.end(), preSave->_location) == locations.end()) return false;
    }
    return true;
}

bool LoadingScreenController::NewGameDue() {
    // "newSave" is a marker stored in place of a JSON save. It asks for the opening story even
    // when cinematicDone is true; the test below, for no save at all, does not.
    if (SaveManager::JSONSaveExists() && SaveManager::GetJsonSave() == "newSave") return true;
    return !SaveManager::SaveExists() && !cinematicDone;
}

void LoadingScreenController::Start() {
    // Has to be set before Login(): SignIn can answer before it returns, and setting the flag
    // afterwards would hold the timer again with the answer already gone. With a local save the
    // timer runs during the sign-in.
    pauseTimer = !SaveManager::LocalSaveExists() && !cinematicDone;
    Login();
    if (cinematicDone) {
        if (logo) logo->SetActive(false);
        // Update tests for more than 2, so the first frame that adds time goes on without the
        // opening wait.
        timer = 2;
    }
    if (music) {
        music->volume = std::clamp(engine::PlayerPrefs::GetFloat("MUSIC_LEVEL", 1), 0.0f, 1.0f);
        music->ApplySettings();
    }
    // The value is static and may come from an earlier loading screen. It is read anew before a
    // screen is chosen, because Viable() compares locations with it.
    preSave.reset();
    if (SaveManager::JSONSaveExists()) {
        const std::string text = SaveManager::GetJsonSave();
        if (text != "newSave") {
            GameManagerTypes::Save s;
            std::string why;
            // An unreadable copy is the save store's to deal with; here it only means no place.
            if (engine::FromJson(text, s, &why)) preSave = std::move(s);
        }
    }
    if (LoadingScreen* screen = GetViableLoadingScreen()) SetLoadingScreen(*screen);
    SettleLanguage();
    if (blackoutSprite) blackoutSprite->color = {0, 0, 0, 0};
    if (loadingBar) loadingBar->alpha = 0;
}

void LoadingScreenController::SettleLanguage() {
    const int stored = StartLanguage::Stored();
    // A negative value means no usable choice. A missing key is normal for a first start, so only
    // a key that exists but cannot be used is logged.
    if (stored < 0) {
        if (engine::PlayerPrefs::HasKey("lang"))
            engine::LogWarning("The stored language is not one of the game's; the device's is used");
        StartLanguage::Apply(static_cast<int>(DeviceGameLanguage(DeviceMapping::Full)));
    } else {
        StartLanguage::Apply(stored);
        if (stored == static_cast<int>(LocalisationHelper::Language::CUSTOM))
            LocalisationHelper::LoadStoredCustomTranslation();
    }
    StartScreenTexts::ApplyAll();
}

// Each path reports through onDone: at once for a player who signed out or is already signed in,
// otherwise from the platform's callback. Callers must therefore cope with an answer both before
// and after SignIn returns.
void LoadingScreenController::SignIn(std::function<void(bool signedIn)> onDone) {
    auto& services = engine::GameServicesPlatform::Current();
    // A player who signed out in the options stays out; the game goes on with this device's copies.
    if (engine::PlayerPrefs::GetInt("signout", 0) != 0) {
        onDone(false);
        return;
    }
    if (services.IsAvailable() && services.IsAuthenticated()) {
        onDone(true);
        return;
    }
    // The callback holds its own copy of onDone, since it may run after this function has
    // returned.
    services.Authenticate([onDone](bool success, const std::string& error) {
        if (!success) engine::Log("Sign-In failed" + (error.empty() ? std::string() : ": " + error));
        onDone(success);
    });
}

void LoadingScreenController::SignInWithoutScreen() {
    SignIn([](bool signedIn) {
        if (!signedIn) return;
        engine::Log("Sign-In Successfully");
        SaveManager::Init();
        // A pending store only earns a warning here; CheckForCloud is the one that waits on this
        // status.
        if (SaveManager::cloudStatus == SaveManager::CloudStatus::PENDING)
            engine::LogWarning("Cloud Save - the cloud store is still settling; the game starts with the copies on this device");
    });
}

void LoadingScreenController::Login() {
    if (engine::GameServicesPlatform::Current().IsAvailable()) engine::Log(gameObject()->name + "- GameServices is available");
    // The answer may arrive when this controller is gone, so the callback keeps a Ref and tests it
    // before use.
    engine::Ref<LoadingScreenController> self(this);
    SignIn([self](bool signedIn) {
        if (!self) return;
        // After a successful sign-in the timer stays held until CheckForCloud releases it; a
        // failed one has nothing to wait for and releases it now.
        if (signedIn) self->StartSaveCloudServices();
        else self->pauseTimer = false;
    });
}

void LoadingScreenController::StartSaveCloudServices() {
    engine::Log("Sign-In Successfully");
    SaveManager::Init();
    StartRoutine(CheckForCloud());
}

// Both ways out of the loop, a settled store and a timeout, reach the line that releases the
// timer. If the status is not pending at the start, there is no wait at all.
engine::Routine LoadingScreenController::CheckForCloud() {
    float waited = 0;
    while (SaveManager::cloudStatus == SaveManager::CloudStatus::PENDING) {
        if (waited >= cloudTimeout) {
            engine::LogWarning("Cloud Save - no answer from the cloud store in " + std::to_string(static_cast<int>(cloudTimeout)) +
                               " s; going on with the copies on this device");
            break;
        }
        co_await engine::NextFrame();
        // Unscaled time keeps the timeout running even if the game's time scale is zero.
        waited += engine::Time::Get().unscaledDeltaTime;
    }
    pauseTimer = false;
}

std::vector<LoadingScreenController::Tips>& LoadingScreenController::TipPool() {
    // Tips set on the controller win outright. The shared ones are copied once; if the interface
    // texts are not there yet, the list stays empty and the next call tries again.
    if (!_tips.empty()) return _tips;
    if (sharedTips_.empty())
        if (const InterfaceTexts* texts = LoadedInterfaceTexts())
            for (const auto& t : texts->tips) sharedTips_.push_back({t._tipsImage, t.tipText});
    return sharedTips_;
}

LoadingScreenController::LoadingScreen* LoadingScreenController::GetViableLoadingScreen() {
    if (loadingScreens.empty()) return nullptr;
    // The shuffle makes "first viable" a random pick. It reorders loadingScreens itself, so a
    // returned pointer should be used before the next call.
    IEnumerableExtension::Shuffle(loadingScreens);
    for (auto& s : loadingScreens)
        if (s.Viable()) return &s;
    // With no viable screen any one is better than none; null comes back only for an empty list.
    return &loadingScreens.front();
}

void LoadingScreenController::SetLoadingScreen(LoadingScreen& screen) {
    chosen_ = &screen;
    if (background) background->sprite = engine::Sprite("art/loading/" + screen.texName + ".svg");
    // A screen's own palettes replace the generic ones and are not mixed with them. If both lists
    // are empty, the current colours stay.
    const auto& pool = screen.exclusivePalettes.empty() ? genericPalettes : screen.exclusivePalettes;
    if (!pool.empty()) SetPalette(pool[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool.size())))]);
    // Raised last, so listeners find the picture and palette already set.
    screen.onSelected.Invoke();
}

void LoadingScreenController::SetPalette(const ScreenPalette& p) {
    palette_ = p;
    if (background) background->color = p.texColor;
    // The bar uses the picture's two colours the other way round: its back takes the picture's
    // tint and its fill the backdrop's colour.
    if (fillSlideBg) fillSlideBg->color = p.texColor;
    if (backdrop) backdrop->color = p.backgroundColor;
    if (fillSlide) fillSlide->color = p.backgroundColor;
    for (auto& image : logoSprites)
        if (image) image->color = p.accent;
}

void LoadingScreenController::ChooseLoadingScreen() {
    if (loadingScreens.empty()) return;
    // The index moves before it is used: from 0, with three screens, the calls show entries 1, 2
    // and then 0. Viable() is not asked, so any screen can be shown.
    loadingScreenChoice = (loadingScreenChoice + 1) % static_cast<int>(loadingScreens.size());
    SetLoadingScreen(loadingScreens[static_cast<std::size_t>(loadingScreenChoice)]);
}

void LoadingScreenController::ChoosePalette() {
    if (genericPalettes.empty()) return;
    paletteChoice = (paletteChoice + 1) % static_cast<int>(genericPalettes.size());
    SetPalette(genericPalettes[static_cast<std::size_t>(paletteChoice)]);
}

void LoadingScreenController::RandomTip() {
    auto& pool = TipPool();
    if (pool.empty()) return;
    const Tips& tip = pool[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool.size())))];
    if (_tipsDescription) {
        _tipsDescription->text = tip.tipText.Get();
        ApplyAltFont(*_tipsDescription);
    }
    if (_tipsSprite) {
        _tipsSprite->sprite = engine::Sprite(tip._tipsImage);
        // A tip without a picture hides the image object, and a later tip with one shows it again.
        _tipsSprite->gameObject()->SetActive(!tip._tipsImage.empty());
    }
    if (_tipsAnim) _tipsAnim->SetTrigger("Reveal");
}

void LoadingScreenController::LoadGame() {
    if (async_) return;  // the welcome page and the controller may both ask
    // Asked before LoadNewScene runs, because that routine sets cinematicDone, which changes the
    // answer for a player without a save.
    if (NewGameDue()) StartRoutine(LoadNewScene());
    else StartRoutine(LoadOldScene(SceneName));
}

engine::Routine LoadingScreenController::LoadNewScene() {
    async_ = world()->scenes().LoadSceneAsync(cinematicScene, engine::LoadSceneMode::Single);
    // Keeps the loaded scene from taking over by itself; Update allows it once the screen is dark.
    async_->allowSceneActivation = false;
    cinematicDone = true;
    auto op = async_;
    while (!op->isDone) {
        // Follows the load only below 0.9, where it is held; Update moves the slider to its end
        // when Ready() turns true.
        if (op->progress < 0.9f && loadingSlider) loadingSlider->SetValueWithoutNotify(op->progress);
        co_await engine::NextFrame();
    }
}

// The name is taken by value because the routine outlives the call: a reference could dangle after
// the first co_await.
engine::Routine LoadingScreenController::LoadOldScene(std::string sceneName) {
    async_ = world()->scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    async_->allowSceneActivation = false;
    auto op = async_;
    while (!op->isDone) {
        if (op->progress < 0.9f && loadingSlider) loadingSlider->SetValueWithoutNotify(op->progress);
        co_await engine::NextFrame();
    }
}

bool LoadingScreenController::Ready() const {
    // True only between the load reaching 0.9 and its activation being allowed. A load with an
    // error is never ready, so a tap does not start the blackout for it.
    return async_ && !async_->isDone && async_->progress >= 0.9f && !async_->allowSceneActivation && async_->error.empty();
}

void LoadingScreenController::ShowText(const std::string& text) {
    if (!loadingText) return;
    loadingText->text = text;
    ApplyAltFont(*loadingText);
}

void LoadingScreenController::Update() {
    const auto& time = engine::Time::Get();
    const float dt = time.deltaTime;
    if (fillBg) {
        // The stripes behind the bar drift left, a sixteenth of the bar a second.
        const float w = fillBg->sizeDelta.x / 16.0f;
        // The remainder brings the offset back to 0 every second. With a bar 320 wide, w is 20,
        // and at 1.5 seconds 30 leaves 10, so x is -10.
        fillBg->anchoredPosition.x = -std::fmod(static_cast<float>(time.time) * w, w);
    }
    if (engine::Input::keyPressed(engine::Key::Home)) {
        if (LoadingScreen* s = GetViableLoadingScreen()) SetLoadingScreen(*s);
    }
    if (!pauseTimer) timer += dt;
    const InterfaceTexts* texts = LoadedInterfaceTexts();
    if (timer > 2) {
        if (load) {
            // SetPalette gives the logo images the accent colour, so text and icon follow the
            // palette through the first of them; without one they turn white.
            const engine::Color logoColour = !logoSprites.empty() && logoSprites.front() ? logoSprites.front()->color
                                                                                         : engine::Color::White();
            if (loadingText) loadingText->color = Towards(loadingText->color, logoColour, 15, dt);
            if (Ready()) {
                if (loadingBar) loadingBar->alpha = Approach(loadingBar->alpha, 0, 15, dt);
                if (loadingIcon) loadingIcon->color = Towards(loadingIcon->color, {1, 1, 1, 0}, 15, dt);
                if (loadingSlider) loadingSlider->SetValueWithoutNotify(loadingSlider->maxValue);
                // The target repeats the stripes' own red, green and blue, so only their alpha
                // fades.
                if (fillBg)
                    if (auto* g = fillBg->GetComponent<engine::Image>()) g->color = Towards(g->color, {g->color.r, g->color.g, g->color.b, 0}, 15, dt);
                if (texts) ShowText(texts->continueString.Get());
                // A tap before the next scene is ready does nothing.
                if (engine::Input::GetMouseButtonDown(0) && !blackout) {
                    blackout = true;
                    engine::Log("Loading screen tapped: the next scene takes over");
                }
            } else if (!blackout) {
                if (loadingBar) loadingBar->alpha = Approach(loadingBar->alpha, 1, 15, dt);
                if (loadingIcon) loadingIcon->color = Towards(loadingIcon->color, logoColour, 15, dt);
                if (texts) ShowText(texts->loadingString.Get());
            }
        } else {
            // Decided once: the answer cannot change while this screen waits.
            if (!newGame_) newGame_ = NewGameDue();
            // The page is called every frame until it starts the load and sets load itself. A new
            // game without an intro page loads directly below.
            if (*newGame_ && intro) {
                intro->Active();
            } else {
                RandomTip();
                LoadGame();
                // Closes this branch, so the tip, the load and the analytics call happen once.
                load = true;
                Services().analytics().AppStart();
            }
        }
    }
    if (blackout && blackoutSprite) {
        blackoutSprite->color = Towards(blackoutSprite->color, {0, 0, 0, 1}, 3, dt);
        // The music fades at the same rate as the picture, so both end together.
        if (music) music->SetVolume(Approach(music->volume, 0, 3, dt));
        // 0.95 counts as dark, so the change of scene does not wait for an alpha of exactly 1. The
        // activated_ flag lets this happen only once.
        if (blackoutSprite->color.a >= 0.95f && !activated_) {
            activated_ = true;
            blackout = false;
            if (async_) async_->allowSceneActivation = true;
        }
    } else if (blackout && !blackoutSprite && async_ && !activated_) {
        activated_ = true;
        blackout = false;
        async_->allowSceneActivation = true;
    }
}
