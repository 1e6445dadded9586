/*
 * Moves layers, pictures and ground strips so that a short piece of scenery can pass without end.
 * ScrollingBG moves itself and lays its tiles by the whole tile widths travelled, while
 * ScrollingBackGround moves its children one at a time and returns them to recorded places.
 * ScrollGround slides a strip and, at its jump back, has ObstacleSpawning first collect its
 * obstacles and then put one on the ground. Start records the origins these jumps return to, so
 * pieces must stand in their starting places when it runs.
 */
#include "minigames/scrolling.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "minigames/ride_kit.h"

namespace {
std::vector<engine::Ref<engine::Object>> ChildrenOf(engine::Object& o) {
    std::vector<engine::Ref<engine::Object>> out;
    for (const auto& c : o.children()) out.emplace_back(c.get());
    return out;
}
// Uses the local rotation because the step is added to a position in the parent's space.
engine::Vector2 RightOf(const engine::Transform& t) { return engine::math::Rotate({1, 0}, t.localRotation); }
}  // namespace

// ---- ScrollingBG ----------------------------------------------------------------------------

void ScrollingBG::Describe(engine::TypeBuilder<ScrollingBG>& t) {
    t.Field("childObjects", &ScrollingBG::childObjects)
        .Field("offset", &ScrollingBG::offset)
        .Field("startX", &ScrollingBG::startX)
        .Field("startY", &ScrollingBG::startY)
        .Field("speed", &ScrollingBG::speed)
        .Method("Reset", &ScrollingBG::Reset);
}

void ScrollingBG::Start() { Reset(); }

// The height the layer has now becomes its new startY, while x goes back to startX. The distance
// is then zero, so the tiles are laid from the first place.
void ScrollingBG::Reset() {
    if (childObjects.empty()) childObjects = ChildrenOf(*gameObject());
    engine::Transform& t = transform();
    startY = t.localPosition.y;
    t.localPosition = {startX, startY, t.localPosition.z};
    LayTiles(Travelled());
}

// Measures in a straight line, so it also holds for a tilted layer and for either direction. With
// offset 20 a distance of 50 gives 2; a width of zero or less gives 0 instead of a division.
int ScrollingBG::Travelled() const {
    if (offset <= 0) return 0;
    const engine::Vector3 p = transform().localPosition;
    const float distance = engine::Vector2::Distance({p.x, p.y}, {startX, startY});
    return static_cast<int>(std::floor(distance / offset));
}

int ScrollingBG::TilesTravelled() const { return Travelled(); }

void ScrollingBG::Update() {
    if (!minigames::Require(*this, offset > 0, "tile width", logged_)) return;
    engine::Transform& t = transform();
    const engine::Vector2 step = RightOf(t) * (speed * engine::Time::Get().deltaTime);
    t.localPosition += engine::Vector3(step.x, step.y, 0);
    int n = Travelled();
    // The restart includes this frame's step, so the motion does not pause. The count is taken
    // again because the tiles must move back together with the layer.
    if (n > 4) {
        // Five tiles on it starts again where it began; the tiles are laid as they were then.
        t.localPosition = {startX + step.x, startY + step.y, t.localPosition.z};
        n = Travelled();
    }
    LayTiles(n);
}

// Tiles go on the side the layer is coming from. Moving left with offset 10 and 23 travelled, n is
// 2 and the first tile lies at 20, which is 3 left of the start. A missing tile leaves its place
// empty.
void ScrollingBG::LayTiles(int n) {
    const float s = speed > 0 ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < childObjects.size(); ++i) {
        engine::Object* tile = childObjects[i].get();
        if (!tile) continue;
        engine::Vector3& p = tile->transform().localPosition;
        p.x = s * offset * static_cast<float>(n + static_cast<int>(i));
    }
}

// ---- ScrollingBackGround --------------------------------------------------------------------

void ScrollingBackGround::Describe(engine::TypeBuilder<ScrollingBackGround>& t) {
    t.Field("childObj", &ScrollingBackGround::childObj)
        .Field("startPos", &ScrollingBackGround::startPos)
        .Field("offset", &ScrollingBackGround::offset)
        .Field("speed", &ScrollingBackGround::speed)
        .Field("scrollRight", &ScrollingBackGround::scrollRight)
        .Field("direction", &ScrollingBackGround::direction);
}

// Speed loses its sign so that direction alone decides the way. A missing child still gets an
// entry in startPos, which keeps both lists matched by index.
void ScrollingBackGround::Start() {
    if (!scrollRight) direction = -1;
    if (childObj.empty()) childObj = ChildrenOf(*gameObject());
    startPos.clear();
    for (auto& c : childObj) startPos.push_back(c ? c->transform().localPosition : engine::Vector3{});
    speed = std::fabs(speed);
}

void ScrollingBackGround::Update() {
    const float move = static_cast<float>(direction) * speed * engine::Time::Get().deltaTime;
    for (std::size_t i = 0; i < childObj.size() && i < startPos.size(); ++i) {
        engine::Object* c = childObj[i].get();
        if (!c) continue;
        engine::Vector3& p = c->transform().localPosition;
        const float before = p.x;
        p.x += move;
        // Tests the place before this frame's move, so a child is returned one frame after
        // reaching offset. With offset 10 and moves of -4 from 0 it goes -4, -8, -12, then 0.
        if (std::fabs(before - startPos[i].x) >= offset) p = startPos[i];
    }
}

// ---- ScrollGround and its pool --------------------------------------------------------------

void ScrollGround::Describe(engine::TypeBuilder<ScrollGround>& t) {
    t.Field("spawner", &ScrollGround::spawner)
        .Field("originX", &ScrollGround::originX)
        .Field("returnPos", &ScrollGround::returnPos)
        .Field("scrollSpd", &ScrollGround::scrollSpd)
        .Field("doesSpawn", &ScrollGround::doesSpawn);
}

void ScrollGround::Start() {
    // The pool of this ride: the first one below the strip's own content, else the scene's.
    if (!spawner) {
        engine::Object* top = gameObject();
        while (top->parent()) top = top->parent();
        spawner = top->GetComponentInChildren<ObstacleSpawning>(true);
    }
    if (!spawner) spawner = engine::FindObjectOfType<ObstacleSpawning>(true);
    originX = transform().localPosition.x;
}

void ScrollGround::Update() {
    engine::Vector3& p = transform().localPosition;
    p.x -= scrollSpd;
    if (p.x >= returnPos) return;
    // The strip jumps back before the obstacle is placed. A ground that rides on the strip is then
    // already in position, and the jump does not carry the new obstacle along.
    p.x = originX;
    if (!doesSpawn || !minigames::Require(*this, static_cast<bool>(spawner), "obstacle pool", logged_)) return;
    // Collecting comes before spawning; otherwise the obstacle from the last round would stay out
    // beside the new one.
    spawner->ResetOnExit();
    spawner->SpawnObstacles();
}

void ObstacleSpawning::Describe(engine::TypeBuilder<ObstacleSpawning>& t) {
    t.Field("ground", &ObstacleSpawning::ground)
        .Field("obstacles", &ObstacleSpawning::obstacles)
        .Method("ResetOnExit", &ObstacleSpawning::ResetOnExit)
        .Method("SpawnObstacles", &ObstacleSpawning::SpawnObstacles);
}

// Takes back the whole pool, whether or not an obstacle was in play, and leaves it hidden at the
// spawner.
void ObstacleSpawning::ResetOnExit() {
    const engine::Vector3 here = transform().position();
    for (auto& o : obstacles) {
        if (!o) continue;
        o->transform().SetParent(&transform());
        o->transform().SetPosition(here);
        o->SetActive(false);
    }
}

void ObstacleSpawning::SpawnObstacles() {
    // Missing entries go first, so the check below counts real obstacles and the random index
    // cannot land on an empty one.
    std::erase_if(obstacles, [](const engine::Ref<engine::Object>& o) { return !o; });
    if (!minigames::Require(*this, !obstacles.empty(), "obstacles in its pool", logged_) ||
        !minigames::Require(*this, static_cast<bool>(ground), "ground to carry its obstacles", logged_))
        return;
    engine::Object* o = obstacles[static_cast<std::size_t>(
                                      engine::Random::Shared().Range(0, static_cast<int>(obstacles.size())))]
                            .get();
    o->transform().SetParent(&ground->transform());
    // Placed in the world after the change of parent, so it starts at the spawner wherever the
    // ground is; it is shown last, once in place.
    o->transform().SetPosition(transform().position());
    o->SetActive(true);
}
