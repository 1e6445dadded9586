/*
 * Remembers, for each translation of a text, a hash of the English it was made from, so that a
 * later change of the English shows which translations are out of date. Load and Store move this
 * record between memory and one JSON file per family. Record, Take and RecordMissing bring it up
 * to date under different rules, and Of compares it with a text as it is now. The three change
 * memory alone; Store has to follow for the file to change.
 */
#include "localisation/translation_sources.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"

namespace {
using Language = StringT::Language;

Language LanguageAt(int i) { return static_cast<Language>(i); }
}  // namespace

// An FNV-1a hash over the bytes, with 64-bit overflow as part of the method. The results are
// stored in files, so a change here would turn the recorded translations stale.
std::string TranslationSources::HashOf(std::string_view english) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Read as unsigned, because a signed byte above 127 would spread its sign over the upper bits
    // of h and give another hash.
    for (unsigned char c : english) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    // Sixteen hex digits, padded with zeros, and the closing null.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::filesystem::path TranslationSources::PathIn(const std::filesystem::path& content, const std::string& family) {
    return content / "localisation" / "sources" / (family + ".json");
}

std::optional<TranslationSources> TranslationSources::Load(const std::filesystem::path& file, std::string* error) {
    TranslationSources out;
    const auto text = engine::files::ReadFile(file);
    // A file that cannot be read gives an empty record and no error, so a family without one can
    // start from nothing.
    if (!text) return out;
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    auto bad = [&](const std::string& why) -> std::optional<TranslationSources> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    if (!doc.is_object() || !doc.contains("texts") || !doc["texts"].is_object()) return bad("no \"texts\" object");
    for (const auto& [id, hashes] : doc["texts"].items()) {
        if (!hashes.is_object()) return bad(id + " is not an object of hashes");
        for (const auto& [hash, langs] : hashes.items()) {
            if (!langs.is_array()) return bad(id + ": " + hash + " does not name a list of languages");
            for (const auto& l : langs) {
                const auto lang = l.is_string() ? LanguageFromMember(l.get<std::string>()) : std::nullopt;
                if (!lang || *lang == Language::EN) return bad(id + ": " + l.dump() + " is not a translated language");
                // The file groups languages under a hash, while memory maps language to hash. A
                // language listed under two hashes keeps the one that sorts last.
                out.texts[id][*lang] = hash;
            }
        }
    }
    return out;
}

bool TranslationSources::Store(const std::filesystem::path& file, const std::string& family, std::string* error) const {
    // One line per text, so a fold's diff shows which texts took new translations.
    std::string out = "{\n \"family\": " + nlohmann::json(family).dump() + ",\n \"texts\": {";
    bool first = true;
    for (const auto& [id, langs] : texts) {
        if (langs.empty()) continue;
        std::map<std::string, nlohmann::json> byHash;
        // Turns the record round for the file: three languages, two of them made from the same
        // English, give two hashes, one with a list of two. The first push_back turns the null
        // value into a list.
        for (const auto& [lang, hash] : langs) byHash[hash].push_back(LanguageMember(lang));
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        for (auto& [hash, list] : byHash) line[hash] = list;
        out += (first ? "\n  " : ",\n  ") + nlohmann::json(id).dump() + ": " + line.dump();
        first = false;
    }
    out += first ? "}\n}\n" : "\n }\n}\n";
    std::error_code ec;
    // The error code is not looked at here; without the folder, the write below is what fails.
    std::filesystem::create_directories(file.parent_path(), ec);
    // An unchanged record is not written again.
    if (const auto old = engine::files::ReadFile(file); old && *old == out) return true;
    return engine::files::WriteFileAtomic(file, out, error);
}

TranslationSources::State TranslationSources::Of(const StringT& text, Language lang) const {
    if (lang == Language::EN || text.Text(lang).empty()) return State::Untranslated;
    const auto it = texts.find(text.ID);
    // A translation without a record counts as stale, since nothing tells which English it was
    // made from.
    if (it == texts.end()) return State::Stale;
    const auto h = it->second.find(lang);
    return h != it->second.end() && h->second == HashOf(text.EN) ? State::Current : State::Stale;
}

// Declares the translations the text has now to be made from its present English, which also makes
// stale ones current. Entries of languages that are now empty are dropped.
bool TranslationSources::Record(const StringT& text) {
    const std::string hash = HashOf(text.EN);
    bool changed = false;
    auto& langs = texts[text.ID];
    for (int i = 1; i < StringT::BuiltInLanguageCount; ++i) {
        const Language lang = LanguageAt(i);
        if (text.Text(lang).empty()) {
            changed |= langs.erase(lang) > 0;
        } else if (auto it = langs.find(lang); it == langs.end() || it->second != hash) {
            langs[lang] = hash;
            changed = true;
        }
    }
    // The lookup above creates an entry even for a text without translations; it is removed again
    // here.
    if (langs.empty()) texts.erase(text.ID);
    return changed;
}

bool TranslationSources::Take(const StringT& before, const StringT& after) {
    const std::string hash = HashOf(after.EN);
    bool changed = false;
    for (int i = 1; i < StringT::BuiltInLanguageCount; ++i) {
        const Language lang = LanguageAt(i);
        // Looked up on every pass, because storing a hash further down may have created the entry
        // since.
        auto found = texts.find(after.ID);
        if (after.Text(lang).empty()) {
            if (found != texts.end()) changed |= found->second.erase(lang) > 0;
            continue;
        }
        const bool recorded = found != texts.end() && found->second.count(lang);
        // An unchanged translation keeps its old hash. If the English and one of two translations
        // changed together, the changed one becomes current and the other turns stale.
        if (recorded && before.Text(lang) == after.Text(lang)) continue;
        auto& h = texts[after.ID][lang];
        // A new entry starts as an empty string, which differs from any hash, so it counts as a
        // change.
        changed |= h != hash;
        h = hash;
    }
    if (auto found = texts.find(after.ID); found != texts.end() && found->second.empty()) texts.erase(found);
    return changed;
}

// Fills gaps and leaves existing hashes alone, so a translation that is stale by its recorded hash
// stays so, unlike with Record.
bool TranslationSources::RecordMissing(const StringT& text) {
    const std::string hash = HashOf(text.EN);
    bool changed = false;
    for (int i = 1; i < StringT::BuiltInLanguageCount; ++i) {
        const Language lang = LanguageAt(i);
        if (text.Text(lang).empty()) continue;
        auto& langs = texts[text.ID];
        if (!langs.count(lang)) {
            langs[lang] = hash;
            changed = true;
        }
    }
    return changed;
}
