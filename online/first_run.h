#pragma once

// The first run lasts until the player first leaves the game: the splash takes the device's
// language and counts the start only then. Leaving (a quit, or the window losing the player
// to the background) notes the moment in "ApplicationQuitPause" and, the first time, sends
// the first-run report "FTUE" and ends the first run ("tutorialTracking" becomes "true").
struct FirstRun {
    static bool Active();
    static void Leaving();
};
