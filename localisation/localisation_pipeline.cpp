/*
 * Moves texts between the game's content and the translators' tables, and compiles them into the
 * numbered list. Push writes a family's table; Pull takes an edited table back into the content
 * and updates the record of which English each translation was made from. MarkCurrent changes only
 * that record, and CoverageOf only counts from it. Compile loads the families, has CompileGameText
 * build the list, then writes content, list and sheet template in that order. A family is loaded
 * before its texts are asked for, and the text pointers are used to edit it in place before Store.
 */
#include "localisation/localisation_pipeline.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "localisation/translation_sources.h"

namespace {
const char* CategoryName(int c) {
    static const char* names[] = {"Interface", "Capsule toys", "Items", "Diary", "Dialogue",
                                  "Activities", "Deep forest", "Notifications", "Names"};
    // The names go by category position, 0 to 8. Category 9, which CompileGameText also accepts,
    // becomes "Extra".
    return c >= 0 && c < 9 ? names[c] : "Extra";
}
}  // namespace

std::filesystem::path LocalisationPipeline::ReviewPath(const std::filesystem::path& content, const std::string& family) {
    return content / "localisation" / "review" / (family + ".json");
}

namespace {
// The translators' own review notes of a family, kept from the tables they came in.
std::vector<StringTWrapper::Review> StoredReviews(const std::filesystem::path& file) {
    StringTWrapper w;
    // A file that is absent, does not parse or has no review part counts as having no notes.
    if (auto text = engine::files::ReadFile(file); text && engine::FromJson(*text, w) && w.review) return *w.review;
    return {};
}

// One entry per ID, its languages in the order first met.
std::vector<StringTWrapper::Review> MergeReviews(std::vector<StringTWrapper::Review> a,
                                                 const std::vector<StringTWrapper::Review>& b) {
    // Keeps the order of a and appends what is new. If a has X with {p} and b has X with {p, q}
    // and Y with {r}, the result is X with {p, q}, then Y with {r}.
    for (const auto& r : b) {
        auto it = std::find_if(a.begin(), a.end(), [&](const StringTWrapper::Review& x) { return x.ID == r.ID; });
        if (it == a.end()) {
            a.push_back(r);
            continue;
        }
        for (const auto& l : r.languages)
            if (std::find(it->languages.begin(), it->languages.end(), l) == it->languages.end()) it->languages.push_back(l);
    }
    return a;
}
}  // namespace

// Also used for entries that are merely skipped, so a filled problem list does not mean the
// operation failed; the return value tells that.
void LocalisationPipeline::Report::Problem(const std::string& line) {
    engine::LogWarning(line);
    problems.push_back(line);
}

std::filesystem::path LocalisationPipeline::TablePath(const std::filesystem::path& tables, const std::string& file) {
    // Table names start with "/", and joining such a path directly would discard the tables
    // folder. Taking the relative part turns "/notificationsLocalisation.json" into that file
    // inside the folder.
    return tables / std::filesystem::path(file).relative_path();
}

bool LocalisationPipeline::Push(TextFamily& family, const std::filesystem::path& content,
                                const std::filesystem::path& tables, Report& report) {
    std::string error;
    if (!family.Load(content, &error)) {
        report.Problem(family.Name() + ": content not loaded: " + error);
        return false;
    }
    const auto texts = family.TableTexts();
    // Going from the last entry to the first, so the last occurrence of each ID stays.
    std::set<std::string> seen;
    std::vector<const StringT*> kept;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        const StringT* s = *it;
        if (s->ID.empty()) {
            report.Problem(family.Name() + ": a text has no ID and cannot be translated through the table: \"" +
                           s->EN + "\"");
            continue;
        }
        // An insert that fails means a later text with this ID was already kept.
        if (!seen.insert(s->ID).second) continue;
        kept.push_back(s);
    }
    StringTWrapper wrapper;
    // Reversing again restores the content's order. IDs A, B, A are kept as last A, then B, and so
    // written as B, then last A.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) wrapper.texts.push_back(**it);
    // The family's own notes come first and the stored ones are added, so notes taken in by an
    // earlier Pull go out again with the table.
    if (auto reviews = MergeReviews(family.Reviews(), StoredReviews(ReviewPath(content, family.Name())));
        !reviews.empty())
        wrapper.review = std::move(reviews);
    const auto path = TablePath(tables, family.TableFile());
    if (!wrapper.ExportAsFile(path.string(), true, true, &error)) {
        report.Problem(family.Name() + ": table not written: " + error);
        return false;
    }
    report.written += static_cast<int>(wrapper.texts.size());
    return true;
}

// Reads the table, the content and the translation sources before changing anything, so a failure
// in one of these leaves all files as they were. Later problems with single entries are reported
// and skipped, while a failed write ends the call.
bool LocalisationPipeline::Pull(TextFamily& family, const std::filesystem::path& content,
                                const std::filesystem::path& tables, Report& report) {
    std::string error;
    const auto path = TablePath(tables, family.TableFile());
    auto table = StringTWrapper::FromFile(path.string(), true, &error);
    if (!table) {
        report.Problem(family.Name() + ": table not read: " + error);
        return false;
    }
    // Which language members each entry spells out: a member left out is not an empty
    // translation, it is a damaged entry, and taking it would erase what the content has.
    std::vector<std::string> missingMember(table->texts.size());
    // The file is parsed a second time as plain JSON because a StringT cannot show whether an
    // empty version was written as empty or left out. The inner loop stops at the first absent
    // member, and an entry that is not an object counts as lacking the first one.
    if (const auto raw = engine::files::ReadFile(path)) {
        const auto doc = nlohmann::json::parse(*raw, nullptr, false);
        if (doc.is_object() && doc.contains("texts") && doc["texts"].is_array())
            for (std::size_t i = 0; i < doc["texts"].size() && i < missingMember.size(); ++i)
                for (int l = 0; l < StringT::BuiltInLanguageCount && missingMember[i].empty(); ++l) {
                    const char* member = LanguageMember(static_cast<StringT::Language>(l));
                    if (!doc["texts"][i].is_object() || !doc["texts"][i].contains(member)) missingMember[i] = member;
                }
    }
    if (!family.Load(content, &error)) {
        report.Problem(family.Name() + ": content not loaded: " + error);
        return false;
    }
    const auto sourcesPath = TranslationSources::PathIn(content, family.Name());
    auto sources = TranslationSources::Load(sourcesPath, &error);
    if (!sources) {
        report.Problem(family.Name() + ": translation sources not read: " + error);
        return false;
    }
    const bool byEnglish = family.MatchByEnglish();
    // Used for table entries and content texts alike, so both sides are matched by the same field.
    // The stated return type makes it a reference rather than a copy of the string.
    auto keyOf = [&](const StringT& s) -> const std::string& { return byEnglish ? s.EN : s.ID; };

    // The table's entries by key. A key given twice cannot say which is meant: neither is taken.
    std::map<std::string, const StringT*> entries;
    std::set<std::string> repeated;
    for (std::size_t i = 0; i < table->texts.size(); ++i) {
        const StringT& e = table->texts[i];
        if (keyOf(e).empty()) {
            report.Problem(family.Name() + ": table entry " + std::to_string(i) + " has no " +
                           (byEnglish ? "English text" : "ID") + "; skipped");
            continue;
        }
        if (!missingMember[i].empty()) {
            report.Problem(family.Name() + ": table entry " + std::to_string(i) + " (" + e.ID + ") has no \"" +
                           missingMember[i] + "\" member; skipped");
            // Blocks the key as a repeated one would be: content texts with it stay as they are
            // and are not reported as missing from the table. An intact entry with the same key is
            // blocked too.
            repeated.insert(keyOf(e));
            continue;
        }
        // The first entry of a repeated key stays in the map, but its key is now in repeated,
        // which is checked before the map. With three entries of one key the second is reported
        // and the third passes silently.
        if (!entries.emplace(keyOf(e), &e).second && repeated.insert(keyOf(e)).second)
            report.Problem(family.Name() + ": table entry " + std::to_string(i) + " repeats the ID " + e.ID +
                           "; neither is taken");
    }

    std::set<std::string> used;
    int updated = 0;
    bool sourcesChanged = false;
    for (StringT* text : family.TableTexts()) {
        const std::string key = keyOf(*text);
        // Has to come before the lookup, since the map may still hold the first entry of a
        // repeated key. Marking the key as used keeps it out of the unknown ID report below.
        if (repeated.count(key)) {
            used.insert(key);
            continue;
        }
        auto it = entries.find(key);
        if (it == entries.end()) {
            report.Problem(family.Name() + ": no stringt found: " + key);
            continue;
        }
        // The entry stays available after use, so when the content holds one ID twice both texts
        // get the same translation, although Push wrote only the last of them.
        used.insert(it->first);
        // Cannot happen when matching by English, where equal keys already mean equal English. The
        // copy below includes English, so the content's wording does change.
        if (it->second->EN != text->EN)
            report.Problem(family.Name() + ": " + text->ID + ": the table's English differs from the content's; the table's is taken");
        // The old state is needed twice: to see whether the copy changed anything, and for the
        // sources to compare old with new.
        const StringT before = *text;
        LocalisationHelper::CopyStringT(*text, it->second);
        if (!(before == *text)) ++updated;
        // Kept apart from updated because the record can change when the text does not. The |=
        // form calls Take for each matched text, where || would skip it after the first change.
        sourcesChanged |= sources->Take(before, *text);
    }
    for (const auto& [key, entry] : entries)
        if (!used.count(key)) report.Problem(family.Name() + ": unknown ID in the table: " + key + "; ignored");

    report.updated += updated;
    // The content is written before the sources, so a failed write here cannot leave a record of
    // translations that the content never received.
    if (updated > 0 && !family.Store(content, &error)) {
        report.Problem(family.Name() + ": content not written: " + error);
        return false;
    }
    // The translators' review notes for texts the family has join the ones kept before.
    if (table->review) {
        std::vector<StringTWrapper::Review> notes;
        for (const auto& r : *table->review) {
            std::vector<std::string> langs;
            // Drops names that are no language member, and English, which is the source and not a
            // translation.
            for (const auto& l : r.languages)
                if (const auto lang = LanguageFromMember(l); lang && *lang != StringT::Language::EN) langs.push_back(l);
            if (used.count(r.ID) && !langs.empty()) notes.push_back({r.ID, langs});
        }
        // The family's own (the interface's, kept with its strings) need no second home.
        const auto own = family.Reviews();
        auto kept = StoredReviews(ReviewPath(content, family.Name()));
        // MergeReviews works on its own copy, so kept stays as read and can be compared with the
        // result.
        auto merged = MergeReviews(kept, notes);
        for (auto& r : merged) {
            auto it = std::find_if(own.begin(), own.end(), [&](const StringTWrapper::Review& x) { return x.ID == r.ID; });
            // Takes away the languages the family already notes itself. With {p, q} merged and {p}
            // of its own, {q} remains; an entry left with none is removed after the loop.
            if (it != own.end())
                std::erase_if(r.languages, [&](const std::string& l) {
                    return std::find(it->languages.begin(), it->languages.end(), l) != it->languages.end();
                });
        }
        std::erase_if(merged, [](const StringTWrapper::Review& r) { return r.languages.empty(); });
        // Written only on a real difference. A list that has become empty is written as well,
        // otherwise the old notes would stay in the file.
        if (merged != kept) {
            StringTWrapper w;
            w.review = std::move(merged);
            std::error_code ec;
            // This form reports through ec instead of throwing. The code is not looked at, because
            // the result of the export that follows decides.
            std::filesystem::create_directories(ReviewPath(content, family.Name()).parent_path(), ec);
            if (!w.ExportAsFile(ReviewPath(content, family.Name()).string(), true, true, &error)) {
                report.Problem(family.Name() + ": review notes not written: " + error);
                return false;
            }
        }
    }
    // Comes last, so an earlier failed write leaves the record as it was, and the same Pull can be
    // run again.
    if (sourcesChanged && !sources->Store(sourcesPath, family.Name(), &error)) {
        report.Problem(family.Name() + ": translation sources not written: " + error);
        return false;
    }
    return true;
}

bool LocalisationPipeline::MarkCurrent(TextFamily& family, const std::filesystem::path& content, bool onlyUnrecorded,
                                       Report& report) {
    std::string error;
    if (!family.Load(content, &error)) {
        report.Problem(family.Name() + ": content not loaded: " + error);
        return false;
    }
    const auto path = TranslationSources::PathIn(content, family.Name());
    auto sources = TranslationSources::Load(path, &error);
    if (!sources) {
        report.Problem(family.Name() + ": translation sources not read: " + error);
        return false;
    }
    bool changed = false;
    for (StringT* text : family.TableTexts()) {
        if (text->ID.empty()) continue;
        // RecordMissing or Record is chosen by the flag, and either one's true result counts the
        // text as updated and causes the store below. The content itself is never written here.
        const bool one = onlyUnrecorded ? sources->RecordMissing(*text) : sources->Record(*text);
        if (one) ++report.updated;
        changed |= one;
    }
    if (changed && !sources->Store(path, family.Name(), &error)) {
        report.Problem(family.Name() + ": translation sources not written: " + error);
        return false;
    }
    return true;
}

std::optional<LocalisationPipeline::Coverage> LocalisationPipeline::CoverageOf(TextFamily& family,
                                                                              const std::filesystem::path& content,
                                                                              Report& report) {
    std::string error;
    if (!family.Load(content, &error)) {
        report.Problem(family.Name() + ": content not loaded: " + error);
        return std::nullopt;
    }
    auto sources = TranslationSources::Load(TranslationSources::PathIn(content, family.Name()), &error);
    if (!sources) {
        report.Problem(family.Name() + ": translation sources not read: " + error);
        return std::nullopt;
    }
    Coverage c;
    std::set<std::string> seen;
    for (const StringT* text : family.TableTexts()) {
        // Texts without English (a catalogue's unused slot 0) have nothing to translate; a text
        // met twice under one ID is one text for the translators.
        if (text->EN.empty() || (!text->ID.empty() && !seen.insert(text->ID).second)) continue;
        ++c.texts;
        // Starts at 1 because 0 is English, the source. Each state handled raises one counter: a
        // text with a stale French version adds 1 to stale under index 2.
        for (int l = 1; l < StringT::BuiltInLanguageCount; ++l) {
            auto& counts = c.languages[l];
            switch (sources->Of(*text, static_cast<StringT::Language>(l))) {
                case TranslationSources::State::Untranslated: ++counts.english; break;
                case TranslationSources::State::Current: ++counts.translated; break;
                case TranslationSources::State::Stale: ++counts.stale; break;
            }
        }
    }
    return c;
}

LocalisationHelper::CompliedText LocalisationPipeline::CompileGameText(std::vector<TextFamily*> families) {
    // Five categories always exist, even when empty, because a category is known by its position.
    // A text list for category 7 grows this to eight, leaving 5 and 6 empty if no family fills
    // them.
    std::vector<std::vector<StringT*>> lists(5);
    for (TextFamily* f : families) {
        for (auto& [category, texts] : f->CompiledTexts()) {
            if (category < 0 || category > 9) continue;
            if (static_cast<int>(lists.size()) <= category) lists.resize(category + 1);
            // Families that share a category follow each other in the order given, so changing
            // that order changes the positions of their texts.
            lists[category].insert(lists[category].end(), texts.begin(), texts.end());
        }
    }
    // Must run before the copies below so that they carry its results. It works through pointers
    // to the families' own texts, which Compile stores afterwards.
    StringT::BakeInternalID(lists);
    LocalisationHelper::CompliedText compiled;
    for (std::size_t c = 0; c < lists.size(); ++c) {
        LocalisationHelper::CompliedText::Category category;
        category.name = CategoryName(static_cast<int>(c));
        for (StringT* s : lists[c]) category.text.push_back(*s);
        compiled.category.push_back(std::move(category));
    }
    return compiled;
}

bool LocalisationPipeline::Compile(const std::filesystem::path& content, const std::filesystem::path& tables,
                                   Report& report) {
    std::vector<TextFamily*> families;
    std::string error;
    // All families are loaded before the first write, so a failed load leaves content and compiled
    // files untouched.
    for (auto& f : TextFamilies::All()) {
        if (!f->Load(content, &error)) {
            // Numbering without a family would shift every later text: stop instead.
            report.Problem(f->Name() + ": content not loaded: " + error + "; nothing compiled");
            return false;
        }
        families.push_back(f.get());
    }
    const auto compiled = CompileGameText(families);
    for (TextFamily* f : families) {
        // Families that put nothing in the compiled list have nothing new to store.
        if (f->CompiledTexts().empty()) continue;
        if (!f->Store(content, &error)) {
            report.Problem(f->Name() + ": content not written: " + error);
            return false;
        }
    }
    const auto path = TablePath(tables, CompiledFile);
    // The content is already stored at this point, so a failure here leaves new content beside the
    // previous compiled list.
    if (!engine::files::WriteFileAtomic(path, engine::ToJsonPretty(compiled) + "\n", &error)) {
        report.Problem("compiled text not written: " + error);
        return false;
    }
    engine::Log("Exported to " + path.string());
    StringTWrapper all;
    // Joins the categories into one flat list in compiled order for the sheet template.
    for (const auto& c : compiled.category) all.texts.insert(all.texts.end(), c.text.begin(), c.text.end());
    // Counted before the export, because the list is moved away there.
    report.written += static_cast<int>(all.texts.size());
    if (!StringT::ExportCustomTranslation(std::move(all), content / "localisation", &error)) {
        report.Problem("sheet template not written: " + error);
        return false;
    }
    return true;
}
