/*
 * Works out the player's language from the POSIX locale variables. DeviceLanguage chooses which
 * variable to believe, and LanguageFromLocale cuts the name down to language and region and
 * matches them in lower case.
 */
#include "engine/platform/locale.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool SaysNothing(std::string_view locale) {
    // The prefix covers forms such as "C.UTF-8", which DeviceLanguage passes in uncut.
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Encoding and modifier tell us nothing: "de_DE.UTF-8@euro" is German.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (SaysNothing(locale)) return SystemLanguage::Unknown;
    const std::string name = Lower(locale);
    const auto sep = name.find_first_of("_-");
    const std::string lang = name.substr(0, sep);
    // "zh_TW" splits into "zh" and "tw"; a bare "zh" leaves this empty.
    const std::string rest = sep == std::string::npos ? "" : name.substr(sep + 1);

    if (lang == "zh") {
        if (rest.empty()) return SystemLanguage::Chinese;
        // The script is matched as a prefix because "zh-Hant-TW" leaves "hant-tw" here.
        if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (lang == "en") return SystemLanguage::English;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "it") return SystemLanguage::Italian;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "ru") return SystemLanguage::Russian;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "th") return SystemLanguage::Thai;
    if (lang == "ms") return SystemLanguage::Malay;
    return SystemLanguage::Other;
}

SystemLanguage DeviceLanguage() {
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view first(list);
        // "pt_BR:en" gives "pt_BR"; later entries are not tried.
        first = first.substr(0, first.find(':'));
        if (!SaysNothing(first)) return LanguageFromLocale(first);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A language without a value of its own still ends the search: "sv_SE" gives Other.
        if (value && !SaysNothing(value)) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
