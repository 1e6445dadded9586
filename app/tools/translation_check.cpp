/*
 * Checks translated texts against their English and against per-language glossaries, and gathers
 * what it finds in one report. The glossaries are read first, because each translation is then
 * compared with the terms of its own language. Every text family is loaded and walked after that,
 * matching layout tokens and noting names rendered differently. What was noted on the walk becomes
 * findings at the end: a missing glossary is a problem, while an unused rendering is only a
 * warning. A bad file, term or family is reported and the check goes on, so one run shows as much
 * as it can.
 */
#include "app/tools/translation_check.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "localisation/text_families.h"

namespace fs = std::filesystem;

// Scans once from left to right. "{0} <b>x</b>" gives "{0}", "<b>" and "</b>"; a line break is
// stored as a backslash and an n, so it stays visible in messages.
std::vector<std::string> LayoutTokens(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            out.emplace_back("\\n");
        } else if (c == '{' || c == '<') {
            const char close = c == '{' ? '}' : '>';
            const auto end = text.find(close, i + 1);
            // An opening sign that is never closed is plain text; the scan goes on with the next
            // character, so later tokens are still found.
            if (end == std::string::npos) continue;
            const std::string inner = text.substr(i + 1, end - i - 1);
            // Braces count only around digits, so "{name}" is no token. Angle brackets need a
            // letter or a slash first and at most 39 characters inside, which keeps "a < b > c"
            // out.
            const bool token = c == '{' ? !inner.empty() && std::all_of(inner.begin(), inner.end(), ::isdigit)
                                        : !inner.empty() && inner.size() < 40 &&
                                              (std::isalpha(static_cast<unsigned char>(inner[0])) || inner[0] == '/');
            if (!token) continue;
            out.push_back(text.substr(i, end - i + 1));
            // Jumps to the closing sign, so nothing inside a token is read as another one.
            i = end;
        }
    }
    return out;
}

namespace {

// Families whose translations come with the translation pass (the interface, the names and the
// first day's lines were translated before the glossaries existed).
bool NeedsGlossary(const std::string& family) { return family != "ui" && family != "names" && family != "dialogue"; }

// Looks for the word standing alone, trying each place it occurs: "Lake" in "Lakeside Lake" fails
// at 0, where an "s" follows, and is found at 9. The word must not be empty, which the caller
// ensures by keeping only complete terms.
bool ContainsWord(const std::string& text, const std::string& word) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const std::size_t e = at + word.size();
        const bool after = e >= text.size() || !std::isalnum(static_cast<unsigned char>(text[e]));
        if (before && after) return true;
    }
    return false;
}

// The glossary's rendering, also with its first letter in the other case ("forêt" at the start
// of a title is "Forêt").
bool Uses(const std::string& text, const std::string& rendering) {
    // Unlike ContainsWord this asks for no word boundary, so a rendering with an ending attached
    // still counts.
    if (text.find(rendering) != std::string::npos) return true;
    std::string other = rendering;
    if (!other.empty() && std::isalpha(static_cast<unsigned char>(other[0]))) {
        const unsigned char c = static_cast<unsigned char>(other[0]);
        other[0] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
        return text.find(other) != std::string::npos;
    }
    return false;
}

struct Term {
    std::string en, text, kind;
};

}  // namespace

TranslationReport CheckTranslations(const fs::path& root) {
    TranslationReport r;
    // The glossaries, by language.
    std::map<StringT::Language, std::vector<Term>> glossaries;
    const fs::path folder = root / "localisation" / "glossary";
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".json") continue;
        const std::string rel = "localisation/glossary/" + e.path().filename().string();
        const auto lang = LanguageFromMember(e.path().stem().string());
        if (!lang || *lang == StringT::Language::EN) {
            r.problems.push_back(rel + ": not named after a translated language (SP.json, JPN.json, ...)");
            continue;
        }
        const auto text = engine::files::ReadFile(e.path());
        // Parsing without exceptions turns broken JSON into a discarded value, and an unreadable
        // file becomes null; neither is an object, so both end in the report just below.
        const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        auto bad = [&](const std::string& why) { r.problems.push_back(rel + ": " + why); };
        if (!doc.is_object()) {
            bad("is not a JSON object");
            continue;
        }
        if (doc.value("language", "") != e.path().stem().string()) bad("\"language\" does not say " + e.path().stem().string());
        if (!doc.contains("terms") || !doc["terms"].is_array()) {
            bad("has no \"terms\" list");
            continue;
        }
        ++r.glossaries;
        // Creates the language's entry even when its list is empty, so such a glossary still
        // counts as present in the check for missing ones.
        auto& terms = glossaries[*lang];
        std::set<std::string> seen;
        for (std::size_t i = 0; i < doc["terms"].size(); ++i) {
            const auto& t = doc["terms"][i];
            const std::string at = "term " + std::to_string(i);
            if (!t.is_object()) {
                bad(at + " is not an object");
                continue;
            }
            // A missing key and a value that is not a string both read as empty, so the checks
            // below need only one test.
            auto str = [&](const char* key) { return t.contains(key) && t[key].is_string() ? t[key].get<std::string>() : ""; };
            const Term term{str("EN"), str("text"), str("kind")};
            if (term.en.empty() || term.text.empty()) bad(at + " needs an \"EN\" and a \"text\"");
            static const std::set<std::string> kinds = {"term", "place", "character", "item"};
            if (!kinds.count(term.kind)) bad(at + " (" + term.en + "): \"kind\" is one of term, place, character, item");
            if (t.contains("note") && !t["note"].is_string()) bad(at + " (" + term.en + "): \"note\" is a text");
            if (!term.en.empty() && !seen.insert(term.en).second) bad(at + ": \"" + term.en + "\" is listed twice");
            // A term with an unknown kind or a repeated name is reported yet still kept; only one
            // lacking its English or its rendering is left out.
            if (!term.en.empty() && !term.text.empty()) terms.push_back(term);
        }
    }

    std::set<StringT::Language> translating;
    std::map<StringT::Language, std::vector<std::string>> unfollowed;
    for (auto& family : TextFamilies::All()) {
        std::string error;
        if (!family->Load(root, &error)) {
            r.problems.push_back(family->Name() + " texts: " + error);
            continue;
        }
        std::set<std::string> ids;
        for (const StringT* s : family->TableTexts()) {
            // The empty test comes first, so an entry without English does not claim its ID. A
            // repeated ID is checked once per family.
            if (s->EN.empty() || !ids.insert(s->ID).second) continue;
            ++r.texts;
            const auto english = LayoutTokens(s->EN);
            // Sorting ignores order but keeps counts: "{1} {0}" matches "{0} {1}", while a single
            // "{0}" does not match two.
            auto sorted = [](std::vector<std::string> v) {
                std::sort(v.begin(), v.end());
                return v;
            };
            const auto englishSorted = sorted(english);
            for (int l = 1; l < StringT::BuiltInLanguageCount; ++l) {
                const auto lang = static_cast<StringT::Language>(l);
                const std::string& t = s->Text(lang);
                // An untranslated text is no problem; it is neither counted as a version nor does
                // it call for a glossary.
                if (t.empty()) continue;
                ++r.versions;
                if (NeedsGlossary(family->Name())) translating.insert(lang);
                const auto tokens = LayoutTokens(t);
                // Placeholders may move within a sentence; tags and line breaks are counted.
                if (sorted(tokens) != englishSorted) {
                    auto list = [](const std::vector<std::string>& v) {
                        std::string out;
                        for (const auto& x : v) out += (out.empty() ? "" : " ") + x;
                        return out.empty() ? std::string("none") : out;
                    };
                    r.problems.push_back(family->Name() + ": " + s->ID + " " + LanguageMember(lang) + ": keeps " +
                                         list(tokens) + " where the English has " + list(english));
                }
                const auto glossary = glossaries.find(lang);
                if (glossary == glossaries.end()) continue;
                for (const Term& term : glossary->second) {
                    if (term.kind == "term") continue;  // common words may be rephrased
                    if (ContainsWord(s->EN, term.en) && !Uses(t, term.text))
                        unfollowed[lang].push_back(s->ID + " (\"" + term.en + "\" is \"" + term.text + "\")");
                }
            }
        }
    }
    for (const auto lang : translating)
        if (!glossaries.count(lang))
            r.problems.push_back(std::string("localisation/glossary/") + LanguageMember(lang) +
                                 ".json: missing; the " + LanguageMember(lang) +
                                 " translation names places and characters, so it needs its glossary");
    // The report keeps the full list for each language, while the warning quotes at most the first
    // three entries beside the total.
    for (const auto& [lang, list] : unfollowed) {
        r.unfollowed[LanguageMember(lang)] = list;
        std::string examples;
        for (std::size_t i = 0; i < list.size() && i < 3; ++i) examples += (i ? ", " : "") + list[i];
        r.warnings.push_back(std::string("glossary ") + LanguageMember(lang) + ": " + std::to_string(list.size()) +
                             " texts do not use its rendering of a name, e.g. " + examples);
    }
    return r;
}
