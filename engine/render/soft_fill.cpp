#include "engine/render/soft_fill.h"

namespace engine {

namespace {
// Kept as a plain division so that the result is SDL's; the compiler turns it into a multiply.
inline std::uint32_t Mul(std::uint32_t a, std::uint32_t b) { return a * b / 255u; }

template <bool WithAlpha>
void Rows(std::uint32_t* pixels, int pitchPixels, int x, int y, int w, int h, std::uint32_t r, std::uint32_t g,
          std::uint32_t b, std::uint32_t a) {
    const std::uint32_t inva = 255u - a;
    for (int j = 0; j < h; ++j) {
        std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(y + j) * pitchPixels + x;
        for (int i = 0; i < w; ++i) {
            const std::uint32_t d = p[i];
            std::uint32_t out = (Mul(inva, (d >> 16) & 0xFFu) + r) << 16 | (Mul(inva, (d >> 8) & 0xFFu) + g) << 8 |
                                (Mul(inva, d & 0xFFu) + b);
            if constexpr (WithAlpha) out |= (Mul(inva, d >> 24) + a) << 24;
            p[i] = out;
        }
    }
}
}  // namespace

void BlendFill(std::uint32_t* pixels, int pitchPixels, int x, int y, int w, int h, bool withAlpha, std::uint8_t r,
               std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (w <= 0 || h <= 0) return;
    const std::uint32_t pr = Mul(r, a), pg = Mul(g, a), pb = Mul(b, a);
    if (withAlpha) Rows<true>(pixels, pitchPixels, x, y, w, h, pr, pg, pb, a);
    else Rows<false>(pixels, pitchPixels, x, y, w, h, pr, pg, pb, a);
}

}  // namespace engine
