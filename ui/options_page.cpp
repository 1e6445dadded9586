/*
 * Fills the options page from the stored settings and carries each change back to where it takes
 * effect. Opening the page adds the control listeners once, clamps the stored volumes and then
 * sets the controls without notifying them, so filling in never passes for a player's change.
 * After that, each slider or toggle calls its handler, which updates the save record, a running
 * service or InterfaceSettings. The handlers cope with a missing save record, and those whose
 * setting belongs in it ask GameManager for a delayed save.
 */
#include "ui/options_page.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/prefs.h"
#include "localisation/localisation_helper.h"
#include "persistence/save_manager.h"
#include "ui/debug_overlay.h"
#include "ui/interface_settings.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

#ifndef PILCO_VERSION
// Used when the build defines no version; the page then shows "0 (0)" after its label.
#define PILCO_VERSION "0"
#endif

namespace {
// As the audio reads them: a value that is not a number counts as silence.
float Clamped(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }

void DelaySave() {
    if (GameManager::instance) GameManager::instance->DelaySave();
}

// Replaces the first match only, and returns the text unchanged when there is none.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}
}  // namespace

void OptionsUIPage::Describe(engine::TypeBuilder<OptionsUIPage>& t) {
    t.Inherit<UIPage>()
        .Field("musicSlider", &OptionsUIPage::musicSlider)
        .Field("soundSlider", &OptionsUIPage::soundSlider)
        .Field("notificationToggle", &OptionsUIPage::notificationToggle)
        .Field("activityLabelToggle", &OptionsUIPage::activityLabelToggle)
        .Field("reducedMotionToggle", &OptionsUIPage::reducedMotionToggle)
        .Field("textSizeMarks", &OptionsUIPage::textSizeMarks)
        .Field("languageMarks", &OptionsUIPage::languageMarks)
        .Field("debugText", &OptionsUIPage::debugText)
        .Field("versionText", &OptionsUIPage::versionText)
        .Field("batteryFill", &OptionsUIPage::batteryFill)
        .Field("savedText", &OptionsUIPage::savedText)
        .Field("extraEntries", &OptionsUIPage::extraEntries)
        .Field("scroll", &OptionsUIPage::scroll)
        .Method("SetTextSize", &OptionsUIPage::SetTextSize)
        .Method("SetLanguage", &OptionsUIPage::SetLanguage);
}

void OptionsUIPage::ClampStoredVolumes() {
    if (auto* s = SaveManager::save.get()) {
        s->_volumn = Clamped(s->_volumn);
        s->_sfx = Clamped(s->_sfx);
    }
    if (engine::PlayerPrefs::HasKey("MUSIC_LEVEL")) {
        const float v = engine::PlayerPrefs::GetFloat("MUSIC_LEVEL", 0.5f);
        // Writes only when clamping changes the value: 1.7 becomes 1, while 0.4 is left alone. A
        // NaN becomes 0 and also passes this test, since NaN compares unequal to everything.
        if (Clamped(v) != v) engine::PlayerPrefs::SetFloat("MUSIC_LEVEL", Clamped(v));
    }
}

void OptionsUIPage::Start() {
    // Listeners are added once: the page object may be switched on and off many times.
    if (listening_) return;
    listening_ = true;
    if (musicSlider) musicSlider->onValueChanged.AddListener([this](float v) { MusicChanged(v); });
    if (soundSlider) soundSlider->onValueChanged.AddListener([this](float v) { SoundChanged(v); });
    if (notificationToggle) notificationToggle->onValueChanged.AddListener([this](bool on) { NotificationsChanged(on); });
    if (activityLabelToggle) activityLabelToggle->onValueChanged.AddListener([this](bool on) { ActivityLabelChanged(on); });
    if (reducedMotionToggle) reducedMotionToggle->onValueChanged.AddListener([this](bool on) { ReducedMotionChanged(on); });
}

void OptionsUIPage::Open() {
    UIPage::Open();
    // Makes sure the listeners exist before the page is used; listening_ makes a further call to
    // Start harmless.
    Start();
    FillIn();
    if (scroll) scroll->SetNormalizedPosition({0, 0});
}

void OptionsUIPage::FillIn() {
    ClampStoredVolumes();
    if (const auto* s = SaveManager::save.get()) {
        // The sliders show what the audio service is using, not the record's fields. Setting them
        // with notification would run MusicChanged and SoundChanged, which would play the tap and
        // request a save each time the page opens.
        if (musicSlider) musicSlider->SetValueWithoutNotify(Services().audio().MusicVolume());
        if (soundSlider) soundSlider->SetValueWithoutNotify(Services().audio().EffectsVolume());
        if (notificationToggle) notificationToggle->SetIsOnWithoutNotify(s->_notification);
    }
    if (activityLabelToggle) activityLabelToggle->SetIsOnWithoutNotify(InterfaceSettings::ActivityLabel());
    if (reducedMotionToggle) reducedMotionToggle->SetIsOnWithoutNotify(InterfaceSettings::ReducedMotion());
    // The enum value serves as the index into the marks, so the marks must be listed in the enum's
    // order.
    Mark(textSizeMarks, static_cast<int>(InterfaceSettings::textSize()));
    Mark(languageMarks, static_cast<int>(LocalisationHelper::language));
    // A row that no page has put a button into yet stays out of the layout.
    if (extraEntries) extraEntries->SetActive(!extraEntries->children().empty());
    ApplyTexts();
}

void OptionsUIPage::ApplyTexts() {
    if (versionText) versionText->text = UIString("UI_OPTIONS_VERSION") + " " + PILCO_VERSION + " (" + PILCO_VERSION + ")";
    // Clamped so that a reading outside 0 to 1 still gives a valid fill; -1, for example, shows as
    // empty.
    if (batteryFill) batteryFill->fillAmount = std::clamp(Services().device().BatteryLevel(), 0.0f, 1.0f);
    if (savedText) {
        const engine::DateTime last = SaveManager::LastCloudSave();
        // A game never saved to the cloud keeps the day numbers' zero (the last days of 1899).
        const bool never = last.Ticks() == 0 || last.ToOADate() <= 0;
        savedText->text = never ? std::string() : SavedAgoText((GameManager::CurrentTime() - last).TotalMinutes());
    }
    RefreshDebugText();
}

// Fractions are cut off and hours are the largest unit: 59.9 gives 59 minutes, 60 gives 1 hour and
// 3000 gives 50 hours. A save time ahead of the clock counts as 0 minutes.
std::string OptionsUIPage::SavedAgoText(double minutes) {
    if (minutes < 0) minutes = 0;
    if (minutes < 60) return Replace(UIString("UI_OPTIONS_SAVED_MINUTES"), "{0}", std::to_string(static_cast<int>(minutes)));
    return Replace(UIString("UI_OPTIONS_SAVED_HOURS"), "{0}", std::to_string(static_cast<int>(minutes / 60)));
}

void OptionsUIPage::RefreshDebugText() {
    if (!debugText) return;
    const auto& lines = DebugOverlay::Lines();
    // The line count decides whether the text is rebuilt, which keeps the repeated calls from
    // UIUpdate cheap. debugShown_ starts at the largest size_t, so the first call fills the field
    // even when there are no lines.
    if (lines.size() == debugShown_) return;
    debugShown_ = lines.size();
    std::string all;
    // The newest lines are the ones support asks about; the field shows the last few.
    const std::size_t first = lines.size() > 12 ? lines.size() - 12 : 0;
    // With 20 lines, first is 8 and the lines at 8 to 19 are shown; with 12 or fewer, all are.
    for (std::size_t i = first; i < lines.size(); ++i) all += lines[i] + "\n";
    debugText->text = all;
}

void OptionsUIPage::UIUpdate() { RefreshDebugText(); }

// Switches every mark, so the old choice clears as the new one lights. An index beyond the list
// leaves them all off.
void OptionsUIPage::Mark(std::vector<engine::Ref<engine::Object>>& marks, int chosen) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(static_cast<int>(i) == chosen);
}

void OptionsUIPage::ApplyLanguageMark() { Mark(languageMarks, static_cast<int>(LocalisationHelper::language)); }

// The level goes to three places that must agree: the save record, the audio service and the
// MUSIC_LEVEL preference. SoundChanged has no preference to keep in step.
void OptionsUIPage::MusicChanged(float v) {
    v = Clamped(v);
    if (auto* s = SaveManager::save.get()) s->_volumn = v;
    // The music follows in the same frame.
    Services().audio().SetMusicVolume(v);
    engine::PlayerPrefs::SetFloat("MUSIC_LEVEL", v);
    DelaySave();
}

void OptionsUIPage::SoundChanged(float v) {
    v = Clamped(v);
    if (auto* s = SaveManager::save.get()) s->_sfx = v;
    Services().audio().SetEffectsVolume(v);
    // A tap at the new volume, so the player hears what was chosen.
    Services().audio().PlayEffect("Tap");
    DelaySave();
}

void OptionsUIPage::NotificationsChanged(bool on) {
    if (auto* s = SaveManager::save.get()) s->_notification = on;
    if (on) {
        Services().notifications().ScheduleFarmReminder();
    } else {
        // Cancelling works by id, so a new kind of notification that this toggle should silence
        // needs its id added here.
        for (int id : {777, 69, 70, 71, 666}) Services().notifications().Cancel(id);
        Services().notifications().ClearDelivered();
    }
    DelaySave();
}

void OptionsUIPage::ActivityLabelChanged(bool on) {
    InterfaceSettings::SetActivityLabel(on);
    if (UIController* ui = UIController::instance) ui->ApplyUiStrings();
}

void OptionsUIPage::ReducedMotionChanged(bool on) { InterfaceSettings::SetReducedMotion(on); }

void OptionsUIPage::SetTextSize(int step) {
    // Checked before the cast, so no value outside the three steps reaches InterfaceSettings.
    if (step < 0 || step > 2) return;
    InterfaceSettings::SetTextSize(static_cast<InterfaceSettings::TextSize>(step));
    Mark(textSizeMarks, step);
}

void OptionsUIPage::SetLanguage(int language) {
    if (language < 0 || language > static_cast<int>(LocalisationHelper::Language::CUSTOM)) return;
    if (LocalisationHelper* helper = LocalisationHelper::instance) {
        helper->SetLanguage(language);
    } else {
        // Without a helper in the scene the language still changes; only the fonts stay.
        LocalisationHelper::StoreLanguageInSave(language);
        // CUSTOM has no built-in texts to switch to here, so the popup opens and the display
        // language is left as it was.
        if (language != static_cast<int>(LocalisationHelper::Language::CUSTOM)) {
            LocalisationHelper::language = static_cast<LocalisationHelper::Language>(language);
            StringT::SetLanguage(language);
        } else {
            Services().popups().OpenTranslationPopup();
        }
    }
    // Marks the language now in use rather than the one asked for, so the mark does not move when
    // the choice did not change LocalisationHelper::language.
    Mark(languageMarks, static_cast<int>(LocalisationHelper::language));
    if (UIController* ui = UIController::instance) ui->ApplyUiStrings();
    // The bag writes its item names itself: they follow the new language too.
    Services().inventoryScreens().RefreshGrids();
    DelaySave();
}
