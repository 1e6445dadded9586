// Base64 carries records pasted by players: any text decodes or is refused, and what decodes
// encodes back to a text that decodes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/save_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto plain = SaveManager::TryBase64Decode(text)) {
        const auto back = SaveManager::TryBase64Decode(SaveManager::Base64Encode(*plain));
        if (!back || *back != *plain) std::abort();
    }
    const auto encoded = SaveManager::Base64Encode(text);
    const auto decoded = SaveManager::TryBase64Decode(encoded);
    if (!decoded || *decoded != text) std::abort();
    return 0;
}
