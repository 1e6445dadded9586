/*
 * Mixes the game's voices into stereo float blocks, for an SDL device or for a caller that drives
 * Render itself. The game's thread notes each request in asked_ and sends it as a numbered command
 * through a ring; Render applies the waiting commands at the start of a block, mixes, and
 * publishes positions under a counter. State reads them back, answering from asked_ until the mix
 * has seen the voice's latest command. Commands carry bare clip pointers, so dropped clips go
 * through retired_, which Collect empties by command number.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {
// Play positions are fixed point: the clip frame in the upper 32 bits, the fraction in the lower
// 32. Frame 1.5 is 0x180000000.
constexpr std::uint64_t kFracMask = 0xffffffffull;
constexpr float kFracScale = 1.0f / 4294967296.0f;
constexpr float kSampleScale = 1.0f / 32768.0f;

void Callback(void* self, Uint8* stream, int bytes) {
    // SDL counts bytes and Render counts frames of two floats: 4096 bytes are 512 frames.
    static_cast<Mixer*>(self)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// ALSA prints its own complaints on the terminal (a dozen lines on a machine with no sound card)
// before SDL can tell us the device is missing, and we already say that in one line. Its lines go
// to the log file instead. The library is the one SDL loads itself, so the handler set here is
// the one it uses; where there is no ALSA nothing happens.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
    (void)file;
    (void)line;
    (void)function;
    (void)err;
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to fit the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log(std::string("ALSA: ") + text);
}

void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&AlsaToLog);
    // Kept open for the program's life: SDL's own load of it finds this one.
}
}  // namespace

Mixer& Mixer::Get() {
    static Mixer mixer;
    return mixer;
}

// Writes state that Render owns, so it may only run while no callback can: before the device is
// unpaused, or after Close.
void Mixer::ResetState() {
    head_.store(0);
    tail_.store(0);
    for (auto& l : live_) l = Live{};
    for (auto& p : published_) {
        p.position.store(0);
        p.seq.store(0);
        p.playing.store(false);
    }
    publishSeq_.store(0);
    // The ring has just been emptied, so every command sent so far counts as applied; otherwise
    // Collect would wait for numbers that never come.
    appliedSeq_.store(nextSeq_ - 1);
    mixedFrames_.store(0);
    lastSeen_ = 0;
    retired_.clear();
    // The voices the game holds keep playing what they were asked to, from where they were.
    for (int v = 0; v < kVoices; ++v) {
        Asked& a = asked_[v];
        // Gain starts at its target, so a restored volume does not fade in from the default.
        live_[v].target = live_[v].gain = a.volume;
        live_[v].pitch = a.pitch;
        live_[v].loop = a.loop;
        live_[v].step = Step(a.pitch);
    }
}

std::uint64_t Mixer::Step(float pitch) const {
    if (pitch == 1.0f) return baseStep_;
    const double p = std::clamp(static_cast<double>(pitch), 0.05, 8.0);
    return static_cast<std::uint64_t>(std::llround(static_cast<double>(baseStep_) * p));
}

bool Mixer::Open() {
    if (mode_ != Mode::Closed) return true;
    static bool reported = false;
    auto fail = [&](const std::string& why) {
        if (!reported) LogWarning("No sound: " + why + "; the game runs silently.");
        reported = true;
        return false;
    };
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio system (") + SDL_GetError() + ")");
    SDL_AudioSpec want{}, have{};
    want.freq = kClipRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = Callback;
    want.userdata = this;
    // The device may keep its own rate, as the voices' steps make up for it; format and channel
    // count are converted by SDL where they differ.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        const std::string why = std::string("the sound device could not be opened (") + SDL_GetError() + ")";
        // Balances the successful init above, since Close does nothing for a mixer that never
        // opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    device_ = id;
    rate_ = have.freq > 0 ? have.freq : kClipRate;
    // The ratio of clip rate to device rate, in the fixed-point form of the positions.
    baseStep_ = (static_cast<std::uint64_t>(kClipRate) << 32) / static_cast<std::uint64_t>(rate_);
    // SDL opens devices paused, so the callback is not running yet and the state can be reset
    // without a lock.
    ResetState();
    mode_ = Mode::Device;
    reportedLoss_ = false;
    Log("Sound: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
        std::to_string(rate_) + " Hz");
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

// Opens without a device: blocks are mixed only when the caller asks Render for them.
void Mixer::OpenManual(int deviceRate) {
    Close();
    rate_ = deviceRate > 0 ? deviceRate : kClipRate;
    baseStep_ = (static_cast<std::uint64_t>(kClipRate) << 32) / static_cast<std::uint64_t>(rate_);
    ResetState();
    mode_ = Mode::Manual;
}

void Mixer::Close() {
    if (mode_ == Mode::Device) {
        // Once this returns the callback no longer runs, which is what allows the clips to be let
        // go below.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }
    mode_ = Mode::Closed;
    retired_.clear();
    for (const auto& w : streams_)
        if (const auto clip = w.lock()) clip->KeepResident({});
}

void Mixer::Poll() {
    if (mode_ == Mode::Device && !paused_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        if (!reportedLoss_) LogWarning("The sound device stopped; the game goes on silently.");
        reportedLoss_ = true;
        // From here on State answers from asked_, and commands are no longer queued.
        Close();
    }
    Collect();
    KeepStreamsNear();
}

void Mixer::KeepStreamsNear() {
    if (streams_.empty() || mode_ == Mode::Closed) return;  // closed, nothing reads them
    const std::int64_t now = mixedFrames();
    // At most four rounds per second of mixed sound. The first test lets a round through after a
    // reset has set the frame count back to 0.
    if (now >= lastKept_ && now - lastKept_ < rate_ / 4) return;
    lastKept_ = now;
    std::erase_if(streams_, [](const auto& w) { return w.expired(); });
    // Far enough ahead for the longest wait between two rounds at the fastest pitch, read in
    // the background before the mix gets there.
    constexpr std::int64_t kBehind = kClipRate / 2, kAhead = kClipRate * 4;
    std::vector<std::pair<std::int64_t, std::int64_t>> keep;
    for (const auto& w : streams_) {
        const auto clip = w.lock();
        if (!clip) continue;
        keep.clear();
        const std::int64_t length = clip->samples();
        for (int v = 0; v < kVoices; ++v) {
            const Asked& a = asked_[v];
            if (!a.used || a.clip != clip) continue;
            const VoiceState s = State(v);
            if (!s.playing) continue;
            // Four seconds of clip at normal pitch, 176400 frames; pitch 2 doubles that, while a
            // slower pitch does not shrink it.
            const std::int64_t ahead = static_cast<std::int64_t>(kAhead * std::max(1.0f, a.pitch));
            keep.emplace_back(s.position - kBehind, s.position + ahead);
            // A loop runs on at the start: in a clip of 1,000,000 frames, position 900,000 reaches
            // to 1,076,400, so the first 76,400 are kept too.
            if (a.loop && s.position + ahead > length) keep.emplace_back(0, s.position + ahead - length);
            // The same at the other end: at position 10,000 the half second behind takes in the
            // last 12,050 frames.
            if (a.loop && s.position < kBehind) keep.emplace_back(length - (kBehind - s.position), length);
        }
        // Also called when no voice plays the clip; the empty list then frees its memory.
        clip->KeepResident(keep);
    }
}

void Mixer::SetPaused(bool paused) {
    paused_ = paused;
    if (mode_ == Mode::Device) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// ---- the mix ----------------------------------------------------------------------------------

// How many clip frames a voice stepping by `step` has moved on between two device frames: as far
// as the clip has gone since the game's thread read a position.
std::int64_t Mixer::Moved(std::int64_t from, std::int64_t to, std::uint64_t step) const {
    if (to <= from) return 0;
    // The starting fraction is added before the shift, so it can still carry into a whole frame.
    // From 0 to 1024 at step 0.91875 with no starting fraction gives 940.
    return static_cast<std::int64_t>((PhaseAt(from) + static_cast<std::uint64_t>(to - from) * step) >> 32);
}

// Runs inside Render ahead of the mixing, so a change takes effect at the start of a block.
void Mixer::Apply(const Command& c, std::int64_t blockStart) {
    Live& l = live_[c.voice];
    switch (c.op) {
        case Op::Play: {
            l.clip = c.clip;
            // Cleared first, so that each early break below leaves the voice silent: no clip, an
            // empty one, or a start past the end without looping.
            l.active = false;
            if (!l.clip || l.clip->samples() <= 0) break;
            const std::int64_t length = l.clip->samples();
            // A synced start makes up for the time since the position was read: position 1000 read
            // at frame 0 and applied at frame 1024 becomes 2024 at step 1.
            std::int64_t pos = c.position + (c.flag ? Moved(c.reference, blockStart, l.step) : 0);
            if (pos < 0) pos = 0;
            if (pos >= length) {
                if (!l.loop) break;
                // In a loop of 1000 frames, 2300 becomes 300.
                pos %= length;
            }
            // The delay is turned into device frames, counted from this block: half a second at
            // 48000 Hz is 24000.
            l.startAt = blockStart + (c.delay > 0 ? static_cast<std::int64_t>(std::llround(c.delay * rate_)) : 0);
            l.pos = (static_cast<std::uint64_t>(pos) << 32) | PhaseAt(l.startAt);
            // A new start sounds at full volume at once; only changes during play are ramped.
            l.gain = l.target;
            l.active = true;
            break;
        }
        case Op::Seek: {
            if (!l.active || !l.clip) break;
            const std::int64_t length = l.clip->samples();
            // A voice still waiting for its delay has not moved, so its new position is taken as
            // it is.
            std::int64_t pos = c.position + (blockStart >= l.startAt ? Moved(c.reference, blockStart, l.step) : 0);
            if (pos < 0) pos = 0;
            if (pos >= length) {
                if (!l.loop) {
                    l.active = false;
                    break;
                }
                pos %= length;
            }
            // Only the whole frame changes; the fraction carries on.
            l.pos = (static_cast<std::uint64_t>(pos) << 32) | (l.pos & kFracMask);
            break;
        }
        case Op::Stop: l.active = false; break;
        // Just the target is set; Render moves the gain towards it.
        case Op::Volume: l.target = c.value; break;
        case Op::Pitch:
            l.pitch = c.value;
            l.step = Step(c.value);
            break;
        case Op::Loop: l.loop = c.flag; break;
    }
}

void Mixer::Render(float* out, int frames) {
    // Voices are added into the buffer, so it has to start at zero; this is also the silence
    // returned when nothing plays.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    // A paused manual mixer returns before reading commands or counting frames. For a device, SDL
    // holds back the callback instead.
    if (mode_ == Mode::Manual && paused_) return;
    const std::int64_t blockStart = mixedFrames_.load(std::memory_order_relaxed);

    std::uint64_t applied = appliedSeq_.load(std::memory_order_relaxed);
    std::uint32_t tail = tail_.load(std::memory_order_relaxed);
    // Pairs with the release in Send: commands up to this head are fully written.
    const std::uint32_t head = head_.load(std::memory_order_acquire);
    while (tail != head) {
        const Command& c = ring_[tail % kRing];
        Apply(c, blockStart);
        applied = c.seq;
        ++tail;
    }
    // Stored after the commands were read, since it lets Send overwrite their slots.
    tail_.store(tail, std::memory_order_release);

    const std::int64_t blockEnd = blockStart + frames;
    for (Live& l : live_) {
        if (!l.active) {
            // A silent voice needs no ramp and takes its volume straight away.
            l.gain = l.target;
            continue;
        }
        int i = 0;
        if (l.startAt > blockStart) {
            if (l.startAt >= blockEnd) continue;
            // A delayed start may fall inside the block: with the block at 1024 and the start at
            // 1100, the first 76 frames are left alone.
            i = static_cast<int>(l.startAt - blockStart);
        }
        const std::int16_t* data = l.clip->data();
        const std::uint64_t length = static_cast<std::uint64_t>(l.clip->samples());
        const std::uint64_t wrap = length << 32;
        float g = l.gain;
        // Spreads a volume change over the rest of the block, since a jump would be heard as a
        // click: 0 to 1 over 512 frames adds 1/512 each.
        const float dg = (l.target - l.gain) / static_cast<float>(frames - i);
        std::uint64_t pos = l.pos;
        const std::uint64_t step = l.step;
        // A voice at volume 0 keeps its place in the clip but skips reading and mixing samples.
        const bool silentRun = l.gain == 0.0f && l.target == 0.0f;
        for (; i < frames; ++i) {
            if (pos >= wrap) {
                if (!l.loop) {
                    l.active = false;
                    break;
                }
                // Subtracting keeps the overshoot: 1000.25 in a loop of 1000 goes on at 0.25,
                // without a hitch.
                pos -= wrap;
            }
            if (!silentRun) {
                const std::uint64_t idx = pos >> 32;
                const float frac = static_cast<float>(pos & kFracMask) * kFracScale;
                // The last frame blends into the first when looping, otherwise into silence, so
                // that it does not end abruptly.
                const std::uint64_t next = idx + 1 < length ? idx + 1 : (l.loop ? 0 : idx);
                const float l0 = data[2 * idx], r0 = data[2 * idx + 1];
                const float l1 = next == idx && !l.loop ? 0.0f : data[2 * next];
                const float r1 = next == idx && !l.loop ? 0.0f : data[2 * next + 1];
                const float gs = g * kSampleScale;
                // Linear blend of two neighbouring frames: 100 and 200 at fraction 0.25 give 125.
                out[2 * i] += (l0 + (l1 - l0) * frac) * gs;
                out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gs;
                g += dg;
            }
            pos += step;
        }
        l.pos = pos;
        // Set outright, so rounding in the ramp does not build up from block to block.
        l.gain = l.target;
    }
    // Voices add up: 0.8 and 0.7 come out as 1.0.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);

    // What the game's thread may read: positions, whether each voice sounds, and which
    // command each has seen, all as of the end of this block.
    publishSeq_.fetch_add(1, std::memory_order_acq_rel);
    // The counter is odd from the step above until the one below the loop, which tells State to
    // read again.
    for (int v = 0; v < kVoices; ++v) {
        const Live& l = live_[v];
        Published& p = published_[v];
        p.playing.store(l.active, std::memory_order_relaxed);
        p.position.store(l.active ? static_cast<std::int64_t>(l.pos >> 32) : 0, std::memory_order_relaxed);
        p.seq.store(applied, std::memory_order_relaxed);
    }
    mixedFrames_.store(blockEnd, std::memory_order_relaxed);
    publishSeq_.fetch_add(1, std::memory_order_release);
    // Comes after the mixing, as it allows Collect on the other thread to free clips.
    appliedSeq_.store(applied, std::memory_order_release);
}

// ---- the game's thread ------------------------------------------------------------------------

void Mixer::Send(Command c) {
    // Numbered even when closed, so that numbers keep rising across a later opening.
    c.seq = nextSeq_++;
    asked_[c.voice].seq = c.seq;
    // The wish stays in asked_, from which ResetState takes volume, pitch and loop when the mixer
    // opens.
    if (mode_ == Mode::Closed) return;
    const std::uint32_t head = head_.load(std::memory_order_relaxed);
    // The unsigned difference stays right when the counters wrap: head 2 and tail 4294967295 are 3
    // apart.
    if (head - tail_.load(std::memory_order_acquire) >= kRing) {
        // The mix has not run for a long while (a stalled device); this change is lost.
        static bool reported = false;
        if (!reported) LogWarning("The sound mixer is not keeping up; some sound changes are dropped.");
        reported = true;
        return;
    }
    ring_[head % kRing] = c;
    // Published only after the slot is filled, or Render could read half a command.
    head_.store(head + 1, std::memory_order_release);
}

void Mixer::Retire(std::shared_ptr<const AudioClip> clip, std::uint64_t seq) {
    if (!clip) return;
    if (mode_ == Mode::Closed) return;  // nothing reads it
    retired_.push_back({std::move(clip), seq});
}

void Mixer::Collect() {
    if (retired_.empty()) return;
    if (mode_ == Mode::Closed) {
        retired_.clear();
        return;
    }
    const std::uint64_t applied = appliedSeq_.load(std::memory_order_acquire);
    // Past that number the mix has carried out the command, so the reference can go.
    std::erase_if(retired_, [&](const Retired& r) { return r.seq <= applied; });
}

Mixer::Voice Mixer::Acquire() {
    Collect();
    for (int v = 0; v < kVoices; ++v) {
        if (asked_[v].used) continue;
        Asked& a = asked_[v];
        a = Asked{};
        a.used = true;
        a.seq = nextSeq_ - 1;
        // A voice handed out again starts from a clean slate in the mix as well.
        Send({Op::Stop, v});
        Send({Op::Volume, v, false, 1.0f});
        Send({Op::Pitch, v, false, 1.0f});
        Send({Op::Loop, v, false});
        return v;
    }
    static bool reported = false;
    if (!reported) LogWarning("Every sound voice is in use; a sound is not played.");
    reported = true;
    return -1;
}

void Mixer::Release(Voice voice) {
    if (voice < 0 || voice >= kVoices || !asked_[voice].used) return;
    // Sent while the voice still counts as used; only then may Acquire hand it out again.
    Stop(voice);
    asked_[voice].used = false;
}

void Mixer::Play(Voice voice, std::shared_ptr<const AudioClip> clip, Start start) {
    if (voice < 0 || voice >= kVoices) return;
    Asked& a = asked_[voice];
    Command c;
    c.op = Op::Play;
    c.voice = voice;
    c.clip = clip.get();
    c.position = start.position;
    c.flag = start.synced;
    // A synced position was read as of the last mix State saw, so it is counted forward from
    // there.
    c.reference = start.synced ? lastSeen_ : mixedFrames();
    c.delay = start.delaySeconds;
    Send(c);
    if (clip && clip->streamed() &&
        std::none_of(streams_.begin(), streams_.end(), [&](const auto& w) { return w.lock() == clip; })) {
        streams_.push_back(clip);
        // Steps over the quarter-second limit, so the call at the end of this method does its
        // work.
        lastKept_ = mixedFrames() - rate_;  // its first stretch is read ahead at once
    }
    if (a.clip != clip) Retire(std::move(a.clip), c.seq);
    a.clip = std::move(clip);
    // What State reports until the mix has seen this command; a looping start past the end is
    // wrapped the same way as in Apply.
    a.playing = a.clip && (a.loop || start.position < a.clip->samples());
    a.position = a.playing ? (a.clip->samples() > 0 ? start.position % a.clip->samples() : 0) : 0;
    Collect();
    // Has to come after asked_ is filled in, since the ranges to keep are worked out from it.
    KeepStreamsNear();
}

void Mixer::Seek(Voice voice, std::int64_t position) {
    if (voice < 0 || voice >= kVoices) return;
    Command c;
    c.op = Op::Seek;
    c.voice = voice;
    c.position = position;
    // The new position counts from the last mix the game saw, so Apply adds what has played since.
    c.reference = lastSeen_;
    Send(c);
    asked_[voice].position = position;
}

void Mixer::Stop(Voice voice) {
    if (voice < 0 || voice >= kVoices) return;
    Asked& a = asked_[voice];
    Send({Op::Stop, voice});
    a.playing = false;
    a.position = 0;
    // a.seq now belongs to the Stop just sent, so the clip lives until the mix has carried that
    // out.
    Retire(std::move(a.clip), a.seq);
    a.clip.reset();
    Collect();
}

void Mixer::SetVolume(Voice voice, float volume) {
    if (voice < 0 || voice >= kVoices) return;
    if (!(volume >= 0)) volume = 0;  // NaN and below zero
    // Sources send their settings on every update; without this check the ring would fill with
    // repeats.
    if (asked_[voice].volume == volume) return;
    asked_[voice].volume = volume;
    Send({Op::Volume, voice, false, volume});
}

void Mixer::SetPitch(Voice voice, float pitch) {
    // Written so that NaN is refused along with zero and negative values; the old pitch then
    // stays.
    if (voice < 0 || voice >= kVoices || !(pitch > 0) || asked_[voice].pitch == pitch) return;
    asked_[voice].pitch = pitch;
    Send({Op::Pitch, voice, false, pitch});
}

void Mixer::SetLoop(Voice voice, bool loop) {
    if (voice < 0 || voice >= kVoices || asked_[voice].loop == loop) return;
    asked_[voice].loop = loop;
    Send({Op::Loop, voice, loop});
}

Mixer::VoiceState Mixer::State(Voice voice) const {
    if (voice < 0 || voice >= kVoices) return {};
    const Asked& a = asked_[voice];
    if (mode_ == Mode::Closed) return {a.playing, a.position};
    for (;;) {
        const std::uint64_t s1 = publishSeq_.load(std::memory_order_acquire);
        // The mix is in the middle of publishing; try again.
        if (s1 & 1) continue;
        const Published& p = published_[voice];
        const std::uint64_t seen = p.seq.load(std::memory_order_relaxed);
        VoiceState state{p.playing.load(std::memory_order_relaxed), p.position.load(std::memory_order_relaxed)};
        const std::int64_t mixed = mixedFrames_.load(std::memory_order_relaxed);
        // Keeps the reads above from slipping past the second look at the counter; if that has
        // changed, the values may come from two blocks and are dropped.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (publishSeq_.load(std::memory_order_relaxed) != s1) continue;
        // Seek and synced starts count from this frame.
        lastSeen_ = mixed;
        // Right after Play the mix may still show the voice as silent, so the answer is what was
        // asked for.
        if (seen < a.seq) return {a.playing, a.position};
        return state;
    }
}

}  // namespace engine
