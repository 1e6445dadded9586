// The software renderer's blended fill done by hand must leave exactly the pixels SDL leaves:
// the frames drawn with it compare bit for bit with the frames drawn before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/soft_fill.h"

namespace {

// The same seed gives the same pixels, so a failing case can be repeated. n must be at least 3,
// since the first three pixels are overwritten with fixed values.
std::vector<std::uint32_t> Noise(int n, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(n));
    for (auto& p : px) p = gen();
    // The edges of every channel, where a rounding slip would show first.
    px[0] = 0x00000000u;
    px[1] = 0xFFFFFFFFu;
    px[2] = 0x80FF0001u;
    return px;
}

// Both fills start from the same noise: SDL's renderer draws into a surface, BlendFill into a
// plain vector, and then every pixel is compared.
TEST(SoftFill, BlendsExactlyAsSdlsSoftwareRenderer) {
    constexpr int W = 37, H = 23;
    struct Case {
        Uint32 format;
        SDL_Color colour;
        SDL_Rect rect;  // partly outside, as a dimming rectangle may be
    } cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 115}, {0, 0, W, H}},
        {SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 1}, {-5, 3, 20, 40}},
        {SDL_PIXELFORMAT_ARGB8888, {12, 200, 99, 254}, {30, -2, 30, 9}},
        {SDL_PIXELFORMAT_ARGB8888, {255, 128, 7, 128}, {4, 5, 1, 1}},
        {SDL_PIXELFORMAT_RGB888, {0, 0, 0, 115}, {0, 0, W, H}},
        {SDL_PIXELFORMAT_RGB888, {250, 3, 180, 77}, {-1, -1, 12, 50}},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint32_t> start = Noise(W * H, c.colour.a * 7u + c.colour.r);
        SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, c.format);
        ASSERT_NE(bySdl, nullptr) << SDL_GetError();
        // The block copy below and the flat index in the comparison both need rows without
        // padding, 37 * 4 = 148 bytes each.
        ASSERT_EQ(bySdl->pitch, W * 4);
        std::memcpy(bySdl->pixels, start.data(), start.size() * 4);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        // A renderer starts with blending off, and the fill would then overwrite the pixels
        // instead of mixing with them.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRect(r, &c.rect);
        // SDL may queue draw calls, so the surface is only sure to hold the fill after the flush.
        SDL_RenderFlush(r);

        std::vector<std::uint32_t> byHand = start;
        const SDL_Rect bounds{0, 0, W, H};
        SDL_Rect in{};
        // SDL clips the rectangle itself, while BlendFill is handed one already inside the buffer:
        // {-5, 3, 20, 40} becomes {0, 3, 15, 20}.
        ASSERT_TRUE(SDL_IntersectRect(&c.rect, &bounds, &in));
        engine::BlendFill(byHand.data(), W, in.x, in.y, in.w, in.h, c.format == SDL_PIXELFORMAT_ARGB8888, c.colour.r,
                          c.colour.g, c.colour.b, c.colour.a);
        const auto* sdl = static_cast<const std::uint32_t*>(bySdl->pixels);
        int differing = 0, first = -1;
        // The loop covers the whole surface, so a pixel changed outside the rectangle counts as
        // well. The counter rises only on a mismatch, and first keeps the index of the earliest
        // one; row and column are first / 37 and first % 37.
        for (int i = 0; i < W * H; ++i)
            if (sdl[i] != byHand[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0) << "format " << SDL_GetPixelFormatName(c.format) << " alpha " << int(c.colour.a)
                                << ", first at " << first << ": SDL " << std::hex << (first >= 0 ? sdl[first] : 0)
                                << " by hand " << (first >= 0 ? byHand[static_cast<std::size_t>(first)] : 0);
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(bySdl);
    }
}

}  // namespace
