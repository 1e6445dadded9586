// The scrolling pieces: a layer that re-lays its tiles, children that snap back, and the
// ground strip that recycles its pool of obstacles.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/scrolling.h"
#include "tests/support/world_fixture.h"

namespace {

using ScrollingTest = testsupport::GameWorldTest;

TEST_F(ScrollingTest, ALayerKeepsItsTilesWithinATileOfWhereTheyStartedWhicheverWayItGoes) {
    for (float speed : {-6.0f, 6.0f}) {
        LoadScene(R"({ "name": "S", "objects": [ { "name": "Layer", "position": [0, 2, 0], "components": [
            { "type": "ScrollingBG", "offset": 4, "startX": 1 } ],
            "children": [ { "name": "A", "position": [0, 0.5, 0] }, { "name": "B" }, { "name": "C" } ] } ] })");
        Frames(1);
        auto* layer = world->Find("Layer")->GetComponent<ScrollingBG>();
        // The scene gives startX but no startY, so the layer has to take its height from its
        // object's own position, y = 2.
        EXPECT_FLOAT_EQ(layer->startY, 2);
        layer->speed = speed;
        // The row is laid out against the travel, so a tile that leaves has another one behind it.
        // At speed 6 the homes are x = 1, -3, -7; at -6 they are 1, 5, 9.
        const float s = speed > 0 ? -1.0f : 1.0f;
        int wraps = 0, previous = 0;
        for (int f = 0; f < 60 * 8; ++f) {
            Frames(1);
            const int n = layer->TilesTravelled();
            // The count climbs from 0 to 4 and then falls back to 0, so a drop marks one full
            // re-lay of the row.
            if (n < previous) ++wraps;
            previous = n;
            ASSERT_LE(n, 4);
            for (std::size_t i = 0; i < 3; ++i) {
                const engine::Transform& tile = world->Find("Layer")->transform().GetChild(i)->gameObject()->transform();
                // Each tile stays within one tile width of its own place in the row.
                const float home = 1 + s * 4 * static_cast<float>(i);
                EXPECT_LE(std::fabs(tile.position().x - home), 4.001f) << speed << " frame " << f << " tile " << i;
            }
            // Re-laying may change a tile's x but not its y: A keeps the 0.5 the scene gave it.
            EXPECT_FLOAT_EQ(world->Find("Layer/A")->transform().localPosition.y, 0.5f) << "heights stay";
        }
        // 48 units at 6 a second: back to the start after every five tiles (20 units).
        EXPECT_EQ(wraps, 2) << speed;
    }
}

TEST_F(ScrollingTest, ChildrenSnapBackOnceTheyHaveGoneTheirOffset) {
    for (bool right : {false, true}) {
        LoadScene(std::string(R"({ "name": "S", "objects": [ { "name": "Sea", "components": [
            { "type": "ScrollingBackGround", "offset": 2, "speed": -4, "scrollRight": )") + (right ? "true" : "false") +
                  R"( } ], "children": [ { "name": "W0", "position": [0, 1, 0] }, { "name": "W1", "position": [2, 1, 0] } ] } ] })");
        Frames(1);
        auto* sea = world->Find("Sea")->GetComponent<ScrollingBackGround>();
        EXPECT_EQ(sea->speed, 4) << "a speed is a pace; the direction says which way";
        EXPECT_EQ(sea->direction, right ? 1 : -1);
        float lowest = 1e9f, highest = -1e9f;
        // At 4 units a second, 120 frames cover 8 units, four times the offset, so the snap back
        // happens repeatedly and not just once.
        for (int f = 0; f < 120; ++f) {
            Frames(1);
            const float x = world->Find("Sea/W0")->transform().localPosition.x;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        // Never more than the offset and a frame's step away from where it began.
        EXPECT_GE(lowest, right ? 0 : -2 - 4.0f / 60 - 1e-3f) << right;
        // One frame moves a child 4/60, about 0.067 units, and the snap may come a step late.
        // Going right, x may therefore reach about 2.068, but going left it may not rise above its
        // start at 0.
        EXPECT_LE(highest, right ? 2 + 4.0f / 60 + 1e-3f : 0) << right;
        // The limits above would also hold for a child that stood still, so this asks for nearly
        // the whole 2 units of travel.
        EXPECT_GT(highest - lowest, 1.9f) << right;
    }
}

const char* kStrip = R"({ "name": "S", "objects": [ { "name": "Run", "children": [
    { "name": "Strip", "components": [ { "type": "ScrollGround", "scrollSpd": 0.5, "returnPos": -10, "doesSpawn": true } ] },
    { "name": "Pool", "position": [6, -2, 0], "components": [ { "type": "ObstacleSpawning",
        "ground": { "ref": "Run/Strip" },
        "obstacles": [ { "ref": "Run/Pool/Gate" }, { "ref": "Run/Pool/Mogul" }, { "ref": "Run/Pool/Flag" } ] } ],
      "children": [ { "name": "Gate", "active": false }, { "name": "Mogul", "active": false }, { "name": "Flag", "active": false } ] } ] } ] })";

TEST_F(ScrollingTest, TheStripRecyclesItsPoolWithoutGrowingOverALongRide) {
    LoadScene(kStrip);
    Frames(1);
    engine::Object* strip = world->Find("Run/Strip");
    engine::Object* pool = world->Find("Run/Pool");
    // Counted after the first frame, once the scene has started, so whatever is made later shows
    // up as a difference at the end.
    const std::size_t objects = world->liveComponentCount();
    int returns = 0;
    float last = strip->transform().localPosition.x;
    for (int f = 0; f < 60 * 60 * 5; ++f) {  // five minutes of frames
        Frames(1);
        const float x = strip->transform().localPosition.x;
        ASSERT_GE(x, -10 - 0.5f);
        // The strip moves only left between returns, so a rise in x can only be a return.
        if (x > last) {
            ++returns;
            // Back at its start with exactly one obstacle out, riding on it, at the pool.
            EXPECT_FLOAT_EQ(x, 0);
            // The obstacle is moved between parents, not copied: one under the strip and two under
            // the pool still make the three in the scene.
            ASSERT_EQ(strip->children().size(), 1u);
            const engine::Object& out = *strip->children().front();
            EXPECT_TRUE(out.activeSelf());
            EXPECT_FLOAT_EQ(out.transform().position().x, 6);
            EXPECT_EQ(pool->children().size(), 2u);
            for (const auto& waiting : pool->children()) EXPECT_FALSE(waiting->activeSelf());
        }
        last = x;
    }
    // scrollSpd is a step per frame, not per second. Twenty steps of 0.5 reach -10 and the next
    // frame puts the strip back at 0, a cycle of 21 frames; 18000 / 21 gives 857 whole cycles.
    EXPECT_EQ(returns, 60 * 60 * 5 / 21);
    EXPECT_EQ(world->liveComponentCount(), objects) << "nothing is made along the way";
}

TEST_F(ScrollingTest, AStripWithoutAPoolSaysSoOnceAndStillScrolls) {
    LoadScene(R"({ "name": "S", "objects": [ { "name": "Strip", "components": [
        { "type": "ScrollGround", "scrollSpd": 1, "returnPos": -3, "doesSpawn": true } ] } ] })");
    // With a step of 1 and a return at -3, thirty frames bring several returns. Each one would
    // want an obstacle, yet the message may be logged only once.
    Frames(30);
    EXPECT_EQ(engine::LogSink::Get().Count("'Strip' has no obstacle pool: the scene shows without its game"), 1u);
    EXPECT_GE(world->Find("Strip")->transform().localPosition.x, -3);
}

}  // namespace
