#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Sample positions everywhere in the game count at this rate, whatever the device plays at.
inline constexpr int kClipRate = 44100;

// A piece of sound held in memory: 16-bit stereo at kClipRate, whatever the file was.
// Shared between the sources that play it; the mixer reads `samples` from its own thread, so a
// clip never changes once made.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> interleavedStereo);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Length in sample frames (one left and one right sample each).
    std::int64_t samples() const { return frames_; }
    float length() const { return static_cast<float>(samples()) / kClipRate; }
    const std::int16_t* data() const { return samples_; }

    // A long piece in the clip format is played from its file as it is heard instead of being
    // held whole: its samples are mapped, and only the stretch around the play heads stays in
    // memory (a place's music is a minute of sound, 10 MB, and a trip passes through many).
    static constexpr std::int64_t kStreamBytes = 1 << 20;
    bool streamed() const { return map_ != nullptr; }
    // For a streamed clip: the frames inside `keep` ([from, to) ranges, in any order, may
    // overlap) are read ahead, the rest gives its memory back and is read again from the file
    // when played. The samples read the same either way; a held clip ignores it.
    void KeepResident(std::vector<std::pair<std::int64_t, std::int64_t>> keep) const;

    // A WAV file in any PCM or float layout SDL reads, converted to the clip format.
    // Null with `error` filled when the file is missing, unreadable or empty.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string name,
                                                   std::string* error);
    // Mono or stereo float frames at `rate`, converted.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, const float* frames, std::int64_t count,
                                                     int channels, int rate);

private:
    struct Mapped {};
    AudioClip(Mapped, std::string name, void* map, std::size_t mapBytes, std::size_t dataOffset, std::int64_t frames);
    friend std::shared_ptr<const AudioClip> MapClipFile(int fd, std::size_t size, std::size_t dataOffset,
                                                        std::size_t dataBytes, const std::string& name);

    std::string name_;
    std::vector<std::int16_t> data_;
    const std::int16_t* samples_ = nullptr;
    std::int64_t frames_ = 0;
    void* map_ = nullptr;
    std::size_t mapBytes_ = 0;
    std::size_t dataOffset_ = 0;
};

// Clips by name, looked up as <folder>/<name>.wav in the folders given, first match wins.
// A clip stays shared while anything plays it and is read again after that; a name that is
// missing or broken is said once in the log and then answers null quietly.
class ClipLibrary {
public:
    static ClipLibrary& Get();

    void SetFolders(std::vector<std::filesystem::path> folders);
    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    std::shared_ptr<const AudioClip> Load(std::string_view name);
    std::filesystem::path PathOf(std::string_view name) const;
    // Forgets the cache and which names were reported.
    void Clear();

private:
    struct Entry {
        std::string name;
        std::weak_ptr<const AudioClip> clip;
        bool reported = false;
    };
    std::vector<std::filesystem::path> folders_;
    std::vector<Entry> entries_;
};

// Writes 16-bit stereo PCM as a WAV file (atomically: a half-written cache file never loads).
bool WriteWav(const std::filesystem::path& file, const std::int16_t* interleavedStereo, std::int64_t frames,
              int rate, std::string* error);

}  // namespace engine
