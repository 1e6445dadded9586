#pragma once
#include <string>
#include <vector>

// pilco gallery --out DIR [--clock "YYYY-MM-DD HH:MM"] [--places RANGE] [--activities RANGE]
// Plays the real world headless on a temporary data folder and writes a picture of every
// place (each sub-location's strip by day and by night) and of every activity (at a date and
// hour the activity allows), with index.html, a contact sheet of them all.
int RunGalleryTool(const std::vector<std::string>& args);
