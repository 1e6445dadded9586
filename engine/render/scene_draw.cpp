/*
 * Turns a world and its interface into one ordered DrawList. BuildDrawList first fills the list
 * with the world's sprites and lines as the main camera sees them, then moves in the pending
 * picture requests, and last lets the collected graphics append themselves, so interface commands
 * come after world commands. Requests wait in a static vector between AskPictureAhead and the next
 * BuildDrawList. The camera gives screen points with y up, and they are turned to y down here.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// The asks of every world, newest last; BuildDrawList takes its world's and drops the rest
// (a world that is gone leaves nothing behind for long).
struct Ask {
    const World* world;
    PictureAhead picture;
};
std::vector<Ask>& Asks() {
    static std::vector<Ask> asks;
    return asks;
}
constexpr std::size_t kMaxAsks = 48;

struct Item {
    int layer, order;
    float z;
    std::size_t seq;
    const SpriteRenderer* sprite;
    const LineRenderer* line;
};
}  // namespace

void AskPictureAhead(World& world, std::string path, float w, float h) {
    // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
    if (path.empty() || !(w > 0) || !(h > 0)) return;
    auto& asks = Asks();
    // When full, the oldest ask makes room, so asks for a world that is never built cannot pile
    // up.
    if (asks.size() >= kMaxAsks) asks.erase(asks.begin());
    asks.push_back({&world, {std::move(path), w, h}});
}

// Leaves the pending asks untouched; only BuildDrawList takes them. Without a main camera the list
// holds just a black clear colour.
void BuildWorldDrawList(World& world, DrawList& out) {
    out.Clear();
    Camera* cam = Camera::main();
    out.clear = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    if (cam) {
        const Bounds2D view = cam->ViewBounds();
        // Static so its capacity survives from frame to frame, which is why it must be cleared
        // before use.
        static thread_local std::vector<Item> items;
        items.clear();
        std::size_t seq = 0;
        for (const SpriteRenderer* r : SpriteRenderer::All()) {
            if (r->world() != &world || r->sprite.empty()) continue;
            const Color c = r->finalColor();
            if (c.a <= 0.001f) continue;
            const Bounds2D b = r->bounds();
            // Skips boxes wholly outside the view; one that just touches its edge is kept.
            if (b.max.x < view.min.x || b.min.x > view.max.x || b.max.y < view.min.y || b.min.y > view.max.y) continue;
            items.push_back({r->sortingLayer.index, r->sortingOrder, r->transform().position().z, seq++, r, nullptr});
        }
        for (const LineRenderer* l : LineRenderer::All()) {
            if (l->world() != &world || l->positions.size() < 2) continue;
            items.push_back({l->sortingLayer.index, l->sortingOrder, l->transform().position().z, seq++, nullptr, l});
        }
        // std::sort does not keep equal items in order, so seq settles ties. Sprites are numbered
        // before lines and so come first when layer, order and z all match.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.seq < b.seq;
        });
        const float ppu = cam->pixelsPerUnit();
        for (const Item& it : items) {
            if (it.sprite) {
                const SpriteRenderer& r = *it.sprite;
                const Transform& t = r.transform();
                const Vector3 s = t.lossyScale();
                const Vector2 size = r.drawSize();
                const Vector2 pivot = r.sprite.pivot();
                const Vector3 p = cam->WorldToScreenPoint(t.position());
                DrawCommand cmd;
                cmd.kind = DrawCommand::Kind::Sprite;
                cmd.path = r.sprite.path;
                const float w = size.x * std::fabs(s.x) * ppu, h = size.y * std::fabs(s.y) * ppu;
                // A negative scale mirrors like a flip, and the two cancel: flipX with a scale of
                // -2 is drawn unflipped. The size above uses the absolute scale for this reason.
                const bool fx = r.flipX != (s.x < 0), fy = r.flipY != (s.y < 0);
                // The pivot stays the pivot of the picture as drawn, flips included.
                cmd.pivot = {fx ? 1 - pivot.x : pivot.x, fy ? pivot.y : 1 - pivot.y};
                // Top-left corner with y down. On a surface 800 high, with p.y 300, h 100 and
                // cmd.pivot.y 0.75, the top is 800 - 300 - 75 = 425, which puts the pivot at 500,
                // its flipped height.
                cmd.rect = {p.x - w * cmd.pivot.x, Screen::height - p.y - h * cmd.pivot.y, w, h};
                // Turning y over reverses the sense of a turn, hence the sign.
                cmd.angle = -t.rotation();
                cmd.flipX = fx;
                cmd.flipY = fy;
                cmd.color = r.finalColor();
                out.commands.push_back(std::move(cmd));
            } else {
                const LineRenderer& l = *it.line;
                const Color m = l.sharedMaterial.color();
                for (std::size_t i = 0; i + 1 < l.positions.size(); ++i) {
                    const Vector3 a = cam->WorldToScreenPoint(l.positions[i]);
                    const Vector3 b = cam->WorldToScreenPoint(l.positions[i + 1]);
                    DrawCommand cmd;
                    cmd.kind = DrawCommand::Kind::Line;
                    cmd.a = {a.x, Screen::height - a.y};
                    cmd.b = {b.x, Screen::height - b.y};
                    // Never thinner than one pixel: a width of 0.05 at 10 pixels per unit would be
                    // 0.5 and is drawn as 1.
                    cmd.width = std::max(1.0f, l.width * ppu);
                    cmd.color = {l.color.r * m.r, l.color.g * m.g, l.color.b * m.b, l.color.a * m.a};
                    out.commands.push_back(std::move(cmd));
                }
            }
        }
    }
}

void BuildDrawList(World& world, DrawList& out) {
    BuildWorldDrawList(world, out);
    for (auto& a : Asks())
        if (a.world == &world) out.ahead.push_back(std::move(a.picture));
    Asks().clear();
    for (const auto& v : EventSystem::Collect()) {
        // Remembers where this graphic's commands begin, so that its clip marks those alone.
        const std::size_t first = out.commands.size();
        v.graphic->Draw(out, v.alpha);
        if (!v.clipped) continue;
        for (std::size_t i = first; i < out.commands.size(); ++i) {
            out.commands[i].clipped = true;
            out.commands[i].clipRect = RectTransform::ToSurface(v.clip);
        }
    }
}

}  // namespace engine
