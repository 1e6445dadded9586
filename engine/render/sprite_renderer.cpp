/*
 * Keeps the lists of enabled sprite and line renderers, and works out a sprite's size, tint and
 * world box for drawing. OnEnable and OnDisable add and remove a component in a list shared by all
 * worlds, which All() hands out by reference. The ReadJson functions turn scene values into layers
 * and materials, throwing Error for values they cannot use.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Renderers() {
    static std::vector<SpriteRenderer*> all;
    return all;
}
std::vector<LineRenderer*>& Lines() {
    static std::vector<LineRenderer*> all;
    return all;
}
}  // namespace

const std::vector<std::string>& SortingLayer::Names() {
    // The position in this list is the drawing order, back to front. SortingLayer's default index
    // of 2 relies on "Default" staying third.
    static const std::vector<std::string> names{"Sky", "Background", "Default", "Props",
                                                "Characters", "Foreground", "Effects"};
    return names;
}

int SortingLayer::IndexOf(std::string_view name) {
    const auto& n = Names();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

void SortingLayer::ReadJson(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        if (i < 0 || i >= static_cast<int>(Names().size())) throw Error("no sorting layer " + j.dump());
        index = i;
        return;
    }
    if (!j.is_string()) throw Error("a sorting layer is a name, got " + std::string(j.type_name()));
    const int i = IndexOf(j.get<std::string>());
    if (i < 0) throw Error("no sorting layer \"" + j.get<std::string>() + "\"");
    index = i;
}

void MaterialRef::ReadJson(const nlohmann::json& j) {
    // With no material held, color() gives white, which leaves a renderer's own colour unchanged.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        material.reset();
        return;
    }
    if (!j.is_string()) throw Error("a material is a name, got " + std::string(j.type_name()));
    material = Material::Shared(j.get<std::string>());
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    // Registered names can differ from the members: "order" sets sortingOrder and "material" sets
    // sharedMaterial.
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("order", &SpriteRenderer::sortingOrder)
        .Field("material", &SpriteRenderer::sharedMaterial)
        .Field("size", &SpriteRenderer::size);
}

void SpriteRenderer::OnEnable() {
    slot_ = Renderers().size();
    Renderers().push_back(this);
}

// Removes without searching: the last renderer moves into the freed slot and is told its new
// place. Disabling slot 1 of 5 moves the one in slot 4 to 1, so the list does not keep the order
// of enabling. Loops over All() must not enable or disable renderers.
void SpriteRenderer::OnDisable() {
    auto& all = Renderers();
    if (slot_ < all.size() && all[slot_] == this) {
        all[slot_] = all.back();
        all[slot_]->slot_ = slot_;
        all.pop_back();
    } else {
        // Reached when slot_ does not point at this renderer; erasing one that is not listed does
        // nothing.
        std::erase(all, this);
    }
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Renderers(); }

Vector2 SpriteRenderer::drawSize() const {
    // Both sides must be positive: a size of {2, 0} falls back to the picture's own.
    if (size.x > 0 && size.y > 0) return size;
    return sprite.size();
}

Color SpriteRenderer::finalColor() const {
    const Color m = sharedMaterial.color();
    return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

Bounds2D SpriteRenderer::bounds() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const Vector2 sz = drawSize();
    const Vector2 pv = sprite.pivot();
    const Vector3 p = t.position();
    const float rot = t.rotation();
    // The four corners around the pivot, scaled and turned.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // The two low bits of i pick the corner: (0,0), (1,0), (0,1), (1,1). Taking minimum and
    // maximum also covers negative scales, which swap corners. A 2 by 1 sprite with a centred
    // pivot at (5, 5), given a quarter turn, covers x 4.5 to 5.5 and y 4 to 6.
    for (int i = 0; i < 4; ++i) {
        const float fx = (i & 1) ? 1.0f : 0.0f, fy = (i & 2) ? 1.0f : 0.0f;
        Vector2 c{(fx - pv.x) * sz.x * s.x, (fy - pv.y) * sz.y * s.y};
        c = math::Rotate(c, rot);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {{p.x + lo.x, p.y + lo.y}, {p.x + hi.x, p.y + hi.y}};
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("sortingLayer", &LineRenderer::sortingLayer)
        .Field("order", &LineRenderer::sortingOrder)
        .Field("material", &LineRenderer::sharedMaterial);
}

void LineRenderer::OnEnable() { Lines().push_back(this); }
// Found by search, so the remaining lines keep their order.
void LineRenderer::OnDisable() { std::erase(Lines(), this); }
const std::vector<LineRenderer*>& LineRenderer::All() { return Lines(); }

}  // namespace engine
