#pragma once
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// Pixel rectangle with its origin at the top-left of the surface, y down, as the surface
// counts; the world and the interface convert into it before they hand anything over.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

// One frame's drawing, in order, for whichever surface executes it. Components and scenes
// fill it without knowing about windows or textures.
struct DrawCommand {
    enum class Kind { Sprite, Text, Fill, Ring, Line } kind = Kind::Sprite;
    std::string path;        // Sprite: picture; Text: the text
    PixelRect rect;          // Sprite: where the whole picture goes (before rotation); Text: box
    Vector2 pivot{0.5f, 0.5f};
    float angle = 0;         // clockwise degrees on the surface, about the pivot
    bool flipX = false, flipY = false;
    float fill = 1;          // Sprite: horizontal fill from the left
    Color color = Color::White();
    // Text
    std::string font;
    int faceIndex = 0;
    float fontSize = 0;      // pixels
    TextAlign align = TextAlign::MiddleCenter;
    // Ring: everything of rect outside the circle (centre, radius) is covered.
    Vector2 center;
    float radius = 0;
    // Line
    Vector2 a, b;
    float width = 1;
    // Text: only the first this many characters show, laid out where the whole text would be
    // (a text being revealed); -1 shows it all with the ordinary wrapping.
    int revealCharacters = -1;
    // Only what lies inside clipRect shows (a scroll view's viewport).
    bool clipped = false;
    PixelRect clipRect;
};

// A picture that is about to be drawn at this many pixels (the next rows of a list as it
// scrolls): the surface may make it ready beforehand, away from the frames that draw.
struct PictureAhead {
    std::string path;
    float w = 0, h = 0;
};

struct DrawList {
    Color clear{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    // Asked for since the last frame, nearest first; nothing of it is drawn.
    std::vector<PictureAhead> ahead;
    void Clear() {
        commands.clear();
        ahead.clear();
    }
};

class World;
// The world's sprites and lines through the main camera, then every canvas, into the list,
// with the pictures asked for ahead since the last list of this world.
void BuildDrawList(World& world, DrawList& out);
// Only the world's sprites and lines through the main camera, without the interface (a photo
// of the world).
void BuildWorldDrawList(World& world, DrawList& out);
// Asks for a picture to be made ready at w x h pixels before it is drawn. Without a surface (a
// headless world draws nothing) the asks are dropped at the next list; only the newest few are
// kept, so a world that never draws holds no more than that.
void AskPictureAhead(World& world, std::string path, float w, float h);

}  // namespace engine
