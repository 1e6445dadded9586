/*
 * Reads and writes the interface choices in the player preferences, with no copy held here; only
 * the text size is pushed on, through the static TextBox::textScale.
 */
#include "ui/interface_settings.h"

#include <algorithm>

#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"

InterfaceSettings::TextSize InterfaceSettings::textSize() {
    // A damaged or edited preference falls back to the middle step.
    const int v = engine::PlayerPrefs::GetInt(kTextSizeKey, 1);
    // The range is checked before the cast, so a stored 7 gives Normal and not a value outside the
    // enum.
    return v >= 0 && v <= 2 ? static_cast<TextSize>(v) : TextSize::Normal;
}

void InterfaceSettings::SetTextSize(TextSize size) {
    engine::PlayerPrefs::SetInt(kTextSizeKey, static_cast<int>(size));
    engine::PlayerPrefs::Save();
    // Apply reads the size back from the preferences, so it has to follow SetInt.
    Apply();
}

float InterfaceSettings::TextScale(TextSize size) {
    switch (size) {
        case TextSize::Small: return 0.85f;
        case TextSize::Large: return 1.2f;
        default: return 1.0f;
    }
}

// Only a stored 1 means on; a missing key reads as off.
bool InterfaceSettings::ReducedMotion() { return engine::PlayerPrefs::GetInt(kReducedMotionKey, 0) == 1; }

void InterfaceSettings::SetReducedMotion(bool on) {
    engine::PlayerPrefs::SetInt(kReducedMotionKey, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

bool InterfaceSettings::ActivityLabel() { return engine::PlayerPrefs::GetInt(kActivityLabelKey, 0) == 1; }

void InterfaceSettings::SetActivityLabel(bool on) {
    engine::PlayerPrefs::SetInt(kActivityLabelKey, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void InterfaceSettings::Apply() { engine::TextBox::textScale = TextScale(textSize()); }
