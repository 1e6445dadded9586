/*
 * Computes the CRC-32 that guards a binary record's body, using tables built once on the first
 * call and only read afterwards.
 */
#include "engine/io/binary.h"

#include <array>

namespace engine::binary_detail {

namespace {
// Slicing-by-8 tables: eight bytes per step instead of one, because every save checksums the
// whole record.
struct CrcTables {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    CrcTables() {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Row s holds the effect of byte i followed by s zero bytes; it is derived from row s - 1
        // and a finished t[0], hence the second loop.
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};
}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    static const CrcTables tables;
    const auto& t = tables.t;
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    while (n >= 8) {
        std::uint32_t lo, hi;
        // memcpy allows any alignment; the byte order must be little-endian, so that the low byte
        // of lo is the earliest, with seven bytes after it, and takes t[7].
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= crc;
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    // Empty input skips both loops and gives 0.
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace engine::binary_detail
