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

// The carrot farm at home: grows one big carrot on the record's clock and lets the player
// harvest it when ripe. The look is kept here as plain state (which picture, where the panel
// sits, the countdown text, the star colours); the drawing side shows it.
class CarrotFarm : public engine::Component {
public:
    static CarrotFarm* instance;

    engine::DateTime carrotLastFarmed;
    // The growing carrot; hidden while the seedling is underground.
    engine::Ref<engine::Object> bigCarrot;
    engine::Ref<engine::BoxCollider2D> carrotColl;
    // Growth pictures 0-4 (4 is the fully fertilised ripe carrot).
    std::vector<std::string> carrotSprites;
    // The world-anchored countdown panel.
    engine::Ref<engine::Object> carrotUIBar;
    std::vector<engine::Ref<engine::Object>> stars;
    engine::Ref<engine::Object> starsGroup;
    std::string carrotTimer;
    bool timerShown = false;
    int carrotSize = 0;
    engine::Event farmGrowParticles;
    engine::Event starParticles;
    engine::Color starColor{1.0f, 0.84f, 0.2f, 1.0f};
    engine::Color starIdleColor{0.45f, 0.45f, 0.45f, 1.0f};
    bool forceReady = false;
    bool carrotBlock = false;

    // What is shown: the picture (-1 while hidden), the panel's height, each star's colour,
    // whether the stars show at all, and the carrot's scale.
    int shownSprite = -1;
    float panelHeight = -3.53f;
    std::vector<engine::Color> starColours;
    bool starsShown = false;
    float carrotScale = 1.0f;

    static void Describe(engine::TypeBuilder<CarrotFarm>& t);

    void Awake() override;
    void OnDestroy() override;

    void UpdateCarrot();
    void CheckCarrot(engine::TimeSpan age);
    void UpdateTime();
    bool Ready() const;
    void CollectCarrot();

    // The farm's rules without a scene: the countdown text for an age, the stage picture
    // (-1 hidden; 0-3, plus 1 at the fifth fertiliser level) and the panel height.
    static std::string CountdownText(engine::TimeSpan age);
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
};
