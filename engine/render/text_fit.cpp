/*
 * Measures wrapped text with SDL_ttf, picks a font size that fits a box and finds the characters a
 * font face lacks. FitFontSize knows nothing of fonts and relies on the measuring function it is
 * given. The functions that call SDL_ttf hold a TtfUse while they run, so they work whether or not
 * the library was already started.
 */
#include "engine/render/text_fit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <SDL_ttf.h>

namespace engine {

int FitFontSize(int size, float width, float height, const std::function<TextExtent(int)>& measure) {
    if (width < 1) return size;
    // Size 40 may shrink to 22, and size 6 to 4, the floor.
    const int smallest = std::max(4, static_cast<int>(std::lround(size * kSmallestFitShare)));
    auto fits = [&](int s) {
        const TextExtent e = measure(s);
        return (height < 1 || e.h <= height + 0.5f) && e.w <= width + 1;
    };
    // Each step cuts 8 percent and rounds down, so s always falls by at least one: 40, 36, 33, 30,
    // 27, 24, 22. The last size is returned without being measured.
    int s = size;
    while (s > smallest && !fits(s)) s = std::max(smallest, static_cast<int>(s * 0.92f));
    return s;
}

namespace {
// SDL_ttf counts its users; each call adds one for as long as it looks.
struct TtfUse {
    bool ok = TTF_Init() == 0;
    ~TtfUse() {
        // Quitting after a failed start would take away another user's count.
        if (ok) TTF_Quit();
    }
};
}  // namespace

TextExtent WrappedTextExtent(const std::string& file, int faceIndex, int size, const std::string& text, int wrap) {
    TtfUse use;
    TextExtent e;
    if (!use.ok || text.empty()) return e;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, faceIndex);
    if (!font) return e;
    // The wrap is raised to at least 1 because a negative one would become a huge unsigned width.
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(1, wrap)))) {
        e = {s->w, s->h};
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
    return e;
}

std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a byte that cannot start a
        // character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for C3 A9 it leaves 3, and 3 << 6 | 0x29 is
        // U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so C3 41 gives U+FFFD and then "A".
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<char32_t> MissingGlyphs(const std::string& file, int faceIndex, const std::string& text, std::string* error) {
    TtfUse use;
    std::vector<char32_t> missing;
    if (!use.ok) {
        if (error) *error = TTF_GetError();
        return missing;
    }
    // Opening a large collection face takes a while: keep the faces open for the process.
    static std::map<std::pair<std::string, int>, TTF_Font*> faces;
    // A reference into the map, so the face opened below is stored there; a failed open leaves
    // null and is tried again next time.
    TTF_Font*& font = faces[{file, faceIndex}];
    if (!font) {
        TTF_Init();  // held by the cached face
        font = TTF_OpenFontIndex(file.c_str(), 16, faceIndex);
    }
    if (!font) {
        if (error) *error = file + ": " + TTF_GetError();
        return missing;
    }
    std::set<char32_t> seen;
    for (char32_t cp : CodePoints(text)) {
        // Zero-width spaces and byte order marks are skipped too, and the set drops repeats while
        // missing keeps the order of first appearance.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x200B || cp == 0xFEFF || !seen.insert(cp).second) continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) missing.push_back(cp);
    }
    return missing;
}

}  // namespace engine
