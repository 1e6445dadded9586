#pragma once

namespace engine {
class Object;
}

// Conversations with the characters of the world.
class Conversations {
public:
    virtual ~Conversations() = default;
    // Starts the conversation of a tapped character; false when it has none.
    virtual bool Start(engine::Object& character) = 0;
};
