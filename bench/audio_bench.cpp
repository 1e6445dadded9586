// The mixing callback's share of one core while two pieces crossfade, at the two device rates a
// desktop gives. Target: under 2 % of one core, i.e. one block mixed in under 2 % of the time it
// lasts. Each figure is printed with its ratio to the target (below 1 is inside it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/bench_main.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kBlock = engine::Mixer::kBlockFrames;

// The home's two variants as the build rendered them, or a minute of noise-like tone when the
// music is not there (the mix costs the same for any samples).
std::shared_ptr<const engine::AudioClip> Piece(const char* name) {
    const auto rendered = std::filesystem::path(PILCO_BINARY).parent_path() / "music" / (std::string(name) + ".wav");
    if (auto clip = engine::AudioClip::LoadWav(rendered, name, nullptr)) return clip;
    std::vector<std::int16_t> data(60 * engine::kClipRate * 2);
    std::uint32_t x = 1;
    for (auto& s : data) s = static_cast<std::int16_t>((x = x * 1664525u + 1013904223u) >> 20);
    return std::make_shared<const engine::AudioClip>(name, std::move(data));
}

// Arg 1: with the game thread's round of keeping only the stretch around the play heads in
// memory after every block (the pieces are played from their files), page faults included.
void BM_CrossfadeBlock(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const bool keeping = state.range(1) != 0;
    engine::Mixer& m = engine::Mixer::Get();
    m.OpenManual(rate);
    const auto day = Piece("home_day"), night = Piece("home_night");
    const engine::Mixer::Voice a = m.Acquire(), b = m.Acquire();
    m.SetLoop(a, true);
    m.SetLoop(b, true);
    m.Play(a, day, {});
    m.Play(b, night, {0, true, 0});
    std::vector<float> out(kBlock * 2);
    float v = 0;
    for (auto _ : state) {
        // A fade moves the volumes every block, so the gain ramps are always at work.
        v = v >= 0.5f ? 0.0f : v + 0.01f;
        m.SetVolume(a, 0.5f - v);
        m.SetVolume(b, v);
        m.Render(out.data(), kBlock);
        if (keeping) {
            m.State(a);
            m.KeepStreamsNear();
        }
        benchmark::DoNotOptimize(out.data());
    }
    m.Release(a);
    m.Release(b);
    m.Close();
}
BENCHMARK(BM_CrossfadeBlock)->Args({44100, 0})->Args({48000, 0})->Args({48000, 1});

const int targets = [] {
    for (int rate : {44100, 48000}) {
        const double blockNs = 1e9 * kBlock / rate;
        pilco_bench::SetTarget("BM_CrossfadeBlock/" + std::to_string(rate) + "/0",
                               "one block of two pieces crossfading, " + std::to_string(rate) + " Hz", 0.02 * blockNs,
                               "2 % of one core");
        if (rate == 48000)
            pilco_bench::SetTarget("BM_CrossfadeBlock/48000/1", "the same, streamed from their files, 48000 Hz",
                                   0.02 * blockNs, "2 % of one core");
    }
    return 0;
}();

}  // namespace

PILCO_BENCH_MAIN()
