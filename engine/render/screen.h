#pragma once

namespace engine {

// The drawing surface in pixels: the window's back buffer, the offscreen picture, or the
// default phone-shaped size when nothing draws. Screen points have their origin at the
// bottom-left corner with y up, as the camera and the interface count them.
struct Screen {
    static inline int width = 450;
    static inline int height = 800;
    // Back-buffer pixels per window point (2 on a high-density display).
    static inline float dpiScale = 1;
    static void Set(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
};

}  // namespace engine
