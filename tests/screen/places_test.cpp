// The shipped places as a player sees them: the camera finds Pilco wherever he goes, a flick of
// the finger glides on, and a place's own animations play.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/game_manager.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/camera_manager.h"
#include "scenes/scene_data.h"
#include "tests/support/world_fixture.h"

namespace {

using Place = GameManagerTypes::SubLocation;

// A returning player's game in the village, brought up as the game brings it up.
class ShippedPlacesTest : public testsupport::GameWorldTest {
protected:
    void StartAt(int activity) {
        ASSERT_TRUE(StartShippedWorldOn(VillageGame(activity)));
        Frames(180);
        cm = CameraManager::instance;
        ASSERT_NE(cm, nullptr);
        ASSERT_EQ(SaveManager::save->_currentActivity, activity);
    }
    // The switch fades to black, runs the activity there and fades back in.
    void SwitchTo(int activity) {
        GameManager::instance->SetActivity(activity, false, true);
        for (int i = 0; i < 600 && SaveManager::save->_currentActivity != activity; ++i) Frames(1);
        Frames(180);
    }
    float X() const { return cm->transform().position().x; }
    bool PilcoInView() const { return std::fabs(cm->PilcoPos().x - X()) < cm->CamWidth(); }

    CameraManager* cm = nullptr;
};

TEST_F(ShippedPlacesTest, TheCameraFindsPilcoBackInAPlaceThatIsStillLoaded) {
    StartAt(28);  // weeding the garden
    EXPECT_EQ(cm->cameraLocation, Place::MushroomVillage_Garden);
    EXPECT_TRUE(PilcoInView());
    struct Trip {
        int activity;
        Place place;
    } trips[] = {{1, Place::MushroomVillage_Home},    {28, Place::MushroomVillage_Garden},
                 {21, Place::MushroomVillage_TownHub}, {28, Place::MushroomVillage_Garden},
                 {1, Place::MushroomVillage_Home}};
    for (const auto& t : trips) {
        SCOPED_TRACE("to activity " + std::to_string(t.activity));
        SwitchTo(t.activity);
        EXPECT_EQ(cm->cameraLocation, t.place);
        EXPECT_TRUE(PilcoInView()) << "Pilco at " << cm->PilcoPos().x << ", camera at " << X();
        const auto& b = cm->GetBorders(t.place);
        EXPECT_GE(X() - cm->CamWidth(), b.minX - 1e-3f);
        EXPECT_LE(X() + cm->CamWidth(), b.maxX + 1e-3f);
    }
}

TEST_F(ShippedPlacesTest, AFlickGlidesOnAndACreepingDragStopsAtOnce) {
    StartAt(28);
    cm->transform().SetPosition({100, 0, -10});
    Frames(1);
    // Six pixels a frame: an easy flick to the right, so the view runs on to the left.
    Drag({225, 400}, {6, 0}, 8);
    const float released = X();
    EXPECT_GT(cm->dragVelocity, 0);
    Frames(30);
    EXPECT_LT(X(), released - 0.3f) << "the view glides on after the finger has left";
    Frames(300);
    EXPECT_EQ(cm->dragVelocity, 0) << "and slows to a stop";
    const float rested = X();
    Frames(30);
    EXPECT_FLOAT_EQ(X(), rested);

    // A finger that creeps and lifts leaves the view where it is.
    Drag({225, 400}, {0.2f, 0}, 20);
    EXPECT_EQ(cm->dragVelocity, 0);
}

TEST_F(ShippedPlacesTest, TheTownFountainPlays) {
    clock.Set(engine::DateTime::FromYMD(2026, 6, 16, 10, 0));  // summer: the fountain runs
    StartAt(21);                                                // strolling through town
    ASSERT_TRUE(SceneData::currentScene);
    ASSERT_EQ(SceneData::currentScene->sceneName, "MushroomVillage_TownHub");
    engine::Transform* fountain = SceneData::currentScene->transform().Find("Art/Green/Fountain");
    ASSERT_NE(fountain, nullptr);
    ASSERT_TRUE(fountain->gameObject()->activeInHierarchy());
    auto* picture = fountain->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    std::set<std::string> shown;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        shown.insert(picture->sprite.path);
    }
    EXPECT_EQ(shown.size(), 2u) << "the water splashes through both of its pictures";
}

}  // namespace
