#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The pictures part of `pilco content check`: what a player would see.
//
// Every object a sleep time switches in a location scene or subscene (the object itself, the
// variants of its toggle, its additional active and inactive objects) must have a picture on it
// or below it, or carry InvisibleOnPurpose with a reason; a wallpaper must paper every wall it
// names; a scene sleep time's subscene must draw something. Every activity must have its scene
// content with Pilco drawn in it, show more than Pilco standing idle, show each character its name
// mentions, and a dated activity (a festival, a season) must bring its decorations. Every picture
// named there must be readable. A friend an activity draws beside Pilco who may also visit the
// same spot through a sleep time (and would stand there twice) is a warning for the sleep time's
// rules.
struct ArtCheckInput {
    struct Activity {
        std::string name;         // activityName, also the template's name
        std::string displayName;
        int subLocation = 0;
        bool festival = false;    // a dated activity: a festival or a season, with its decorations
        std::string scene;        // the location scene of its sub-location
        float x = 0;              // where along the strip it happens
    };
    std::vector<Activity> activities;
    // Names of the character table and of the characters without friendship ("Captain Zeppo").
    std::vector<std::string> characters;
};

struct ArtReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    int switchedObjects = 0;  // objects a sleep time switches, each drawn or marked
    int activities = 0;       // activity contents looked at
};

ArtReport CheckArt(const std::filesystem::path& contentRoot, const ArtCheckInput& input);

// The characters a text names: words of `text` (split at capitals, spaces and punctuation, a
// possessive "s" dropped) that are a word of a character's name, compared without case. Each
// character is given once, by its name in the table.
std::vector<std::string> CharactersNamed(const std::string& text, const std::vector<std::string>& characters);
