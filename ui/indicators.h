#pragma once

namespace engine {
class Object;
}

// The on-screen indicators a location scene brings with it.
class Indicators {
public:
    virtual ~Indicators() = default;
    virtual void Load(engine::Object& indicator) = 0;
    virtual void Unload(engine::Object& indicator) = 0;
    virtual void Refresh(engine::Object& indicator) = 0;
};
