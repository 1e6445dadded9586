/*
 * Builds sound clips in the game's one sample format from WAV files or float buffers, finds them
 * by name, and writes WAV files. Loading goes from name to path, then to a direct read for files
 * already in the clip format; any other layout, or a failed direct read, goes through SDL's loader
 * and converter. A direct read of a long file maps it instead of copying it, and KeepResident then
 * decides which pages stay in memory. The library holds its clips weakly, so the players own them
 * and a clip nobody holds is loaded again on the next request.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> interleavedStereo)
    : name_(std::move(name)), data_(std::move(interleavedStereo)) {
    // A last sample without a partner is dropped so that frames_ * 2 matches the buffer: 5 values
    // give 2 frames.
    if (data_.size() % 2) data_.pop_back();
    // Points into data_, which must not be resized from here on or the pointer would dangle.
    samples_ = data_.data();
    frames_ = static_cast<std::int64_t>(data_.size() / 2);
}

// Takes ownership of the mapping, which the destructor undoes; data_ stays empty. The offset has
// to be even, since the samples are read in place as 16-bit values.
AudioClip::AudioClip(Mapped, std::string name, void* map, std::size_t mapBytes, std::size_t dataOffset,
                     std::int64_t frames)
    : name_(std::move(name)),
      samples_(reinterpret_cast<const std::int16_t*>(static_cast<const char*>(map) + dataOffset)),
      frames_(frames),
      map_(map),
      mapBytes_(mapBytes),
      dataOffset_(dataOffset) {}

AudioClip::~AudioClip() {
    if (map_) munmap(map_, mapBytes_);
}

// Turns the frame ranges into page ranges, sorts them, then sweeps the mapping once from front to
// back, releasing the gaps and asking for the kept parts.
void AudioClip::KeepResident(std::vector<std::pair<std::int64_t, std::int64_t>> keep) const {
    if (!map_) return;
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Byte ranges of the mapping, whole pages, kept ones widened outwards.
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    for (auto [from, to] : keep) {
        // Callers may pass ranges that start before the clip or run past its end; what is left of
        // them after clamping may be empty.
        from = std::clamp<std::int64_t>(from, 0, frames_);
        to = std::clamp<std::int64_t>(to, 0, frames_);
        if (to <= from) continue;
        // A frame is 4 bytes. With 4096-byte pages and data at offset 44, frame 2000 lies at byte
        // 8044 and rounds down to 4096, while an end at frame 3000 lies at byte 12044 and rounds
        // up to 12288.
        const std::size_t a = (dataOffset_ + static_cast<std::size_t>(from) * 4) / page * page;
        // The last page usually reaches past the mapping, so its end is cut to the mapped size.
        const std::size_t b = std::min(mapBytes_, (dataOffset_ + static_cast<std::size_t>(to) * 4 + page - 1) / page * page);
        pages.emplace_back(a, b);
    }
    std::sort(pages.begin(), pages.end());
    char* base = static_cast<char*>(map_);
    std::size_t at = 0;  // everything before this is either kept or already let go
    for (const auto& [a, b] : pages) {
        // Starts are whole pages, as madvise demands of its address; only the end of the mapping
        // may fall inside a page.
        if (a > at) madvise(base + at, a - at, MADV_DONTNEED);
        if (b > at) {
            // Overlaps are asked for once: after [0, 8192), the range [4096, 12288) adds only 8192
            // to 12288.
            const std::size_t from = std::max(a, at);
            madvise(base + from, b - from, MADV_WILLNEED);
            at = b;
        }
    }
    // Releases the tail. With nothing to keep, this one call covers the whole mapping.
    if (at < mapBytes_) madvise(base + at, mapBytes_ - at, MADV_DONTNEED);
}

// The samples of a long piece mapped from its file, read as they are played. Null when the
// system will not map it (the caller then reads it whole).
std::shared_ptr<const AudioClip> MapClipFile(int fd, std::size_t size, std::size_t dataOffset, std::size_t dataBytes,
                                             const std::string& name) {
    struct stat st {};
    // The size is asked of the open descriptor again, because touching mapped pages past the end
    // of a file that has shrunk would kill the process with SIGBUS.
    if (fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<std::size_t>(st.st_size) < dataOffset + dataBytes) return nullptr;
    size = std::min(size, static_cast<std::size_t>(st.st_size));
    // mmap only takes page-aligned file offsets, so the file is mapped from its start and the
    // header is skipped through dataOffset.
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) return nullptr;
    const auto frames = static_cast<std::int64_t>(dataBytes / 4);
    // The mapping constructor is private and open to this friend, which rules out make_shared.
    return std::shared_ptr<const AudioClip>(new AudioClip(AudioClip::Mapped{}, name, map, size, dataOffset, frames));
}

namespace {

std::int16_t ToS16(float v) {
    // Clamping comes first because a louder value would not fit 16 bits: 1.0 gives 32767, -1.0
    // gives -32767, and 1.5 is treated as 1.0.
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(v * 32767.0f));
}

// SDL's stream does the format, channel and rate conversion in one pass.
bool Convert(const Uint8* bytes, std::size_t length, const SDL_AudioSpec& from, std::vector<std::int16_t>& out,
             std::string* error) {
    SDL_AudioStream* stream = SDL_NewAudioStream(from.format, from.channels, from.freq, AUDIO_S16SYS, 2, kClipRate);
    if (!stream) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // The flush pushes out the samples the stream holds back for resampling; without it the end of
    // the sound would be missing.
    bool ok = SDL_AudioStreamPut(stream, bytes, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        const int available = SDL_AudioStreamAvailable(stream);
        // Sized for what the stream announces, then cut to what it really delivered.
        out.resize(static_cast<std::size_t>(available) / sizeof(std::int16_t));
        const int got = SDL_AudioStreamGet(stream, out.data(), available);
        ok = got >= 0;
        if (ok) out.resize(static_cast<std::size_t>(got) / sizeof(std::int16_t));
    }
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeAudioStream(stream);
    return ok;
}

// SDL takes the lengths a WAV file declares at their word and allocates them before it reads:
// a damaged header of a few bytes could ask for gigabytes. Every chunk must fit in the file.
bool ChunksFit(std::string_view b, std::string* why) {
    // Reads four bytes, lowest first. The unsigned char casts keep a byte above 127 from spreading
    // its sign over the upper bits.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        *why = "not a RIFF WAVE file";
        return false;
    }
    // Each round needs a full 8-byte chunk header; fewer bytes than that at the end are ignored.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t length = u32(at + 4);
        // Compared with the bytes left instead of adding to the position; the loop condition keeps
        // the subtraction from going below zero.
        if (length > b.size() - at - 8) {
            *why = "its \"" + std::string(b.substr(at, 4)) + "\" chunk claims " + std::to_string(length) +
                   " bytes, more than the file holds";
            return false;
        }
        // Chunks are padded to an even length: one of 5 bytes at 12 puts the next at 12 + 8 + 5 +
        // 1 = 26.
        at += 8 + static_cast<std::size_t>(length) + (length & 1);
    }
    return true;
}

// Neither this nor U32 checks bounds; the caller makes sure the bytes are there.
std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// A file already in the clip format (16-bit PCM stereo at kClipRate, as the game writes its own
// music) is read from its header straight into the clip's samples: going through a copy of the
// file, SDL's loader and its stream held a piece of music four to five times over while it
// loaded. Null for any other layout, and for anything damaged, which the full reading reports.
std::shared_ptr<const AudioClip> ReadClipFormat(const std::filesystem::path& file, const std::string& name) {
    // The samples are taken from the file byte for byte, which only fits a little-endian machine.
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return nullptr;
    // The chunk headers are looked for in the first 4096 bytes only, or in the whole file when it
    // is shorter.
    std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, 4096)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (!in || head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) return nullptr;
    bool fmt = false;
    for (std::size_t at = 12; at + 8 <= head.size();) {
        const std::string_view id = std::string_view(head).substr(at, 4);
        const std::uint64_t length = U32(head, at + 4);
        const std::size_t body = at + 8;
        if (id == "data") {
            // The format must have been seen and accepted before the samples. The declared length
            // is checked against the file, not the head, as the samples normally run past it.
            if (!fmt || length > size - body) return nullptr;
            // From 1,048,576 bytes, about 6 seconds, the file is mapped. The mapping starts on a
            // page, so an even body offset is what keeps the 16-bit samples aligned.
            if (length >= AudioClip::kStreamBytes && length / 4 >= 1 && body % 2 == 0) {
                const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    auto clip = MapClipFile(fd, static_cast<std::size_t>(size), body, static_cast<std::size_t>(length), name);
                    ::close(fd);  // the mapping keeps the file
                    // A failed open or mapping falls through to the plain read below.
                    if (clip) return clip;
                }
            }
            // Rounds down to whole stereo frames: 10 bytes make 5 samples, of which 4 are kept.
            std::vector<std::int16_t> samples(static_cast<std::size_t>(length) / sizeof(std::int16_t) / 2 * 2);
            if (samples.size() < 2) return nullptr;
            // Reading the head has moved the stream past the start of the samples.
            in.seekg(static_cast<std::streamoff>(body));
            in.read(reinterpret_cast<char*>(samples.data()),
                    static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
            if (!in) return nullptr;
            return std::make_shared<const AudioClip>(name, std::move(samples));
        }
        if (length > head.size() - body) return nullptr;  // a long chunk first: read it all
        if (id == "fmt ") {
            // The length test comes first: together with the check above it keeps the field reads
            // inside the head. Required are PCM, two channels, kClipRate and 16 bits.
            if (length < 16 || U16(head, body) != 1 || U16(head, body + 2) != 2 || U32(head, body + 4) != kClipRate ||
                U16(head, body + 14) != 16)
                return nullptr;
            fmt = true;
        }
        at = body + static_cast<std::size_t>(length) + (length & 1);
    }
    // No data chunk began within the head, so the full reading takes over.
    return nullptr;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name,
                                                    std::string* error) {
    // This attempt fails without a message; whatever it refuses is read again below, where the
    // errors are worded.
    if (auto clip = ReadClipFormat(file, name)) return clip;
    const auto bytes = files::ReadFile(file);
    if (!bytes) {
        if (error) *error = "no file " + file.string();
        return nullptr;
    }
    std::string damage;
    // Has to run before SDL sees the bytes, since SDL allocates by the declared lengths.
    if (!ChunksFit(*bytes, &damage)) {
        if (error) *error = file.string() + " is not a readable WAV file (" + damage + ")";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_AudioSpec format{};
    Uint8* pcm = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, on failure too, so it is not closed here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &pcm, &length)) {
        if (error) *error = file.string() + " is not a readable WAV file (" + SDL_GetError() + ")";
        return nullptr;
    }
    std::vector<std::int16_t> data;
    std::string why;
    const bool ok = Convert(pcm, length, format, data, &why);
    // Freed before the result is examined, so that the failing path releases it as well.
    SDL_FreeWAV(pcm);
    if (!ok || data.size() < 2) {
        if (error) *error = file.string() + (ok ? " holds no sound" : " could not be converted (" + why + ")");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(data));
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, const float* frames, std::int64_t count,
                                                      int channels, int rate) {
    // Only mono and stereo are accepted, and an empty buffer gives null instead of an empty clip.
    if (count <= 0 || channels < 1 || channels > 2 || rate <= 0) return nullptr;
    std::vector<std::int16_t> data;
    // At the clip rate only the sample format changes, so no stream is needed. Mono is doubled
    // into both sides.
    if (rate == kClipRate) {
        data.reserve(static_cast<std::size_t>(count) * 2);
        for (std::int64_t i = 0; i < count; ++i) {
            // Stereo frame 3 sits at indices 6 and 7, mono frame 3 at index 3.
            const float l = frames[i * channels];
            const float r = channels == 2 ? frames[i * channels + 1] : l;
            data.push_back(ToS16(l));
            data.push_back(ToS16(r));
        }
    } else {
        SDL_AudioSpec from{};
        from.format = AUDIO_F32SYS;
        from.channels = static_cast<Uint8>(channels);
        from.freq = rate;
        // SDL counts bytes: 100 stereo frames are 100 * 2 * 4 = 800.
        if (!Convert(reinterpret_cast<const Uint8*>(frames), static_cast<std::size_t>(count) * channels * sizeof(float),
                     from, data, nullptr))
            return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(data));
}

ClipLibrary& ClipLibrary::Get() {
    static ClipLibrary library;
    return library;
}

void ClipLibrary::SetFolders(std::vector<std::filesystem::path> folders) {
    folders_ = std::move(folders);
    // The same name may now lead to another file, and a name that failed may now be found. Clips
    // still held by players live on.
    Clear();
}

void ClipLibrary::Clear() { entries_.clear(); }

std::filesystem::path ClipLibrary::PathOf(std::string_view name) const {
    for (const auto& folder : folders_) {
        auto path = folder / (std::string(name) + ".wav");
        std::error_code ec;
        // The error-code overload makes a folder that cannot be examined count as a miss instead
        // of throwing.
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

std::shared_ptr<const AudioClip> ClipLibrary::Load(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    // The entry is made before loading so that a failure has a place to be remembered.
    if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{std::string(name), {}, false});
    if (auto clip = it->clip.lock()) return clip;
    // A failed name is not tried again until Clear, even if its file appears meanwhile.
    if (it->reported) return nullptr;
    // Names come from content: a clip name is a plain word, never a path of its own.
    const bool plain = name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
                       name.find("..") == std::string_view::npos;
    std::string error;
    std::shared_ptr<const AudioClip> clip;
    if (!plain) {
        error = "a clip name may not be a path";
    } else {
        const auto path = PathOf(name);
        if (path.empty()) error = "no file " + std::string(name) + ".wav in the sound folders";
        else clip = AudioClip::LoadWav(path, std::string(name), &error);
    }
    if (!clip) {
        it->reported = true;
        LogWarning("The sound \"" + std::string(name) + "\" is skipped: " + error);
        return nullptr;
    }
    // Only a weak reference is stored; the returned pointer is what keeps the clip alive.
    it->clip = clip;
    return clip;
}

// Builds the whole file in memory, a 44-byte header and then the samples, and hands it over in one
// write.
bool WriteWav(const std::filesystem::path& file, const std::int16_t* interleavedStereo, std::int64_t frames, int rate,
              std::string* error) {
    auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * 4);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF length leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 2);
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 frames of 4 bytes make 176400. The frame size and the bits per
    // sample follow.
    put32(out, static_cast<std::uint32_t>(rate * 4));
    put16(out, 4);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // The cast keeps the bit pattern: -2 becomes 0xFFFE and is written as FE FF.
    for (std::int64_t i = 0; i < frames * 2; ++i) put16(out, static_cast<std::uint16_t>(interleavedStereo[i]));
    std::error_code ec;
    // A failure here is not reported by itself; the result is that of the write.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return files::WriteFileAtomic(file, out, error);
}

}  // namespace engine
