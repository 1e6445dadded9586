#pragma once
// Short frames while a ride plays. The rider looks for rocks once a frame while the obstacles
// and the crash figure move on the physics step; a long frame (a slow device, or the game
// brought back after an hour) would move a rock through the rider between two looks, or run
// many physics steps for the crash figure at once. While any ride piece is live, a frame
// advances the game by at most two physics steps: the game slows down on a stutter instead of
// skipping through what the player should have seen.
namespace engine {
class Component;
}

namespace minigames {

// Two fixed steps: the longest frame a ride lets through.
float RideFrameCap();
void HoldShortFrames(const engine::Component& holder);
void ReleaseShortFrames(const engine::Component& holder);

}  // namespace minigames
