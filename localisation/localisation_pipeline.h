#pragma once
#include <filesystem>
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
    // Entries without an ID, with an ID the content does not have, or repeated, are reported and
    // change nothing; content texts the table lacks keep what they had.
    static bool Pull(TextFamily& family, const std::filesystem::path& content, const std::filesystem::path& tables,
                     Report& report);
    // Numbers every family's compiled texts (category, then index from 0), writes them back to
    // the content, writes "/compiledGameText.json" to `tables`, and the sheet template
    // "customTranslation.json" to the content's localisation folder.
    static bool Compile(const std::filesystem::path& content, const std::filesystem::path& tables, Report& report);

    // Numbers the categories in place (ResetCompile first: numbering only means something on
    // lists built from empty).
    static LocalisationHelper::CompliedText CompileGameText(std::vector<TextFamily*> families);

    static std::filesystem::path TablePath(const std::filesystem::path& tables, const std::string& tableFile);
    static constexpr const char* CompiledFile = "/compiledGameText.json";
};
