#pragma once
#include <string>
#include <vector>

#include "core/save_record.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics2d.h"
#include "engine/time/date_time.h"

class UIWorldItem;
namespace engine {
class CanvasGroup;
class Image;
class TextBox;
}  // namespace engine

// The carrot farm at home: grows one big carrot on the record's clock and lets the player
// harvest it when ripe. What it shows is kept as plain state too (which picture, where the bar
// sits, the countdown, the star colours), for the tools and the tests; the bar over the farm
// draws it.
class CarrotFarm : public engine::Component {
public:
    static CarrotFarm* instance;

    engine::DateTime carrotLastFarmed;
    // The growing carrot; hidden while the seedling is underground.
    engine::Ref<engine::Object> bigCarrot;
    engine::Ref<engine::BoxCollider2D> carrotColl;
    // Growth pictures 0-4 (4 is the fully fertilised ripe carrot).
    std::vector<std::string> carrotSprites;
    // The bar over the farm: the countdown and one star per fertiliser level.
    engine::Ref<UIWorldItem> carrotUIBar;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::CanvasGroup> starsGroup;
    engine::Ref<engine::TextBox> carrotTimer;
    bool timerShown = false;
    int carrotSize = 0;
    engine::Event farmGrowParticles;
    engine::Event starParticles;
    engine::Color starColor{1.0f, 0.84f, 0.2f, 1.0f};
    engine::Color starIdleColor{0.45f, 0.45f, 0.45f, 1.0f};
    bool forceReady = false;
    bool carrotBlock = false;

    // What is shown: the picture (-1 while hidden), the countdown or the ripe text, the panel's
    // height, each star's colour, whether the stars show at all, and the carrot's scale.
    int shownSprite = -1;
    std::string timerText;
    float panelHeight = -3.53f;
    std::vector<engine::Color> starColours;
    bool starsShown = false;
    float carrotScale = 1.0f;

    static void Describe(engine::TypeBuilder<CarrotFarm>& t);

    void Awake() override;
    // The farm shows its stage and stars as soon as its scene is there.
    void Start() override;
    void OnDestroy() override;

    void UpdateCarrot();
    void CheckCarrot(engine::TimeSpan age);
    void UpdateTime();
    bool Ready() const;
    void CollectCarrot();

    // The farm's rules without a scene: the countdown text for an age (in English, or through
    // the three forms "{0}h {1}m", "{0}m {1}s" and "{0}s" of another language), the stage
    // picture (-1 hidden; 0-3, plus 1 at the fifth fertiliser level) and the panel height.
    struct CountdownForms {
        std::string hoursMinutes = "{0}h {1}m";
        std::string minutesSeconds = "{0}m {1}s";
        std::string seconds = "{0}s";
    };
    static std::string CountdownText(engine::TimeSpan age, const CountdownForms& forms);
    static std::string CountdownText(engine::TimeSpan age) { return CountdownText(age, CountdownForms()); }
    struct Stage {
        int sprite = -1;
        float panelHeight = -3.53f;
        bool ripe = false;
        const char* name = "";
    };
    static Stage StageFor(engine::TimeSpan age, bool forceReady, int carrotSize);
    // Age of the growing carrot by the game clock; future start times count as now.
    static engine::TimeSpan Age(const GameManagerTypes::Save& s, engine::DateTime now);
    // What the next harvest pays.
    static int HarvestReward(int carrotFertilised) { return 50 + 20 * carrotFertilised; }
    // When the carrot ripens.
    static engine::DateTime RipeAt(const GameManagerTypes::Save& s) { return s._CarrotStartTime.AddMinutes(120); }

private:
    void SetSprite(int sprite);
    // The countdown forms and the ripe text of the display language.
    static CountdownForms LocalForms();
    void ShowTimer(int textPosition);
};
