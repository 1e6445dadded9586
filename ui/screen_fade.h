#pragma once
#include <functional>

// The full-screen cover that hides a switch of activity, page or scene. Blackout provides it.
class ScreenFade {
public:
    virtual ~ScreenFade() = default;
    // Fades to black, then calls `then`; with no cover on screen, calls it at once.
    virtual void FadeToBlackThen(std::function<void()> then) = 0;
    // Back to the scene; `instant` skips the fade (the time-lapse).
    virtual void FadeIn(bool instant) = 0;
    virtual bool InProgress() = 0;
};

// Blackout as the screen fade (ui/blackout_fade.cpp).
class BlackoutFade final : public ScreenFade {
public:
    void FadeToBlackThen(std::function<void()> then) override;
    void FadeIn(bool instant) override;
    bool InProgress() override;
};
