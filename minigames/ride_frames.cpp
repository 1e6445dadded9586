/*
 * Lowers a world's maximumDeltaTime while at least one component holds it, and puts the old value
 * back when the last one lets go. The holds sit in one static list with an entry per world.
 */
#include "minigames/ride_frames.h"

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace minigames {

namespace {
struct Hold {
    engine::World* world = nullptr;
    std::vector<const engine::Component*> holders;
    float previousCap = 0;
};
std::vector<Hold>& Holds() {
    static std::vector<Hold> holds;
    return holds;
}
}  // namespace

float RideFrameCap() {
    engine::World* w = engine::World::current();
    const float fixed = w ? w->time().fixedDeltaTime : 0.02f;
    return 2 * fixed;
}

void HoldShortFrames(const engine::Component& holder) {
    engine::World* w = holder.world();
    if (!w) return;
    auto& holds = Holds();
    auto it = std::find_if(holds.begin(), holds.end(), [w](const Hold& h) { return h.world == w; });
    if (it == holds.end()) {
        // The old cap is saved before it is lowered: with 0.1 and a fixed step of 0.02 it drops to
        // 0.04 and later returns to 0.1. Further holders only join the entry.
        holds.push_back({w, {}, w->time().maximumDeltaTime});
        it = std::prev(holds.end());
        w->time().maximumDeltaTime = std::min(w->time().maximumDeltaTime, 2 * w->time().fixedDeltaTime);
    }
    // A component is listed once however often it calls, so one release is enough.
    if (std::find(it->holders.begin(), it->holders.end(), &holder) == it->holders.end()) it->holders.push_back(&holder);
}

void ReleaseShortFrames(const engine::Component& holder) {
    auto& holds = Holds();
    for (auto it = holds.begin(); it != holds.end(); ++it) {
        std::erase(it->holders, &holder);
        // An entry exists only while it has holders, so an empty list means this holder was the
        // last.
        if (!it->holders.empty()) continue;
        // The world is still there: components let go while it tears down, not after.
        it->world->time().maximumDeltaTime = it->previousCap;
        holds.erase(it);
        return;
    }
}

}  // namespace minigames
