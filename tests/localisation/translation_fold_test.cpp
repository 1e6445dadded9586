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
        EXPECT_TRUE(c);
        return c ? c->languages[static_cast<int>(l)] : LocalisationPipeline::Counts{};
    }

    fs::path content, tables;
    LocalisationPipeline::Report report;
};

TEST_F(TranslationFoldTest, AFoldChangesOnlyTheTextsThatChanged) {
    const auto before = Snapshot();
    for (auto& f : TextFamilies::All()) {
        ASSERT_TRUE(LocalisationPipeline::Push(*f, content, tables, report)) << f->Name();
        ASSERT_TRUE(LocalisationPipeline::Pull(*f, content, tables, report)) << f->Name();
    }
    ASSERT_TRUE(LocalisationPipeline::Compile(content, tables, report));
    const auto untouched = Snapshot();
    for (const auto& [name, text] : before) EXPECT_TRUE(untouched.at(name) == text) << name << " changed without a new text";
    EXPECT_EQ(untouched.size(), before.size());

    // One new French text per family: in the content file, it is one new or changed line.
    for (auto& f : TextFamilies::All()) {
        const auto french = CountsOf(*f, StringT::Language::FR);
        auto table = Table(*f);
        ASSERT_FALSE(table["texts"].empty()) << f->Name();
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
            if (name.starts_with("localisation/sources/") || (was.count(name) && was.at(name) == text)) continue;
            ++changedFiles;
            // The French line, and the English line before it when it takes a comma.
            const int lines = NewLines(was.count(name) ? was.at(name) : "", text);
            EXPECT_TRUE(lines == 1 || lines == 2) << f->Name() << ": " << name << ": " << lines << " lines";
        }
        EXPECT_EQ(changedFiles, 1) << f->Name();
        const auto after = CountsOf(*f, StringT::Language::FR);
        EXPECT_EQ(after.translated, french.translated + 1) << f->Name();
        EXPECT_EQ(after.english, french.english - 1) << f->Name();
    }
}

TEST_F(TranslationFoldTest, ATranslationGoesStaleWhenItsEnglishChanges) {
    TextFamily& forest = *TextFamilies::Find("forest");
    ASSERT_TRUE(LocalisationPipeline::Push(forest, content, tables, report));
    auto table = Table(forest);
    table["texts"][0]["JPN"] = "ピルコはキノコだけが知っている道をたどる。";
    table["texts"][1]["JPN"] = "木々が近づいてくる。";
    WriteTable(forest, table);
    ASSERT_TRUE(LocalisationPipeline::Pull(forest, content, tables, report));
    auto jpn = CountsOf(forest, StringT::Language::JPN);
    EXPECT_EQ(jpn.translated, 2);
    EXPECT_EQ(jpn.stale, 0);

    // The writer rewords the first line afterwards: its Japanese no longer says the same.
    const auto file = content / "data/deep_forest_lines.json";
    std::string text = *engine::files::ReadFile(file);
    const std::string old = "Pilco follows a path only the mushrooms seem to know.";
    text.replace(text.find(old), old.size(), "Pilco follows a path that only the mushrooms know.");
    ASSERT_TRUE(engine::files::WriteFileAtomic(file, text));
    jpn = CountsOf(forest, StringT::Language::JPN);
    EXPECT_EQ(jpn.translated, 1);
    EXPECT_EQ(jpn.stale, 1);

    // A new delivery made from the new English is current again.
    ASSERT_TRUE(LocalisationPipeline::Push(forest, content, tables, report));
    ASSERT_TRUE(LocalisationPipeline::Pull(forest, content, tables, report));
    jpn = CountsOf(forest, StringT::Language::JPN);
    EXPECT_EQ(jpn.stale, 1) << "the same old Japanese pushed back is still stale";
    table = Table(forest);
    table["texts"][0]["JPN"] = "ピルコはキノコだけが知る道をたどる。";
    WriteTable(forest, table);
    ASSERT_TRUE(LocalisationPipeline::Pull(forest, content, tables, report));
    jpn = CountsOf(forest, StringT::Language::JPN);
    EXPECT_EQ(jpn.translated, 2);
    EXPECT_EQ(jpn.stale, 0);
}

TEST_F(TranslationFoldTest, DamagedEntriesChangeNothingForTheirText) {
    TextFamily& notifications = *TextFamilies::Find("notifications");
    ASSERT_TRUE(LocalisationPipeline::Push(notifications, content, tables, report));
    auto table = Table(notifications);
    const std::string first = table["texts"][0]["ID"], second = table["texts"][1]["ID"], third = table["texts"][2]["ID"];
    table["texts"][0]["GER"] = "Die Karotten sind reif!";
    table["texts"][0].erase("THAI");
    table["texts"][1]["GER"] = "Pilcos Feld ist voll.";
    auto again = table["texts"][1];
    again["GER"] = "Pilcos Acker ist voll.";
    table["texts"].push_back(again);
    table["texts"][2]["GER"] = "Karottenzeit";
    WriteTable(notifications, table);
    report = {};
    ASSERT_TRUE(LocalisationPipeline::Pull(notifications, content, tables, report));

    ASSERT_TRUE(notifications.Load(content, nullptr));
    std::map<std::string, std::string> german;
    for (const StringT* s : notifications.TableTexts()) german[s->ID] = s->GER;
    EXPECT_EQ(german[first], "");
    EXPECT_EQ(german[second], "");
    EXPECT_EQ(german[third], "Karottenzeit");
    const auto has = [&](const std::string& line) {
        return std::find(report.problems.begin(), report.problems.end(), line) != report.problems.end();
    };
    EXPECT_TRUE(has("notifications: table entry 0 (" + first + ") has no \"THAI\" member; skipped"));
    EXPECT_TRUE(has("notifications: table entry " + std::to_string(table["texts"].size() - 1) + " repeats the ID " +
                    second + "; neither is taken"));
    EXPECT_EQ(CountsOf(notifications, StringT::Language::GER).translated, 1);
}
