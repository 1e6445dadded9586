/*
 * Plays a cut scene's music and sounds by name. Both SetBGM and PlaySFX find their entry through
 * GetAudio and load its clip from the clip library; music then replaces what the one music source
 * plays, while a sound is played once on its own. A missing entry or clip ends the call without an
 * exception.
 */
#include "ui/cut_scene_audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/prefs.h"
#include "persistence/save_manager.h"

void CutSceneAudioManager::Describe(engine::TypeBuilder<CutSceneAudioManager>& t) {
    t.Field("music", &CutSceneAudioManager::music)
        .Field("sounds", &CutSceneAudioManager::sounds)
        .Method("SetBGM", &CutSceneAudioManager::SetBGM)
        .Method("PlaySFX", &CutSceneAudioManager::PlaySFX);
}

void CutSceneAudioManager::Start() {
    if (music) {
        music->volume = MusicLevel();
        music->ApplySettings();
    }
}

float CutSceneAudioManager::MusicLevel() {
    // With no stored preference the music plays at full volume.
    return std::clamp(engine::PlayerPrefs::GetFloat("MUSIC_LEVEL", 1), 0.0f, 1.0f);
}

// The first entry wins when names repeat. The pointer leads into the sounds list, so it must not
// be kept across a change to that list.
const CutSceneAudioManager::AudioData* CutSceneAudioManager::GetAudio(const std::string& name) const {
    for (const auto& s : sounds)
        if (s.name == name) return &s;
    // An error in the story's content, said plainly; the story goes on without that sound.
    engine::LogError("no such audio: " + name);
    return nullptr;
}

void CutSceneAudioManager::SetBGM(const std::string& name) {
    const AudioData* found = GetAudio(name);
    if (!found || !music) return;
    const AudioData& a = *found;
    engine::Log("Cut scene music: " + a.clip);
    auto clip = engine::ClipLibrary::Get().Load(a.clip);
    if (!clip) return;  // a piece that was not rendered: the story goes on silently
    // Reached only once the new clip is loaded, so a bad name or missing clip leaves the current
    // music playing.
    music->Stop();
    music->SetClip(std::move(clip));
    music->volume = MusicLevel() * a.volume;
    music->Play();
}

void CutSceneAudioManager::PlaySFX(const std::string& name) {
    const AudioData* found = GetAudio(name);
    if (!found) return;
    const AudioData& a = *found;
    engine::Log("Cut scene sound: " + a.clip);
    if (!engine::Mixer::Get().isOpen()) return;
    auto clip = engine::ClipLibrary::Get().Load(a.clip);
    if (!clip) return;
    // Before a save is loaded the effects level is 0.5, so an entry with volume 0.8 plays at 0.4.
    const float effects = SaveManager::save ? std::clamp(SaveManager::save->_sfx, 0.0f, 1.0f) : 0.5f;
    engine::PlayClipAtPoint(std::move(clip), {}, std::clamp(a.volume * effects, 0.0f, 1.0f), gameObject());
}
