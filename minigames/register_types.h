#pragma once

// Every component type of minigames/: the board rides and their scrolling pieces, the
// game-over page and the scene animations. Called from RegisterGameTypes.
void RegisterMinigameTypes();
