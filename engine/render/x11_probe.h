#pragma once
// Kept apart from the rest of the backend: the X headers define names (None, Status, Bool)
// that clash with everything else.
struct SDL_Window;

namespace engine {

// The window's X server offers direct rendering (DRI3, DRI2, or NVIDIA's GLX); true as well
// when the window is not on X or the server cannot be asked, so that only a clear "no" counts.
bool X11RendersDirectly(SDL_Window* window);

}  // namespace engine
