// The SDL side of drawing: a window or an offscreen surface, pictures rasterised from SVG and
// kept as textures, text through SDL_ttf, and window events into the engine's input.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/input/input.h"
#include "engine/platform/heap.h"
#include "engine/io/resources.h"
#include "engine/render/soft_fill.h"
#include "engine/render/asset_probe.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/text_fit.h"
#include "engine/render/x11_probe.h"

namespace engine {

namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Once per path, whatever the number of frames that ask for it.
bool FirstTime(const std::string& key) {
    static std::unordered_set<std::string> seen;
    return seen.insert(key).second;
}

// Pictures are rasterised at the whole-pixel size they are drawn at: the software renderer then
// copies them without scaling, which is most of a frame's drawing time. A breathing sprite
// keeps a handful of sizes; the ones it stops using are evicted.
int Bucket(float px) { return std::clamp(static_cast<int>(std::lround(px)), 1, 2048); }

// What the rasterised pictures may hold at most, once the pictures of the frame are counted
// (texts and the pictures asked for ahead have budgets of their own).
constexpr std::size_t kTextureBudget = 32u << 20;
// What the pictures asked for ahead may hold besides.
constexpr std::size_t kAheadBudget = 16u << 20;
// What rendered texts may hold, on their own.
constexpr std::size_t kTextBudget = 24u << 20;

bool OpaqueSurface(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4 || !s->format->Amask) return false;
    if (SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) return false;
    }
    return true;
}

// The picture's file rasterised at exactly w x h: a picture stretched to another aspect (the sky
// behind a wide view) is rasterised stretched, so no frame scales it again. Touches nothing but
// the file and its own pixels, so it runs on the frame or beside it alike.
SDL_Surface* RasteriseSvg(const std::string& file, int w, int h) {
    if (file.empty()) return nullptr;
    std::string text;
    if (auto whole = files::ReadFile(file)) text = SvgAtSize(*whole, w, h);
    SDL_RWops* rw = text.empty() ? SDL_RWFromFile(file.c_str(), "rb")
                                 : SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Pictures made ready before the frame that draws them: two threads beside the frames read and
// rasterise what the frames ask for ahead (a diary photo's SVG takes several milliseconds to
// read, more than a frame has); a frame only turns finished pixels into textures.
// A frame that needs a picture still waiting here takes it over (or waits for the one being
// rasterised), so a picture is never made twice and never drawn blank.
class AheadRasteriser {
public:
    struct Job {
        std::string key, file;
        int w = 0, h = 0;
    };
    struct Done {
        std::string key;
        SDL_Surface* surface = nullptr;  // null: it could not be drawn
        bool opaque = false;
    };
    // What a frame finds for a key.
    enum class Claim { Unknown, Taken, Ready };

    ~AheadRasteriser() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
        for (auto& d : done_)
            if (d.surface) SDL_FreeSurface(d.surface);
    }

    bool Has(const std::string& key) {
        std::lock_guard lock(mutex_);
        if (Busy(key)) return true;
        for (const auto& j : queue_)
            if (j.key == key) return true;
        for (const auto& d : done_)
            if (d.key == key) return true;
        return false;
    }

    // Made in the order asked; only the first few wait, so a list flung far does not leave a
    // trail of pictures nobody will see.
    void Add(Job job) {
        {
            std::lock_guard lock(mutex_);
            while (threads_.size() < kThreads) threads_.emplace_back([this] { Work(); });
            if (queue_.size() >= kMaxWaiting) return;
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // The asks not started yet are dropped: a frame's asks, nearest first, replace them.
    void ForgetWaiting() {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }

    // The frame needs this key now. Taken: it was still waiting and is no longer (the frame
    // rasterises it itself). Ready: *out holds the result (waited for when it was being made).
    Claim ClaimFor(const std::string& key, Done* out) {
        std::unique_lock lock(mutex_);
        for (auto it = queue_.begin(); it != queue_.end(); ++it)
            if (it->key == key) {
                queue_.erase(it);
                return Claim::Taken;
            }
        finished_.wait(lock, [&] { return !Busy(key); });
        for (auto it = done_.begin(); it != done_.end(); ++it)
            if (it->key == key) {
                *out = *it;
                done_.erase(it);
                return Claim::Ready;
            }
        return Claim::Unknown;
    }

    // Up to `most` finished pictures, oldest first.
    std::vector<Done> TakeDone(std::size_t most) {
        std::lock_guard lock(mutex_);
        std::vector<Done> out;
        while (!done_.empty() && out.size() < most) {
            out.push_back(done_.front());
            done_.pop_front();
        }
        return out;
    }

    std::size_t made() {
        std::lock_guard lock(mutex_);
        return made_;
    }

private:
    static constexpr std::size_t kMaxWaiting = 24, kThreads = 2;

    bool Busy(const std::string& key) const { return std::find(busy_.begin(), busy_.end(), key) != busy_.end(); }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_.push_back(job.key);
            lock.unlock();
            Done d;
            d.key = job.key;
            d.surface = RasteriseSvg(job.file, job.w, job.h);
            d.opaque = OpaqueSurface(d.surface);
            lock.lock();
            busy_.erase(std::find(busy_.begin(), busy_.end(), job.key));
            done_.push_back(std::move(d));
            ++made_;
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> queue_;
    std::deque<Done> done_;
    std::vector<std::string> busy_;
    std::size_t made_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

class SdlDisplay final : public Display {
public:
    ~SdlDisplay() override {
        ahead_.reset();
        for (auto& [k, e] : textures_)
            if (e.tex) SDL_DestroyTexture(e.tex);
        for (auto& [k, e] : texts_)
            if (e.tex) SDL_DestroyTexture(e.tex);
        for (auto& [k, layout] : reveals_) DropReveal(layout);
        // A missing font's key shares the fallback's handle: close each handle once.
        std::unordered_set<TTF_Font*> open;
        for (auto& [k, f] : fonts_)
            if (f) open.insert(f);
        for (TTF_Font* f : open) TTF_CloseFont(f);
        if (placeholder_) SDL_DestroyTexture(placeholder_);
        if (background_) SDL_DestroyTexture(background_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
        if (ttf_) TTF_Quit();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool OpenWindow(const DisplayOptions& o, std::string* error) {
        reuse_ = o.reuseDrawing;
        prepareAhead_ = o.prepareAhead;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            *error = SDL_GetError();
            return false;
        }
        video_ = true;
        // With no display SDL settles on a driver that shows nothing; only when asked is that a window.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
            *error = std::string("no display: SDL found none and chose its ") + driver + " driver";
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            *error = SDL_GetError();
            return false;
        }
        // A GPU emulated on the processor (llvmpipe under Xvfb, a machine without graphics) is
        // found out before any renderer is made: making one maps Mesa and its LLVM (some 60 MB)
        // for good, even when it is thrown away at once.
        const bool forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
        if (!forced && AcceleratedWouldBeEmulated()) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1, forced ? 0 : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (renderer_ && !forced && EmulatedGpu()) {
            // A GPU emulated on the processor (llvmpipe under Xvfb, a machine without graphics)
            // spreads every frame over all cores; SDL's own software renderer draws the same
            // frame for a fraction of the processor time.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            // The window's own picture must not go through the emulated GPU either.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            *error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 120, 120);
        return StartCommon(error);
    }

    // Whether an accelerated renderer here could only be the processor pretending to be a GPU.
    // Decided without loading any GL library: the settings that force Mesa to software, the
    // graphics devices of the machine, and (on X11) whether the X server renders directly at all
    // (Xvfb and other servers without DRI give every client a software GL).
    bool AcceleratedWouldBeEmulated() const {
        bool anyAccelerated = false;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) anyAccelerated = true;
        }
        if (!anyAccelerated) return true;
        if (const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE"); v && *v && std::string(v) != "0" && std::string(v) != "false")
            return true;
        if (const char* v = std::getenv("GALLIUM_DRIVER")) {
            const std::string g = v;
            if (g == "llvmpipe" || g == "softpipe" || g == "swr") return true;
        }
        // Mesa drives a GPU through a device node; the proprietary NVIDIA driver has its own.
        namespace fs = std::filesystem;
        bool device = false;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/dev/dri", ec)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("renderD", 0) == 0 || n.rfind("card", 0) == 0) device = true;
        }
        if (!device && !fs::exists("/dev/nvidia0", ec)) return true;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::string(driver) == "x11") return !X11RendersDirectly(window_);
        return false;
    }

    bool EmulatedGpu() const {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return false;
        const std::string name = info.name;
        if (name.rfind("opengl", 0) != 0) return false;
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (!getString) return false;
        const unsigned char* r = getString(0x1F01);  // GL_RENDERER
        if (!r) return false;
        const std::string renderer = reinterpret_cast<const char*>(r);
        return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
               renderer.find("Software") != std::string::npos || renderer.find("SwiftShader") != std::string::npos;
    }

    bool OpenOffscreen(const DisplayOptions& o, std::string* error) {
        reuse_ = o.reuseDrawing;
        prepareAhead_ = o.prepareAhead;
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

    // The keys a text field edits with; letters arrive as text input.
    static void ReportEditKey(const SDL_Keysym& k) {
        const bool ctrl = (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        switch (k.sym) {
            case SDLK_BACKSPACE: Input::KeyDown(Key::Backspace); break;
            case SDLK_DELETE: Input::KeyDown(Key::Delete); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: Input::KeyDown(Key::Enter); break;
            case SDLK_LEFT: Input::KeyDown(Key::Left); break;
            case SDLK_RIGHT: Input::KeyDown(Key::Right); break;
            case SDLK_HOME: Input::KeyDown(Key::Home); break;
            case SDLK_END: Input::KeyDown(Key::End); break;
            case SDLK_v: if (ctrl) Input::KeyDown(Key::Paste); break;
            case SDLK_c: if (ctrl) Input::KeyDown(Key::Copy); break;
            case SDLK_x: if (ctrl) Input::KeyDown(Key::Cut); break;
            case SDLK_a: if (ctrl) Input::KeyDown(Key::SelectAll); break;
            default: break;
        }
    }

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
                    else
                        ReportEditKey(e.key.keysym);
                    break;
                case SDL_TEXTINPUT: Input::TextEntered(e.text.text); break;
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
        // A window whose frame would come out the same pixel for pixel is left as it is: an
        // idle scene then costs next to nothing between the moments something moves.
        const std::uint64_t sig = Signature(list_);
        if (!window_ || sig != lastSignature_ || frame_ - lastDrawn_ >= 60) {
            Execute(list_);
            if (window_) SDL_RenderPresent(renderer_);
            lastSignature_ = sig;
            lastDrawn_ = frame_;
        }
        if (prepareAhead_ && !list_.ahead.empty()) {
            if (ahead_) ahead_->ForgetWaiting();
            for (const PictureAhead& p : list_.ahead) PreparePicture(p.path, p.w, p.h);
        }
        AdoptPrepared(kAdoptPerFrame);
        ++frame_;
        Evict();
    }

    void PreparePicture(const std::string& path, float w, float h) override {
        int rw = 0, rh = 0;
        std::string key;
        if (!PictureKey(path, w, h, &rw, &rh, &key)) return;
        auto it = textures_.find(key);
        if (it != textures_.end()) {
            // Wanted again soon: as fresh as the frame's own pictures, so the budget keeps it.
            it->second.used = frame_;
            it->second.ahead = true;
            return;
        }
        if (!GetSpriteInfo(path).ok) return;  // a missing picture's stand-in needs nothing made
        if (!ahead_) ahead_ = std::make_unique<AheadRasteriser>();
        if (ahead_->Has(key)) return;
        const std::string file = FileOf(path);
        if (file.empty()) return;
        ahead_->Add({std::move(key), file, rw, rh});
    }

    std::size_t preparedAhead() const override { return ahead_ ? ahead_->made() : 0; }
    std::size_t rasterisedOnFrame() const override { return onFrame_; }

    static std::uint64_t Signature(const DrawList& list) {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::uint64_t v) {
            h ^= v;
            h *= 1099511628211ull;
        };
        auto px = [](float v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v))); };
        mix(To8(list.clear.r) | To8(list.clear.g) << 8 | To8(list.clear.b) << 16);
        for (const auto& c : list.commands) {
            mix(static_cast<std::uint64_t>(c.kind));
            mix(std::hash<std::string>{}(c.path));
            mix(px(c.rect.x));
            mix(px(c.rect.y));
            mix(px(c.rect.w));
            mix(px(c.rect.h));
            mix(px(c.angle / 5) | (c.flipX ? 1ull << 40 : 0) | (c.flipY ? 1ull << 41 : 0));
            mix(To8(c.color.r) | To8(c.color.g) << 8 | To8(c.color.b) << 16 | static_cast<std::uint64_t>(To8(c.color.a)) << 24);
            mix(px(c.fill * 255) | px(c.radius) << 16 | px(c.fontSize) << 32);
            mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(c.revealCharacters)));
            mix(px(c.center.x) | px(c.center.y) << 20 | px(c.a.x) << 40);
            mix(px(c.a.y) | px(c.b.x) << 20 | px(c.b.y) << 40);
            if (c.clipped) mix(px(c.clipRect.x) | px(c.clipRect.y) << 16 | px(c.clipRect.w) << 32 | px(c.clipRect.h) << 48);
        }
        return h;
    }

    void Execute(const DrawList& list) override {
        std::size_t from = 0;
        if (reuse_ && software_) from = UseBackground(list);
        if (from == 0) {
            Clear(list.clear);
        } else {
            SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        Run(list, from, list.commands.size());
    }

    void Clear(Color c) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    // Everything of a command that shows in its pixels, bit for bit.
    static std::uint64_t Fingerprint(const DrawCommand& c) {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) {
                h ^= b[i];
                h *= 1099511628211ull;
            }
        };
        auto f = [&mix](float v) { mix(&v, sizeof v); };
        const int kind = static_cast<int>(c.kind), align = static_cast<int>(c.align);
        mix(&kind, sizeof kind);
        mix(c.path.data(), c.path.size());
        mix(c.font.data(), c.font.size());
        for (float v : {c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.pivot.x, c.pivot.y, c.angle, c.fill, c.color.r, c.color.g,
                        c.color.b, c.color.a, c.fontSize, c.center.x, c.center.y, c.radius, c.a.x, c.a.y, c.b.x, c.b.y, c.width})
            f(v);
        const int bits = (c.flipX ? 1 : 0) | (c.flipY ? 2 : 0) | (c.clipped ? 4 : 0);
        mix(&bits, sizeof bits);
        if (c.clipped)
            for (float v : {c.clipRect.x, c.clipRect.y, c.clipRect.w, c.clipRect.h}) f(v);
        mix(&c.faceIndex, sizeof c.faceIndex);
        mix(&align, sizeof align);
        mix(&c.revealCharacters, sizeof c.revealCharacters);
        return h;
    }

    // The leading commands that stayed the same are drawn once into a picture of the whole
    // surface, and each frame starts from a copy of it: the sky, the hills and the house of a
    // still camera cost one plain copy. A change in any of them (the camera moves, the scene
    // or the tint changes) draws the frame in full; the next unchanged frame composes again.
    // Returns how many commands the background already holds.
    std::size_t UseBackground(const DrawList& list) {
        const std::size_t n = list.commands.size();
        prints_.resize(n);
        for (std::size_t i = 0; i < n; ++i) prints_[i] = Fingerprint(list.commands[i]);
        const std::uint64_t frame = static_cast<std::uint64_t>(To8(list.clear.r)) | To8(list.clear.g) << 8 |
                                    To8(list.clear.b) << 16 | static_cast<std::uint64_t>(Screen::width) << 24 |
                                    static_cast<std::uint64_t>(Screen::height) << 44;
        // How long the run of commands is that the last frame drew the same way.
        std::size_t stable = 0;
        if (frame == lastFrameKey_)
            while (stable < n && stable < lastPrints_.size() && prints_[stable] == lastPrints_[stable]) ++stable;
        std::size_t held = 0;
        if (background_ && frame == backgroundKey_ && backgroundPrints_.size() <= n) {
            held = backgroundPrints_.size();
            for (std::size_t i = 0; i < held; ++i)
                if (prints_[i] != backgroundPrints_[i]) {
                    held = 0;
                    break;
                }
        }
        // A background that has stopped covering all that stands still for a while is redone.
        if (held > 0 && stable > held) {
            if (++longerFor_ >= 30) held = 0;
        } else {
            longerFor_ = 0;
        }
        lastPrints_.swap(prints_);
        lastFrameKey_ = frame;
        if (held > 0) return held;
        if (stable == 0 || !Compose(list, stable)) {
            backgroundPrints_.clear();
            return 0;
        }
        backgroundPrints_.assign(lastPrints_.begin(), lastPrints_.begin() + static_cast<std::ptrdiff_t>(stable));
        backgroundKey_ = frame;
        longerFor_ = 0;
        return stable;
    }

    bool Compose(const DrawList& list, std::size_t count) {
        if (background_) {
            int w = 0, h = 0;
            SDL_QueryTexture(background_, nullptr, nullptr, &w, &h);
            if (w != Screen::width || h != Screen::height) {
                SDL_DestroyTexture(background_);
                background_ = nullptr;
            }
        }
        if (!background_)
            background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Screen::width,
                                            Screen::height);
        if (!background_) return false;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, background_) != 0) return false;
        Clear(list.clear);
        Run(list, 0, count);
        SDL_SetRenderTarget(renderer_, previous);
        return true;
    }

    void Run(const DrawList& list, std::size_t from, std::size_t to) {
        bool clipping = false;
        for (std::size_t i = from; i < to; ++i) {
            const DrawCommand& cmd = list.commands[i];
            if (cmd.clipped || clipping) {
                if (cmd.clipped) {
                    const SDL_Rect clip{static_cast<int>(std::floor(cmd.clipRect.x)), static_cast<int>(std::floor(cmd.clipRect.y)),
                                        static_cast<int>(std::ceil(cmd.clipRect.w)), static_cast<int>(std::ceil(cmd.clipRect.h))};
                    SDL_RenderSetClipRect(renderer_, &clip);
                } else {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                }
                clipping = cmd.clipped;
            }
            switch (cmd.kind) {
                case DrawCommand::Kind::Sprite: DrawSprite(cmd); break;
                case DrawCommand::Kind::Text: DrawText(cmd); break;
                case DrawCommand::Kind::Fill: {
                    if (FillByHand(cmd)) break;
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
        if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    }

    // A see-through fill (the dimming behind every popup) on the frame's own pixels, where they
    // lie as the software renderer would draw them: no picture as the target, no scale, the whole
    // surface as the view. SDL's loop takes about a millisecond for the whole screen.
    bool FillByHand(const DrawCommand& cmd) {
        const Uint8 a = To8(cmd.color.a);
        if (!software_ || a == 0 || a == 255 || SDL_GetRenderTarget(renderer_)) return false;
        SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : surface_;
        if (!s || !s->format || s->format->BytesPerPixel != 4 || s->pitch % 4 != 0) return false;
        const Uint32 format = s->format->format;
        if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer_, &view);
        if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != s->w || view.h != s->h) return false;
        // The rectangle as SDL cuts it from the float one, then the clip and the surface.
        const SDL_Rect rect{static_cast<int>(cmd.rect.x), static_cast<int>(cmd.rect.y),
                            std::max(static_cast<int>(cmd.rect.w), 1), std::max(static_cast<int>(cmd.rect.h), 1)};
        SDL_Rect bounds{0, 0, s->w, s->h};
        if (SDL_RenderIsClipEnabled(renderer_)) {
            SDL_Rect clip{};
            SDL_RenderGetClipRect(renderer_, &clip);
            if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
        }
        SDL_Rect in{};
        if (!SDL_IntersectRect(&rect, &bounds, &in)) return true;
        // What SDL still holds back must reach the pixels first.
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
        BlendFill(static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, in.x, in.y, in.w, in.h,
                  format == SDL_PIXELFORMAT_ARGB8888, To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b), a);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        return true;
    }

    // The last frame as a surface of its own (the offscreen one itself, or a read-back copy).
    SDL_Surface* Shot(bool* owned, std::string* error) {
        *owned = false;
        if (!window_) return surface_;
        // After a present the back buffer is undefined: draw the last frame again and read it
        // before presenting.
        Execute(list_);
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!copy || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
            if (error) *error = SDL_GetError();
            if (copy) SDL_FreeSurface(copy);
            return nullptr;
        }
        *owned = true;
        return copy;
    }

    bool SavePng(const std::filesystem::path& file, std::string* error) override {
        bool owned = false;
        SDL_Surface* shot = Shot(&owned, error);
        if (!shot) return false;
        // A picture without alpha: the frame is opaque, and viewers show transparency as a
        // checkerboard.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
        const int rc = rgb ? IMG_SavePNG(rgb, file.string().c_str()) : -1;
        if (rc != 0 && error) *error = SDL_GetError();
        if (rgb) SDL_FreeSurface(rgb);
        if (owned) SDL_FreeSurface(shot);
        return rc == 0;
    }

    bool ReadPixels(std::vector<std::uint32_t>& argb, int& w, int& h) override {
        bool owned = false;
        SDL_Surface* shot = Shot(&owned, nullptr);
        if (!shot) return false;
        SDL_Surface* px = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        if (owned) SDL_FreeSurface(shot);
        if (!px) return false;
        w = px->w;
        h = px->h;
        argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(&argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)],
                        static_cast<const Uint8*>(px->pixels) + y * px->pitch, static_cast<std::size_t>(w) * 4);
        SDL_FreeSurface(px);
        return true;
    }

    std::size_t cachedTextures() const override { return textures_.size() + texts_.size(); }
    std::size_t cachedBytes() const override {
        std::size_t n = 0;
        for (const auto* m : {&textures_, &texts_})
            for (const auto& [k, e] : *m) n += Bytes(e);
        return n;
    }

private:
    struct Entry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::int64_t used = 0;
        bool opaque = false;  // every pixel solid: copied without blending
        // Asked for ahead (a scrolling list's photos): kept under a budget of their own, so the
        // texts and places of a busy frame never push out the rows about to come back.
        bool ahead = false;
    };

    static Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

    bool StartCommon(std::string* error) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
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

    // The whole-pixel size a picture drawn at w x h is rasterised at, and its key in the cache;
    // false for a size that draws nothing.
    bool PictureKey(const std::string& path, float w, float h, int* rwOut, int* rhOut, std::string* key) {
        if (std::max(w, h) <= 0 || !std::isfinite(w) || !std::isfinite(h)) return false;
        int rw = static_cast<int>(std::lround(std::clamp(w, 1.0f, 1.6e7f)));
        int rh = static_cast<int>(std::lround(std::clamp(h, 1.0f, 1.6e7f)));
        // A size far beyond the window is a mistake in the content (a scale or a size typed
        // wrong): rasterised as asked it would take hundreds of megabytes. It is drawn from a
        // copy no larger than three windows and said once. (A strip of wall or hills a few
        // windows long is drawn as it is.)
        const int limit = std::max(64, 3 * std::max(Screen::width, Screen::height));
        if (rw > limit || rh > limit) {
            const double k = static_cast<double>(limit) / std::max(rw, rh);
            const int cw = std::max(1, static_cast<int>(rw * k)), ch = std::max(1, static_cast<int>(rh * k));
            if (FirstTime("cap:" + path))
                LogWarning("Picture " + path + " would be drawn at " + std::to_string(rw) + "x" + std::to_string(rh) +
                           ", far larger than the window; drawn from a " + std::to_string(cw) + "x" +
                           std::to_string(ch) + " copy");
            rw = cw;
            rh = ch;
        }
        *rwOut = rw = Bucket(static_cast<float>(rw));
        *rhOut = rh = Bucket(static_cast<float>(rh));
        key->clear();
        *key += path;
        *key += '@';
        *key += std::to_string(rw);
        *key += 'x';
        *key += std::to_string(rh);
        return true;
    }

    static std::string FileOf(const std::string& path) {
        try {
            return Resources::PathOf(path).string();
        } catch (...) {
            return {};
        }
    }

    // The cache's entry made from rasterised pixels (which it frees); a picture that could not
    // be drawn is kept as such and said once.
    Entry FromSurface(const std::string& path, SDL_Surface* s, bool opaque) {
        Entry e;
        if (s) {
            e.opaque = opaque;
            e.tex = SDL_CreateTextureFromSurface(renderer_, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        }
        if (!e.tex && FirstTime("svg:" + path)) LogWarning("Picture could not be drawn: " + path);
        return e;
    }

    static std::string PathOfKey(const std::string& key) { return key.substr(0, key.rfind('@')); }

    // Pictures finished beside the frame join the cache; a few per frame, each a plain copy.
    void AdoptPrepared(std::size_t most) {
        if (!ahead_) return;
        for (auto& d : ahead_->TakeDone(most)) {
            if (textures_.count(d.key)) {
                if (d.surface) SDL_FreeSurface(d.surface);
                continue;
            }
            Entry e = FromSurface(PathOfKey(d.key), d.surface, d.opaque);
            e.used = frame_;
            e.ahead = true;
            textures_.emplace(std::move(d.key), e);
        }
    }

    SDL_Texture* Picture(const std::string& path, float w, float h, int* tw, int* th, bool* opaque = nullptr,
                         std::string* keyOut = nullptr) {
        int rw = 0, rh = 0;
        std::string key;
        if (!PictureKey(path, w, h, &rw, &rh, &key)) return nullptr;
        if (keyOut) *keyOut = key;
        auto it = textures_.find(key);
        if (it == textures_.end()) {
            Entry e;
            AheadRasteriser::Done ready;
            const auto claim = ahead_ ? ahead_->ClaimFor(key, &ready) : AheadRasteriser::Claim::Unknown;
            if (claim == AheadRasteriser::Claim::Ready) {
                e = FromSurface(path, ready.surface, ready.opaque);
            } else if (GetSpriteInfo(path).ok) {
                SDL_Surface* s = RasteriseSvg(FileOf(path), rw, rh);
                ++onFrame_;
                e = FromSurface(path, s, OpaqueSurface(s));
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
        if (opaque) *opaque = it->second.opaque;
        return it->second.tex;
    }

    // A new transparent texture of w x h with `src` copied into it by `draw`, unblended, through
    // the given colour and alpha; the texture blends when drawn itself.
    template <class F>
    SDL_Texture* DrawnInto(int w, int h, SDL_Texture* src, Uint8 r, Uint8 g, Uint8 b, Uint8 a, F&& draw) {
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!tex) return nullptr;
        // Switching between two texture targets forgets the clip of the first: it is put back.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_SetRenderTarget(renderer_, tex);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureColorMod(src, r, g, b);
        SDL_SetTextureAlphaMod(src, a);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        draw();
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return tex;
    }

    // The picture turned and flipped, drawn once into a texture of its own: the software
    // renderer's turning copy costs far more than a plain one, and flying pick-ups turn all the
    // time. Angles are kept in 5 degree steps.
    SDL_Texture* Turned(const DrawCommand& cmd, SDL_Texture* src, int tw, int th, int angleStep, int flip,
                        int* bw, int* bh, std::string* keyOut) {
        const float a = static_cast<float>(angleStep * 5) * 0.017453293f;
        const float w = static_cast<float>(tw), h = static_cast<float>(th);
        *bw = static_cast<int>(std::ceil(std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a)))) + 2;
        *bh = static_cast<int>(std::ceil(std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a)))) + 2;
        std::string key = cmd.path + '@' + std::to_string(tw) + 'x' + std::to_string(th) + "@r" +
                          std::to_string(angleStep) + 'f' + std::to_string(flip);
        *keyOut = key;
        auto it = textures_.find(key);
        if (it == textures_.end()) {
            Entry e;
            e.tex = DrawnInto(*bw, *bh, src, 255, 255, 255, 255, [&] {
                SDL_FRect d{(*bw - w) / 2, (*bh - h) / 2, w, h};
                SDL_RenderCopyExF(renderer_, src, nullptr, &d, angleStep * 5.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            });
            if (e.tex) {
                e.w = *bw;
                e.h = *bh;
            }
            it = textures_.emplace(std::move(key), e).first;
        }
        it->second.used = frame_;
        return it->second.tex;
    }

    // A picture with its colour and alpha multiplied in, kept under its own key: the software
    // renderer's colour modulation is several times slower than a plain blend. Made the second
    // frame a tint is asked for, so a fade that changes every frame never fills the cache.
    SDL_Texture* Tinted(const std::string& key, SDL_Texture* src, int w, int h, const Color& c, bool* opaque) {
        const Uint8 r = To8(c.r), g = To8(c.g), b = To8(c.b), a = To8(c.a);
        if (!reuse_ || !software_ || (r == 255 && g == 255 && b == 255 && a == 255)) return nullptr;
        char tint[16];
        std::snprintf(tint, sizeof tint, "#%02x%02x%02x%02x", r, g, b, a);
        std::string tkey = key + tint;
        // A text's tinted copy lives and goes with the texts.
        auto& kept = key.rfind("text:", 0) == 0 ? texts_ : textures_;
        auto it = kept.find(tkey);
        if (it == kept.end()) {
            auto [asked, fresh] = tintAsked_.try_emplace(tkey, frame_);
            if (fresh || asked->second == frame_) return nullptr;
            tintAsked_.erase(asked);
            Entry e;
            // The same multiplication the modulated copy makes, done once.
            e.tex = DrawnInto(w, h, src, r, g, b, a, [&] { SDL_RenderCopy(renderer_, src, nullptr, nullptr); });
            if (e.tex) {
                e.w = w;
                e.h = h;
                e.opaque = *opaque && a == 255;
            }
            it = kept.emplace(std::move(tkey), e).first;
        }
        it->second.used = frame_;
        if (it->second.tex) *opaque = it->second.opaque;
        return it->second.tex;
    }

    // What to draw for colour c: the kept tinted copy, or the texture itself modulated. An
    // empty key keeps no copy.
    SDL_Texture* Coloured(const std::string& key, SDL_Texture* tex, int w, int h, const Color& c, bool* opaque) {
        SDL_Texture* baked = key.empty() ? nullptr : Tinted(key, tex, w, h, c, opaque);
        SDL_Texture* out = baked ? baked : tex;
        SDL_SetTextureColorMod(out, baked ? 255 : To8(c.r), baked ? 255 : To8(c.g), baked ? 255 : To8(c.b));
        SDL_SetTextureAlphaMod(out, baked ? 255 : To8(c.a));
        return out;
    }

    void DrawSprite(const DrawCommand& cmd) {
        int tw = 0, th = 0;
        bool opaque = false;
        std::string key;
        SDL_Texture* tex = Picture(cmd.path, cmd.rect.w, cmd.rect.h, &tw, &th, &opaque, &key);
        if (!tex) return;
        const float fill = std::clamp(cmd.fill, 0.0f, 1.0f);
        int flipBits = SDL_FLIP_NONE;
        if (cmd.flipX) flipBits |= SDL_FLIP_HORIZONTAL;
        if (cmd.flipY) flipBits |= SDL_FLIP_VERTICAL;
        if ((cmd.angle != 0 || flipBits != SDL_FLIP_NONE) && fill >= 1 && software_ && tex != placeholder_) {
            int step = static_cast<int>(std::lround(cmd.angle / 5.0f)) % 72;
            if (step < 0) step += 72;
            int bw = 0, bh = 0;
            std::string turnedKey;
            if (SDL_Texture* turned = Turned(cmd, tex, tw, th, step, flipBits, &bw, &bh, &turnedKey)) {
                // The pivot's place on the surface stays put; the turned picture's centre moves
                // around it.
                const float a = static_cast<float>(step * 5) * 0.017453293f;
                const float px = cmd.rect.x + cmd.pivot.x * cmd.rect.w, py = cmd.rect.y + cmd.pivot.y * cmd.rect.h;
                const float dx = cmd.rect.w / 2 - cmd.pivot.x * cmd.rect.w, dy = cmd.rect.h / 2 - cmd.pivot.y * cmd.rect.h;
                const float cx = px + dx * std::cos(a) - dy * std::sin(a), cy = py + dx * std::sin(a) + dy * std::cos(a);
                bool turnedOpaque = false;
                turned = Coloured(turnedKey, turned, bw, bh, cmd.color, &turnedOpaque);
                // Drawn at the size it was turned at: the picture was rasterised for this size.
                SDL_Rect d{static_cast<int>(std::lround(cx - bw / 2.0f)), static_cast<int>(std::lround(cy - bh / 2.0f)), bw, bh};
                SDL_RenderCopy(renderer_, turned, nullptr, &d);
                return;
            }
        }
        if (tex == placeholder_) key.clear();
        tex = Coloured(key, tex, tw, th, cmd.color, &opaque);
        SDL_SetTextureBlendMode(tex, opaque && cmd.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
        SDL_FRect dst{cmd.rect.x, cmd.rect.y, cmd.rect.w * fill, cmd.rect.h};
        SDL_FPoint center{cmd.pivot.x * cmd.rect.w, cmd.pivot.y * cmd.rect.h};
        const int flip = flipBits;
        if (cmd.angle == 0 && flip == SDL_FLIP_NONE) {
            if (tex == placeholder_) {
                SDL_FRect snapped{std::round(dst.x), std::round(dst.y), dst.w, dst.h};
                SDL_RenderCopyF(renderer_, tex, fill < 1 ? &src : nullptr, &snapped);
            } else {
                // The plain copy at the picture's own size, which is the size it is drawn at: the
                // software renderer copies it without scaling, even where it runs off the edge.
                SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), src.w, th};
                SDL_RenderCopy(renderer_, tex, fill < 1 ? &src : nullptr, &d);
            }
        } else {
            SDL_RenderCopyExF(renderer_, tex, fill < 1 ? &src : nullptr, &dst, cmd.angle, &center,
                              static_cast<SDL_RendererFlip>(flip));
        }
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
        if (cmd.revealCharacters >= 0) return DrawRevealText(cmd);
        const int size = std::clamp(static_cast<int>(std::lround(cmd.fontSize)), 4, 400);
        TTF_Font* font = Font(cmd.font.empty() ? std::string(kFallbackFont) : cmd.font, cmd.faceIndex, size);
        if (!font) return;
        const int wrap = std::max(1, static_cast<int>(cmd.rect.w));
        const int column = static_cast<int>(cmd.align) % 3;
        const int boxHeight = static_cast<int>(cmd.rect.h);
        std::string key = cmd.path + '\x1f' + cmd.font + '#' + std::to_string(cmd.faceIndex) + '#' +
                          std::to_string(size) + '#' + std::to_string(wrap) + '#' + std::to_string(column) + '#' +
                          std::to_string(boxHeight);
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            Entry e;
            const std::string file = cmd.font.empty() ? std::string(kFallbackFont) : cmd.font;
            // Wrapped lines taller than the box: the text is drawn smaller until it fits.
            SDL_Surface* s = nullptr;
            FitFontSize(size, cmd.rect.w, static_cast<float>(boxHeight), [&](int at) {
                if (s) SDL_FreeSurface(s);
                s = nullptr;
                TTF_Font* f = Font(file, cmd.faceIndex, at);
                if (!f) return TextExtent{};
                TTF_SetFontWrappedAlign(f, column == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                           : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
                s = TTF_RenderUTF8_Blended_Wrapped(f, cmd.path.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
                return s ? TextExtent{s->w, s->h} : TextExtent{};
            });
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
        bool opaque = false;
        SDL_Texture* tex = Coloured("text:" + it->first, e.tex, e.w, e.h, cmd.color, &opaque);
        const int row = static_cast<int>(cmd.align) / 3;
        float x = cmd.rect.x, y = cmd.rect.y;
        if (column == 1) x += (cmd.rect.w - e.w) / 2;
        else if (column == 2) x += cmd.rect.w - e.w;
        if (row == 1) y += (cmd.rect.h - e.h) / 2;
        else if (row == 2) y += cmd.rect.h - e.h;
        SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e.w), static_cast<float>(e.h)};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    }

    // A text being revealed: the whole text is broken into lines once, each line is rendered
    // once, and only the revealed part of each is copied, so nothing moves as it grows and no
    // texture is made per revealed character.
    struct RevealLine {
        std::string text;
        int start = 0;  // code point of the whole text where the line begins
        int count = 0;  // its code points
        Entry tex;
    };
    struct RevealLayout {
        std::vector<RevealLine> lines;
        int lineHeight = 0;
        int size = 0;  // the font size it was laid out at, fitted to its box
        std::int64_t used = 0;
    };

    static bool ContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
    // Thai vowel and tone marks sit on the letter before them; a line never starts with one.
    static bool CombiningMark(const std::string& s, std::size_t at) {
        if (at + 2 >= s.size() || static_cast<unsigned char>(s[at]) != 0xE0) return false;
        const unsigned b1 = static_cast<unsigned char>(s[at + 1]), b2 = static_cast<unsigned char>(s[at + 2]);
        if (b1 == 0xB8) return b2 == 0xB1 || (b2 >= 0xB4 && b2 <= 0xBA);  // U+0E31, U+0E34..U+0E3A
        if (b1 == 0xB9) return b2 >= 0x87 && b2 <= 0x8E;                   // U+0E47..U+0E4E
        return false;
    }
    // The end of the character (with its marks) that starts at `at`.
    static std::size_t ClusterEnd(const std::string& s, std::size_t at) {
        std::size_t n = at + 1;
        while (n < s.size() && ContinuationByte(static_cast<unsigned char>(s[n]))) ++n;
        while (n < s.size() && CombiningMark(s, n)) {
            n += 1;
            while (n < s.size() && ContinuationByte(static_cast<unsigned char>(s[n]))) ++n;
        }
        return n;
    }
    static int CountCodePoints(const std::string& s, std::size_t from = 0, std::size_t to = std::string::npos) {
        int n = 0;
        to = std::min(to, s.size());
        for (std::size_t i = from; i < to; ++i) n += ContinuationByte(static_cast<unsigned char>(s[i])) ? 0 : 1;
        return n;
    }
    static std::string FirstCodePoints(const std::string& s, int n) {
        std::size_t at = 0;
        int seen = 0;
        for (; at < s.size(); ++at) {
            if (ContinuationByte(static_cast<unsigned char>(s[at]))) continue;
            if (seen == n) break;
            ++seen;
        }
        return s.substr(0, at);
    }

    static int Width(TTF_Font* font, const std::string& text) {
        int w = 0, h = 0;
        if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Greedy breaking at spaces; a word wider than the box (or a script without spaces) breaks
    // between characters. Each line keeps where it starts in the whole text.
    static std::vector<RevealLine> BreakLines(TTF_Font* font, const std::string& text, int wrap) {
        std::vector<RevealLine> lines;
        std::size_t lineStart = 0, lineEnd = 0;  // bytes of the line being filled
        bool empty = true;
        auto fits = [&](std::size_t from, std::size_t to) { return Width(font, text.substr(from, to - from)) <= wrap; };
        auto push = [&](std::size_t from, std::size_t to) {
            RevealLine l;
            l.text = text.substr(from, to - from);
            l.start = CountCodePoints(text, 0, from);
            l.count = CountCodePoints(l.text);
            lines.push_back(std::move(l));
        };
        std::size_t i = 0;
        while (i <= text.size()) {
            std::size_t wordEnd = i;
            while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
            if (empty ? fits(i, wordEnd) : fits(lineStart, wordEnd)) {
                if (empty) lineStart = i;
                lineEnd = wordEnd;
                empty = false;
            } else {
                if (!empty) push(lineStart, lineEnd);
                empty = true;
                // Character by character, as many as fit on each line.
                for (std::size_t k = i; k < wordEnd;) {
                    const std::size_t n = ClusterEnd(text, k);
                    if (empty) {
                        lineStart = k;
                        empty = false;
                    } else if (!fits(lineStart, n)) {
                        push(lineStart, k);
                        lineStart = k;
                    }
                    lineEnd = n;
                    k = n;
                }
            }
            if (wordEnd >= text.size() || text[wordEnd] == '\n') {
                if (empty) lineStart = lineEnd = i;
                push(lineStart, lineEnd);
                empty = true;
            }
            i = wordEnd + 1;
        }
        return lines;
    }

    void DrawRevealText(const DrawCommand& cmd) {
        const int size = std::clamp(static_cast<int>(std::lround(cmd.fontSize)), 4, 400);
        TTF_Font* font = Font(cmd.font.empty() ? std::string(kFallbackFont) : cmd.font, cmd.faceIndex, size);
        if (!font) return;
        const int wrap = std::max(1, static_cast<int>(cmd.rect.w));
        const std::string key = cmd.path + '\x1f' + cmd.font + '#' + std::to_string(cmd.faceIndex) + '#' +
                                std::to_string(size) + '#' + std::to_string(wrap) + '#' +
                                std::to_string(static_cast<int>(cmd.rect.h));
        const std::string file = cmd.font.empty() ? std::string(kFallbackFont) : cmd.font;
        auto it = reveals_.find(key);
        if (it == reveals_.end()) {
            RevealLayout layout;
            // Lines taller together than the box: the whole line is laid out smaller, before
            // the first letter shows, so nothing moves as it is revealed.
            layout.size = FitFontSize(size, cmd.rect.w, cmd.rect.h, [&](int at) {
                TTF_Font* f = Font(file, cmd.faceIndex, at);
                if (!f) return TextExtent{};
                return TextExtent{wrap, TTF_FontLineSkip(f) * static_cast<int>(BreakLines(f, cmd.path, wrap).size())};
            });
            font = Font(file, cmd.faceIndex, layout.size);
            if (!font) return;
            layout.lines = BreakLines(font, cmd.path, wrap);
            layout.lineHeight = TTF_FontLineSkip(font);
            for (auto& line : layout.lines) {
                if (line.text.empty()) continue;
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                    line.tex.tex = SDL_CreateTextureFromSurface(renderer_, s);
                    line.tex.w = s->w;
                    line.tex.h = s->h;
                    SDL_FreeSurface(s);
                    if (line.tex.tex) SDL_SetTextureBlendMode(line.tex.tex, SDL_BLENDMODE_BLEND);
                }
            }
            it = reveals_.emplace(key, std::move(layout)).first;
        }
        RevealLayout& layout = it->second;
        layout.used = frame_;
        font = Font(file, cmd.faceIndex, layout.size);
        if (!font) return;
        const int column = static_cast<int>(cmd.align) % 3;
        const int row = static_cast<int>(cmd.align) / 3;
        const int height = layout.lineHeight * static_cast<int>(layout.lines.size());
        float y = cmd.rect.y;
        if (row == 1) y += (cmd.rect.h - height) / 2;
        else if (row == 2) y += cmd.rect.h - height;
        for (const RevealLine& line : layout.lines) {
            const Entry& e = line.tex;
            const int shown = cmd.revealCharacters - line.start;
            if (shown <= 0) break;
            if (e.tex) {
                const int w = shown >= line.count ? e.w : std::min(e.w, Width(font, FirstCodePoints(line.text, shown)));
                float x = cmd.rect.x;
                if (column == 1) x += (cmd.rect.w - e.w) / 2;
                else if (column == 2) x += cmd.rect.w - e.w;
                if (w > 0) {
                    SDL_SetTextureColorMod(e.tex, To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b));
                    SDL_SetTextureAlphaMod(e.tex, To8(cmd.color.a));
                    SDL_Rect src{0, 0, w, e.h};
                    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(e.h)};
                    SDL_RenderCopyF(renderer_, e.tex, &src, &dst);
                }
            }
            y += layout.lineHeight;
        }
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

    static void DropReveal(RevealLayout& layout) {
        for (auto& line : layout.lines)
            if (line.tex.tex) SDL_DestroyTexture(line.tex.tex);
        layout.lines.clear();
    }

    void DropAll(std::unordered_map<std::string, Entry>& m) {
        for (auto& [k, e] : m)
            if (e.tex) SDL_DestroyTexture(e.tex);
        m.clear();
    }

    // Pictures not drawn for a few seconds give their memory back; the cache stays small
    // whatever the number of places visited.
    void Evict() {
        if (frame_ % 120 == 0) {
            std::erase_if(tintAsked_, [this](const auto& a) { return frame_ - a.second > 600; });
            for (auto it = reveals_.begin(); it != reveals_.end();) {
                if (frame_ - it->second.used > 600) {
                    DropReveal(it->second);
                    it = reveals_.erase(it);
                } else {
                    ++it;
                }
            }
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
        // Going through many places in a short time (a trip's legs, a tool looking at all of
        // them) would keep every place's pictures for those seconds; past the budget the ones
        // unused longest go first, never one of the frame just drawn. Looked at after every
        // frame: a new place rasterises all its pictures in its first frames, and waiting ten
        // frames let the cache run 8 MB past its budget on top of the last place's pictures.
        std::size_t bytes = 0, aheadBytes = 0, textBytes = 0;
        for (const auto& [k, e] : textures_) (e.ahead ? aheadBytes : bytes) += Bytes(e);
        for (const auto& [k, e] : texts_) textBytes += Bytes(e);
        if (bytes > kTextureBudget) Trim(textures_, false, bytes, kTextureBudget);
        // A list's photos all fit, a diary of 165 pages in about 13 MB: scrolled back, not one
        // of them is rasterised again.
        if (aheadBytes > kAheadBudget) Trim(textures_, true, aheadBytes, kAheadBudget);
        // A long list's texts (a diary's pages, a few hundred kilobytes each) would otherwise
        // fill the pictures' budget and push out the pictures of every frame in turn.
        if (textBytes > kTextBudget) Trim(texts_, false, textBytes, kTextBudget);
    }

    // Down to three quarters of the budget, the ones unused longest first, never one of the
    // frame just drawn.
    void Trim(std::unordered_map<std::string, Entry>& m, bool ahead, std::size_t bytes, std::size_t budget) {
        std::vector<std::pair<std::int64_t, std::string>> old;
        for (const auto& [k, e] : m)
            if (e.ahead == ahead && e.used < frame_ - 1) old.emplace_back(e.used, k);
        std::sort(old.begin(), old.end());
        for (const auto& [used, key] : old) {
            if (bytes <= budget * 3 / 4) break;
            auto it = m.find(key);
            bytes -= Bytes(it->second);
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            m.erase(it);
        }
    }

    static std::size_t Bytes(const Entry& e) { return static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4; }

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* placeholder_ = nullptr;
    bool video_ = false;
    bool ttf_ = false;
    bool software_ = false;
    bool reuse_ = true;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, std::int64_t> tintAsked_;
    // The composed background and what it holds.
    SDL_Texture* background_ = nullptr;
    std::vector<std::uint64_t> backgroundPrints_;
    std::uint64_t backgroundKey_ = 0;
    std::vector<std::uint64_t> prints_, lastPrints_;
    std::uint64_t lastFrameKey_ = 0;
    int longerFor_ = 0;
    std::unordered_map<std::string, Entry> texts_;
    std::unordered_map<std::string, RevealLayout> reveals_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    DrawList list_;
    std::int64_t frame_ = 0;
    std::uint64_t lastSignature_ = 0;
    std::int64_t lastDrawn_ = -1000;
    std::unique_ptr<AheadRasteriser> ahead_;
    bool prepareAhead_ = true;
    std::size_t onFrame_ = 0;
    static constexpr std::size_t kAdoptPerFrame = 6;
};

}  // namespace

bool PictureRasterises(const std::filesystem::path& file, std::string* error) {
    const PictureProbe& p = ProbePicture(file);
    if (!p.ok && error) *error = p.error;
    return p.ok;
}

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string* error) {
    std::string scratch;
    std::string& err = error ? *error : scratch;
    KeepLargeBlocksOutOfTheHeap();  // pictures come and go in large blocks
    auto d = std::make_unique<SdlDisplay>();
    const bool ok = options.window ? d->OpenWindow(options, &err) : d->OpenOffscreen(options, &err);
    if (!ok) return nullptr;
    return d;
}

}  // namespace engine
