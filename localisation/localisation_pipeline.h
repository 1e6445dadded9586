#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "localisation/localisation_helper.h"
#include "localisation/text_families.h"

// The authoring side of the translations: push writes a family's texts to its translator
// table, pull takes every text's thirteen versions back by ID, compile numbers all texts by
// category for player-made translations. Runs on the content folder, from the command line.
struct LocalisationPipeline {
    struct Report {
        std::vector<std::string> problems;  // each also logged
        int written = 0;                    // texts written to a table
        int updated = 0;                    // texts that took new versions from a table
        void Problem(const std::string& line);
    };

    static bool Push(TextFamily& family, const std::filesystem::path& content, const std::filesystem::path& tables,
                     Report& report);
    // Entries without an ID, with an ID the content does not have, repeated, or leaving out a
    // language member, are reported and change nothing; content texts the table lacks keep what
    // they had. Every new version taken records the English it was made from.
    static bool Pull(TextFamily& family, const std::filesystem::path& content, const std::filesystem::path& tables,
                     Report& report);
    // Takes every translated text's present English as the English its translations were made
    // from (all of them, or only those with no record yet).
    static bool MarkCurrent(TextFamily& family, const std::filesystem::path& content, bool onlyUnrecorded,
                            Report& report);

    // Per language (1 to 12): texts translated from the present English, texts falling back to
    // English, and texts whose English changed after (or is not known to be what) they were
    // translated from.
    struct Counts {
        int translated = 0, english = 0, stale = 0;
        Counts& operator+=(const Counts& o) {
            translated += o.translated, english += o.english, stale += o.stale;
            return *this;
        }
    };
    struct Coverage {
        int texts = 0;
        std::array<Counts, StringT::BuiltInLanguageCount> languages{};  // [0] (English) unused
    };
    static std::optional<Coverage> CoverageOf(TextFamily& family, const std::filesystem::path& content, Report& report);

    // Numbers every family's compiled texts (category, then index from 0), writes them back to
    // the content, writes "/compiledGameText.json" to `tables`, and the sheet template
    // "customTranslation.json" to the content's localisation folder.
    static bool Compile(const std::filesystem::path& content, const std::filesystem::path& tables, Report& report);

    // Numbers the categories in place (ResetCompile first: numbering only means something on
    // lists built from empty).
    static LocalisationHelper::CompliedText CompileGameText(std::vector<TextFamily*> families);

    // The translators' review notes a pull took in, kept for the next push:
    // content/localisation/review/<family>.json, a table's "review" list ({"ID", "languages"}).
    static std::filesystem::path ReviewPath(const std::filesystem::path& content, const std::string& family);

    static std::filesystem::path TablePath(const std::filesystem::path& tables, const std::string& tableFile);
    static constexpr const char* CompiledFile = "/compiledGameText.json";
};
