#pragma once
#include <string_view>

namespace engine {

// The languages the device can report, as far as the game needs to tell them apart. A desktop
// has no single "device language": it is read from the locale variables a POSIX desktop sets.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,             // "zh" with no region or script
    ChineseSimplified,   // zh_CN, zh_SG, zh-Hans
    ChineseTraditional,  // zh_TW, zh_HK, zh_MO, zh-Hant
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Malay,
    Other,
};

// LANGUAGE (its first entry), then LC_ALL, LC_MESSAGES and LANG, the first one that names a
// real language ("C" and "POSIX" say nothing about the player).
SystemLanguage DeviceLanguage();

// One locale name such as "pt_BR.UTF-8", "zh_TW", "sr@latin" or "zh-Hant-TW".
SystemLanguage LanguageFromLocale(std::string_view locale);

}  // namespace engine
