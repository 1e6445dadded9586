// Scores and rendered clips are content the build and the game read: a score of any shape must
// be refused with a reason or read whole, and a clip file of any bytes refused or loaded, never
// crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/score.h"
#include "engine/io/files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto score = nlohmann::json::parse(text, nullptr, false);
    if (!score.is_discarded()) {
        std::string error;
        if (auto pieces = engine::score::Read(score, "fuzz", &error))
            for (const auto& p : *pieces) (void)p.Frames(engine::kClipRate);
    }
    // The same bytes as a clip file.
    static const std::filesystem::path file = fuzz::Scratch() / "clip.wav";
    engine::files::SetDurableWrites(false);
    if (engine::files::WriteFileAtomic(file, text)) (void)engine::AudioClip::LoadWav(file, "fuzz", nullptr);
    return 0;
}
