#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "ui/ui_page.h"

// The options page: music and effects volume, notifications, the label saying what Pilco is
// doing, text size, reduced motion, the language (the thirteen and the player's own
// translation), the version, the battery, the last cloud save and the support lines.
//
// Later pages hang their buttons into `extraEntries` (a layout row under the language list):
// the code page, the transfer page, the support page and the credits each add their button
// there when they exist, and the row stays out of the layout while it is empty.
class OptionsUIPage : public UIPage {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Toggle> notificationToggle;
    engine::Ref<engine::Toggle> activityLabelToggle;
    engine::Ref<engine::Toggle> reducedMotionToggle;
    // One mark per text size step and per language (13 languages, then the custom one).
    std::vector<engine::Ref<engine::Object>> textSizeMarks;
    std::vector<engine::Ref<engine::Object>> languageMarks;
    engine::Ref<engine::TextBox> debugText;
    engine::Ref<engine::TextBox> versionText;
    engine::Ref<engine::Image> batteryFill;
    engine::Ref<engine::TextBox> savedText;
    engine::Ref<engine::Object> extraEntries;
    engine::Ref<engine::ScrollView> scroll;

    static void Describe(engine::TypeBuilder<OptionsUIPage>& t);

    void Start() override;
    void Open() override;
    void ApplyTexts() override;
    void UIUpdate() override;

    // Controls
    void MusicChanged(float v);
    void SoundChanged(float v);
    void NotificationsChanged(bool on);
    void ActivityLabelChanged(bool on);
    void ReducedMotionChanged(bool on);
    void SetTextSize(int step);
    void SetLanguage(int language);
    void RefreshDebugText();
    // The language list marks the display language.
    void ApplyLanguageMark();

    // The record's volumes and "MUSIC_LEVEL" inside 0–1 (a damaged or edited store).
    static void ClampStoredVolumes();
    static std::string SavedAgoText(double minutes);

private:
    void FillIn();
    void Mark(std::vector<engine::Ref<engine::Object>>& marks, int chosen);
    std::size_t debugShown_ = static_cast<std::size_t>(-1);
    bool listening_ = false;
};
