/*
 * Fills text boxes when their components start. LocalisedText shows the display language's version
 * through StringT::Get, while LocalText chooses by the device language alone through TextFor. The
 * first LocalisedText to start also settles the language for the process before it fills its box,
 * and the shared loadedLang flag keeps later starts from repeating that.
 */
#include "localisation/localised_text.h"

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "localisation/local_text.h"
#include "localisation/localisation_helper.h"
#include "localisation/localised_text_box.h"

bool LocalisedText::loadedLang = false;

namespace {
// Only the language of the saved game is needed here; the reader ignores the rest of it.
struct SavedLanguage {
    int language = 0;
    template <class V> void Fields(V& v) { v("language", language); }
};
}  // namespace

StringT::Language LocalisedText::StartLanguage() {
    const std::string save = engine::PlayerPrefs::GetString("save", "");
    if (!save.empty() && save != "newSave") {
        SavedLanguage saved;
        // A save that does not parse, or whose number lies outside 0 to CUSTOM, is passed over and
        // the device's language is used.
        if (engine::FromJson(save, saved) && saved.language >= 0 &&
            saved.language <= static_cast<int>(StringT::Language::CUSTOM))
            return static_cast<StringT::Language>(saved.language);
    }
    return DeviceGameLanguage(DeviceMapping::Full);
}

void LocalisedText::Describe(engine::TypeBuilder<LocalisedText>& t) { t.Field("text", &LocalisedText::text); }

LocalisedTextBox* LocalisedText::TextComponent() const {
    // A component without an object has nothing to search, so it gets null, which StartWith
    // accepts.
    return gameObject() ? GetComponent<LocalisedTextBox>() : nullptr;
}

void LocalisedText::Start() { StartWith(TextComponent()); }

void LocalisedText::StartWith(LocalisedTextBox* box) {
    if (!loadedLang) {
        const std::string save = engine::PlayerPrefs::GetString("save", "");
        const bool existing = !save.empty() && save != "newSave";
        const StringT::Language lang = StartLanguage();
        LocalisationHelper::language = static_cast<LocalisationHelper::Language>(static_cast<int>(lang));
        // Only a new player's language is written to the preference; with an existing save the
        // language comes from the save and "lang" is left alone.
        if (!existing) {
            engine::PlayerPrefs::SetInt("lang", static_cast<int>(lang));
            engine::PlayerPrefs::Save();
        }
        loadedLang = true;
    }
    if (box) box->SetText(text.Get());
}

// Chinese with no script named counts as simplified, and device languages without a case get
// English. The reference points into `text` and lives no longer than it.
const std::string& LocalText::TextFor(const StringT& text, engine::SystemLanguage device) {
    using S = engine::SystemLanguage;
    switch (device) {
        case S::Chinese:
        case S::ChineseSimplified: return text.CNSimplified;
        case S::ChineseTraditional: return text.CNTaiwan;
        case S::French: return text.FR;
        case S::German: return text.GER;
        case S::Italian: return text.ITA;
        case S::Japanese: return text.JPN;
        case S::Korean: return text.KOR;
        case S::Portuguese: return text.ptBR;
        case S::Russian: return text.RU;
        case S::Spanish: return text.SP;
        case S::Thai: return text.THAI;
        default: return text.EN;
    }
}

void LocalText::Describe(engine::TypeBuilder<LocalText>& t) { t.Field("text", &LocalText::text); }

LocalisedTextBox* LocalText::TextComponent() const {
    return gameObject() ? GetComponent<LocalisedTextBox>() : nullptr;
}

void LocalText::Start() { StartWith(TextComponent()); }

void LocalText::StartWith(LocalisedTextBox* box) {
    if (box) box->SetText(TextFor(text, engine::DeviceLanguage()));
}
