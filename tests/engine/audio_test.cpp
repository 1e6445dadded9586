// The mixer, pulled by hand: voices set to one position play the same sample, at either
// device rate; starts are exact to the frame; loops wrap and one-shots end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/io/files.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

// A rising ramp on one side only, so two voices can be told apart in one mix.
std::shared_ptr<const AudioClip> Ramp(const char* name, std::int64_t frames, bool left) {
    std::vector<std::int16_t> data(static_cast<std::size_t>(frames) * 2, 0);
    for (std::int64_t i = 0; i < frames; ++i) data[2 * i + (left ? 0 : 1)] = static_cast<std::int16_t>(i % 30000);
    return std::make_shared<const AudioClip>(name, std::move(data));
}

class MixerTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { Mixer::Get().OpenManual(GetParam()); }
    void TearDown() override {
        for (Mixer::Voice v : voices) Mixer::Get().Release(v);
        Mixer::Get().Close();
    }
    Mixer::Voice Voice() {
        voices.push_back(Mixer::Get().Acquire());
        return voices.back();
    }
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        Mixer::Get().Render(out.data(), frames);
        return out;
    }
    std::vector<Mixer::Voice> voices;
};

TEST_P(MixerTest, TwoVoicesSetToOnePositionPlayTheSameSample) {
    Mixer& m = Mixer::Get();
    const Mixer::Voice day = Voice(), night = Voice();
    m.SetLoop(day, true);
    m.SetLoop(night, true);
    m.Play(day, Ramp("day", 100000, true), {});
    for (int block : {1024, 517, 333}) Render(block);
    // As the manager does it: read the outgoing position, then start the other variant there,
    // while the mix has already moved on by a block.
    const std::int64_t at = m.State(day).position;
    Render(700);
    m.Play(night, Ramp("night", 100000, false), {at, true, 0});
    for (int block : {1, 1024, 999, 64}) {
        const auto out = Render(block);
        EXPECT_EQ(m.State(day).position, m.State(night).position);
        for (int i = 0; i < block; ++i) ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i << " of a " << block << "-frame block";
    }
}

TEST_P(MixerTest, ADelayedStartSoundsOnItsFrame) {
    Mixer& m = Mixer::Get();
    const Mixer::Voice v = Voice();
    m.Play(v, Ramp("late", 50000, true), {1000, false, 0.1});
    EXPECT_TRUE(m.State(v).playing) << "a scheduled voice counts as playing";
    const int due = static_cast<int>(std::lround(0.1 * GetParam()));
    const auto out = Render(due + 10);
    for (int i = 0; i < due; ++i) ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i;
    EXPECT_NEAR(out[2 * due], 1000.0f / 32768, 1.01f / 32768) << "it starts on its frame, within the sub-sample phase";
}

TEST_P(MixerTest, ALoopWrapsAndAOneShotEnds) {
    Mixer& m = Mixer::Get();
    const Mixer::Voice loop = Voice(), once = Voice();
    m.SetLoop(loop, true);
    m.Play(loop, Ramp("loop", 1000, true), {900, false, 0});
    m.Play(once, Ramp("once", 1000, false), {900, false, 0});
    Render(GetParam() / 100);  // 10 ms: past both ends
    EXPECT_TRUE(m.State(loop).playing);
    EXPECT_LT(m.State(loop).position, 900) << "wrapped to its start";
    EXPECT_FALSE(m.State(once).playing);
    const auto out = Render(256);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(out[2 * i + 1], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(DeviceRates, MixerTest, ::testing::Values(44100, 48000));

TEST(MixerWithoutDevice, EveryCallIsHarmlessAndStateIsKept) {
    Mixer& m = Mixer::Get();
    m.Close();
    const Mixer::Voice v = m.Acquire();
    ASSERT_GE(v, 0);
    m.SetLoop(v, true);
    m.Play(v, Ramp("quiet", 1000, true), {400, true, 0});
    m.SetVolume(v, 0.5f);
    EXPECT_TRUE(m.State(v).playing);
    EXPECT_EQ(m.State(v).position, 400);
    m.Stop(v);
    EXPECT_FALSE(m.State(v).playing);
    m.Release(v);
}

// A WAV file's chunks say how long they are; a damaged one is refused on what the file holds,
// before anything the header asks for is allocated (a few bytes could ask for gigabytes).
TEST(WavFiles, ChunksLongerThanTheFileAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() / ("pilco-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::int16_t> tone(2 * 4800);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>((i % 100) * 300);
    ASSERT_TRUE(engine::WriteWav(dir / "tone.wav", tone.data(), 4800, engine::kClipRate, nullptr));
    const std::string good = *engine::files::ReadFile(dir / "tone.wav");
    ASSERT_NE(AudioClip::LoadWav(dir / "tone.wav", "tone", nullptr), nullptr);

    const auto at = [&](const char* id) { return good.find(id); };
    auto with = [&](std::size_t lengthAt, std::uint32_t length) {
        std::string b = good;
        for (int k = 0; k < 4; ++k) b[lengthAt + k] = static_cast<char>((length >> (8 * k)) & 0xff);
        return b;
    };
    const std::pair<std::string, std::string> cases[] = {
        {with(at("data") + 4, 0xFF0204CCu), "\"data\" chunk claims 4278322380 bytes, more than the file holds"},
        {with(at("fmt ") + 4, 0x7FFFFFF0u), "\"fmt \" chunk claims 2147483632 bytes, more than the file holds"},
        {good.substr(0, good.size() / 2), "\"data\" chunk claims"},
        {"RIFX" + good.substr(4), "not a RIFF WAVE file"},
    };
    for (const auto& [bytes, why] : cases) {
        SCOPED_TRACE(why);
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir / "damaged.wav", bytes));
        std::string error;
        EXPECT_EQ(AudioClip::LoadWav(dir / "damaged.wav", "damaged", &error), nullptr);
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

// The game's own music is read as it is written; any other layout goes through the converter.
// Both must give the same samples the file holds.
TEST(WavFiles, SamplesComeBackAsWritten) {
    const auto dir = std::filesystem::temp_directory_path() / ("pilco-wav-same-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::int16_t> tone(2 * 4410);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>((i * 7919) % 60000 - 30000);
    ASSERT_TRUE(engine::WriteWav(dir / "stereo.wav", tone.data(), 4410, engine::kClipRate, nullptr));
    const auto stereo = AudioClip::LoadWav(dir / "stereo.wav", "stereo", nullptr);
    ASSERT_NE(stereo, nullptr);
    ASSERT_EQ(stereo->samples(), 4410);
    EXPECT_TRUE(std::equal(tone.begin(), tone.end(), stereo->data()));

    // The same left channel as a mono file with an extra chunk before its samples.
    std::string mono = *engine::files::ReadFile(dir / "stereo.wav");
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int k = 0; k < n; ++k) mono[at + k] = static_cast<char>((v >> (8 * k)) & 0xff);
    };
    put(22, 1, 2);                          // channels
    put(28, engine::kClipRate * 2, 4);      // bytes a second
    put(32, 2, 2);                          // bytes a frame
    std::string samples;
    for (std::size_t i = 0; i < tone.size(); i += 2)
        samples += std::string{static_cast<char>(tone[i] & 0xff), static_cast<char>((tone[i] >> 8) & 0xff)};
    mono = mono.substr(0, 36) + std::string("LIST\4\0\0\0abcd", 12) + "data" + std::string(4, '\0') + samples;
    put(36 + 12 + 4, static_cast<std::uint32_t>(samples.size()), 4);
    put(4, static_cast<std::uint32_t>(mono.size() - 8), 4);
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir / "mono.wav", mono));
    std::string error;
    const auto fromMono = AudioClip::LoadWav(dir / "mono.wav", "mono", &error);
    ASSERT_NE(fromMono, nullptr) << error;
    ASSERT_EQ(fromMono->samples(), 4410);
    for (int i = 0; i < 4410; i += 441) {
        // The converter works in floats and may round a sample by one step.
        EXPECT_NEAR(fromMono->data()[2 * i], tone[2 * i], 1) << i;
        EXPECT_NEAR(fromMono->data()[2 * i + 1], tone[2 * i], 1) << i;
    }
    std::filesystem::remove_all(dir);
}

namespace {

// Kilobytes of `address`'s mapping that are in this process's memory.
long ResidentKbOfMapping(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return -1;
    char line[512];
    bool inside = false;
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line, "%lx-%lx ", &from, &to) == 2 && std::strchr(line, '-') < std::strchr(line, ' ')) {
            inside = at >= from && at < to;
        } else if (inside && std::strncmp(line, "Rss:", 4) == 0) {
            kb = std::atol(line + 4);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

// A long piece is played from its file: the mix hears exactly what a piece held whole gives,
// from the start, after a jump back into a stretch already let go, and across its loop; and
// what stays in memory is the stretch around the play head, not all that was played.
TEST(StreamedMusic, SoundsAsHeldAndKeepsOnlyThePlayHeadsStretch) {
    const auto dir = std::filesystem::temp_directory_path() / ("pilco-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    constexpr std::int64_t kFrames = engine::kClipRate * 60;  // a place's music is about a minute
    std::vector<std::int16_t> tune(2 * kFrames);
    for (std::size_t i = 0; i < tune.size(); ++i) tune[i] = static_cast<std::int16_t>((i * 7919) % 50000 - 25000);
    ASSERT_TRUE(engine::WriteWav(dir / "tune.wav", tune.data(), kFrames, engine::kClipRate, nullptr));
    const auto streamed = AudioClip::LoadWav(dir / "tune.wav", "tune", nullptr);
    ASSERT_NE(streamed, nullptr);
    ASSERT_TRUE(streamed->streamed());
    ASSERT_EQ(streamed->samples(), kFrames);
    const auto held = std::make_shared<const AudioClip>("tune", std::vector<std::int16_t>(tune));
    EXPECT_FALSE(held->streamed());

    Mixer& m = Mixer::Get();
    m.OpenManual(engine::kClipRate);  // no sub-sample phase: two runs one after the other match to the bit
    // Plays `clip` as the game does (a round of keeping after every block) through the moves
    // given: {frame of the mix at which to jump, where to}; returns the mix.
    auto hear = [&](const std::shared_ptr<const AudioClip>& clip, std::int64_t start, int blocks,
                    std::vector<std::pair<int, std::int64_t>> jumps, long* residentKb) {
        const Mixer::Voice v = m.Acquire();
        m.SetLoop(v, true);
        m.Play(v, clip, {start, false, 0});
        std::vector<float> all, out(2 * 1024);
        for (int b = 0; b < blocks; ++b) {
            for (const auto& [at, to] : jumps)
                if (at == b) m.Seek(v, to);
            m.Render(out.data(), 1024);
            all.insert(all.end(), out.begin(), out.end());
            m.State(v);
            m.KeepStreamsNear();
        }
        if (residentKb) *residentKb = ResidentKbOfMapping(clip->data());
        m.Release(v);
        return all;
    };
    const struct {
        const char* what;
        std::int64_t start;
        int blocks;
        std::vector<std::pair<int, std::int64_t>> jumps;
    } cases[] = {
        {"forty seconds from the start", 0, 1723, {}},
        {"a jump back to where it began", engine::kClipRate * 20, 1300, {{1000, engine::kClipRate / 2}}},
        {"across the loop", kFrames - engine::kClipRate * 2, 200, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        long resident = -1;
        const auto fromFile = hear(streamed, c.start, c.blocks, c.jumps, &resident);
        const auto whole = hear(held, c.start, c.blocks, c.jumps, nullptr);
        ASSERT_EQ(fromFile, whole);
        EXPECT_GT(*std::max_element(fromFile.begin(), fromFile.end()), 0.1f) << "it is heard";
        // Some five seconds around the play head (880 kB), in whole pieces of the file's cache
        // (up to 2 MB each on a recent kernel): at most two of them, where forty seconds played
        // are 7 MB.
        EXPECT_GE(resident, 0);
        EXPECT_LE(resident, 4096 + 64) << "kB of the piece in memory";
    }
    m.Close();
    EXPECT_LT(ResidentKbOfMapping(streamed->data()), 16) << "a closed mixer keeps nothing of it";
    std::filesystem::remove_all(dir);
}

}  // namespace
