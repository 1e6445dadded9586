#pragma once
#include <string>
#include <utility>
#include <vector>

// Analytics and attribution: the game's events, the tutorial's steps, the engine's own
// analytics and the attribution service's "forget this device". The services themselves are
// outside the game; whatever sends them provides this, and the privacy switches
// (online/privacy.h) decide what may leave the device.
class Analytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~Analytics() = default;
    // A custom event of the engine's analytics: a name and its parameters, in order.
    virtual void CustomEvent(const std::string& name, const Parameters& parameters) = 0;
    // An event through the analytics manager (which adds the time, the diary page and the
    // device to its parameters).
    virtual void Send(const std::string& name, const Parameters& parameters) = 0;
    // A step of the first day reported under the tutorial identifier "Tutorial"; 0 is its start.
    virtual void TutorialStep(int step) = 0;
    // The app-start event of the loading screen.
    virtual void AppStart() = 0;
    // The engine's own analytics, device statistics and performance reporting on or off.
    virtual void SetEngineAnalytics(bool enabled) = 0;
    // Asks the attribution service to forget this device.
    virtual void ForgetDevice() = 0;
};
