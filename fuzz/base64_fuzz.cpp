// Base64 (engine/io/base64.h) carries records pasted by players: any text decodes or is
// refused, and what decodes encodes back to a text that decodes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto plain = engine::TryBase64Decode(text)) {
        const auto back = engine::TryBase64Decode(engine::Base64Encode(*plain));
        if (!back || *back != *plain) std::abort();
    }
    const auto encoded = engine::Base64Encode(text);
    const auto decoded = engine::TryBase64Decode(encoded);
    if (!decoded || *decoded != text) std::abort();
    // The forgiving form reads a good text the same.
    if (engine::Base64Decode(encoded) != text) std::abort();
    return 0;
}
