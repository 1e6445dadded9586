/*
 * Test-loads pictures and fonts without a window and hands back the library's reason when one
 * fails. Picture results are kept by normalised path, while fonts are opened afresh on each call.
 */
#include "engine/render/asset_probe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "engine/io/files.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why.empty() ? "unreadable" : why;
    return false;
}
}  // namespace

const PictureProbe& ProbePicture(const std::filesystem::path& file) {
    static std::unordered_map<std::string, PictureProbe> probed;
    const std::string key = file.lexically_normal().string();
    if (auto it = probed.find(key); it != probed.end()) return it->second;
    // Entered before any work, so failures are remembered too. References into an unordered_map
    // survive later insertions, which lets callers hold on to the result.
    PictureProbe& p = probed[key];
    constexpr float kLongSide = 64;
    const auto text = files::ReadFile(file);
    const SpriteInfo info = text ? ParseSvgInfo(*text) : SpriteInfo{};
    const float scale = kLongSide / std::max(info.pixelSize.x, info.pixelSize.y);
    // A 128x64 picture gets scale 0.5 and becomes 64x32; the floor of 1 keeps a very thin one,
    // such as 256x2, from rounding to no height.
    const int w = std::max(1, static_cast<int>(info.pixelSize.x * scale));
    const int h = std::max(1, static_cast<int>(info.pixelSize.y * scale));
    // The stream reads straight from text's memory, so text must outlive it.
    SDL_RWops* rw = text ? SDL_RWFromConstMem(text->data(), static_cast<int>(text->size())) : nullptr;
    if (!rw) {
        p.error = text ? SDL_GetError() : "cannot read " + file.string();
        return p;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) {
        p.error = IMG_GetError();
        return p;
    }
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
        if (SDL_LockSurface(argb) == 0) {
            for (int y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                // In ARGB8888 the top byte is alpha.
                for (int x = 0; x < argb->w; ++x) p.visiblePixels += (row[x] >> 24) != 0;
            }
            SDL_UnlockSurface(argb);
        }
        SDL_FreeSurface(argb);
    }
    // An entirely transparent picture still counts as ok; callers that care look at visiblePixels.
    p.ok = s->w > 0 && s->h > 0;
    if (!p.ok) p.error = "the picture has no size";
    SDL_FreeSurface(s);
    return p;
}

bool ProbeFont(const std::string& file, int faceIndex, std::string* error) {
    // SDL_ttf counts its users; the probe adds one for as long as it looks.
    if (TTF_Init() != 0) return Fail(error, TTF_GetError());
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 16, faceIndex);
    // Copied now, before the clean-up calls below can change SDL's error text.
    const std::string why = font ? "" : TTF_GetError();
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    if (!font) return Fail(error, why);
    return true;
}

}  // namespace engine
