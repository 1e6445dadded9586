#pragma once
#include <string>

namespace engine {

// Opens content the way the drawing opens it, without a window, so a check can fail on exactly
// what the game would fail to draw. Each returns false with the library's reason.

// Rasterises an SVG file through the same SDL2_image call as the renderer, at width x height.
// `visiblePixels` (when given) counts the pixels that are not fully transparent: a file whose
// drawing is damaged often still parses, and then draws nothing at all.
bool ProbePicture(const std::string& file, int width, int height, std::string* error = nullptr,
                  long* visiblePixels = nullptr);
// Opens a font file (a face of a collection) through SDL_ttf, as the text drawing does.
bool ProbeFont(const std::string& file, int faceIndex, std::string* error = nullptr);

}  // namespace engine
