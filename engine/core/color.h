/*
 * A colour as four float channels, opaque white by default, compared exactly and visited channel
 * by channel through Fields.
 */
#pragma once

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    bool operator==(const Color&) const = default;
    template <class V> void Fields(V& v) { v("r", r); v("g", g); v("b", b); v("a", a); }
};

}  // namespace engine
