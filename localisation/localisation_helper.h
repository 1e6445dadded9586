#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "localisation/language.h"
#include "localisation/string_t.h"

namespace engine { template <class T> class TypeBuilder; }
class LocalisedTextBox;

// Owns the game's chosen language and the fonts that go with it, and puts the interface texts
// in place. The authoring side (push, pull, compile of the content's texts) lives in
// localisation_pipeline.h; it runs on the whole content from the command line, not in play.
class LocalisationHelper : public engine::Component {
public:
    using Language = LocalisationHelperTypes::Language;
    using StringTWrapper = ::StringTWrapper;

    // A font file and, for collections (.ttc), the face inside it.
    struct Font {
        std::string file;
        int faceIndex = 0;
        template <class V> void Fields(V& v) {
            v("file", file);
            v("faceIndex", faceIndex);
        }
        bool operator==(const Font&) const = default;
    };

    // Dialogue lines use defaultFont; loading texts, the welcome page and the deep-forest
    // title use altFont; the diary uses altFont2.
    struct FontSwitch {
        std::vector<Language> lang;
        Font defaultFont;
        Font altFont;
        Font altFont2;
        template <class V> void Fields(V& v) {
            v("lang", lang);
            v("defaultFont", defaultFont);
            v("altFont", altFont);
            v("altFont2", altFont2);
        }
    };

    struct FontSwitches {
        std::vector<FontSwitch> fontSwitches;
        template <class V> void Fields(V& v) { v("fontSwitches", fontSwitches); }
    };

    // The compiled text list: categories by position, texts numbered within each.
    struct CompliedText {
        struct Category {
            std::string name;
            std::vector<StringT> text;
            template <class V> void Fields(V& v) {
                v("name", name);
                v("text", text);
            }
        };
        std::vector<Category> category;
        template <class V> void Fields(V& v) { v("category", category); }
    };

    // One interface text on screen: its string and the text boxes that show it.
    struct UIStringBoxes {
        const StringT* text = nullptr;
        int useFontSwitch = 0;  // 1 defaultFont, 2 altFont, 3 altFont2, anything else: keep the font
        std::vector<LocalisedTextBox*> textBoxes;
    };

    static LocalisationHelper* instance;
    static Language language;
    static bool startLanguageCheck;

    std::vector<FontSwitch> fontSwitches;

    LocalisationHelper();
    ~LocalisationHelper() override;
    // The most recently woken helper is the instance; its fonts come from the content.
    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<LocalisationHelper>& t);

    // The font table of content/data/font_switches.json.
    bool LoadFontSwitches(std::string* error = nullptr);

    const FontSwitch& GetFontSwitch() const;
    void SetLanguage(int i);
    void SetStartLanguage(int i);
    void SetUIStrings(const std::vector<UIStringBoxes>& strings) const;

    static std::string ConvertHour(int hour);

    static StringT* SearchID(const std::string& id, StringTWrapper& wrapper);
    static void CopyStringT(StringT& base, const StringT* stringToCopy);
    static void SearchAndReplace(StringT& text, StringTWrapper& wrapper);
    // True when all thirteen built-in versions are present.
    static bool CheckName(const StringT& text);

    // At the world scene's start: settles the language from the welcome page's choice or the
    // "lang" preference, switches the texts to it and, for CUSTOM, loads the player's
    // translation. Returns the language for the saved record.
    static Language ApplyLanguageAtStart();
    // The same, storing the result in the loaded game (GameManager's start-up language step).
    static void ApplyStartLanguage();
    // Reads "customTranslation.json" and installs it; on failure logs why and keeps what was.
    static bool LoadStoredCustomTranslation();

    static std::filesystem::path FontSwitchesPath();
    // The language goes into the loaded game (SaveManager::save), when there is one.
    static void StoreLanguageInSave(int i);
};
