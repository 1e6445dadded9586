// The SDL side of drawing: a window or an offscreen surface, pictures rasterised from SVG and
// kept as textures, text through SDL_ttf, and window events into the engine's input.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Once per path, whatever the number of frames that ask for it.
bool FirstTime(const std::string& key) {
    static std::unordered_set<std::string> seen;
    return seen.insert(key).second;
}

// Rasterising at exactly the drawn size would make every bobbing sprite a new picture each
// frame; sizes are rounded up to quarter octaves so one picture serves a range of sizes.
int Bucket(float px) {
    if (px <= 4) return 4;
    const float level = std::ceil(std::log2(px) * 4.0f) / 4.0f;
    return std::min(2048, static_cast<int>(std::ceil(std::exp2(level))));
}

class SdlDisplay final : public Display {
public:
    ~SdlDisplay() override {
        for (auto& [k, e] : textures_)
            if (e.tex) SDL_DestroyTexture(e.tex);
        for (auto& [k, e] : texts_)
            if (e.tex) SDL_DestroyTexture(e.tex);
        // A missing font's key shares the fallback's handle: close each handle once.
        std::unordered_set<TTF_Font*> open;
        for (auto& [k, f] : fonts_)
            if (f) open.insert(f);
        for (TTF_Font* f : open) TTF_CloseFont(f);
        if (placeholder_) SDL_DestroyTexture(placeholder_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
        if (ttf_) TTF_Quit();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool OpenWindow(const DisplayOptions& o, std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            *error = SDL_GetError();
            return false;
        }
        video_ = true;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            *error = SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            *error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 120, 120);
        return StartCommon(error);
    }

    bool OpenOffscreen(const DisplayOptions& o, std::string* error) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, o.width), std::max(1, o.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            *error = SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            *error = SDL_GetError();
            return false;
        }
        return StartCommon(error);
    }

    bool isWindow() const override { return window_ != nullptr; }

    bool PumpEvents(World& world) override {
        bool keepGoing = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: keepGoing = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(0, ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION: Input::PointerMove(0, ToScreen(e.motion.x, e.motion.y)); break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(0, ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                        Input::BackKey();
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN:
                            if (!world.paused()) world.SetPaused(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                            if (world.paused()) world.SetPaused(false);
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
                        default: break;
                    }
                    break;
                default: break;
            }
        }
        return keepGoing;
    }

    void WaitEvents(double seconds) override {
        if (seconds <= 0) return;
        if (window_) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        }
    }

    void Draw(World& world) override {
        UpdateSize();
        BuildDrawList(world, list_);
        Execute(list_);
        if (window_) SDL_RenderPresent(renderer_);
        ++frame_;
        Evict();
    }

    void Execute(const DrawList& list) override {
        const Color c = list.clear;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const DrawCommand& cmd : list.commands) {
            switch (cmd.kind) {
                case DrawCommand::Kind::Sprite: DrawSprite(cmd); break;
                case DrawCommand::Kind::Text: DrawText(cmd); break;
                case DrawCommand::Kind::Fill: {
                    SDL_SetRenderDrawColor(renderer_, To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b),
                                           To8(cmd.color.a));
                    SDL_FRect r{cmd.rect.x, cmd.rect.y, cmd.rect.w, cmd.rect.h};
                    SDL_RenderFillRectF(renderer_, &r);
                    break;
                }
                case DrawCommand::Kind::Ring: DrawRing(cmd); break;
                case DrawCommand::Kind::Line: DrawLine(cmd); break;
            }
        }
    }

    bool SavePng(const std::filesystem::path& file, std::string* error) override {
        SDL_Surface* shot = surface_;
        SDL_Surface* owned = nullptr;
        if (window_) {
            // After a present the back buffer is undefined: draw the last frame again and read
            // it before presenting.
            Execute(list_);
            owned = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels,
                                               owned->pitch) != 0) {
                if (error) *error = SDL_GetError();
                if (owned) SDL_FreeSurface(owned);
                return false;
            }
            shot = owned;
        }
        // A picture without alpha: the frame is opaque, and viewers show transparency as a
        // checkerboard.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
        const int rc = rgb ? IMG_SavePNG(rgb, file.string().c_str()) : -1;
        if (rc != 0 && error) *error = SDL_GetError();
        if (rgb) SDL_FreeSurface(rgb);
        if (owned) SDL_FreeSurface(owned);
        return rc == 0;
    }

    std::size_t cachedTextures() const override { return textures_.size() + texts_.size(); }

private:
    struct Entry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::int64_t used = 0;
    };

    static Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

    bool StartCommon(std::string* error) {
        if (TTF_Init() != 0) {
            *error = TTF_GetError();
            return false;
        }
        ttf_ = true;
        UpdateSize();
        return true;
    }

    void UpdateSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (window_) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            Screen::dpiScale = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
        }
        if (w != Screen::width || h != Screen::height) {
            Screen::Set(w, h);
            // Pictures were rasterised for the old size; the next frame asks again.
            DropAll(textures_);
        }
    }

    Vector2 ToScreen(int x, int y) const {
        return {static_cast<float>(x) * Screen::dpiScale,
                static_cast<float>(Screen::height) - static_cast<float>(y) * Screen::dpiScale};
    }

    SDL_Texture* Placeholder() {
        if (placeholder_) return placeholder_;
        // A soft rounded grey card: visible, but never a loud missing-texture pattern.
        const int n = 64;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = std::max(0.0f, std::fabs(x + 0.5f - n / 2.0f) - (n / 2.0f - 12));
                const float dy = std::max(0.0f, std::fabs(y + 0.5f - n / 2.0f) - (n / 2.0f - 12));
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(12.5f - d, 0.0f, 1.0f);
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 206, 200, 190, static_cast<Uint8>(a * 200));
            }
        placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (placeholder_) SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
        return placeholder_;
    }

    SDL_Texture* Picture(const std::string& path, float w, float h, int* tw, int* th) {
        const float big = std::max(w, h);
        if (big <= 0) return nullptr;
        const int b = Bucket(big);
        const int rw = std::max(1, static_cast<int>(std::ceil(w / big * b)));
        const int rh = std::max(1, static_cast<int>(std::ceil(h / big * b)));
        std::string key = path;
        key += '@';
        key += std::to_string(rw);
        key += 'x';
        key += std::to_string(rh);
        auto it = textures_.find(key);
        if (it == textures_.end()) {
            Entry e;
            if (GetSpriteInfo(path).ok) {
                std::string file;
                try {
                    file = Resources::PathOf(path).string();
                } catch (...) {
                }
                if (SDL_RWops* rw_ = file.empty() ? nullptr : SDL_RWFromFile(file.c_str(), "rb")) {
                    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw_, rw, rh);
                    SDL_RWclose(rw_);
                    if (s) {
                        e.tex = SDL_CreateTextureFromSurface(renderer_, s);
                        e.w = s->w;
                        e.h = s->h;
                        SDL_FreeSurface(s);
                        if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
                    }
                }
                if (!e.tex && FirstTime("svg:" + path)) LogWarning("Picture could not be drawn: " + path);
            }
            it = textures_.emplace(std::move(key), e).first;
        }
        it->second.used = frame_;
        if (!it->second.tex) {
            *tw = *th = 64;
            return Placeholder();
        }
        *tw = it->second.w;
        *th = it->second.h;
        return it->second.tex;
    }

    void DrawSprite(const DrawCommand& cmd) {
        int tw = 0, th = 0;
        SDL_Texture* tex = Picture(cmd.path, cmd.rect.w, cmd.rect.h, &tw, &th);
        if (!tex) return;
        SDL_SetTextureColorMod(tex, To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b));
        SDL_SetTextureAlphaMod(tex, To8(cmd.color.a));
        const float fill = std::clamp(cmd.fill, 0.0f, 1.0f);
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
        SDL_FRect dst{cmd.rect.x, cmd.rect.y, cmd.rect.w * fill, cmd.rect.h};
        SDL_FPoint center{cmd.pivot.x * cmd.rect.w, cmd.pivot.y * cmd.rect.h};
        int flip = SDL_FLIP_NONE;
        if (cmd.flipX) flip |= SDL_FLIP_HORIZONTAL;
        if (cmd.flipY) flip |= SDL_FLIP_VERTICAL;
        SDL_RenderCopyExF(renderer_, tex, fill < 1 ? &src : nullptr, &dst, cmd.angle, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }

    TTF_Font* Font(const std::string& file, int face, int size) {
        std::string key = file + '#' + std::to_string(face) + '#' + std::to_string(size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(file.c_str(), size, face);
        if (!f) {
            if (FirstTime("font:" + file)) LogWarning("Font missing or unreadable: " + file);
            if (file != kFallbackFont) f = Font(kFallbackFont, 0, size);
        }
        fonts_[key] = f;
        return f;
    }

    void DrawText(const DrawCommand& cmd) {
        const int size = std::clamp(static_cast<int>(std::lround(cmd.fontSize)), 4, 400);
        TTF_Font* font = Font(cmd.font.empty() ? std::string(kFallbackFont) : cmd.font, cmd.faceIndex, size);
        if (!font) return;
        const int wrap = std::max(1, static_cast<int>(cmd.rect.w));
        const int column = static_cast<int>(cmd.align) % 3;
        std::string key = cmd.path + '\x1f' + cmd.font + '#' + std::to_string(cmd.faceIndex) + '#' +
                          std::to_string(size) + '#' + std::to_string(wrap) + '#' + std::to_string(column);
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            Entry e;
            TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                          : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, cmd.path.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
            if (s) {
                e.tex = SDL_CreateTextureFromSurface(renderer_, s);
                e.w = s->w;
                e.h = s->h;
                SDL_FreeSurface(s);
                if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
            }
            it = texts_.emplace(std::move(key), e).first;
        }
        Entry& e = it->second;
        e.used = frame_;
        if (!e.tex) return;
        SDL_SetTextureColorMod(e.tex, To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b));
        SDL_SetTextureAlphaMod(e.tex, To8(cmd.color.a));
        const int row = static_cast<int>(cmd.align) / 3;
        float x = cmd.rect.x, y = cmd.rect.y;
        if (column == 1) x += (cmd.rect.w - e.w) / 2;
        else if (column == 2) x += cmd.rect.w - e.w;
        if (row == 1) y += (cmd.rect.h - e.h) / 2;
        else if (row == 2) y += cmd.rect.h - e.h;
        SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e.w), static_cast<float>(e.h)};
        SDL_RenderCopyF(renderer_, e.tex, nullptr, &dst);
    }

    void DrawRing(const DrawCommand& cmd) {
        const float cx = cmd.center.x, cy = cmd.center.y;
        float outer = 0;
        for (float px : {cmd.rect.x, cmd.rect.x + cmd.rect.w})
            for (float py : {cmd.rect.y, cmd.rect.y + cmd.rect.h})
                outer = std::max(outer, std::hypot(px - cx, py - cy));
        outer += 2;
        const float inner = std::max(0.0f, cmd.radius);
        if (inner >= outer) return;
        const int n = 96;
        const SDL_Color col{To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b), To8(cmd.color.a)};
        std::vector<SDL_Vertex> v;
        v.reserve(n * 6);
        auto at = [&](float r, int i) {
            const float a = static_cast<float>(i) / n * 6.2831853f;
            return SDL_Vertex{{cx + r * std::cos(a), cy + r * std::sin(a)}, col, {0, 0}};
        };
        for (int i = 0; i < n; ++i) {
            const SDL_Vertex a = at(inner, i), b = at(outer, i), c = at(inner, i + 1), d = at(outer, i + 1);
            v.insert(v.end(), {a, b, c, c, b, d});
        }
        SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    }

    void DrawLine(const DrawCommand& cmd) {
        const Vector2 d = cmd.b - cmd.a;
        const float len = d.magnitude();
        if (len <= 0) return;
        const Vector2 n = Vector2{-d.y, d.x} / len * (cmd.width * 0.5f);
        const SDL_Color col{To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b), To8(cmd.color.a)};
        SDL_Vertex v[4] = {{{cmd.a.x + n.x, cmd.a.y + n.y}, col, {0, 0}},
                           {{cmd.a.x - n.x, cmd.a.y - n.y}, col, {0, 0}},
                           {{cmd.b.x + n.x, cmd.b.y + n.y}, col, {0, 0}},
                           {{cmd.b.x - n.x, cmd.b.y - n.y}, col, {0, 0}}};
        const int idx[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    }

    void DropAll(std::unordered_map<std::string, Entry>& m) {
        for (auto& [k, e] : m)
            if (e.tex) SDL_DestroyTexture(e.tex);
        m.clear();
    }

    // Pictures not drawn for a few seconds give their memory back; the cache stays small
    // whatever the number of places visited.
    void Evict() {
        if (frame_ % 120 != 0) return;
        for (auto* m : {&textures_, &texts_}) {
            for (auto it = m->begin(); it != m->end();) {
                if (frame_ - it->second.used > 600) {
                    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                    it = m->erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* placeholder_ = nullptr;
    bool video_ = false;
    bool ttf_ = false;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, Entry> texts_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    DrawList list_;
    std::int64_t frame_ = 0;
};

}  // namespace

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string* error) {
    std::string scratch;
    std::string& err = error ? *error : scratch;
    auto d = std::make_unique<SdlDisplay>();
    const bool ok = options.window ? d->OpenWindow(options, &err) : d->OpenOffscreen(options, &err);
    if (!ok) return nullptr;
    return d;
}

}  // namespace engine
