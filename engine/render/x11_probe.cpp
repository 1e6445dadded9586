/*
 * Asks the X server behind an SDL window, over the display connection SDL already holds, whether
 * it has one of three direct-rendering extensions. Any obstacle on the way returns true, so false
 * means the server answered and had none of them.
 */
#include "engine/render/x11_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <initializer_list>

namespace engine {

bool X11RendersDirectly(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL checks this version before it fills the struct, so it must be set before the call.
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return true;
    // Asked through the X library SDL has already loaded, so nothing of GL is touched.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x11) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    bool direct = !query;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        int op = 0, event = 0, error = 0;
        if (query && query(wm.info.x11.display, ext, &op, &event, &error)) direct = true;
    }
    dlclose(x11);
    return direct;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine
