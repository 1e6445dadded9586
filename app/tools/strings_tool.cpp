/*
 * Runs the translators' commands and the import of a player's custom translation. RunStringsTool
 * checks the command against a table of the options it accepts, gathers their values into a map
 * and hands that map to one of the Run functions. The table commands, the coverage report and
 * mark-current work on text families through LocalisationPipeline, which fills a shared Report
 * with counts and problems. The custom command loads a sheet, applies it and then switches the
 * stored language. A data folder given on the command line is set before any command runs, since
 * both the tables and the preferences are found through it.
 */
#include "app/tools/strings_tool.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "app/tools/cli.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "localisation/custom_translation_load.h"
#include "localisation/localisation_pipeline.h"
#include "localisation/localisation_settings.h"

namespace {

constexpr const char* Usage =
    "usage: pilco strings push|pull|compile [--family F] [--dir D] [--content C] [--data-dir D]\n"
    "       pilco strings coverage [--family F] [--language L] [--content C]\n"
    "       pilco strings mark-current --family F [--missing] [--content C]\n"
    "       pilco strings custom --key KEY | --file sheet.csv [--font EN|JPN|KOR|CNSimplified|CNTaiwan|RU]"
    " [--data-dir D]\n";

// For mistakes in the command line: the message is shown together with the usage text. Fail below
// is for work that was asked for correctly but could not be done, and returns 1 without the usage
// text.
int Bad(const std::string& message) { return cli::Usage("strings", message, Usage); }

int Fail(const std::string& message) {
    std::fprintf(stderr, "pilco strings: %s\n", message.c_str());
    return 1;
}

std::string FamilyNames() {
    std::string names;
    for (auto& f : TextFamilies::All()) names += (names.empty() ? "" : ", ") + f->Name();
    return names;
}

// An explicit --content wins; otherwise the folder from the localisation settings is used.
std::filesystem::path ContentOf(const std::map<std::string, std::string>& options) {
    return options.count("--content") ? std::filesystem::path(options.at("--content"))
                                      : LocalisationSettings::ContentFolder();
}

// The family --family names, or every family; nothing when --family names none.
std::optional<std::vector<TextFamily*>> FamiliesOf(const std::map<std::string, std::string>& options) {
    std::vector<TextFamily*> families;
    if (options.count("--family")) {
        TextFamily* f = TextFamilies::Find(options.at("--family"));
        if (!f) return std::nullopt;
        families.push_back(f);
    } else {
        for (auto& f : TextFamilies::All()) families.push_back(f.get());
    }
    return families;
}

// Call this only after FamiliesOf or Find has failed on a given --family; options.at throws when
// the option is absent.
int UnknownFamily(const std::map<std::string, std::string>& options) {
    return Bad("no text family \"" + options.at("--family") + "\" (known: " + FamilyNames() + ")");
}

int RunTables(const std::string& command, const std::map<std::string, std::string>& options) {
    const auto content = ContentOf(options);
    const auto tables = options.count("--dir") ? std::filesystem::path(options.at("--dir"))
                                               : engine::files::DataFolder();
    // The option table in RunStringsTool lets --family through for compile, so that the user gets
    // this explanation instead of the general message about an unknown option.
    if (command == "compile" && options.count("--family"))
        return Bad("compile numbers every family at once; --family does not apply");
    const auto families = FamiliesOf(options);
    if (!families) return UnknownFamily(options);

    // One report is passed to each family in turn, and its counts are printed once after the loop
    // as totals for the whole run.
    LocalisationPipeline::Report report;
    bool ok = true;
    if (command == "compile") {
        ok = LocalisationPipeline::Compile(content, tables, report);
        if (ok) std::printf("compiled %d texts into %s\n", report.written,
                            LocalisationPipeline::TablePath(tables, LocalisationPipeline::CompiledFile).c_str());
    } else {
        for (TextFamily* f : *families) {
            const bool done = command == "push" ? LocalisationPipeline::Push(*f, content, tables, report)
                                                : LocalisationPipeline::Pull(*f, content, tables, report);
            // The work for a family is done before ok is combined, so one family's failure does
            // not stop those after it. The exit code is still 1 if any of them failed.
            ok = ok && done;
            if (done)
                std::printf("%s %s: %s\n", command.c_str(), f->Name().c_str(),
                            LocalisationPipeline::TablePath(tables, f->TableFile()).c_str());
        }
        if (command == "push") std::printf("%d texts written\n", report.written);
        else std::printf("%d texts updated\n", report.updated);
    }
    if (!report.problems.empty()) std::printf("%zu problems reported\n", report.problems.size());
    return ok ? 0 : 1;
}

std::string LanguageNames() {
    std::string names;
    // Starts at 1, like the default list in RunCoverage, so the names offered in the error message
    // are the columns that command can report on.
    for (int l = 1; l < StringT::BuiltInLanguageCount; ++l)
        names += (names.empty() ? "" : ", ") + std::string(LanguageMember(static_cast<StringT::Language>(l)));
    return names;
}

// Per family and language: how many texts read in that language, how many fall back to
// English, how many were translated from an English that has changed since.
int RunCoverage(const std::map<std::string, std::string>& options) {
    const auto found = FamiliesOf(options);
    if (!found) return UnknownFamily(options);
    const std::vector<TextFamily*>& families = *found;
    std::vector<int> languages;
    if (options.count("--language")) {
        const auto lang = LanguageFromMember(options.at("--language"));
        // English is refused because the report measures the other languages against it: a text
        // without a translation is counted as falling back to English.
        if (!lang || *lang == StringT::Language::EN)
            return Bad("--language takes one of " + LanguageNames() + ", not \"" + options.at("--language") + "\"");
        languages.push_back(static_cast<int>(*lang));
    } else {
        for (int l = 1; l < StringT::BuiltInLanguageCount; ++l) languages.push_back(l);
    }

    const auto content = ContentOf(options);
    LocalisationPipeline::Report report;
    LocalisationPipeline::Coverage total;
    std::printf("%-14s %-13s %6s %11s %8s %6s\n", "family", "language", "texts", "translated", "english", "stale");
    // Shared by the family rows and the total rows, so that both line up with the widths in the
    // header line above.
    auto row = [&](const std::string& family, int lang, int texts, const LocalisationPipeline::Counts& c) {
        std::printf("%-14s %-13s %6d %11d %8d %6d\n", family.c_str(), LanguageMember(static_cast<StringT::Language>(lang)),
                    texts, c.translated, c.english, c.stale);
    };
    for (TextFamily* f : families) {
        const auto c = LocalisationPipeline::CoverageOf(*f, content, report);
        // A family whose coverage could not be worked out gets no rows and adds nothing to the
        // totals.
        if (!c) continue;
        total.texts += c->texts;
        for (int l : languages) {
            row(f->Name(), l, c->texts, c->languages[l]);
            // Totals are indexed by language number, just like the counts of a single family, so
            // languages that were not asked for are never touched.
            total.languages[l] += c->languages[l];
        }
    }
    LocalisationPipeline::Counts all;
    for (int l : languages) {
        row("total", l, total.texts, total.languages[l]);
        all += total.languages[l];
    }
    // One version is one text in one language: 200 texts in 3 languages make 600 versions, and 450
    // translated ones print as 75.0%. With no versions at all the line shows 100% instead of
    // dividing by zero.
    const int versions = total.texts * static_cast<int>(languages.size());
    std::printf("%d texts in %zu families, %zu languages: %d of %d versions translated (%.1f%%), %d fall back to English, "
                "%d stale\n",
                total.texts, families.size(), languages.size(), all.translated, versions,
                versions ? 100.0 * all.translated / versions : 100.0, all.english, all.stale);
    if (!report.problems.empty()) std::printf("%zu problems reported\n", report.problems.size());
    for (const auto& p : report.problems) std::printf("  %s\n", p.c_str());
    // Problems are listed but do not change the exit code; only wrong options make this command
    // fail.
    return 0;
}

int RunMarkCurrent(const std::map<std::string, std::string>& options, bool onlyMissing) {
    // The family has to be named here. The usual default of taking every family would restamp the
    // source English of all texts in one go.
    if (!options.count("--family")) return Bad("mark-current takes --family F (known: " + FamilyNames() + ")");
    TextFamily* f = TextFamilies::Find(options.at("--family"));
    if (!f) return UnknownFamily(options);
    LocalisationPipeline::Report report;
    const bool ok = LocalisationPipeline::MarkCurrent(*f, ContentOf(options), onlyMissing, report);
    if (ok) std::printf("%s: %d texts take their present English as their translations' source\n", f->Name().c_str(),
                        report.updated);
    return ok ? 0 : 1;
}

int RunCustom(const std::map<std::string, std::string>& options) {
    const bool key = options.count("--key"), file = options.count("--file");
    // Equal flags mean that both options were given or neither was, and this one comparison
    // refuses both cases.
    if (key == file) return Bad("custom takes either --key KEY or --file sheet.csv");
    auto style = StringT::Language::EN;
    if (options.count("--font")) {
        const std::string& f = options.at("--font");
        const auto lang = LanguageFromMember(f);
        using L = StringT::Language;
        // Only these six languages are accepted as a font style, although LanguageFromMember may
        // recognise others. Without --font the style stays EN.
        if (!lang || !(*lang == L::EN || *lang == L::JPN || *lang == L::KOR || *lang == L::CNSimplified ||
                       *lang == L::CNTaiwan || *lang == L::RU))
            return Bad("--font takes EN, JPN, KOR, CNSimplified, CNTaiwan or RU, not \"" + f + "\"");
        style = *lang;
    }

    std::shared_ptr<CustomTranslationLoad> load;
    if (key) {
        // Both sources produce the same kind of load object, so waiting, applying and error
        // messages below are shared between a download and a local sheet.
        load = CustomTranslationLoad::Download(options.at("--key"));
    } else {
        auto sheet = engine::files::ReadFile(options.at("--file"));
        if (!sheet) return Fail("cannot read " + options.at("--file"));
        load = CustomTranslationLoad::FromSheet(std::move(*sheet));
    }
    // Drives the load to its end, with a limit of 120 seconds. Apply and translation() are used
    // only once this has succeeded.
    if (!load->RunToEnd(std::chrono::seconds(120))) return Fail(load->message());
    std::string message;
    // Apply comes before the preference is changed, so a translation that cannot be applied leaves
    // the stored language as it was.
    if (!load->Apply(style, &message)) return Fail(message);

    // The next start finds "lang" at CUSTOM and loads the file just written.
    engine::PlayerPrefs::SetInt("lang", static_cast<int>(StringT::Language::CUSTOM));
    // The translation has already been applied at this point; a failure here means that only the
    // language choice was not stored.
    if (!engine::PlayerPrefs::Save()) return Fail(TranslationMessages::NotSaved);
    const auto& t = *load->translation();
    std::printf("%s: \"%s\", %zu texts, saved to %s; the next start shows it\n", TranslationMessages::Loaded,
                t.languageName.c_str(), t.texts.size(), CustomTranslation::CustomTranslationPath().c_str());
    return 0;
}

}  // namespace

int RunStringsTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "strings");
    if (args.Help()) return cli::Usage("strings", "", Usage);
    const auto command = args.Positional();
    if (!command) return Bad("say what to do");
    // Lists the options each command accepts. Options are taken from the arguments by this list
    // alone, so one that belongs to another command stays behind and is reported by the check on
    // the remaining words.
    static const std::map<std::string, std::vector<std::string>> allowed = {
        {"push", {"--family", "--dir", "--content", "--data-dir"}},
        {"pull", {"--family", "--dir", "--content", "--data-dir"}},
        {"compile", {"--dir", "--content", "--data-dir", "--family"}},
        {"custom", {"--key", "--file", "--font", "--data-dir"}},
        {"coverage", {"--family", "--language", "--content"}},
        {"mark-current", {"--family", "--content"}},
    };
    // A switch without a value.
    const bool onlyMissing = *command == "mark-current" && args.Flag("--missing");
    auto it = allowed.find(*command);
    if (it == allowed.end()) return Bad("unknown command \"" + *command + "\"");

    std::map<std::string, std::string> options;
    for (const auto& opt : it->second) {
        auto value = args.Take(opt);
        // Checked after every Take, so that the first bad option is the one reported.
        if (!args.Error().empty()) return Bad(args.Error());
        if (!value) continue;
        // An empty value is refused here, so the Run functions can treat a present key as a usable
        // value.
        if (value->empty()) return Bad(opt + " needs a value");
        options[opt] = std::move(*value);
    }
    // Whatever is left over was claimed by no option. Only the first such word is reported, worded
    // according to whether it looks like an option or a stray word.
    if (!args.Rest().empty()) {
        const std::string& rest = args.Rest().front();
        return Bad(cli::IsOption(rest) ? "\"" + rest + "\" is not an option of " + *command
                                       : "unexpected word '" + rest + "'");
    }

    // The folder must be set first, because the path of the preferences file is built from
    // DataFolder(). RunCustom later writes its language choice to the preferences opened here.
    if (options.count("--data-dir")) {
        engine::files::SetDataFolder(options.at("--data-dir"));
        engine::PlayerPrefs::Open(engine::files::DataFolder() / "prefs.json");
    }
    if (*command == "custom") return RunCustom(options);
    if (*command == "coverage") return RunCoverage(options);
    if (*command == "mark-current") return RunMarkCurrent(options, onlyMissing);
    // Only push, pull and compile reach this point, since unknown commands were turned away by the
    // table lookup.
    return RunTables(*command, options);
}
