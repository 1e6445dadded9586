#pragma once

namespace engine {
class Object;
}

// Advertisements.
class Ads {
public:
    virtual ~Ads() = default;
    // An advertisement is on screen (the check pass waits for it).
    virtual bool Showing() = 0;
    // A tapped character that offers an advertisement; false when it offers none.
    virtual bool StartAdCharacter(engine::Object& character) = 0;
};
