#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The translations' part of `pilco content check`: a translation must keep its English's
// substitution tokens ({0}, {1}), rich-text tags and line breaks, or the text comes out wrong
// on screen; every glossary (content/localisation/glossary/<LANG>.json) must have its shape,
// and a language whose content is being translated must have one. Texts that do not use a
// glossary's rendering of a name are reported as warnings, for the translators to look at.
struct TranslationReport {
    std::vector<std::string> problems, warnings;
    // By language: the texts whose translation leaves out a glossary name, "ID ("EN" is "text")".
    std::map<std::string, std::vector<std::string>> unfollowed;
    int texts = 0, versions = 0, glossaries = 0;
};

TranslationReport CheckTranslations(const std::filesystem::path& contentRoot);

// The tokens a translation must keep, in order of appearance: "{0}", "<size=36>", "\n".
std::vector<std::string> LayoutTokens(const std::string& text);
