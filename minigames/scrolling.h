#pragma once
// The scrolling pieces rides and walks are built from. Positions are the layers' own, in their
// parent's space (a ride's content is placed wherever its activity stands); speeds are units
// per second of game time unless said otherwise.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// A layer that moves as a whole and re-lays its tiles one tile width back every time it has
// gone one tile width, so it never runs out; after five tiles it starts over from where it
// began. A rock on a tile sees the re-lay as a jump back to the right (SlopeObstacle).
class ScrollingBG : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> childObjects;  // the tiles; the layer's children when empty
    float offset = 1;   // tile width
    float startX = 0;
    float startY = 0;   // taken from the layer's height when it starts
    float speed = 0;    // along the layer's right direction; negative moves left

    static void Describe(engine::TypeBuilder<ScrollingBG>& t);
    void Start() override;
    void Update() override;
    void Reset();

    // How many tile widths the layer is from its start (what the tiles are laid out by).
    int TilesTravelled() const;

private:
    void LayTiles(int n);
    int Travelled() const;
    bool logged_ = false;
};

// A layer whose children move one by one and each snap back to where it started once it has
// gone `offset` (pictures that repeat every `offset` scroll without a seam).
class ScrollingBackGround : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> childObj;  // the layer's children when empty
    std::vector<engine::Vector3> startPos;
    float offset = 1;
    float speed = 1;
    bool scrollRight = false;
    int direction = 1;

    static void Describe(engine::TypeBuilder<ScrollingBackGround>& t);
    void Start() override;
    void Update() override;
};

class ObstacleSpawning;

// A ground strip that slides left a set distance every frame and jumps back once past
// `returnPos`, putting its obstacles back in the pool and taking out a fresh one.
class ScrollGround : public engine::Component {
public:
    engine::Ref<ObstacleSpawning> spawner;
    float originX = 0;
    float returnPos = -20.48f;
    float scrollSpd = 0;  // units per frame
    bool doesSpawn = false;

    static void Describe(engine::TypeBuilder<ScrollGround>& t);
    void Start() override;
    void Update() override;

private:
    bool logged_ = false;
};

// The pool the strip draws its obstacles from: they wait, hidden, under the spawner, and the
// one in play rides on the strip.
class ObstacleSpawning : public engine::Component {
public:
    engine::Ref<engine::Object> ground;  // what carries the obstacle in play
    std::vector<engine::Ref<engine::Object>> obstacles;

    static void Describe(engine::TypeBuilder<ObstacleSpawning>& t);
    void ResetOnExit();
    void SpawnObstacles();

private:
    bool logged_ = false;
};
