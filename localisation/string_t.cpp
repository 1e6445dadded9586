/*
 * Holds the game's texts in their thirteen languages and moves them between memory, table files
 * and the display. Get follows the process-wide language, through the loaded custom translation
 * for CUSTOM, and falls back to English. The BakeInternalID functions give texts their category
 * and index, which ExportCustomTranslation sorts by, so numbering comes before export.
 * StringTWrapper reads and writes the table files, and the functions at the end map languages to
 * member names and device languages to game languages.
 */
#include "localisation/string_t.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "localisation/custom_translation.h"

StringT::Language StringT::language = StringT::Language::EN;
std::shared_ptr<CustomTranslation> StringT::CustomTranslation;

namespace {
// GetCustomString returns a reference even when no translation is loaded; this static string
// outlives the call, which a local one would not.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

StringT::StringT(std::string id, std::string en, std::string sp, std::string fr, std::string ptbr, std::string ru,
                 std::string cnSimplified, std::string cnTaiwan, std::string jpn, std::string ger, std::string ita,
                 std::string kor, std::string thai, std::string my)
    : ID(std::move(id)), EN(std::move(en)), SP(std::move(sp)), FR(std::move(fr)), ptBR(std::move(ptbr)),
      RU(std::move(ru)), CNSimplified(std::move(cnSimplified)), CNTaiwan(std::move(cnTaiwan)), JPN(std::move(jpn)),
      GER(std::move(ger)), ITA(std::move(ita)), KOR(std::move(kor)), THAI(std::move(thai)), MY(std::move(my)) {}

StringT StringT::CopyOf(const StringT& other) {
    StringT copy = other;
    copy.categoryID = 0;
    copy.internalID = 0;
    return copy;
}

// Reuses the switch below. The cast leads to no write: the other overload only picks a member, and
// the result becomes const again.
const std::string& StringT::Text(Language lang) const { return const_cast<StringT*>(this)->Text(lang); }

std::string& StringT::Text(Language lang) {
    switch (lang) {
        case Language::SP: return SP;
        case Language::FR: return FR;
        case Language::ptBR: return ptBR;
        case Language::RU: return RU;
        case Language::CNSimplified: return CNSimplified;
        case Language::CNTaiwan: return CNTaiwan;
        case Language::JPN: return JPN;
        case Language::GER: return GER;
        case Language::ITA: return ITA;
        case Language::KOR: return KOR;
        case Language::THAI: return THAI;
        case Language::MY: return MY;
        default: return EN;
    }
}

const std::string& StringT::GetCustomString() const {
    if (!CustomTranslation) return Empty();
    return CustomTranslation->GetString(*this);
}

const std::string& StringT::Get() const {
    const std::string* text = &EN;
    // Starting from EN, a language value outside the enumeration shows English. An empty version
    // does too: with ITA set and no Italian text, the result is EN, which may itself be empty.
    if (language == Language::CUSTOM) text = &GetCustomString();
    else if (language > Language::EN && language < Language::CUSTOM) text = &Text(language);
    return text->empty() ? EN : *text;
}

void StringT::Clear() {
    ID.clear();
    for (int i = 0; i < BuiltInLanguageCount; ++i) Text(static_cast<Language>(i)).clear();
}

void StringT::SetLanguage(int lang) { SetLanguage(static_cast<Language>(lang)); }

void StringT::SetLanguage(Language lang) {
    language = lang;
    engine::PlayerPrefs::SetInt("lang", static_cast<int>(lang));
    engine::PlayerPrefs::Save();
}

// The pointer leads into wrapper.texts, so it holds only until that vector reallocates or is
// destroyed.
StringT* StringT::SearchID(const std::string& id, StringTWrapper& wrapper) {
    for (auto& s : wrapper.texts)
        if (s.ID == id) return &s;
    engine::Log("No StringT found with ID: " + id);
    return nullptr;
}

void StringT::BakeInternalID(StringT& s, int internalID, int categoryID) {
    s.internalID = internalID;
    s.categoryID = categoryID;
}

void StringT::BakeInternalID(std::vector<StringT*>& list, int categoryID) {
    for (std::size_t i = 0; i < list.size(); ++i) BakeInternalID(*list[i], static_cast<int>(i), categoryID);
}

// The outer index is the category, the inner one the place in it: for {{a, b}, {c}}, a gets
// category 0 index 0, b category 0 index 1, c category 1 index 0. An empty list still uses up its
// category number.
void StringT::BakeInternalID(std::vector<std::vector<StringT*>>& lists) {
    for (std::size_t c = 0; c < lists.size(); ++c) BakeInternalID(lists[c], static_cast<int>(c));
}

// 0 and 0 is also the position of the first text of the first list, so it does not mark a text as
// unnumbered.
void StringT::ResetInternalID(std::vector<StringT*>& list) {
    for (auto* s : list) BakeInternalID(*s, 0, 0);
}

int StringT::SortStrings(const StringT& a, const StringT& b) {
    if (a.categoryID != b.categoryID) return a.categoryID < b.categoryID ? -1 : 1;
    if (a.internalID != b.internalID) return a.internalID < b.internalID ? -1 : 1;
    engine::Log("same ID ");
    return 0;
}

// The wrapper comes by value, so sorting it and dropping its review notes leave the caller's table
// alone.
bool StringT::ExportCustomTranslation(StringTWrapper wrapper, const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    const auto data = engine::files::DataFolder();
    // equivalent compares the folders themselves, so another spelling of the data folder or a link
    // to it is caught too. With the error code, a failed lookup does not throw; a folder that does
    // not exist yet passes.
    if (std::filesystem::exists(folder, ec) && std::filesystem::equivalent(folder, data, ec)) {
        // The same name in the data folder is the player's loaded translation.
        if (error) *error = "the sheet template never goes into the data folder";
        return false;
    }
    // The sort is stable, so texts with the same position keep the order they came in.
    std::stable_sort(wrapper.texts.begin(), wrapper.texts.end(),
                     [](const StringT& a, const StringT& b) { return SortStrings(a, b) < 0; });
    wrapper.review.reset();
    const auto path = folder / "customTranslation.json";
    if (!engine::files::WriteFileAtomic(path, engine::ToJson(wrapper), error)) return false;
    engine::Log("Exported to " + path.string());
    return true;
}

std::filesystem::path StringTWrapper::ResolvePath(const std::string& path, bool overrideDefaultPath) {
    if (overrideDefaultPath) return path;
    // Joined as text, not with the path operator: a name starting with "/" still lands under the
    // data folder, where the operator would take it from the root.
    return engine::files::DataFolder().string() + "/" + path + ".json";
}

bool StringTWrapper::ExportAsFile(const std::string& path, bool overrideDefaultPath, bool indented,
                                  std::string* error) const {
    const auto file = ResolvePath(path, overrideDefaultPath);
    std::string text = indented ? engine::ToJsonPretty(*this) : engine::ToJson(*this);
    if (indented) text.push_back('\n');
    if (!engine::files::WriteFileAtomic(file, text, error)) return false;
    engine::Log("Exported to " + file.string());
    return true;
}

std::optional<StringTWrapper> StringTWrapper::FromFile(const std::string& path, bool overrideDefaultPath,
                                                       std::string* error) {
    const auto file = ResolvePath(path, overrideDefaultPath);
    auto text = engine::files::ReadFile(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    StringTWrapper wrapper;
    std::string why;
    if (!engine::FromJson(*text, wrapper, &why)) {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    }
    return wrapper;
}

const char* LanguageMember(StringT::Language lang) {
    // Indexed by the language's number, so the order must follow the enumeration and the count
    // must match BuiltInLanguageCount.
    static const char* names[] = {"EN", "SP", "FR", "ptBR", "RU", "CNSimplified", "CNTaiwan",
                                  "JPN", "GER", "ITA", "KOR", "THAI", "MY"};
    const int i = static_cast<int>(lang);
    return i >= 0 && i < StringT::BuiltInLanguageCount ? names[i] : "";
}

std::optional<StringT::Language> LanguageFromMember(std::string_view member) {
    for (int i = 0; i < StringT::BuiltInLanguageCount; ++i)
        if (member == LanguageMember(static_cast<StringT::Language>(i))) return static_cast<StringT::Language>(i);
    return std::nullopt;
}

// Keep the cases in step with LocalText::TextFor, which makes the same choice on the texts
// themselves. No device language leads to MY or CUSTOM.
StringT::Language GameLanguageFor(engine::SystemLanguage device, DeviceMapping form) {
    using L = StringT::Language;
    using S = engine::SystemLanguage;
    switch (device) {
        case S::Chinese:
        case S::ChineseSimplified: return L::CNSimplified;
        case S::ChineseTraditional: return L::CNTaiwan;
        case S::French: return L::FR;
        case S::German: return L::GER;
        case S::Italian: return L::ITA;
        case S::Japanese: return L::JPN;
        case S::Korean: return L::KOR;
        case S::Portuguese: return L::ptBR;
        case S::Russian: return L::RU;
        case S::Spanish: return L::SP;
        case S::Thai: return form == DeviceMapping::Full ? L::THAI : L::EN;
        default: return L::EN;
    }
}

StringT::Language DeviceGameLanguage(DeviceMapping form) { return GameLanguageFor(engine::DeviceLanguage(), form); }
