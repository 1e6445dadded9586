// The shipped world with its sound: the home's music starts with the game, and once night has
// fallen it crosses into its night variant on the same sample.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/game_run.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "ui/audio_manager.h"
#include "../persistence/save_test_support.h"

namespace {

class ShippedAudioTest : public savetest::SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        RegisterGameTypes();
        SaveHooks::newSave = nullptr;
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        engine::Screen::Set(450, 800);
        engine::Input::Reset();
        engine::Mixer::Get().OpenManual(48000);
    }
    void TearDown() override {
        world.reset();
        engine::Mixer::Get().Close();
        engine::Input::Reset();
        SaveStoreTest::TearDown();
    }
    void Frames(int n) {
        std::vector<float> mix(800 * 2);
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0f / 60);
            world->Step(1.0f / 60);
            engine::Mixer::Get().Render(mix.data(), 800);
        }
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(ShippedAudioTest, TheHomeMusicTurnsToItsNightVariantOnTheSameSample) {
    clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 18, 59, 0));
    world = std::make_unique<engine::World>();
    engine::InstallFrameInput(*world);
    ASSERT_TRUE(world->scenes().LoadScene("Pilcorama"));
    Frames(180);
    AudioManager* am = AudioManager::instance;
    ASSERT_NE(am, nullptr) << "the world scene has its audio manager";
    ASSERT_NE(am->CurrentAudio(), nullptr);
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "home_day");
    EXPECT_TRUE(am->CurrentAudio()->isPlaying());
    Frames(60 * 62);  // past 19:00
    // The game looks at the hour in its check pass (at start and on every return); night has
    // fallen by then.
    ASSERT_NE(GameManager::instance, nullptr);
    GameManager::instance->CheckTime();
    ASSERT_EQ(GameManager::instance->_cycle, GameManagerTypes::Cycle::Night);
    Frames(1);
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "home_night");
    ASSERT_TRUE(am->CrossAudio()->isPlaying()) << "the day variant fades out under it";
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        ASSERT_EQ(am->CurrentAudio()->timeSamples(), am->CrossAudio()->timeSamples());
    }
}

}  // namespace
