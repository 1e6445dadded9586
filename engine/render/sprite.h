#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

// A picture by resource path ("art/home/carrot_3.svg"). Its size in the world comes from the
// picture itself: 100 of its pixels make one world unit, so art drawn at a common scale needs
// no per-sprite tuning. The pivot is the centre unless the picture's file says otherwise.
struct Sprite {
    std::string path;

    Sprite() = default;
    Sprite(std::string p) : path(std::move(p)) {}  // NOLINT: content names sprites by path
    Sprite(const char* p) : path(p) {}             // NOLINT

    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const Sprite&) const = default;

    // World size; a picture that cannot be read counts as one unit square.
    Vector2 size() const;
    // Where the pivot sits, as a fraction of the size from the bottom-left corner.
    Vector2 pivot() const;

    // Scene form: the path as text, or null for none.
    void ReadJson(const nlohmann::json& j);
};

inline constexpr float kPixelsPerUnit = 100.0f;

// What the drawing needs to know of a picture before rasterising it; read once per path.
struct SpriteInfo {
    Vector2 pixelSize{100, 100};   // the picture's own width and height
    Vector2 pivot{0.5f, 0.5f};
    bool ok = false;               // false: missing or unreadable (drawn as a placeholder)
};
const SpriteInfo& GetSpriteInfo(std::string_view path);
// Reads width, height (or the view box) and an optional data-pivot="x y" from SVG text.
SpriteInfo ParseSvgInfo(std::string_view svgText);
// The same SVG text drawing exactly w x h pixels: the root element's size is set to that and its
// view box stretched to fill it, whatever the picture's own aspect. A picture drawn wider or
// narrower than it was made is then rasterised at the size it is drawn, never scaled afterwards.
// Empty when the text has no <svg> element.
std::string SvgAtSize(std::string_view svgText, int w, int h);
// Forget what was read (tests that rewrite pictures).
void ClearSpriteInfo();

}  // namespace engine
