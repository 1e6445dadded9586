#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "localisation/string_t.h"

// Which English each translation was made from, so a changed English shows its translations as
// stale. Kept beside the content, one file per family: content/localisation/sources/<family>.json,
//   {"family": "ui", "texts": {"UI_OK": {"<hash of the English>": ["SP", "FR", ...]}, ...}}
// The hash is FNV-1a (64 bits, 16 hex digits) of the English text's UTF-8 bytes. The tables and
// the content files keep their formats; a file that is missing means no translation is known.
struct TranslationSources {
    enum class State { Untranslated, Current, Stale };

    // text ID -> language -> hash of the English the translation was made from
    std::map<std::string, std::map<StringT::Language, std::string>> texts;

    static std::string HashOf(std::string_view english);
    static std::filesystem::path PathIn(const std::filesystem::path& content, const std::string& family);

    // An absent file gives an empty record; a damaged one gives nothing, with `error` saying why.
    static std::optional<TranslationSources> Load(const std::filesystem::path& file, std::string* error = nullptr);
    bool Store(const std::filesystem::path& file, const std::string& family, std::string* error = nullptr) const;

    // A translation with no record counts as stale: nobody can say which English it follows.
    State Of(const StringT& text, StringT::Language lang) const;
    // Takes the text's present English as the source of every version it has, and forgets the
    // languages it has none in. True when anything changed.
    bool Record(const StringT& text);
    // After a pull turned `before` into `after`: a version that changed, or has no record, was
    // made from the present English; a version that came back unchanged keeps its record, so a
    // stale translation stays stale until it is translated again.
    bool Take(const StringT& before, const StringT& after);
    // The same as Record, for the versions that have no record yet.
    bool RecordMissing(const StringT& text);
};
