#pragma once
#include <cstdint>

namespace engine {

// Frame time of the current world. The world owns one and advances it in Step; game code reads
// it through Time::Get(), which falls back to a still, default instance when no world exists.
struct Time {
    float deltaTime = 0;            // scaled; equals fixedDeltaTime inside FixedUpdate
    float unscaledDeltaTime = 0;
    double time = 0;                // scaled seconds since the world started
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch must not turn into a burst of fixed steps
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;       // -1: uncapped; the app's loop paces itself by it
    bool inFixedTimeStep = false;

    static Time& Get();
};

}  // namespace engine
