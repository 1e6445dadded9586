#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::score {

// A piece written as note data (the format is described in content/audio/score/README.md).
// Reading a score turns it into one performance per variant: every note of every part, in
// ticks, ready for a General MIDI synthesiser.

inline constexpr int kTicksPerQuarter = 96;

struct Channel {
    std::string part;
    int channel = 0;          // MIDI channel; 9 is the drum kit
    int program = 0;          // General MIDI program, 0-based
    int bank = 0;
    int volume = 100;         // controller 7
    int pan = 64;             // controller 10
    int reverb = 40;          // controller 91
    int chorus = 0;           // controller 93
};

struct Note {
    std::int64_t start = 0;   // ticks
    std::int64_t end = 0;
    int channel = 0;
    int key = 60;
    int velocity = 90;
};

struct Performance {
    std::string clip;         // the clip's name
    double tempo = 100;       // quarter notes a minute
    std::int64_t length = 0;  // ticks of one pass through the form
    bool loop = true;         // rendered so that its end runs seamlessly into its start
    double tail = 0;          // seconds kept after the end when it does not loop
    double gain = 1;
    double reverbRoom = 0.6, reverbLevel = 0.6;
    std::vector<Channel> channels;
    std::vector<Note> notes;  // ordered by start

    // Length of one pass in sample frames at `rate`.
    std::int64_t Frames(int rate) const;
    std::int64_t FrameOf(std::int64_t tick, int rate) const;
};

// Every variant of the score, or nothing with `error` naming the place of the first fault.
std::optional<std::vector<Performance>> Read(const nlohmann::json& score, const std::string& name,
                                             std::string* error);
std::optional<std::vector<Performance>> ReadFile(const std::filesystem::path& file, std::string* error);

// The stereo 16-bit frames of a performance through the soundfont, at 44100 Hz.
struct Rendered {
    std::vector<std::int16_t> frames;
    double peak = 0;          // before any turning down
};
std::optional<Rendered> Render(const Performance& p, const std::filesystem::path& soundfont, std::string* error);

}  // namespace engine::score
