/*
 * Chooses the music for a place and time of day, fades from one piece to the next, and plays sound
 * effects. Two audio sources share the music: one carries the current piece, the other the piece
 * going out, and the flag crossed says which is which. SetMusic picks a piece, flips the flag and
 * gives the newcomer its clip at volume 0; AudioUpdate then moves both volumes as crossTime grows
 * and at last stops the old source. Effects bypass this through PlayClip. The service at the end
 * passes playback calls to the current instance and drops them while there is none.
 */
#include "ui/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/game_boot.h"
#include "core/game_manager.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "persistence/save_manager.h"
#include "core/game_services.h"

AudioManager* AudioManager::instance = nullptr;

namespace {

using SubLocation = GameManagerTypes::SubLocation;

float Clamp01(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN counts as silence

// Where the rendered clips are: a folder the player names, the build's own beside the
// program, then the installed content's.
std::vector<std::filesystem::path> SoundFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("PILCO_MUSIC_DIR"); dir && *dir) folders.emplace_back(dir);
    std::error_code ec;
    // The error-code form does not throw: where the link cannot be read, the folder beside the
    // program is left out and the others still serve.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) folders.push_back(exe.parent_path() / "music");
    folders.push_back(GameBoot::ContentFolder() / "music");
    return folders;
}

}  // namespace

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("music", &AudioManager::music)
        .Field("_sounds", &AudioManager::_sounds)
        .Field("musicSource", &AudioManager::musicSource)
        .Field("crossMusicSource", &AudioManager::crossMusicSource)
        .Field("crossFadeSpeed", &AudioManager::crossFadeSpeed)
        .Field("openShop", &AudioManager::openShop)
        .Field("closeShop", &AudioManager::closeShop)
        .Method("OpenShop", &AudioManager::OpenShop)
        .Method("CloseShop", &AudioManager::CloseShop)
        .Method("SfxPlay", static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::SfxPlay));
}

// Each test can only rule the piece out, so one with no conditions, no sleep times and an all-day
// cycle is always viable. A piece bound to a cycle needs a GameManager to compare with and is
// refused without one.
bool AudioManager::BGM::Viable() const {
    for (const auto& c : conditions)
        if (!c.Check(nullptr)) return false;
    if (!restrictedSleepTime.empty() && SaveManager::SaveSleepExists(restrictedSleepTime, true)) return false;
    if (!requiredSleepTime.empty() && !SaveManager::SaveSleepExists(requiredSleepTime, false)) return false;
    if (cycle != GameManagerTypes::Cycle::AllDay) {
        const GameManager* gm = GameManager::instance;
        if (!gm || gm->_cycle != cycle) return false;
    }
    return true;
}

float AudioManager::MusicVolume() {
    if (!SaveManager::save) return 0.5f;
    // The reference makes the clamp write back: a stored 1.4 is returned as 1 and is 1 in the
    // record from then on. Without a record the answer is 0.5.
    float& v = SaveManager::save->_volumn;
    v = Clamp01(v);
    return v;
}

float AudioManager::EffectsVolume() {
    if (!SaveManager::save) return 0.5f;
    float& v = SaveManager::save->_sfx;
    v = Clamp01(v);
    return v;
}

void AudioManager::UseSoundFolders() {
    auto& library = engine::ClipLibrary::Get();
    // Folders that are already set stay, so a caller can choose its own before the manager wakes.
    if (library.folders().empty()) library.SetFolders(SoundFolders());
}

void AudioManager::Awake() {
    instance = this;
    start = true;
    UseSoundFolders();
    for (engine::AudioSource* s : {musicSource.get(), crossMusicSource.get()})
        if (s) s->loop = true;
}

void AudioManager::Start() {
    // The camera may have asked for its place's music before this manager was there.
    const SubLocation shown = Services().camera().SubLocation();
    // If a place has already been set, its music is left alone.
    if (place_ == SubLocation::None && shown != SubLocation::None) SetMusic(shown);
}

void AudioManager::OnDestroy() {
    // A newer manager may have taken over the pointer, and the old one must not clear it.
    if (instance == this) instance = nullptr;
}

void AudioManager::OnApplicationPause(bool paused) {
    engine::Mixer::Get().SetPaused(paused);
    if (!paused) start = true;
}

// Both getters read the same flag, so one flip swaps the two roles at once. A pointer fetched
// before a flip keeps naming the same source, but its role has changed.
engine::AudioSource* AudioManager::CurrentAudio() const { return crossed ? crossMusicSource.get() : musicSource.get(); }
engine::AudioSource* AudioManager::CrossAudio() const { return crossed ? musicSource.get() : crossMusicSource.get(); }

void AudioManager::SetMusic(SubLocation place) {
    // Place and cycle are noted even when no piece is found, so AudioUpdate can search again when
    // the cycle changes.
    place_ = place;
    if (GameManager::instance) cycle_ = GameManager::instance->_cycle;
    // The first viable entry wins, so the order of the list is its priority. If none is viable,
    // whatever plays goes on.
    for (const auto& bgm : music)
        if (bgm.location == place && bgm.Viable()) {
            SetMusic(bgm);
            return;
        }
}

void AudioManager::SetMusic(const BGM& bgm) {
    // Without a sound device there is nothing to hear, and no piece is read from disk.
    if (!engine::Mixer::Get().isOpen()) return;
    engine::AudioSource* playing = CurrentAudio();
    if (!playing || !CrossAudio()) return;
    auto clip = engine::ClipLibrary::Get().Load(bgm.clip);
    if (!clip) return;  // said once by the library; the music that plays goes on
    // Two places that share a piece do not restart it.
    if (playing->clip() == clip) return;

    crossTime = 0;
    // The flip comes before the two fetches below: the source that was idle or fading out becomes
    // the incoming one, and the one just playing becomes the outgoing.
    crossed = !crossed;
    engine::AudioSource* incoming = CurrentAudio();
    engine::AudioSource* outgoing = CrossAudio();
    incoming->loop = true;
    incoming->SetClip(clip);
    incoming->SetVolume(0);
    loopCrossfade = bgm.loopCrossfade;
    loopCrossfadeTime = bgm.loopCrossfadeTime;

    const std::int64_t p = outgoing->isPlaying() ? outgoing->timeSamples() : 0;
    // The new piece takes up the sample position of the old one. Past its end the position wraps:
    // at 1,000,000 in a clip of 900,000 samples with an offset of 50,000, it enters at 150,000.
    std::int64_t c = p;
    if (c >= clip->samples()) c += bgm.overExtendSampleOffset - clip->samples();
    const std::string outgoingName = outgoing->clip() ? outgoing->clip()->name() : std::string();
    // The first zone that holds the outgoing position decides. If that zone names specific clips
    // and the outgoing one is not among them, the search ends too and the position above stands.
    for (const auto& zone : bgm.deadZones) {
        if (!zone.InDeadZone(p)) continue;
        if (!zone.specificClips.empty() &&
            std::find(zone.specificClips.begin(), zone.specificClips.end(), outgoingName) == zone.specificClips.end())
            break;
        // A skipping zone starts the new piece elsewhere at once. The other kind makes crossTime
        // negative, which delays the fade and not the start of the clip.
        if (zone.deadZoneSkip) {
            c = zone.GetOffset(p);
        } else {
            // Held until the outgoing music has left the zone.
            crossTime = -zone.GetOffsetSeconds(p);
            c = p;
        }
        break;
    }
    if (bgm.transitionTempo > 0) {
        // The theme enters from its top on the beat it was written for, not mid-phrase.
        const float beat = static_cast<float>(bgm.transitionTempo) / 60.0f;
        const float delay = std::fmod(incoming->time(), beat) + bgm.mainThemeOffset;
        incoming->SetTimeSamples(0);
        incoming->PlayDelayed(delay);
        return;
    }
    incoming->SetTimeSamples(c);
    incoming->Play();
    engine::Log("Music: " + bgm.clip + " from sample " + std::to_string(c) +
                (crossTime < 0 ? " after the outgoing music's dead zone" : ""));
}

void AudioManager::AudioUpdate() {
    engine::AudioSource* current = CurrentAudio();
    engine::AudioSource* cross = CrossAudio();
    if (!current || !cross) return;
    engine::Mixer::Get().Poll();
    const float V = MusicVolume();
    // The day turned to night (or back) where Pilco is: the place's other variant takes over.
    if (GameManager* gm = GameManager::instance; gm && gm->_cycle != cycle_ && place_ != SubLocation::None) {
        cycle_ = gm->_cycle;
        SetMusic(place_);
    }
    if (crossTime < 1) {
        crossTime += engine::Time::Get().deltaTime * crossFadeSpeed;
        // The two volumes add up to V. With V at 0.8, a crossTime of 0.3 leaves 0.5 for the old
        // piece and 0.3 for the new; at 0.8 the old one is silent. A negative crossTime is clamped
        // to the full V, which holds the old piece at its volume.
        const float v = std::clamp(V - crossTime, 0.0f, V);
        cross->SetVolume(v);
        current->SetVolume(V - v);
        return;
    }
    // Reached only when no fade is running. Once the piece passes its mark, the same clip is
    // started on the other source and the two are crossfaded, so the loop has no hard seam.
    if (loopCrossfade && current->isPlaying() && current->timeSamples() >= loopCrossfadeTime) {
        crossTime = 0;
        crossed = !crossed;
        // After the flip, current still names the source that is ending, so the clip is taken from
        // it and handed to the one fetched next.
        auto clip = current->clip();
        engine::AudioSource* again = CurrentAudio();
        again->loop = true;
        again->SetClip(clip);
        again->SetVolume(0);
        again->Play();
        // The fade into the fresh start runs from the next frame; the ending keeps sounding.
        return;
    }
    // Set every frame, so a volume changed in the record is heard without further calls. The old
    // source is stopped only here, after crossTime has reached 1.
    current->SetVolume(V);
    if (cross->isPlaying()) cross->Stop();
}

void AudioManager::PlayClip(const std::string& clip, float volume, float pitch) {
    if (!engine::Mixer::Get().isOpen()) return;
    auto data = engine::ClipLibrary::Get().Load(clip);
    if (!data) return;
    // The clamp matters because callers multiply two volumes: 0.8 times a sound's own 1.5 would be
    // 1.2 and is played at 1.
    engine::Object* o = engine::PlayClipAtPoint(std::move(data), {}, Clamp01(volume), gameObject());
    if (o && pitch != 1)
        if (auto* s = o->GetComponent<engine::AudioSource>()) {
            // The call above is given no pitch, so it is set on the source that was made and then
            // applied.
            s->pitch = pitch;
            s->ApplySettings();
        }
}

void AudioManager::OpenShop() { PlayClip(openShop, EffectsVolume()); }
void AudioManager::CloseShop() { PlayClip(closeShop, EffectsVolume()); }

void AudioManager::SfxPlay() {
    // Picks the sixth entry by its position and not its title, so reordering the list changes this
    // sound. A shorter list plays nothing.
    if (_sounds.size() > 5) PlayClip(_sounds[5].clip, EffectsVolume() * _sounds[5].volume, _sounds[5].pitch);
}

void AudioManager::SfxPlay(const std::string& title) {
    // Where two entries share a title, the first one is played.
    for (const auto& s : _sounds)
        if (s.title == title) {
            PlayClip(s.clip, EffectsVolume() * s.volume, s.pitch);
            return;
        }
    engine::LogWarning("No sound effect is called \"" + title + "\"");
}

// ---- the service ------------------------------------------------------------------------------

void AudioManagerService::Update() {
    if (AudioManager::instance) AudioManager::instance->AudioUpdate();
}
void AudioManagerService::SelectMusic(SubLocation place) {
    // A place asked for while there is no manager is not kept here; the manager's Start asks the
    // camera for it instead.
    if (AudioManager::instance) AudioManager::instance->SetMusic(place);
}
void AudioManagerService::PlaySound(const std::string& clip, float volume) {
    if (AudioManager::instance) AudioManager::instance->PlayClip(clip, volume);
}
void AudioManagerService::PlayEffect(const std::string& title) {
    if (AudioManager::instance) AudioManager::instance->SfxPlay(title);
}
void AudioManagerService::OpenShop() {
    if (AudioManager::instance) AudioManager::instance->OpenShop();
}
void AudioManagerService::CloseShop() {
    if (AudioManager::instance) AudioManager::instance->CloseShop();
}
float AudioManagerService::MusicVolume() { return AudioManager::MusicVolume(); }
void AudioManagerService::SetMusicVolume(float v) {
    // Only the record is changed, and AudioUpdate picks the value up when it next runs. Without a
    // record the new volume is dropped.
    if (SaveManager::save) SaveManager::save->_volumn = Clamp01(v);
}
float AudioManagerService::EffectsVolume() { return AudioManager::EffectsVolume(); }
void AudioManagerService::SetEffectsVolume(float v) {
    if (SaveManager::save) SaveManager::save->_sfx = Clamp01(v);
}
