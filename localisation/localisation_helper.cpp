/*
 * Holds the language in play as static state and carries each change to the texts, the "lang"
 * preference and the loaded game. A choice made before the world scene goes through
 * SetStartLanguage, which raises a flag that ApplyLanguageAtStart uses up; without the flag the
 * preference decides. Fonts come from a table read when a helper wakes, and SetUIStrings combines
 * them with the current texts. The remaining functions look up, copy and check multi-language
 * texts and need no helper instance.
 */
#include "localisation/localisation_helper.h"

#include "core/game_services.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "localisation/custom_translation.h"
#include "localisation/localisation_settings.h"
#include "localisation/localised_text_box.h"
#include "persistence/save_manager.h"

LocalisationHelper* LocalisationHelper::instance = nullptr;
LocalisationHelper::Language LocalisationHelper::language = LocalisationHelper::Language::EN;
bool LocalisationHelper::startLanguageCheck = false;

namespace {
constexpr int CustomValue = static_cast<int>(StringT::Language::CUSTOM);

// Accepts 0 to 13, CUSTOM included. Integers from callers and preferences pass through here before
// they are cast to Language.
bool IsLanguage(int i) { return i >= 0 && i <= CustomValue; }
}  // namespace

LocalisationHelper::LocalisationHelper() = default;

LocalisationHelper::~LocalisationHelper() {
    // The check matters when a newer helper has already woken: destroying the older one must not
    // clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

void LocalisationHelper::Awake() {
    instance = this;
    if (fontSwitches.empty()) LoadFontSwitches();
}

void LocalisationHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LocalisationHelper::Describe(engine::TypeBuilder<LocalisationHelper>& t) {
    t.Method("SetLanguage", &LocalisationHelper::SetLanguage)
     .Method("SetStartLanguage", &LocalisationHelper::SetStartLanguage);
}

void LocalisationHelper::StoreLanguageInSave(int i) {
    // Does not check the range, so callers pass a language already checked. With no game loaded
    // the value is simply not stored here.
    if (SaveManager::save) SaveManager::save->language = static_cast<Language>(i);
}

void LocalisationHelper::ApplyStartLanguage() {
    const Language lang = ApplyLanguageAtStart();
    StoreLanguageInSave(static_cast<int>(lang));
}

std::filesystem::path LocalisationHelper::FontSwitchesPath() {
    return LocalisationSettings::ContentFolder() / "data" / "font_switches.json";
}

bool LocalisationHelper::LoadFontSwitches(std::string* error) {
    const auto path = FontSwitchesPath();
    auto text = engine::files::ReadFile(path);
    // Parsing goes into a local table, so a failed read leaves the fonts already loaded in place.
    FontSwitches table;
    std::string why;
    if (!text) why = "cannot read " + path.string();
    else if (!engine::FromJson(*text, table, &why)) why = path.string() + ": " + why;
    if (!why.empty()) {
        engine::LogError("Font switches not loaded: " + why);
        if (error) *error = why;
        return false;
    }
    fontSwitches = std::move(table.fontSwitches);
    return true;
}

const LocalisationHelper::FontSwitch& LocalisationHelper::GetFontSwitch() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const FontSwitch none;
    if (fontSwitches.empty()) return none;
    Language wanted = language;
    if (wanted == Language::CUSTOM) {
        // With no translation loaded the texts show English, so the fonts follow English.
        wanted = StringT::CustomTranslation ? StringT::CustomTranslation->fontStyle : Language::EN;
    }
    // The first entry that lists the language wins, so order matters when two entries name the
    // same one. A language listed nowhere gets the first entry's fonts.
    for (const auto& fs : fontSwitches)
        for (Language l : fs.lang)
            if (l == wanted) return fs;
    return fontSwitches.front();
}

void LocalisationHelper::SetLanguage(int i) {
    if (!IsLanguage(i)) {
        engine::LogWarning("Not a language: " + std::to_string(i));
        return;
    }
    // Choosing 13 from another language changes nothing yet: save, preference and texts keep the
    // old language. When CUSTOM is already active the call goes on and applies it again.
    if (i == CustomValue && language != Language::CUSTOM) {
        // The popup switches once a translation has been loaded.
        Services().popups().OpenTranslationPopup();
        return;
    }
    StoreLanguageInSave(i);
    language = static_cast<Language>(i);
    StringT::SetLanguage(i);
    engine::PlayerPrefs::SetInt("lang", i);
    engine::PlayerPrefs::Save();
}

void LocalisationHelper::SetStartLanguage(int i) {
    if (!IsLanguage(i)) {
        engine::LogWarning("Not a language: " + std::to_string(i));
        return;
    }
    language = static_cast<Language>(i);
    engine::PlayerPrefs::SetInt("lang", i);
    engine::PlayerPrefs::Save();
    // Tells the next ApplyLanguageAtStart that language already holds the choice. The loaded game
    // is not written here; ApplyStartLanguage does that.
    startLanguageCheck = true;
}

void LocalisationHelper::SetUIStrings(const std::vector<UIStringBoxes>& strings) const {
    engine::Log("UI String Setting");
    const FontSwitch& fonts = GetFontSwitch();
    for (const auto& s : strings) {
        for (LocalisedTextBox* box : s.textBoxes) {
            if (!box) continue;
            // The English version decides whether there is a text at all, whatever language is
            // shown. Without one the box keeps its words but still gets its font below.
            if (s.text && !s.text->EN.empty()) box->SetText(s.text->Get());
            switch (s.useFontSwitch) {
                case 1: box->SetFont(fonts.defaultFont); break;
                case 2: box->SetFont(fonts.altFont); break;
                case 3: box->SetFont(fonts.altFont2); break;
                default: break;
            }
        }
    }
    Services().diary().RefreshTexts();
}

// Expects hours from 0 to 24 and does not wrap others. For example 0 and 24 give "12am", 11 gives
// "11am", 12 gives "12pm" and 13 gives "1pm".
std::string LocalisationHelper::ConvertHour(int hour) {
    if (hour == 0 || hour == 24) return "12am";
    if (hour == 12) return "12pm";
    if (hour > 12 && hour < 24) return std::to_string(hour - 12) + "pm";
    return std::to_string(hour) + "am";
}

// Returns the first match as a pointer into the wrapper, valid only while its text list is not
// changed in size. Null means not found, which CopyStringT accepts.
StringT* LocalisationHelper::SearchID(const std::string& id, StringTWrapper& wrapper) {
    for (auto& s : wrapper.texts)
        if (s.ID == id) return &s;
    engine::Log("no stringt found: " + id);
    return nullptr;
}

void LocalisationHelper::CopyStringT(StringT& base, const StringT* stringToCopy) {
    if (!stringToCopy) {
        engine::Log("no string found:" + base.ID);
        return;
    }
    // Copies the thirteen built-in versions, English and empty ones included, so an empty source
    // version erases the one in base. The ID of base stays.
    for (int i = 0; i < StringT::BuiltInLanguageCount; ++i) {
        const auto lang = static_cast<Language>(i);
        base.Text(lang) = stringToCopy->Text(lang);
    }
}

void LocalisationHelper::SearchAndReplace(StringT& text, StringTWrapper& wrapper) {
    CopyStringT(text, SearchID(text.ID, wrapper));
}

bool LocalisationHelper::CheckName(const StringT& text) {
    for (int i = 0; i < StringT::BuiltInLanguageCount; ++i)
        if (IEnumerableExtension::IsEmpty(std::string_view(text.Text(static_cast<Language>(i))))) return false;
    return true;
}

LocalisationHelper::Language LocalisationHelper::ApplyLanguageAtStart() {
    if (startLanguageCheck) {
        // The flag counts once; the next start reads the preference again.
        startLanguageCheck = false;
    } else {
        int stored = engine::PlayerPrefs::GetInt("lang", 0);
        if (!IsLanguage(stored)) {
            // A damaged preference must not pick a text field that does not exist.
            engine::LogWarning("Stored language " + std::to_string(stored) + " is not a language; using English");
            stored = 0;
        }
        language = static_cast<Language>(stored);
        StringT::SetLanguage(stored);
    }
    // The result is not needed: if loading fails the language stays CUSTOM, and GetFontSwitch
    // falls back to English fonts when no translation is installed.
    if (language == Language::CUSTOM) LoadStoredCustomTranslation();
    return language;
}

bool LocalisationHelper::LoadStoredCustomTranslation() {
    std::string why;
    auto translation = CustomTranslation::Load(&why);
    if (!translation) {
        // Every text then shows English; the file stays as it is for the player to replace.
        engine::LogError(std::string(TranslationMessages::FileUnreadable) + ": " + why);
        return false;
    }
    StringT::CustomTranslation = std::move(translation);
    engine::Log("Custom translation loaded: " + StringT::CustomTranslation->languageName);
    return true;
}
