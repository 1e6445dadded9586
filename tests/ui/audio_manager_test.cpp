// The music rules on a mixer pulled by hand: what a switch starts from, how long a fade takes,
// dead zones, loops that cross into themselves, and what bad input gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "core/game_run.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "persistence/save_manager.h"
#include "ui/audio_manager.h"

namespace {

namespace fs = std::filesystem;
using SubLocation = GameManagerTypes::SubLocation;
// Output samples per second, used to size a frame's mix. Positions inside a clip are counted with
// kSec instead, and the two rates must not be mixed up.
constexpr int kRate = 48000;
constexpr std::int64_t kSec = engine::kClipRate;

// Fixture that runs the music manager in a small world with a mixer that moves only when asked.
// The clips are written once for the suite, while the save, the scene and the mixer are set up
// afresh for each test. Time passes through Frames, so a test decides exactly how much sound has
// been played.
class AudioManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("pilco-audio-test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Quiet clips of the lengths the rules talk about.
        for (auto [name, seconds] : {std::pair{"day", 80}, {"night", 80}, {"short60", 60}, {"loop2", 2}}) {
            // Two values per sample position, for left and right. They are 1 and not 0, so a clip
            // that plays can be told from silence.
            std::vector<std::int16_t> data(static_cast<std::size_t>(seconds * kSec) * 2, 1);
            ASSERT_TRUE(engine::WriteWav(folder / (std::string(name) + ".wav"), data.data(), seconds * kSec,
                                         engine::kClipRate, nullptr));
        }
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    void SetUp() override {
        RegisterGameTypes();
        engine::LogSink::Get().Clear();
        engine::ClipLibrary::Get().SetFolders({folder});
        // Opened by hand, the mixer advances just by what Render is asked for, not by the
        // computer's clock.
        engine::Mixer::Get().OpenManual(kRate);
        // The save has to exist before the manager is loaded, because the volumes are read from
        // it.
        SaveManager::save = std::make_unique<GameManagerTypes::Save>();
        SaveManager::save->_volumn = 0.5f;
        SaveManager::save->_sfx = 0.5f;
        world = std::make_unique<engine::World>();
        // The manager gets two looping players, its own children, so that one can fade in while
        // the other fades out.
        world->scenes().LoadSceneFromJson(nlohmann::json::parse(R"({ "name": "Audio", "objects": [
            { "name": "AudioManager",
              "components": [ { "type": "AudioManager",
                "musicSource": { "ref": "AudioManager/Music", "type": "AudioSource" },
                "crossMusicSource": { "ref": "AudioManager/CrossMusic", "type": "AudioSource" } } ],
              "children": [
                { "name": "Music", "components": [ { "type": "AudioSource", "loop": true } ] },
                { "name": "CrossMusic", "components": [ { "type": "AudioSource", "loop": true } ] } ] } ] })"),
                                           engine::LoadSceneMode::Additive);
        am = AudioManager::instance;
        ASSERT_NE(am, nullptr);
        Frames(1);
    }
    void TearDown() override {
        // The world goes first, while the save and the mixer that its audio parts work with are
        // still there.
        world.reset();
        SaveManager::save.reset();
        engine::Mixer::Get().Close();
        engine::ClipLibrary::Get().SetFolders({});
    }
    // One frame of the game and the mix it hears.
    void Frames(int n, float dt = 1.0f / 60) {
        // Room for one second in stereo, so dt must not exceed 1.
        std::vector<float> out(static_cast<std::size_t>(kRate) * 2);
        for (int i = 0; i < n; ++i) {
            world->Step(dt);
            am->AudioUpdate();
            // A frame of 1/60 s is 800 samples at 48000 a second; other lengths are rounded, as
            // 1/47 s is to 1021.
            engine::Mixer::Get().Render(out.data(), static_cast<int>(std::lround(dt * kRate)));
        }
    }
    static AudioManager::BGM Entry(const std::string& clip) {
        AudioManager::BGM b;
        b.location = SubLocation::MushroomVillage_Home;
        b.clip = clip;
        return b;
    }
    // `clip` playing alone at full volume, at `position`.
    void Playing(const std::string& clip, std::int64_t position) {
        am->SetMusic(Entry(clip));
        Frames(70);  // the fade's second, and the frame that stops the other player
        ASSERT_EQ(am->CurrentAudio()->clipTitle(), clip);
        ASSERT_FALSE(am->CrossAudio()->isPlaying());
        // Set after the fade has ended, so the test starts from this exact position.
        am->CurrentAudio()->SetTimeSamples(position);
    }

    static inline fs::path folder;
    std::unique_ptr<engine::World> world;
    // Owned by the world, so it is valid only until TearDown resets that.
    AudioManager* am = nullptr;
};

TEST_F(AudioManagerTest, AskingForTheMusicThatPlaysDoesNotRestartIt) {
    Playing("day", 0);
    Frames(30);
    const bool crossed = am->crossed;
    const std::int64_t before = am->CurrentAudio()->timeSamples();
    // The position must have left 0, or a restart could not be told from carrying on.
    ASSERT_GT(before, 0);
    am->SetMusic(Entry("day"));
    Frames(1);
    EXPECT_EQ(am->crossed, crossed);
    // A fade counts crossTime up to 1, so a value of at least 1 means that none was begun.
    EXPECT_GE(am->crossTime, 1.0f);
    EXPECT_GT(am->CurrentAudio()->timeSamples(), before);
}

TEST_F(AudioManagerTest, ASwitchStartsWhereTheRulesSay) {
    // The zone runs from 441000 to 485100, a length of 44100 samples, and 463050 in the cases
    // below is its middle.
    auto zone = [](std::vector<std::string> clips, bool skip) {
        AudioManager::CrossfadeDeadZone z;
        z.startDeadZone = 441000;
        z.endDeadZone = 485100;
        z.specificClips = std::move(clips);
        z.deadZoneSkip = skip;
        return z;
    };
    // Each case gives the position of "day" at the switch, then the start and crossTime expected
    // of the new clip. At 70 s a 60 s clip wraps to 10 s, plus the offset of 1234. In the middle
    // of the zone, waiting leaves the start alone but sets crossTime to -0.5, the 22050 samples
    // still to go, while skipping moves the start 44100 on to 507150. A zone's clip names are
    // matched against the outgoing piece, "day", and its end is already outside.
    struct Case {
        const char* what;
        std::int64_t outgoing;
        std::string clip;
        int overExtend;
        std::vector<AudioManager::CrossfadeDeadZone> zones;
        std::int64_t start;
        float crossTime;
    } cases[] = {
        {"the same place in the other variant", 30 * kSec, "night", 0, {}, 30 * kSec, 0},
        {"beyond the new clip's end", 70 * kSec, "short60", 1234, {}, 10 * kSec + 1234, 0},
        {"a dead zone waited out", 463050, "night", 0, {zone({}, false)}, 463050, -0.5f},
        {"a dead zone skipped", 463050, "night", 0, {zone({}, true)}, 507150, 0},
        {"a zone for another clip", 463050, "night", 0, {zone({"town_day"}, true)}, 463050, 0},
        {"a zone for this clip", 463050, "night", 0, {zone({"day"}, true)}, 507150, 0},
        {"outside the zone", 485100, "night", 0, {zone({}, true)}, 485100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        am->SetMusic(Entry("loop2"));  // anything else, so "day" starts afresh
        Frames(70);
        Playing("day", c.outgoing);
        AudioManager::BGM next = Entry(c.clip);
        next.overExtendSampleOffset = c.overExtend;
        next.deadZones = c.zones;
        am->SetMusic(next);
        // Read before another frame runs, so the position is the start itself, with no playing
        // time added.
        EXPECT_EQ(am->CurrentAudio()->clipTitle(), c.clip);
        EXPECT_EQ(am->CurrentAudio()->timeSamples(), c.start);
        EXPECT_NEAR(am->crossTime, c.crossTime, 1e-4f);
    }
}

TEST_F(AudioManagerTest, AtHalfVolumeACrossfadeTakesHalfASecond) {
    Playing("day", 0);
    am->SetMusic(Entry("night"));
    engine::AudioSource* in = am->CurrentAudio();
    engine::AudioSource* out = am->CrossAudio();
    float faded = -1;
    // Gives up after 90 frames, 1.5 s; faded then stays -1 and the check below fails.
    for (int i = 1; i <= 90 && faded < 0; ++i) {
        Frames(1);
        if (out->volume == 0.0f) faded = i / 60.0f;
    }
    // Volume moves at one full step a second, so 0.5 is gone after 30 frames. The tolerance is
    // slightly more than one frame of 1/60 s.
    EXPECT_NEAR(faded, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(in->volume, 0.5f);
    Frames(40);  // the rest of the fade's count
    EXPECT_FLOAT_EQ(in->volume, 0.5f);
    EXPECT_FALSE(out->isPlaying());
}

TEST_F(AudioManagerTest, VariantsCrossOnTheSameSample) {
    Playing("day", 12345);
    // Moves on to a position that is no round number before the switch.
    Frames(77);
    am->SetMusic(Entry("night"));
    for (int i = 0; i < 20; ++i) {
        // Uneven frames would show any drift between the two players. The 20 frames add up to
        // about 0.38 s, so the outgoing piece is still fading throughout.
        Frames(1, i % 2 ? 1.0f / 60 : 1.0f / 47);
        ASSERT_TRUE(am->CrossAudio()->isPlaying());
        ASSERT_EQ(am->CurrentAudio()->timeSamples(), am->CrossAudio()->timeSamples()) << "frame " << i;
    }
}

TEST_F(AudioManagerTest, APieceLoopsByCrossingIntoItself) {
    AudioManager::BGM loop = Entry("loop2");
    loop.loopCrossfade = true;
    loop.loopCrossfadeTime = static_cast<int>(kSec * 3 / 2);  // 1.5 s into a two-second clip
    am->SetMusic(loop);
    Frames(30);
    const bool crossed = am->crossed;
    // 95 frames make about 1.58 s, some 0.08 s past the crossing, so the new round must still be
    // within its first quarter second.
    Frames(65);  // past 1.5 s
    EXPECT_NE(am->crossed, crossed) << "the piece has started over on the other player";
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "loop2");
    EXPECT_LT(am->CurrentAudio()->timeSamples(), kSec / 4);
    EXPECT_TRUE(am->CrossAudio()->isPlaying()) << "the ending fades out rather than stopping";
    // That brings the total to about 2.67 s: the fade begun at 1.5 s is over, and the next
    // crossing, due at 3 s, has not come.
    Frames(65);  // the fade's count runs to one second
    EXPECT_FALSE(am->CrossAudio()->isPlaying());
    EXPECT_FLOAT_EQ(am->CurrentAudio()->volume, 0.5f);
}

TEST_F(AudioManagerTest, BadInputChangesNothingElse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Stored volumes are held to 0 to 1 when read, and a value that is not a number reads as 0.
    for (auto [stored, read] : {std::pair{-1.0f, 0.0f}, {2.5f, 1.0f}, {nan, 0.0f}, {0.3f, 0.3f}}) {
        SaveManager::save->_volumn = stored;
        SaveManager::save->_sfx = stored;
        EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), read);
        EXPECT_FLOAT_EQ(AudioManager::EffectsVolume(), read);
    }
    SaveManager::save->_volumn = 0.5f;
    Playing("day", 0);
    am->SetMusic(Entry("no_such_piece"));
    // Asked for twice on purpose: the missing file is to be logged once.
    am->SetMusic(Entry("no_such_piece"));
    EXPECT_EQ(engine::LogSink::Get().Count(
                  "The sound \"no_such_piece\" is skipped: no file no_such_piece.wav in the sound folders"),
              1u);
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "day");
    EXPECT_GE(am->crossTime, 1.0f);
    // This file exists but cannot be read as sound, a different failure from a missing one with
    // the same result: the old piece plays on.
    ASSERT_TRUE(engine::files::WriteFileAtomic(folder / "broken.wav", "RIFF, but no sound"));
    am->SetMusic(Entry("broken"));
    EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("The sound \"broken\" is skipped: "));
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "day");
    // The folder is shared by the whole suite, so the broken file must not stay for later tests.
    fs::remove(folder / "broken.wav");
    am->SfxPlay("NoSuchEffect");
    EXPECT_TRUE(engine::LogSink::Get().Contains("No sound effect is called \"NoSuchEffect\""));
}

TEST_F(AudioManagerTest, TheMusicPausesWithTheGame) {
    Playing("day", 0);
    Frames(10);
    world->SetPaused(true);
    const std::int64_t held = am->CurrentAudio()->timeSamples();
    std::vector<float> out(2048);
    // Renders without stepping the world, so what is tested is the mixer's own pause. 1024 stereo
    // samples fill the 2048 floats.
    engine::Mixer::Get().Render(out.data(), 1024);
    EXPECT_EQ(am->CurrentAudio()->timeSamples(), held);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    // Cleared by hand, so that the check below shows that resuming sets it again.
    am->start = false;
    world->SetPaused(false);
    EXPECT_TRUE(am->start);
    Frames(2);
    EXPECT_GT(am->CurrentAudio()->timeSamples(), held);
}

TEST_F(AudioManagerTest, APlaceGetsItsFirstViableEntry) {
    // Builds an entry for the home and lets the caller change just the fields that matter.
    auto with = [](std::string clip, auto change) {
        AudioManager::BGM b = Entry(std::move(clip));
        change(b);
        return b;
    };
    CustomDialogueCondition rich;
    rich.conditionType = CustomDialogueCondition::ConditionType::CARROTS;
    rich.value = 1000;
    // The order decides, since the first entry whose demands are met wins. With 5000 carrots and
    // "Mochi" present, both "loop2" and "short60" would do, and "loop2" stands first. "day" has no
    // demands but is not reached in these cases, because "Mochi" is either there or not, which
    // suits one of the two entries before it.
    am->music = {
        with("loop2", [&](auto& b) { b.conditions = {rich}; }),
        with("short60", [](auto& b) { b.requiredSleepTime = {"Mochi"}; }),
        with("night", [](auto& b) { b.restrictedSleepTime = {"Mochi"}; }),
        with("day", [](auto&) {}),
    };
    struct Case {
        const char* what;
        int carrots;
        bool mochi;
        const char* clip;
    } cases[] = {
        {"nothing special", 0, false, "night"},
        {"the sleep time is there", 0, true, "short60"},
        {"rich", 5000, true, "loop2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::save->carrots = c.carrots;
        // Starts an empty list for each case, so "Mochi" does not carry over from the one before.
        SaveManager::save->savedSleep.emplace();
        if (c.mochi) SaveManager::save->savedSleep->emplace_back(std::string("Mochi"));
        am->SetMusic(SubLocation::MushroomVillage_Home);
        EXPECT_EQ(am->CurrentAudio()->clipTitle(), c.clip);
    }
    // The entries above are for the home, so this place finds none and the last case's piece
    // stays.
    am->SetMusic(SubLocation::Yukiyama_Onsen);
    EXPECT_EQ(am->CurrentAudio()->clipTitle(), "loop2") << "a place without music changes nothing";
}

}  // namespace
