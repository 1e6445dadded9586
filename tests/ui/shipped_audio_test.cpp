// The shipped world with its sound: the home's music starts with the game, and once night has
// fallen it crosses into its night variant on the same sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_manager.h"
#include "engine/audio/mixer.h"
#include "tests/support/world_fixture.h"
#include "ui/audio_manager.h"

namespace {

class ShippedAudioTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Mixer::Get().OpenManual(48000);
    }
    void TearDown() override {
        GameWorldTest::TearDown();
        engine::Mixer::Get().Close();
    }
    // Frames with the mix they make; `loudest` is the loudest sample heard so far.
    void Play(int frames) {
        std::vector<float> mix(800 * 2);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            engine::Mixer::Get().Render(mix.data(), 800);
            for (float v : mix) loudest = std::max(loudest, std::fabs(v));
        }
    }
    float loudest = 0;
};

TEST_F(ShippedAudioTest, TheHomeMusicTurnsToItsNightVariantOnTheSameSample) {
    clock.Set(engine::DateTime::FromYMD(2026, 12, 22, 18, 59, 0));
    ASSERT_TRUE(StartShippedWorld());
    Play(180);
    AudioManager* am = AudioManager::instance;
    ASSERT_NE(am, nullptr) << "the world scene has its audio manager";
    ASSERT_NE(am->CurrentAudio(), nullptr);
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "home_day");
    EXPECT_TRUE(am->CurrentAudio()->isPlaying());
    // A minute of music is played from its file as it is heard, and it is heard.
    EXPECT_TRUE(am->CurrentAudio()->clip()->streamed());
    EXPECT_GT(loudest, 0.01f);
    Play(60 * 62);  // past 19:00
    // The game looks at the hour in its check pass (at start and on every return); night has
    // fallen by then.
    ASSERT_NE(GameManager::instance, nullptr);
    GameManager::instance->CheckTime();
    ASSERT_EQ(GameManager::instance->_cycle, GameManagerTypes::Cycle::Night);
    Play(1);
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "home_night");
    ASSERT_TRUE(am->CrossAudio()->isPlaying()) << "the day variant fades out under it";
    for (int i = 0; i < 20; ++i) {
        Play(1);
        ASSERT_EQ(am->CurrentAudio()->timeSamples(), am->CrossAudio()->timeSamples());
    }
}

}  // namespace
