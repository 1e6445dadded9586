#pragma once

namespace engine {
class Object;
}

// Conversations with the characters of the world.
class Conversations {
public:
    virtual ~Conversations() = default;
    // A tapped character: line selection picks what it says. False when it has no dialogue.
    virtual bool Start(engine::Object& character) = 0;
    // A scripted start (the tutorial, the harvest, the sheriff): conversation `index` as written.
    virtual bool StartAt(engine::Object& character, int index) = 0;
    // The dialogue window is open.
    virtual bool IsOpen() = 0;
    // Closes the window at once with no consequences (a popup opens over it).
    virtual void ForceClose() = 0;
};
