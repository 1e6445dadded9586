/*
 * Plays one clip through a mixer voice, which is taken when first needed and given back when the
 * component is destroyed. The public fields are the wanted settings; Update passes them to the
 * mixer, which ignores unchanged ones. A position set while silent is kept here and used up by the
 * next start.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clipName)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("destroyWhenDone", &AudioSource::destroyWhenDone)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    if (voice_ >= 0) Mixer::Get().Release(voice_);
}

Mixer::Voice AudioSource::Voice() {
    // Stays negative when no voice is free, so the next call tries again.
    if (voice_ < 0) voice_ = Mixer::Get().Acquire();
    return voice_;
}

const std::shared_ptr<const AudioClip>& AudioSource::clip() {
    if (!clipName.empty() && clipName != loadedName_) {
        // Noted before loading, so that a name that fails is not looked up on every call.
        loadedName_ = clipName;
        clip_ = ClipLibrary::Get().Load(clipName);
    }
    return clip_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (isPlaying()) Stop();
    clip_ = std::move(clip);
    // Both names are set to match, or clip() would replace the clip given here with one from the
    // library.
    clipName = loadedName_ = clip_ ? clip_->name() : std::string();
    startAt_ = 0;
    startSet_ = false;
}

void AudioSource::ApplySettings() {
    Mixer& m = Mixer::Get();
    const Mixer::Voice v = Voice();
    if (v < 0) return;
    m.SetVolume(v, volume);
    m.SetPitch(v, pitch);
    m.SetLoop(v, loop);
}

void AudioSource::Start(double delay) {
    if (!clip()) return;
    const Mixer::Voice v = Voice();
    if (v < 0) return;
    ApplySettings();
    Mixer::Start start;
    start.position = startSet_ ? startAt_ : 0;
    // Only a position that was set is carried forward to the time of the mix; a plain start begins
    // at exactly 0.
    start.synced = startSet_;
    start.delaySeconds = delay;
    Mixer::Get().Play(v, clip_, start);
    startSet_ = false;
    startAt_ = 0;
    started_ = true;
}

void AudioSource::Play() { Start(0); }
void AudioSource::PlayDelayed(float seconds) { Start(seconds > 0 ? seconds : 0); }

void AudioSource::Stop() {
    if (voice_ >= 0) Mixer::Get().Stop(voice_);
    startSet_ = false;
    startAt_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && Mixer::Get().State(voice_).playing; }

std::int64_t AudioSource::timeSamples() const {
    if (startSet_) return startAt_;
    return voice_ >= 0 ? Mixer::Get().State(voice_).position : 0;
}

void AudioSource::SetTimeSamples(std::int64_t position) {
    if (position < 0) position = 0;
    if (isPlaying()) {
        Mixer::Get().Seek(voice_, position);
        return;
    }
    startAt_ = position;
    startSet_ = true;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (voice_ >= 0) Mixer::Get().Release(voice_);
    // Keeps the destructor from releasing the voice again after another source may have taken it.
    voice_ = -1;
}

void AudioSource::Update() {
    if (voice_ >= 0) ApplySettings();
    if (clip_ && clip_->streamed()) Mixer::Get().KeepStreamsNear();
    // started_ spares an object whose clip has not been started yet.
    if (destroyWhenDone && started_ && !isPlaying()) {
        started_ = false;
        if (gameObject()) world()->Destroy(gameObject());
    }
}

Object* PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume, Object* parent,
                        bool loop) {
    World* w = World::current();
    if (!clip || !w) return nullptr;
    Object* o = w->CreateObject("One shot audio", parent);
    o->transform().SetPosition(position);
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->volume = volume;
    source->loop = loop;
    source->playOnAwake = true;
    source->destroyWhenDone = true;
    // playOnAwake acts only in OnEnable, so the first start is made here.
    source->Play();
    return o;
}

}  // namespace engine
