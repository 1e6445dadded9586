/*
 * Runs the translation round trip on a private copy of the shipped content: Push writes a family's
 * table, the test edits that table as a translator would, and Pull brings the edits back into the
 * content files. The tests compare snapshots of the files, coverage counts, the stale or current
 * state of a translation and the problems reported. Each edit has to follow a Push, since the
 * table it changes is the one Push wrote, and has to be written to disk before Pull can see it.
 */
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "localisation/localisation_pipeline.h"
#include "localisation/translation_sources.h"
#include "tests/support/localisation_fixture.h"

namespace fs = std::filesystem;

// The lead's fold on a copy of the shipped texts: push a family, fill in languages in the
// table, pull, compile. Only what the translators changed may change in the content.
class TranslationFoldTest : public LocalisationTest {
protected:
    // The base set-up runs first because folder is inherited from it. The content folder must
    // exist before the copies, since fs::copy creates only the last folder of its target path.
    // Working on copies keeps the shipped files out of the tests' reach.
    void SetUp() override {
        LocalisationTest::SetUp();
        content = folder / "content";
        tables = folder / "tables";
        const fs::path shipped = LocalisationSettings::ContentFolder();
        fs::create_directories(content);
        for (const char* part : {"data", "templates", "localisation"})
            fs::copy(shipped / part, content / part, fs::copy_options::recursive);
        fs::create_directories(tables);
    }

    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(content))
            if (e.is_regular_file()) files[fs::relative(e.path(), content).string()] = *engine::files::ReadFile(e.path());
        return files;
    }

    // Lines of `after` that `before` does not have, counted with repeats.
    static int NewLines(const std::string& before, const std::string& after) {
        // A multiset, so that each old line can match only one new line. With before "a", "b" and
        // after "a,", "b", "b", the line "a," and the second "b" are unmatched and the result is
        // 2. Removed lines are not counted.
        std::multiset<std::string> old;
        std::istringstream a(before), b(after);
        for (std::string l; std::getline(a, l);) old.insert(l);
        int n = 0;
        for (std::string l; std::getline(b, l);) {
            auto it = old.find(l);
            if (it == old.end()) ++n;
            else old.erase(it);
        }
        return n;
    }

    nlohmann::ordered_json Table(const TextFamily& f) const {
        return nlohmann::ordered_json::parse(*engine::files::ReadFile(LocalisationPipeline::TablePath(tables, f.TableFile())));
    }
    void WriteTable(const TextFamily& f, const nlohmann::ordered_json& t) const {
        ASSERT_TRUE(engine::files::WriteFileAtomic(LocalisationPipeline::TablePath(tables, f.TableFile()), t.dump(2)));
    }
    LocalisationPipeline::Counts CountsOf(TextFamily& f, StringT::Language l) {
        auto c = LocalisationPipeline::CoverageOf(f, content, report);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method has to return one. Missing coverage fails the test and gives zeroed counts.
        EXPECT_TRUE(c);
        return c ? c->languages[static_cast<int>(l)] : LocalisationPipeline::Counts{};
    }

    fs::path content, tables;
    LocalisationPipeline::Report report;
};

TEST_F(TranslationFoldTest, AFoldChangesOnlyTheTextsThatChanged) {
    const auto before = Snapshot();
    // Every family goes out and comes back with no edit in between, so any difference in the
    // snapshot after Compile comes from the pipeline itself.
    for (auto& f : TextFamilies::All()) {
        ASSERT_TRUE(LocalisationPipeline::Push(*f, content, tables, report)) << f->Name();
        ASSERT_TRUE(LocalisationPipeline::Pull(*f, content, tables, report)) << f->Name();
    }
    ASSERT_TRUE(LocalisationPipeline::Compile(content, tables, report));
    const auto untouched = Snapshot();
    // Comparing inside EXPECT_TRUE keeps whole files out of a failure message. The size check
    // after the loop catches added files, which a loop over the old names cannot see.
    for (const auto& [name, text] : before) EXPECT_TRUE(untouched.at(name) == text) << name << " changed without a new text";
    EXPECT_EQ(untouched.size(), before.size());

    // One new French text per family: in the content file, it is one new or changed line.
    for (auto& f : TextFamilies::All()) {
        const auto french = CountsOf(*f, StringT::Language::FR);
        auto table = Table(*f);
        ASSERT_FALSE(table["texts"].empty()) << f->Name();
        // Looks for the first text that has English but no French. Rows without English are passed
        // over, as they have nothing to translate.
        std::size_t i = 0;
        while (i < table["texts"].size() && (table["texts"][i]["EN"] == "" || table["texts"][i]["FR"] != "")) ++i;
        if (i == table["texts"].size()) continue;  // already all in French
        table["texts"][i]["FR"] = "Le texte de " + f->Name();
        WriteTable(*f, table);
        const auto was = Snapshot();
        ASSERT_TRUE(LocalisationPipeline::Pull(*f, content, tables, report)) << f->Name();
        const auto now = Snapshot();
        int changedFiles = 0;
        for (const auto& [name, text] : now) {
            // Files under localisation/sources/ may change along with the translation, so they are
            // left out of the count. A file that is new since the last snapshot does count, with
            // all its lines as new.
            if (name.starts_with("localisation/sources/") || (was.count(name) && was.at(name) == text)) continue;
            ++changedFiles;
            // The French line, and the English line before it when it takes a comma.
            const int lines = NewLines(was.count(name) ? was.at(name) : "", text);
            EXPECT_TRUE(lines == 1 || lines == 2) << f->Name() << ": " << name << ": " << lines << " lines";
        }
        EXPECT_EQ(changedFiles, 1) << f->Name();
        const auto after = CountsOf(*f, StringT::Language::FR);
        // The same text moves from one count to the other: one more translated, one fewer with
        // English alone.
        EXPECT_EQ(after.translated, french.translated + 1) << f->Name();
        EXPECT_EQ(after.english, french.english - 1) << f->Name();
    }
}

TEST_F(TranslationFoldTest, ATranslationGoesStaleWhenItsEnglishChanges) {
    TextFamily& forest = *TextFamilies::Find("forest");
    // Loads both the family and its source record from disk on every call, so each check sees what
    // the last step wrote. The index is used for the table's rows and for TableTexts alike, which
    // needs both to be in the same order.
    auto state = [&](std::size_t i) {
        EXPECT_TRUE(forest.Load(content, nullptr));
        const auto sources = TranslationSources::Load(TranslationSources::PathIn(content, "forest"));
        EXPECT_TRUE(sources);
        return sources->Of(*forest.TableTexts().at(i), StringT::Language::JPN);
    };
    using State = TranslationSources::State;
    ASSERT_TRUE(LocalisationPipeline::Push(forest, content, tables, report));
    auto table = Table(forest);
    table["texts"][0]["JPN"] = "ピルコはキノコだけが知っている道をたどっていく。";
    table["texts"][1]["JPN"] = "木々がそっと近づいてくる。";
    WriteTable(forest, table);
    ASSERT_TRUE(LocalisationPipeline::Pull(forest, content, tables, report));
    EXPECT_EQ(state(0), State::Current);
    EXPECT_EQ(state(1), State::Current);
    const auto before = CountsOf(forest, StringT::Language::JPN);

    // The writer rewords the first line afterwards: its Japanese no longer says the same.
    const auto file = content / "data/deep_forest_lines.json";
    std::string text = *engine::files::ReadFile(file);
    const std::string old = "Pilco follows a path only the mushrooms seem to know.";
    // The shipped file must hold this exact sentence, as the English of table row 0. If it is
    // reworded there, find gives npos and replace throws std::out_of_range.
    text.replace(text.find(old), old.size(), "Pilco follows a path that only the mushrooms know.");
    ASSERT_TRUE(engine::files::WriteFileAtomic(file, text));
    // No push or pull has run since the edit: the state follows from the changed English and the
    // record already on disk.
    EXPECT_EQ(state(0), State::Stale);
    EXPECT_EQ(state(1), State::Current);
    const auto after = CountsOf(forest, StringT::Language::JPN);
    // A stale translation leaves the translated count and is counted as stale instead.
    EXPECT_EQ(after.translated, before.translated - 1);
    EXPECT_EQ(after.stale, before.stale + 1);

    // The same old Japanese pushed out and pulled back is still stale; a new one is current.
    ASSERT_TRUE(LocalisationPipeline::Push(forest, content, tables, report));
    ASSERT_TRUE(LocalisationPipeline::Pull(forest, content, tables, report));
    EXPECT_EQ(state(0), State::Stale);
    table = Table(forest);
    table["texts"][0]["JPN"] = "ピルコはキノコだけが知る道をたどる。";
    WriteTable(forest, table);
    ASSERT_TRUE(LocalisationPipeline::Pull(forest, content, tables, report));
    EXPECT_EQ(state(0), State::Current);
    EXPECT_EQ(CountsOf(forest, StringT::Language::JPN).stale, before.stale);
}

TEST_F(TranslationFoldTest, DamagedEntriesChangeNothingForTheirText) {
    TextFamily& notifications = *TextFamilies::Find("notifications");
    ASSERT_TRUE(LocalisationPipeline::Push(notifications, content, tables, report));
    auto table = Table(notifications);
    const std::string first = table["texts"][0]["ID"], second = table["texts"][1]["ID"], third = table["texts"][2]["ID"];
    const std::string firstWas = table["texts"][0]["GER"], secondWas = table["texts"][1]["GER"];
    table["texts"][0]["GER"] = "Die Karotten sind reif!";
    // One missing member spoils the whole entry, so the German set just above must not arrive
    // either.
    table["texts"][0].erase("THAI");
    table["texts"][1]["GER"] = "Pilcos Feld ist voll.";
    // A copy of row 1 with the same ID but other German. Nothing tells which of the two is meant,
    // so the text has to keep the German it had before.
    auto again = table["texts"][1];
    again["GER"] = "Pilcos Acker ist voll.";
    table["texts"].push_back(again);
    table["texts"][2]["GER"] = "Karottenzeit";
    WriteTable(notifications, table);
    // Clears what the push reported, so the problems checked below come from this pull.
    report = {};
    ASSERT_TRUE(LocalisationPipeline::Pull(notifications, content, tables, report));

    ASSERT_TRUE(notifications.Load(content, nullptr));
    std::map<std::string, std::string> german;
    for (const StringT* s : notifications.TableTexts()) german[s->ID] = s->GER;
    EXPECT_EQ(german[first], firstWas);
    EXPECT_EQ(german[second], secondWas);
    // The intact third entry is still taken: damage is handled entry by entry and Pull as a whole
    // succeeds.
    EXPECT_EQ(german[third], "Karottenzeit");
    const auto has = [&](const std::string& line) {
        return std::find(report.problems.begin(), report.problems.end(), line) != report.problems.end();
    };
    EXPECT_TRUE(has("notifications: table entry 0 (" + first + ") has no \"THAI\" member; skipped"));
    // The repeat was appended last, so its index is the table's size less one. Both messages are
    // matched in full, wording included.
    EXPECT_TRUE(has("notifications: table entry " + std::to_string(table["texts"].size() - 1) + " repeats the ID " +
                    second + "; neither is taken"));
}

// The translators' notes on renderings they are unsure of come in with the table and go out
// with the next push, for the family's every text; the interface keeps its own with its strings.
TEST_F(TranslationFoldTest, ReviewNotesComeInWithATableAndGoOutWithTheNext) {
    // From no notes kept, whatever the shipped families hold.
    fs::remove_all(content / "localisation" / "review");
    TextFamily& items = *TextFamilies::Find("items");
    ASSERT_TRUE(LocalisationPipeline::Push(items, content, tables, report));
    auto table = Table(items);
    const std::string id = table["texts"][3]["ID"];
    // The first and third entries share an ID, the second names an unknown one, and the third has
    // an unknown language. The next push must give one entry: THAI and MY from the first, then
    // KOR, with MY not repeated and Klingon dropped.
    table["review"] = {{{"ID", id}, {"languages", {"THAI", "MY"}}},
                       {{"ID", "ITEM_NOBODY_HAS"}, {"languages", {"FR"}}},
                       {{"ID", id}, {"languages", {"MY", "KOR", "Klingon"}}}};
    WriteTable(items, table);
    ASSERT_TRUE(LocalisationPipeline::Pull(items, content, tables, report));
    ASSERT_TRUE(fs::exists(LocalisationPipeline::ReviewPath(content, "items")));

    ASSERT_TRUE(LocalisationPipeline::Push(items, content, tables, report));
    const auto out = Table(items);
    ASSERT_TRUE(out.contains("review"));
    ASSERT_EQ(out["review"].size(), 1u) << out["review"].dump();
    EXPECT_EQ(out["review"][0]["ID"], id);
    // JSON arrays compare in order, so this also fixes the languages to the order in which they
    // first came in.
    EXPECT_EQ(out["review"][0]["languages"], nlohmann::ordered_json({"THAI", "MY", "KOR"}));

    // The interface's notes live in its strings: a pull of its own table stores none apart.
    TextFamily& ui = *TextFamilies::Find("ui");
    ASSERT_TRUE(LocalisationPipeline::Push(ui, content, tables, report));
    // The review folder was emptied at the start and only items has been pulled since, so these
    // notes cannot come from a stored review file.
    ASSERT_TRUE(Table(ui).contains("review"));
    ASSERT_TRUE(LocalisationPipeline::Pull(ui, content, tables, report));
    EXPECT_FALSE(fs::exists(LocalisationPipeline::ReviewPath(content, "ui")));
}
