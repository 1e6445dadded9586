#pragma once

// Two settings players of cosy games ask for, kept in the preferences: the size of every text
// of the interface (three steps) and reduced motion (no bounces or wobbles; plain fades instead
// of the circle wipe). Also whether the label saying what Pilco is doing stays on screen.
class InterfaceSettings {
public:
    enum class TextSize { Small = 0, Normal = 1, Large = 2 };

    static constexpr const char* kTextSizeKey = "textSize";
    static constexpr const char* kReducedMotionKey = "reducedMotion";
    static constexpr const char* kActivityLabelKey = "activityLabel";

    static TextSize textSize();
    static void SetTextSize(TextSize size);
    static float TextScale(TextSize size);

    static bool ReducedMotion();
    static void SetReducedMotion(bool on);

    static bool ActivityLabel();
    static void SetActivityLabel(bool on);

    // Reads the preferences into the interface (the text scale); at boot and after a change.
    static void Apply();
};
