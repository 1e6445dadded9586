#pragma once
#include <cstdint>

namespace engine {

// A rectangle of one colour blended over 32-bit pixels at one alpha, to the bit what SDL's
// software renderer gives for a blended fill (colour premultiplied, every channel scaled by the
// rest of the alpha with a division by 255), four pixels at a time: SDL's own loop costs
// about a millisecond for the dimming behind a popup at 450x800, a third of the busiest frames. `withAlpha` is for ARGB8888 pixels, whose alpha channel blends too; without
// it the pixels are XRGB8888 and the top byte is left 0, as SDL writes it.
void BlendFill(std::uint32_t* pixels, int pitchPixels, int x, int y, int w, int h, bool withAlpha, std::uint8_t r,
               std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace engine
