#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/locale.h"
#include "localisation/language.h"

struct CustomTranslation;
class CustomTranslationLoad;

// A custom translation's row: the text ID it was made for and the player's text.
struct CustomStringT {
    std::string ID;
    std::string text;

    CustomStringT() = default;
    CustomStringT(std::string id, std::string t) : ID(std::move(id)), text(std::move(t)) {}

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("text", text);
    }
    bool operator==(const CustomStringT&) const = default;
};

struct CustomStringTWrapper {
    std::vector<CustomStringT> texts;
    template <class V> void Fields(V& v) { v("texts", texts); }
};

struct StringTWrapper;

// Every text the player reads: a stable ID, its place in the compiled text list, and the text
// in each built-in language. Get() gives the display language's version, English when that
// one is missing.
struct StringT {
    // One enumeration for the display language, the stored language and the fonts: the
    // numbering lives in records and in the "lang" preference and never changes.
    using Language = LocalisationHelperTypes::Language;
    static constexpr int BuiltInLanguageCount = 13;

    int categoryID = 0;
    int internalID = 0;
    std::string ID;
    std::string EN, SP, FR, ptBR, RU, CNSimplified, CNTaiwan, JPN, GER, ITA, KOR, THAI, MY;

    template <class V> void Fields(V& v) {
        v("categoryID", categoryID);
        v("internalID", internalID);
        v("ID", ID);
        v("EN", EN);
        v("SP", SP);
        v("FR", FR);
        v("ptBR", ptBR);
        v("RU", RU);
        v("CNSimplified", CNSimplified);
        v("CNTaiwan", CNTaiwan);
        v("JPN", JPN);
        v("GER", GER);
        v("ITA", ITA);
        v("KOR", KOR);
        v("THAI", THAI);
        v("MY", MY);
    }

    StringT() = default;
    StringT(std::string id, std::string en, std::string sp, std::string fr, std::string ptbr, std::string ru,
            std::string cnSimplified, std::string cnTaiwan, std::string jpn, std::string ger, std::string ita,
            std::string kor, std::string thai, std::string my);
    // Copies the ID and the texts, not the compiled position: the copy is a new text that has
    // not been numbered yet. (Plain C++ copies keep everything, as containers expect.)
    static StringT CopyOf(const StringT& other);

    bool operator==(const StringT&) const = default;

    // The text in the display language; English when that version is empty. The reference
    // stays valid until this entry or the custom translation changes.
    const std::string& Get() const;
    operator const std::string&() const { return Get(); }
    const std::string& GetCustomString() const;

    // The version of one built-in language (CUSTOM and values outside the range give EN's).
    std::string& Text(Language lang);
    const std::string& Text(Language lang) const;

    void Clear();

    // The display language for the whole process. Setting it writes the "lang" preference and
    // saves the preferences at once.
    static Language language;
    static void SetLanguage(int lang);
    static void SetLanguage(Language lang);

    // The player's translation, when one is loaded. Only one is held; loading another
    // replaces it.
    static std::shared_ptr<::CustomTranslation> CustomTranslation;

    // Starts fetching the player's sheet named by an address or a key (the download, then the
    // parse, stepped once per frame). Nothing changes until the caller applies the result.
    static std::shared_ptr<CustomTranslationLoad> LoadCustomTranslation(const std::string& docKey);

    // First entry with exactly this ID; logs the miss and gives null.
    static StringT* SearchID(const std::string& id, StringTWrapper& wrapper);

    static void BakeInternalID(StringT& s, int internalID, int categoryID);
    static void BakeInternalID(std::vector<StringT*>& list, int categoryID);
    static void BakeInternalID(std::vector<std::vector<StringT*>>& lists);
    static void ResetInternalID(std::vector<StringT*>& list);
    // Orders by category, then by index in the category.
    static int SortStrings(const StringT& a, const StringT& b);

    // The starting point of a player's sheet: the compiled texts in lookup order, compact.
    // The file goes into `folder` (the game's own content, never the player's data folder,
    // where the same name is the player's loaded translation).
    static bool ExportCustomTranslation(StringTWrapper wrapper, const std::filesystem::path& folder,
                                        std::string* error = nullptr);
};

// A table file: {"texts": [StringT, ...]}. The optional "review" list names the texts whose
// translations a translator should look at again; readers that do not know it ignore it.
struct StringTWrapper {
    struct Review {
        std::string ID;
        std::vector<std::string> languages;
        template <class V> void Fields(V& v) {
            v("ID", ID);
            v("languages", languages);
        }
        bool operator==(const Review&) const = default;
    };

    std::vector<StringT> texts;
    std::optional<std::vector<Review>> review;

    template <class V> void Fields(V& v) {
        v("texts", texts);
        v("review", review);
    }

    // A bare name is taken as the data folder + "/" + name + ".json"; with
    // overrideDefaultPath the path is used as given.
    bool ExportAsFile(const std::string& path, bool overrideDefaultPath = false, bool indented = false,
                      std::string* error = nullptr) const;
    static std::optional<StringTWrapper> FromFile(const std::string& path, bool overrideDefaultPath = false,
                                                  std::string* error = nullptr);
    static std::filesystem::path ResolvePath(const std::string& path, bool overrideDefaultPath);
};

// The language names as the table files spell them ("EN", "ptBR", ...); empty for CUSTOM.
const char* LanguageMember(StringT::Language lang);
std::optional<StringT::Language> LanguageFromMember(std::string_view member);

// The device language as a game language, in its two forms: the full one, and the one the
// first screens use, which leaves Thai players on English.
enum class DeviceMapping { Full, WithoutThai };
StringT::Language GameLanguageFor(engine::SystemLanguage device, DeviceMapping form);
StringT::Language DeviceGameLanguage(DeviceMapping form);
