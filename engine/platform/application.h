#pragma once

namespace engine {

// Leaving the application from inside the game (the back key on the first screen). The
// program's loop asks once a frame and ends the run the way a player closing it would.
struct Application {
    static void Quit();
    static bool QuitRequested();
    // A new run (tests, and the program once it has left).
    static void ResetQuit();
};

}  // namespace engine
