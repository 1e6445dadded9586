#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save_record.h"
#include "core/schedule_types.h"
#include "engine/audio/audio_source.h"
#include "engine/anim/animator.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "localisation/string_t.h"

class IntroPage;

// The loading scene: a picture of the season or of where Pilco is, in its palette, with a
// tip; the sign-in to the game services and the wait for the cloud copy to settle; the
// language; then the next scene (the opening story for a new game, the world for one under
// way), held at 90 % until the player taps, and the screen going dark before it takes over.
class LoadingScreenController : public engine::Component {
public:
    struct ScreenPalette {
        engine::Color backgroundColor, texColor, accent;
        template <class V> void Fields(V& v) {
            v("backgroundColor", backgroundColor);
            v("texColor", texColor);
            v("accent", accent);
        }
    };
    struct LoadingScreen {
        std::string texName;  // art/loading/<texName>.svg
        std::vector<ScreenPalette> exclusivePalettes;
        std::vector<GameManagerScheduleTypes::DateRange> dateRanges;
        std::vector<GameManagerTypes::Location> locations;
        std::vector<CubicleSleepTimeTypes::Timing> timings;
        int rarity = 100;
        engine::Event onSelected;

        bool Viable() const;
        template <class V> void Fields(V& v) {
            v("texName", texName);
            v("exclusivePalettes", exclusivePalettes);
            v("dateRanges", dateRanges);
            v("locations", locations);
            v("timings", timings);
            v("rarity", rarity);
            v("onSelected", onSelected);
        }
    };
    struct Tips {
        std::string _tipsImage;  // a picture's path, or empty
        StringT tipText;
    };

    std::string SceneName = "Pilcorama";
    std::string cinematicScene = "OpeningCinematic";
    std::vector<LoadingScreen> loadingScreens;
    std::vector<ScreenPalette> genericPalettes;
    // Without tips of its own the scene uses the interface texts' tips.
    std::vector<Tips> _tips;
    engine::Ref<engine::TextBox> _tipsDescription;
    engine::Ref<engine::Image> _tipsSprite;
    engine::Ref<engine::Animator> _tipsAnim;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> backdrop;
    engine::Ref<engine::Image> fillSlide, fillSlideBg;
    engine::Ref<engine::RectTransform> fillBg;  // the stripes behind the bar, scrolling
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::CanvasGroup> loadingBar;
    engine::Ref<engine::Image> loadingIcon;
    engine::Ref<engine::TextBox> loadingText;
    engine::Ref<engine::Object> logo;
    std::vector<engine::Ref<engine::Image>> logoSprites;
    engine::Ref<IntroPage> intro;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::Image> blackoutSprite;
    // Seconds the cloud copy may take to settle before the game goes on with the local copies.
    float cloudTimeout = 10;

    float timer = 0;
    bool pauseTimer = false;
    bool load = false;
    bool blackout = false;
    int loadingScreenChoice = 0, paletteChoice = 0;

    // Becomes true when the opening story starts loading; for the life of the process.
    static bool cinematicDone;
    // The saved game as the preferences hold it, read at the start; none for a new player.
    static std::optional<GameManagerTypes::Save> preSave;

    static void Describe(engine::TypeBuilder<LoadingScreenController>& t);

    void Start() override;
    void Update() override;

    LoadingScreen* GetViableLoadingScreen();
    void SetLoadingScreen(LoadingScreen& screen);
    void SetPalette(const ScreenPalette& p);
    void ChooseLoadingScreen();
    void ChoosePalette();
    void Login();
    // The sign-in to the game services; `onDone` hears whether the player is signed in.
    static void SignIn(std::function<void(bool signedIn)> onDone);
    // For a start straight into the world: the same sign-in and cloud store, without the wait.
    static void SignInWithoutScreen();
    void StartSaveCloudServices();
    void RandomTip();
    void LoadGame();

    // Whether the next scene is the opening story (no save anywhere, or a wiped one).
    static bool NewGameDue();
    const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return async_; }
    // Held at 90 % and waiting for the player's tap.
    bool Ready() const;
    const LoadingScreen* chosenScreen() const { return chosen_; }
    const ScreenPalette* chosenPalette() const { return palette_ ? &*palette_ : nullptr; }
    // Forgets what the process remembers (tests).
    static void ResetProcessState();

private:
    engine::Routine CheckForCloud();
    engine::Routine LoadNewScene();
    engine::Routine LoadOldScene(std::string sceneName);
    void SettleLanguage();
    void ShowText(const std::string& text);
    std::vector<Tips>& TipPool();

    std::shared_ptr<engine::AsyncOperation> async_;
    const LoadingScreen* chosen_ = nullptr;
    std::optional<ScreenPalette> palette_;
    std::vector<Tips> sharedTips_;
    std::optional<bool> newGame_;
    bool activated_ = false;
};
