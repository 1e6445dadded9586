#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The one mixer: a fixed set of voices summed into float stereo on SDL's audio callback.
//
// Positions are sample frames at kClipRate. The device may run at another rate; a voice then
// steps through its clip by a fixed-point fraction per device frame. Every voice at normal pitch
// started by the rules below shares one fractional phase with the mixer's own clock, so two such
// voices set to the same position stay on the same sample for as long as they play: that is
// what lets two variants of a tune cross into each other seamlessly.
//
// The game's thread never takes a lock the callback waits on: it sends commands through a
// single-producer ring, and reads back positions the callback publishes after every block
// (guarded by a sequence counter). The callback allocates nothing.
class Mixer {
public:
    static constexpr int kVoices = 48;
    static constexpr int kBlockFrames = 1024;

    static Mixer& Get();

    // Opens the system's default output. When there is none, or it refuses, the game stays
    // silent: it is logged once and every call below goes on doing nothing harmful.
    bool Open();
    // No device: the mix is pulled by hand with Render at `deviceRate` (tests, writing a mix).
    void OpenManual(int deviceRate);
    void Close();
    bool isOpen() const { return mode_ != Mode::Closed; }
    int deviceRate() const { return rate_; }
    // The device went away (unplugged, its server ended): logged once, then silent. Call once
    // a frame from the game's thread.
    void Poll();
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Mixes `frames` stereo float frames. The callback calls it; a manual mixer is pulled by
    // hand. The audio thread is the only caller while a device is open.
    void Render(float* out, int frames);

    // ---- the game's thread ----
    using Voice = int;
    // -1 when every voice is taken (the sound is then not played).
    Voice Acquire();
    void Release(Voice voice);

    struct Start {
        std::int64_t position = 0;   // sample frame to start from
        bool synced = false;         // `position` is as of the last mix seen (see Snapshot)
        double delaySeconds = 0;     // start this long after the command reaches the mix
    };
    void Play(Voice voice, std::shared_ptr<const AudioClip> clip, Start start);
    void Seek(Voice voice, std::int64_t position);  // as of the last mix seen
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    void SetPitch(Voice voice, float pitch);
    void SetLoop(Voice voice, bool loop);

    struct VoiceState {
        bool playing = false;        // sounding or waiting for its scheduled start
        std::int64_t position = 0;
    };
    // As of the last block mixed, or as commanded while a command waits for the mix. A start
    // or seek "as of the last mix seen" counts from the block this last read saw.
    VoiceState State(Voice voice) const;
    // Device frames mixed so far.
    std::int64_t mixedFrames() const { return mixedFrames_.load(std::memory_order_acquire); }

    // Frees what the mix no longer reads. Cheap; called by the calls above.
    void Collect();
    // Streamed clips keep in memory only the stretch around the voices playing them (a little
    // behind, a few seconds ahead, read before the mix needs it). Cheap between its rounds,
    // which come a few times a second; called by Poll and by the sources playing them.
    void KeepStreamsNear();

private:
    Mixer() = default;
    enum class Mode { Closed, Device, Manual };
    enum class Op : std::uint8_t { Play, Seek, Stop, Volume, Pitch, Loop };
    struct Command {
        Op op = Op::Stop;
        Voice voice = 0;
        bool flag = false;
        float value = 0;
        const AudioClip* clip = nullptr;
        std::int64_t position = 0;
        std::int64_t reference = 0;   // mixedFrames as the game's thread saw it
        double delay = 0;
        std::uint64_t seq = 0;
    };
    // The callback's own view of a voice.
    struct Live {
        const AudioClip* clip = nullptr;
        std::uint64_t pos = 0;        // 32.32 fixed point, in clip frames
        std::uint64_t step = 0;
        std::int64_t startAt = 0;     // device frame of a scheduled start
        float gain = 0;               // as reached at the end of the last block
        float target = 0;
        float pitch = 1;
        bool loop = false;
        bool active = false;
    };
    // The game thread's view: what it last asked for.
    struct Asked {
        bool used = false;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        float pitch = 1;
        std::int64_t position = 0;
        std::uint64_t seq = 0;        // last command sent for this voice
        std::shared_ptr<const AudioClip> clip;
    };
    struct Published {
        std::atomic<std::int64_t> position{0};
        std::atomic<std::uint64_t> seq{0};
        std::atomic<bool> playing{false};
    };
    struct Retired {
        std::shared_ptr<const AudioClip> clip;
        std::uint64_t seq;
    };

    static constexpr int kRing = 1024;

    void Send(Command c);
    void Apply(const Command& c, std::int64_t blockStart);
    std::uint64_t Step(float pitch) const;
    std::int64_t Moved(std::int64_t from, std::int64_t to, std::uint64_t step) const;
    std::uint32_t PhaseAt(std::int64_t deviceFrame) const {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(deviceFrame) * baseStep_);
    }
    void Retire(std::shared_ptr<const AudioClip> clip, std::uint64_t seq);
    void ResetState();

    Mode mode_ = Mode::Closed;
    unsigned device_ = 0;
    int rate_ = kClipRate;
    std::uint64_t baseStep_ = std::uint64_t{1} << 32;
    bool paused_ = false;
    bool reportedLoss_ = false;
    std::atomic<bool> silent_{false};

    // Ring: written by the game's thread only, read by the mix only.
    std::array<Command, kRing> ring_{};
    std::atomic<std::uint32_t> head_{0}, tail_{0};
    std::uint64_t nextSeq_ = 1;

    std::array<Live, kVoices> live_{};
    std::array<Asked, kVoices> asked_{};
    std::array<Published, kVoices> published_{};
    std::atomic<std::uint64_t> publishSeq_{0};   // even: stable, odd: being written
    std::atomic<std::uint64_t> appliedSeq_{0};
    std::atomic<std::int64_t> mixedFrames_{0};
    std::vector<Retired> retired_;
    std::vector<std::weak_ptr<const AudioClip>> streams_;
    std::int64_t lastKept_ = 0;
    mutable std::int64_t lastSeen_ = 0;
};

}  // namespace engine
