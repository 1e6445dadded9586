// The rides and the self-running scenes as they ship: each activity brought up in the world
// scene the way the schedule brings it up, and played with presses as a player would.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "minigames/scene_animations.h"
#include "minigames/scrolling.h"
#include "minigames/snowboarding.h"
#include "minigames/surfing.h"
#include "tests/support/world_fixture.h"

namespace {

class ShippedRidesTest : public testsupport::GameWorldTest {
protected:
    // The shipped world with the activity running and its place loaded.
    void Start(int activity) {
        ASSERT_TRUE(StartShippedWorld());
        Frames(30);
        ASSERT_NE(GameManager::instance, nullptr);
        GameManager& gm = *GameManager::instance;
        auto& s = *SaveManager::save;
        s.tutorialProgress = 5;
        s.helpViewed = true;
        s._location = gm.activities[activity].mainLocation;
        gm.SetActivity(activity, true, false);
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            if (!gm.SceneLoadInProgress() && !gm.rollingSleep && !gm.FadeInProgress() && i > 30) break;
        }
        ASSERT_EQ(s._currentActivity, activity);
        content = gm.activities[activity]._activities.get();
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(content->activeInHierarchy());
    }
    engine::Object* In(const char* path) const {
        engine::Transform* t = content->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    void Press() {
        engine::Input::PointerDown(0, {225, 300});
        Frames(1);
        engine::Input::PointerUp(0, {225, 300});
        Frames(1);
    }
    engine::Object* content = nullptr;
};

TEST_F(ShippedRidesTest, TheSnowboardRideJumpsCrashesOnARockAndStartsAgain) {
    Start(192);
    Snowboarding* ride = Snowboarding::instance.get();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(ride->Playable());
    printf("cam %f pilco %f\n", engine::Camera::main()->transform().position().x, ride->transform().position().x);
    EXPECT_TRUE(ride->transform().IsChildOf(content->transform()));
    EXPECT_LT(ride->ground->speed, -5);
    Press();
    EXPECT_FALSE(ride->isGrounded) << "a press anywhere jumps";
    Run(1.5);
    EXPECT_TRUE(ride->isGrounded);
    // Riding on without a press, a rock ends the ride soon enough.
    for (int i = 0; i < 60 * 40 && !ride->wipedOut; ++i) Frames(1);
    ASSERT_TRUE(ride->wipedOut);
    auto* tumble = In("Tumble")->GetComponent<Wipeout>();
    for (int i = 0; i < 60 * 5 && !tumble->lying(); ++i) Frames(1);
    EXPECT_TRUE(tumble->lying()) << "the tumble lies down on the slope's snow";
    Run(4);
    EXPECT_FALSE(ride->wipedOut) << "the scene starts the ride again";
    EXPECT_TRUE(ride->gameObject()->activeSelf());
    EXPECT_EQ(ride->score, 1);
}

}  // namespace
