#include "engine/render/asset_probe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine {

namespace {
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why.empty() ? "unreadable" : why;
    return false;
}
}  // namespace

bool ProbePicture(const std::string& file, int width, int height, std::string* error, long* visiblePixels) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return Fail(error, SDL_GetError());
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s) return Fail(error, IMG_GetError());
    const bool empty = s->w <= 0 || s->h <= 0;
    if (visiblePixels) {
        *visiblePixels = 0;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb && SDL_LockSurface(argb) == 0) {
            for (int y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) *visiblePixels += (row[x] >> 24) != 0;
            }
            SDL_UnlockSurface(argb);
        }
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    if (empty) return Fail(error, "the picture has no size");
    return true;
}

bool ProbeFont(const std::string& file, int faceIndex, std::string* error) {
    // SDL_ttf counts its users; the probe adds one for as long as it looks.
    if (TTF_Init() != 0) return Fail(error, TTF_GetError());
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 16, faceIndex);
    const std::string why = font ? "" : TTF_GetError();
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    if (!font) return Fail(error, why);
    return true;
}

}  // namespace engine
