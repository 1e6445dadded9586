#include "engine/render/soft_fill.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
inline std::uint32_t Mul(std::uint32_t a, std::uint32_t b) { return a * b / 255u; }

// Two channels at once, each in its own 16 bits (red and blue, or alpha and green): x / 255 is
// (x + 1 + (x >> 8)) >> 8 for every product of two bytes, so each lane gives SDL's division.
inline std::uint32_t Lanes(std::uint32_t pair, std::uint32_t inva) {
    const std::uint32_t x = pair * inva;
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

#if defined(__SSE2__)
// Four pixels at once, every channel in a 16-bit lane, the same division as Lanes.
inline __m128i Four(__m128i d, __m128i inva, __m128i add, __m128i keep) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    auto half = [&](__m128i v) {
        const __m128i x = _mm_mullo_epi16(v, inva);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i scaled = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
    return _mm_add_epi8(_mm_and_si128(scaled, keep), add);
}
#endif

template <bool WithAlpha>
void Rows(std::uint32_t* pixels, int pitchPixels, int x, int y, int w, int h, std::uint32_t add, std::uint32_t inva) {
    for (int j = 0; j < h; ++j) {
        std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(y + j) * pitchPixels + x;
        int i = 0;
#if defined(__SSE2__)
        const __m128i vinva = _mm_set1_epi16(static_cast<short>(inva));
        const __m128i vadd = _mm_set1_epi32(static_cast<int>(add));
        const __m128i keep = _mm_set1_epi32(WithAlpha ? -1 : 0x00FFFFFF);
        for (; i + 4 <= w; i += 4) {
            auto* q = reinterpret_cast<__m128i*>(p + i);
            _mm_storeu_si128(q, Four(_mm_loadu_si128(q), vinva, vadd, keep));
        }
#endif
        for (; i < w; ++i) {
            const std::uint32_t d = p[i];
            const std::uint32_t rb = Lanes(d & 0x00FF00FFu, inva);
            const std::uint32_t ag = Lanes((d >> 8) & (WithAlpha ? 0x00FF00FFu : 0x000000FFu), inva);
            // No channel can carry into the next: inva * d / 255 + premultiplied colour <= 255.
            p[i] = (rb | ag << 8) + add;
        }
    }
}
}  // namespace

void BlendFill(std::uint32_t* pixels, int pitchPixels, int x, int y, int w, int h, bool withAlpha, std::uint8_t r,
               std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (w <= 0 || h <= 0) return;
    const std::uint32_t inva = 255u - a;
    const std::uint32_t add = Mul(r, a) << 16 | Mul(g, a) << 8 | Mul(b, a) | (withAlpha ? std::uint32_t{a} << 24 : 0u);
    if (withAlpha) Rows<true>(pixels, pitchPixels, x, y, w, h, add, inva);
    else Rows<false>(pixels, pitchPixels, x, y, w, h, add, inva);
}

}  // namespace engine
