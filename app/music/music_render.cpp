// pilco_music: renders the scores of content/audio/score into the WAV files the game plays.
// The build runs it once per score; a score that cannot be read or rendered is reported and
// skipped, and the game then plays that place without its music.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/score.h"
#include "engine/io/files.h"

namespace {

constexpr const char* kUsage =
    "usage: pilco_music [--soundfont FILE] --out DIR [--stamp FILE] SCORE.json...\n"
    "Renders each score's variants to DIR/<clip>.wav through a General MIDI soundfont\n"
    "(default: /usr/share/sounds/sf2/FluidR3_GM.sf2, from the fluid-soundfont-gm package).\n";

// Returns the first candidate that is a regular file, or an empty path when there is none. The
// error_code overload keeps a path that cannot be examined from throwing, so the next one is still
// tried.
std::filesystem::path DefaultSoundfont() {
    for (const char* p : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path soundfont, out, stamp;
    std::vector<std::filesystem::path> scores;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value through the reference capture, so the loop does not see that
        // value as an argument of its own. An option at the very end of the line stops the program
        // with code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pilco_music: %s wants a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--soundfont") soundfont = value();
        else if (a == "--out") out = value();
        else if (a == "--stamp") stamp = value();
        else if (a == "-h" || a == "--help") return std::printf("%s", kUsage), 0;
        else if (!a.empty() && a[0] == '-') return std::fprintf(stderr, "pilco_music: unknown option %s\n%s", a.c_str(), kUsage), 2;
        else scores.push_back(a);
    }
    if (out.empty() || scores.empty()) return std::fprintf(stderr, "%s", kUsage), 2;
    if (soundfont.empty()) soundfont = DefaultSoundfont();
    // Does nothing without --stamp. The stamp is written even when pieces were skipped or no
    // soundfont exists, so it marks a finished run and not a complete set of clips.
    auto touchStamp = [&] {
        if (!stamp.empty()) engine::files::WriteFileAtomic(stamp, "rendered\n");
    };
    if (soundfont.empty()) {
        std::fprintf(stderr,
                     "pilco_music: no General MIDI soundfont (install fluid-soundfont-gm); the game will be silent\n");
        touchStamp();
        // Success on purpose: a machine without a soundfont can still build the game.
        return 0;
    }
    engine::files::SetDurableWrites(false);  // a cache: it can be made again
    int failed = 0;
    for (const auto& file : scores) {
        std::string error;
        auto pieces = engine::score::ReadFile(file, &error);
        if (!pieces) {
            std::fprintf(stderr, "pilco_music: %s; the piece is skipped\n", error.c_str());
            // An unreadable score counts once, however many pieces it was meant to hold; the other
            // scores are still rendered.
            ++failed;
            continue;
        }
        for (const auto& piece : *pieces) {
            auto rendered = engine::score::Render(piece, soundfont, &error);
            if (!rendered) {
                std::fprintf(stderr, "pilco_music: %s: %s; the piece is skipped\n", piece.clip.c_str(), error.c_str());
                ++failed;
                continue;
            }
            // Only a notice, and the piece is still written: a peak of 1.30 is reported, one of
            // 0.98 is not.
            if (rendered->peak > 0.98)
                std::printf("pilco_music: %s peaked at %.2f and was turned down to fit\n", piece.clip.c_str(), rendered->peak);
            const auto target = out / (piece.clip + ".wav");
            // The samples of the two channels lie in one array, so the number of frames is half
            // its size: 88200 values make 44100 frames.
            if (!engine::WriteWav(target, rendered->frames.data(), static_cast<std::int64_t>(rendered->frames.size() / 2),
                                  engine::kClipRate, &error)) {
                std::fprintf(stderr, "pilco_music: %s could not be written: %s\n", target.string().c_str(), error.c_str());
                ++failed;
            }
        }
    }
    touchStamp();
    (void)failed;  // reported above; the build goes on without the pieces
    // Code 2 is kept for a wrong command line; failed pieces do not change the result.
    return 0;
}
