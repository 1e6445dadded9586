#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A text drawn wrapped in its box: when the wrapped lines are taller than the box, the text is
// drawn smaller, step by step, down to this share of its size. Translations run longer than
// the English the boxes were laid out for (German and Russian by a third), and a smaller text
// inside its box reads better than one spilling over its neighbours.
inline constexpr float kSmallestFitShare = 0.55f;

struct TextExtent {
    int w = 0, h = 0;
};

// The largest size from `size` down to kSmallestFitShare of it whose wrapped text (as
// `measure(size)` lays it out) fits a box of `width` by `height`; the smallest when none does.
// A box with no height is fitted to its width only. A word longer than the box (a Japanese line
// has no spaces to break at) counts as not fitting too.
int FitFontSize(int size, float width, float height, const std::function<TextExtent(int)>& measure);

// The size of `text` drawn wrapped at `wrap` pixels with this font face at this size, as the
// text drawing lays it out; nothing when the font does not open.
TextExtent WrappedTextExtent(const std::string& file, int faceIndex, int size, const std::string& text, int wrap);

// The code points of a UTF-8 text that this font face has no glyph for, in order, each once.
// Line breaks and other control characters are not drawn and never count.
std::vector<char32_t> MissingGlyphs(const std::string& file, int faceIndex, const std::string& text,
                                    std::string* error = nullptr);

// The code points of a UTF-8 text (an invalid byte counts as U+FFFD).
std::vector<char32_t> CodePoints(const std::string& text);

}  // namespace engine
