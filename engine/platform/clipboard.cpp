#include "engine/platform/clipboard.h"

#include <SDL.h>

namespace engine {

namespace {

// SDL's clipboard needs its video part; without a window (headless) there is nothing to read.
class SdlClipboard final : public Clipboard {
public:
    std::string GetText() override {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    bool SetText(const std::string& t) override {
        return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(t.c_str()) == 0;
    }
};

Clipboard* g_current = nullptr;

}  // namespace

Clipboard& Clipboard::Current() {
    static SdlClipboard system;
    return g_current ? *g_current : system;
}

void Clipboard::SetCurrent(Clipboard* clipboard) { g_current = clipboard; }

}  // namespace engine
