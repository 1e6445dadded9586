#pragma once

namespace engine {

// Questions the game asks about the device it runs on.
struct Device {
    // Some rules differ on the iPhone, where the cloud store is ready without asking. This game
    // runs on desktops, so the answer is always no; the check stays so the rules read as written.
    static constexpr bool IsIPhone() { return false; }
};

}  // namespace engine
