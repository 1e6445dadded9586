#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class World;

struct DisplayOptions {
    bool window = true;          // false: an offscreen surface of the given size
    int width = 450, height = 800;
    std::string title = "Pilco";
    // Software drawing keeps what does not change between frames: the leading part of the frame
    // that stayed the same is composed once into a background, and tinted pictures are kept
    // tinted. Off only to compare against drawing everything, every frame.
    bool reuseDrawing = true;
    // Pictures the world asks for ahead (the next rows of a scrolling list) are rasterised beside
    // the frames. Off only to compare against rasterising each on the frame that first draws it.
    bool prepareAhead = true;
};

// Where frames are drawn: a resizable, high-density-aware window, or an offscreen picture that
// can be written as a PNG. Pictures are rasterised from their SVG at the size they are drawn
// and kept; a missing picture or font is logged once and drawn as a soft grey stand-in.
class Display {
public:
    // Null with *error set when it cannot be opened (no display for a window).
    static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string* error);
    virtual ~Display() = default;

    virtual bool isWindow() const = 0;
    // Window events into input, pause and resume; false once the player closed the window.
    virtual bool PumpEvents(World& world) = 0;
    // Waits for a window event or the deadline (seconds), so an idle game sleeps.
    virtual void WaitEvents(double seconds) = 0;
    // Draws the world's frame (and presents it, for a window).
    virtual void Draw(World& world) = 0;
    virtual void Execute(const DrawList& list) = 0;
    // The last drawn frame.
    virtual bool SavePng(const std::filesystem::path& file, std::string* error) = 0;
    // The last drawn frame's pixels, 0xAARRGGBB, row by row from the top.
    virtual bool ReadPixels(std::vector<std::uint32_t>& argb, int& w, int& h) = 0;
    // The picture will be drawn at w x h pixels soon: it is rasterised beside the frames and
    // ready by then (a picture already kept stays kept). Draw does this for the world's asks.
    virtual void PreparePicture(const std::string& path, float w, float h) = 0;
    // How many pictures were rasterised ahead, and how many on a frame that needed them.
    virtual std::size_t preparedAhead() const = 0;
    virtual std::size_t rasterisedOnFrame() const = 0;
    virtual std::size_t cachedTextures() const = 0;
    // The memory the rasterised pictures and texts hold, in bytes.
    virtual std::size_t cachedBytes() const = 0;
};

// Whether the picture file reads and rasterises (at a small size, for checking content);
// the reason in *error when it does not.
bool PictureRasterises(const std::filesystem::path& file, std::string* error);

}  // namespace engine
