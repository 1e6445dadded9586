#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Opens content the way the drawing opens it, without a window, so a check can fail on exactly
// what the game would fail to draw.

struct PictureProbe {
    bool ok = false;
    std::string error;       // the library's reason when it does not draw
    long visiblePixels = 0;  // pixels that are not fully transparent: a damaged drawing often
                             // still parses, and then draws nothing at all
};
// Rasterises an SVG file through the same SDL2_image call as the renderer, once per file for
// the life of the process (every check that asks gets the same answer): at the picture's own
// proportions, 64 pixels on its long side, enough to draw every shape it holds.
const PictureProbe& ProbePicture(const std::filesystem::path& file);

// Opens a font file (a face of a collection) through SDL_ttf, as the text drawing does; false
// with the library's reason.
bool ProbeFont(const std::string& file, int faceIndex, std::string* error = nullptr);

}  // namespace engine
